// The values every level shares: the HUD layout, the panels, the rules' numbers, the timings and
// the shared asset paths. Each is named once here; the level scene's handlers use the names.
// Positions are design points of the 1024 x 768 space, placed at x * width / 1024 and
// y * height / 768 of the visible size unless a comment says otherwise.
#pragma once

#include <array>

#include "level/level_content.h"
#include "screens/common/shared_design.h"

namespace design {

// --- design space ----------------------------------------------------------------------------
using screens::kDesignHeight;
using screens::kDesignWidth;

// --- fonts and colours of labels ------------------------------------------------------------
using screens::fontFile;

// --- HUD (set-up) ----------------------------------------------------------------------------
inline constexpr const char* menuButtonImage = "level_1/menu.png";
inline constexpr DesignPoint menuButtonPos{880, 60};
inline constexpr const char* panelImage = "level_1/Object Panel.png";
inline constexpr DesignPoint panelPos{521, 73};
inline constexpr const char* scoreBarImage = "level_1/score.png";
inline constexpr DesignPoint scoreBarFrom{-112, 645};
inline constexpr DesignPoint scoreBarTo{112, 645};
inline constexpr const char* timeBarImage = "level_1/time.png";
inline constexpr DesignPoint timeBarFrom{1915, 645};
inline constexpr DesignPoint timeBarTo{915, 645};
inline constexpr float kBarSlideDelay = 0.4f;  // the bars wait, then slide in with back-out easing
inline constexpr float kBarSlideSeconds = 1.0f;

inline constexpr DesignPoint scoreLabelPos{185, 642};
inline constexpr const char* kScoreLabelStart = "00";
inline constexpr float kScoreLabelSize = 34.0f;
inline constexpr DesignPoint timeLabelPos{978, 641};
inline constexpr const char* kTimeLabelStart = "00:00";
inline constexpr float kTimeLabelSize = 28.0f;

inline constexpr const char* hintButtonImage = "level_1/hint.png";
inline constexpr DesignPoint hintButtonPos{163, 63};
inline constexpr DesignPoint hintLabelPos{168, 77};
inline constexpr float kHintLabelSize = 26.0f;
inline constexpr int kHintLabelZ = 15;  // above every panel (they use z 0 to 10)

// Two scale-tos of 1.0 s each, to the design scale and to 70 % of it: the hint count's pulse,
// and the clock's pulse once the warning has started.
inline constexpr float kPulseSeconds = 1.0f;
inline constexpr double kPulseShrink = 0.7;

using screens::soundMuteImage;
using screens::soundOnImage;
inline constexpr DesignPoint soundButtonPos{978, 65};
inline constexpr const char* pauseButtonImage = "main_screen/btns/pause.png";
inline constexpr DesignPoint pauseButtonPos{49, 65};

inline constexpr std::array<DesignPoint, kSlotCount> iconSlotPos{
    {{299, 66}, {397, 66}, {494, 66}, {590, 66}, {684, 66}}};

// Each object's icon at the point of its slot (objects s and s+5 share slot s): the iconPos of
// every level whose icons all stand exactly in their slots.
inline constexpr std::array<DesignPoint, kObjectCount> iconAtSlotPos{
    iconSlotPos[0], iconSlotPos[1], iconSlotPos[2], iconSlotPos[3], iconSlotPos[4],
    iconSlotPos[0], iconSlotPos[1], iconSlotPos[2], iconSlotPos[3], iconSlotPos[4]};

// The hint pointer waits off-screen here; the point is design units scaled per axis.
inline constexpr const char* foundParticleFile = "Partical/Object_Found_plist.plist";
inline constexpr DesignPoint foundParticlePark{1500, 1200};

// --- music and effects ----------------------------------------------------------------------
inline constexpr const char* kBackgroundMusic = "Sound/Mainscreen.mp3";
inline constexpr float kFullVolume = 1.0f;
inline constexpr float kSilentVolume = 0.0f;
// Unmuting in a level sets the effects volume to 5.0, not 1.0; the audio service clamps it.
inline constexpr float kUnmuteEffectsVolume = 5.0f;
inline constexpr const char* kRightSound = "Sound/Right.mp3";
inline constexpr const char* kWrongSound = "Sound/Wrong.mp3";
inline constexpr const char* kTickTockSound = "Sound/mantle_clock_quick_tick_tock.mp3";
inline constexpr const char* kLevelFailSound = "Sound/Level fail.mp3";
inline constexpr const char* kLevelCompleteSound = "Sound/Level complete.mp3";
inline constexpr const char* kButtonPressSound = "Sound/Button_press.mp3";
// The pause button's effect: the file really is named "Butoon"; do not correct it.
inline constexpr const char* kPauseSound = "Sound/Butoon_press.mp3";

// --- object search and scoring --------------------------------------------------------------
// The band in which taps count, design units; all four bounds are strict.
struct PlayArea {
    float minX;
    float maxX;
    float minY;
    float maxY;
};
inline constexpr PlayArea playArea{0.0f, kDesignWidth, 115.0f, 620.0f};

// Object numbers 1..10 in the order their boxes are tested; the first box that holds the touch
// decides, so a second object wins over the first object of the next slot where they overlap.
inline constexpr std::array<int, kObjectCount> hitTestOrder{1, 6, 2, 7, 3, 8, 4, 9, 5, 10};

inline constexpr int findPoints = 10;
inline constexpr int missPoints = 5;  // taken away; the score is floored at 0

inline constexpr float kFloatLabelSize = 30.0f;
inline constexpr float kFloatLabelSeconds = 2.0f;
inline constexpr float kFloatLabelRise = 768.0f;  // points, not scaled
inline constexpr const char* kPlusText = "+10";
inline constexpr const char* kMinusText = "-5";

inline constexpr float kIconPopSeconds = 0.1f;     // bounce-in-out
inline constexpr float kIconVanishSeconds = 0.1f;  // to scale 0
inline constexpr float kFlyGrowSeconds = 0.1f;
inline constexpr float flyTime = 1.0f;
inline constexpr float kFlyShrinkSeconds = 0.1f;
inline constexpr float partnerRevealDelay = 1.8f;
inline constexpr float kPartnerRevealSeconds = 0.1f;  // back-in-out

inline constexpr float completeDelay = 2.5f;  // from the tenth find to level_complit

// --- clock -----------------------------------------------------------------------------------
inline constexpr float kClockInterval = 1.0f;
inline constexpr int kSecondsPerMinute = 60;
inline constexpr int timeLimitMinutes = 2;
struct ClockTime {
    int minutes;
    int seconds;
};
inline constexpr ClockTime warningAt{1, 40};

// --- transitions out of the level -----------------------------------------------------------
inline constexpr float kMenuCrossfadeSeconds = 2.0f;
inline constexpr float kLeaveFadeSeconds = 1.0f;

// --- game-over panel -------------------------------------------------------------------------
inline constexpr const char* kPanelImage = "GameOver/GameOver_panel.png";
inline constexpr const char* kHomeImage = "GameOver/home.png";
inline constexpr const char* kRetryImage = "GameOver/refresh.png";
inline constexpr const char* kGameOverTextImage = "GameOver/txt.png";
inline constexpr DesignPoint gameOverPanelPos{510, 380};
inline constexpr int kGameOverPanelZ = 1;
// The title's y is height / 1024 * 630 (not / 768): it stands at design y 472.5, as designed.
inline constexpr DesignPoint gameOverTextPos{540, 630};
inline constexpr float kGameOverTextHeightDivisor = 1024.0f;
inline constexpr DesignPoint kGameOverRetryPos{520, 270};
inline constexpr DesignPoint kGameOverHomePos{520, 370};
inline constexpr int kGameOverTopZ = 2;

// --- pause panel (every node z 0) ------------------------------------------------------------
inline constexpr const char* kPauseTextImage = "Pause_screen/Pause_txt.png";
inline constexpr const char* kResumeImage = "Pause_screen/resume.png";
inline constexpr DesignPoint kPauseTextPos{540, 480};
inline constexpr DesignPoint kPauseHomePos{525, 380};
inline constexpr DesignPoint kPauseResumePos{420, 270};
inline constexpr DesignPoint kPauseRetryPos{660, 270};

// --- hints -----------------------------------------------------------------------------------
inline constexpr float kHintJumpSeconds = 1.0f;
inline constexpr int kHintJumps = 2;
inline constexpr float kHintGlideSeconds = 1.0f;
inline constexpr int hintReward = 5;
inline constexpr const char* kHintsKey = "get_Hints";

// --- level-complete panel --------------------------------------------------------------------
inline constexpr const char* kSnowFile = "main_screen/Partical/Snow.plist";
inline constexpr DesignPoint kSnowPos{100, 1200};  // above the top edge; the system is not scaled
inline constexpr int kSnowZ = 10;
inline constexpr const char* kCompleteTextImage = "Level_Complit/Levelcomplet_txt.png";
inline constexpr DesignPoint kCompleteTextPos{530, 480};
inline constexpr const char* kNextImage = "Level_Complit/next.png";

// A panel button that is invisible for `wait` seconds, then fades in over `fade` seconds.
struct FadingButton {
    DesignPoint pos;
    int z;
    float wait;
    float fade;
};
inline constexpr FadingButton kCompleteNext{{420, 270}, 0, 2.0f, 3.0f};
// Home's place is the level's completeHomePos; the rest is shared.
inline constexpr FadingButton kCompleteHome{{0, 0}, 3, 0.5f, 0.8f};
inline constexpr FadingButton kCompleteRetry{{660, 270}, 0, 2.0f, 1.6f};

}  // namespace design
