/*
 * Decides taps, score, clock and hint stock from the arguments and the design constants alone; the
 * caller holds all state and applies the outcome.
 */
#include "level/level_rules.h"

#include <limits>

#include "level/design.h"

namespace rules {

bool in_play_area(platform::Vec2 location, float designScaleX, float designScaleY) {
    const auto& band = design::playArea;
    return location.x > band.minX * designScaleX && location.x < band.maxX * designScaleX &&
           location.y > band.minY * designScaleY && location.y < band.maxY * designScaleY;
}

// A flag of 1 means found for objects 1 to 5 but armed for 6 to 10. With all flags 0, object 1 is
// a FirstFind and 6 a Miss; once flag 6 is set, object 6 is a SecondFind.
TapOutcome pair_rule(int k, const std::array<int, kObjectCount>& pairFlag) {
    if (k < 1 || k > kObjectCount) return TapOutcome::Miss;
    const bool flag = pairFlag[k - 1] == 1;
    if (is_first_object(k)) return flag ? TapOutcome::Ignored : TapOutcome::FirstFind;
    // A second object counts only while armed: after its first object, before its own find.
    return flag ? TapOutcome::SecondFind : TapOutcome::Miss;
}

int score_after_miss(int score) {
    const int next = score - design::missPoints;
    return next < 0 ? 0 : next;
}

Clock clock_of(int elapsedSeconds) {
    return {(elapsedSeconds / design::kSecondsPerMinute) % design::kSecondsPerMinute,
            elapsedSeconds % design::kSecondsPerMinute};
}

// Equality holds from 2:00 through 2:59, so the caller must stop its clock at the first true
// answer.
bool time_is_up(Clock clock) { return clock.minutes == design::timeLimitMinutes; }

bool is_warning_tick(Clock clock) {
    return clock.minutes == design::warningAt.minutes && clock.seconds == design::warningAt.seconds;
}

int first_unfound(const std::array<int, kObjectCount>& objectFound) {
    for (int k = 1; k <= kObjectCount; ++k) {
        if (objectFound[k - 1] == 0) return k;
    }
    return 0;
}

int hints_after_reward(int hints) {
    constexpr int kMax = std::numeric_limits<int>::max();
    return hints > kMax - design::hintReward ? kMax : hints + design::hintReward;
}

}  // namespace rules
