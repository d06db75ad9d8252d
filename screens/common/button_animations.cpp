#include "screens/common/button_animations.h"

#include "platform/core/node.h"

namespace {

constexpr double kBounceFactor = 1.2;
constexpr double kSquashFactor = 0.7;
constexpr float kStepSeconds = 0.1f;

// The products are taken in double precision and then narrowed, so the end values are exact.
float scaled(float value, double factor) { return static_cast<float>(static_cast<double>(value) * factor); }

}  // namespace

float meanDesignScale(float designScaleX, float designScaleY) { return (designScaleX + designScaleY) / 2.0f; }

void buttonBounce(platform::Node* node, float designScaleX, float designScaleY) {
    using namespace platform::actions;
    const float peak =
        static_cast<float>((static_cast<double>(designScaleX) + designScaleY) * kBounceFactor / 2.0);
    node->run_action(sequence(scale_to(kStepSeconds, peak),
                              scale_to(kStepSeconds, meanDesignScale(designScaleX, designScaleY))));
}

platform::ActionPtr buttonSquashAction(float designScaleX, float designScaleY) {
    using namespace platform::actions;
    const float narrowX = scaled(designScaleX, kSquashFactor);
    const float narrowY = scaled(designScaleY, kSquashFactor);
    return sequence(
        scale_to(kStepSeconds, narrowX, designScaleY), scale_to(kStepSeconds, designScaleX, narrowY),
        scale_to(kStepSeconds, narrowX, designScaleY), scale_to(kStepSeconds, designScaleX, narrowY),
        scale_to(kStepSeconds, designScaleX, narrowY), scale_to(kStepSeconds, designScaleX, designScaleY));
}

void buttonSquash(platform::Node* node, float designScaleX, float designScaleY) {
    node->run_action(buttonSquashAction(designScaleX, designScaleY));
}
