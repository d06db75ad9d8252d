#include "platform/action/easing.h"

namespace platform::easing {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// The in-out curve overshoots a little further on each side, so it reads like the out curve.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

float bounce_out(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// Every curve returns 0 and 1 exactly at its ends, so a finished action lands on its target
// without a rounding error left over from the polynomial.

float back_out(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = kBackOvershoot;
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float back_in_out(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = kBackInOutOvershoot;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

float bounce_in_out(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return (1.0f - bounce_out(1.0f - 2.0f * t)) * 0.5f;
    return (1.0f + bounce_out(2.0f * t - 1.0f)) * 0.5f;
}

}  // namespace platform::easing
