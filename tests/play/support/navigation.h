// Script fragments that walk the game from launch to a given screen, for play tests that start
// somewhere past the menus. Header-only; the fragments are plain script text to prepend.
//
// Timing, with frames of 1/60 s and the game started at 0.000:
//   - the loading bar ticks every 0.1 s and finds 100 % at 10.1 s; the hand-over is asked for
//     on the next frame and the fade of 1.0 s runs until about 11.15 s. Touches are dropped
//     during a transition, so the first tap waits until 11.4 s.
//   - the main menu's play button cross-fades for 2.0 s to the level selection; 2.2 s of wait.
//   - each next-arrow press disarms the arrow for 1.5 s and slides for 0.5 s; presses are 1.6 s
//     apart, and the last one is followed by 1.6 s too, so every picture is at rest when tapped.
//   - at index i the left place shows picture i+1 and the right place picture i+2, so level n
//     (n >= 2) is reached with n-2 presses and a tap on the right place; level 1 is on the left
//     from the start.
//   - the fragment ends 1.2 s after the tap on the picture, so the turn-off-tiles of 1.0 s is
//     over and the level's scene is running and taking touches.
#pragma once

#include <string>

namespace play {

inline constexpr double kLoadingDoneSeconds = 11.4;  // 10.1 s of loading + fade 1.0 s + margin
inline constexpr double kCrossFadeWaitSeconds = 2.2;
inline constexpr double kArrowPressGapSeconds = 1.6;  // longer than the 1.5 s re-arm
inline constexpr double kLevelOpenWaitSeconds = 1.2;  // turn-off-tiles 1.0 s + margin

// Design positions of the buttons and places tapped on the way.
inline constexpr const char* kPlayButtonTap = "470 205";
inline constexpr const char* kNextArrowTap = "924 89";
inline constexpr const char* kLeftPictureTap = "250 368";
inline constexpr const char* kRightPictureTap = "730 368";

inline std::string script_wait(double seconds) { return "wait " + std::to_string(seconds) + "\n"; }

// From launch to the main menu, taking touches.
inline std::string open_main_menu_script() {
    return "# loading, then fade to the main menu\n" + script_wait(kLoadingDoneSeconds);
}

// From launch to the level selection at index 0, taking touches.
inline std::string open_level_selection_script() {
    return open_main_menu_script() + "# play: cross-fade to the level selection\n" + "tap " + kPlayButtonTap +
           "\n" + script_wait(kCrossFadeWaitSeconds);
}

// From launch into level n (1..10), ending 1.2 s after its turn-off-tiles began.
inline std::string open_level_script(int n) {
    std::string script = open_level_selection_script();
    const int presses = n >= 2 ? n - 2 : 0;
    for (int i = 0; i < presses; ++i) {
        script += std::string("tap ") + kNextArrowTap + "\n" + script_wait(kArrowPressGapSeconds);
    }
    script += "# the picture of level " + std::to_string(n) + "\n";
    script += std::string("tap ") + (n >= 2 ? kRightPictureTap : kLeftPictureTap) + "\n";
    script += script_wait(kLevelOpenWaitSeconds);
    return script;
}

}  // namespace play
