// The play that spends and earns hints over and over, for the crash tests: level 1 entered from
// launch, then rounds of hint presses, all ten objects found for the reward, and a retry.
#pragma once

#include <string>

namespace crash {

inline constexpr int kHintPressesPerRound = 7;  // more than a round earns, so the stock also hits 0

// Level 1 from launch; the tap points are read from a first run's dump.
std::string open_level_script();
// One round of play inside level 1, ending in a fresh level 1 taking touches.
std::string hint_round_script();
// A press of the hint button.
std::string hint_press_script();

}  // namespace crash
