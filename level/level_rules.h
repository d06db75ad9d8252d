// The level's rules as small pure functions, so they can be checked without a scene: the band
// in which taps count, the pair rule, the score floor, the clock and the hint stock.
#pragma once

#include <array>

#include "level/level_content.h"
#include "platform/core/types.h"

namespace rules {

// True when the point (in points) lies strictly inside the picture band. Taps on a bound are
// ignored, as are the HUD's taps below it.
bool in_play_area(platform::Vec2 location, float designScaleX, float designScaleY);

// The slot (1..5) of object k (1..10): a first object and its second object share one.
constexpr int objectSlot(int k) { return k <= kSlotCount ? k : k - kSlotCount; }
constexpr bool is_first_object(int k) { return k <= kSlotCount; }

enum class TapOutcome {
    FirstFind,   // a first object not found yet
    SecondFind,  // a second object that is armed
    Ignored,     // a first object found before: nothing at all
    Miss,        // nothing hit, or a second object that is not armed (early, or already found)
};

// What a tap on object k (1..10) or on nothing (k == 0) does, given the pair flags.
TapOutcome pair_rule(int k, const std::array<int, kObjectCount>& pairFlag);

// The score after a wrong tap; it never drops below 0.
int score_after_miss(int score);

struct Clock {
    int minutes = 0;
    int seconds = 0;
};
Clock clock_of(int elapsedSeconds);
bool time_is_up(Clock clock);
bool is_warning_tick(Clock clock);

// The first object (1..10) still hidden, or 0 when all are found.
int first_unfound(const std::array<int, kObjectCount>& objectFound);

// The hint stock after a completed level. A stored stock may be any int, so the reward stops at
// the largest int instead of wrapping round to a negative stock.
int hints_after_reward(int hints);

}  // namespace rules
