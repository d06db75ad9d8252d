// The values every screen shares, the level included: the size of the design space, and the
// assets that more than one screen shows or plays.
#pragma once

namespace screens {

// Every screen is laid out in 1024 x 768 design points and scaled to the visible size.
inline constexpr float kDesignWidth = 1024.0f;
inline constexpr float kDesignHeight = 768.0f;

inline constexpr const char* fontFile = "fonts/arial.ttf";
inline constexpr const char* soundOnImage = "main_screen/btns/sound.png";
inline constexpr const char* soundMuteImage = "main_screen/btns/mute.png";
inline constexpr const char* kMenuBackgroundImage = "main_screen/MainScreen_bg.png";
inline constexpr const char* kButtonSound = "Sound/Button.mp3";

}  // namespace screens
