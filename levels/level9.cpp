#include "levels/level9.h"

#include "level/design.h"
#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// Image paths and positions are separate lists joined by index, so swapping two objects means
// swapping their entries in both, along with any per-object timing or scale. Object 10 is
// Level9_Obj10.png at {742, 525}.
constexpr LevelContent kLevel9 = {
    .levelNumber = 9,
    .backgroundImage = "level_9/Level9_bg.png",
    .overlayImage = "level_9/Level9_extra_objects.png",
    .objectImage = {"level_9/find_objects/Level9_Obj1.png", "level_9/find_objects/Level9_Obj2.png",
                    "level_9/find_objects/Level9_Obj3.png", "level_9/find_objects/Level9_Obj4.png",
                    "level_9/find_objects/Level9_Obj5.png", "level_9/find_objects/Level9_Obj6.png",
                    "level_9/find_objects/Level9_Obj7.png", "level_9/find_objects/Level9_Obj8.png",
                    "level_9/find_objects/Level9_Obj9.png", "level_9/find_objects/Level9_Obj10.png"},
    .objectPos = {{{980, 375},
                   {204, 242},
                   {264, 521},
                   {726, 386},
                   {952, 165},
                   {96, 426},
                   {230, 166},
                   {141, 571},
                   {580, 585},
                   {742, 525}}},
    .iconPos = design::iconAtSlotPos,
    .iconStartScale = {1.0f, 0.8f, 0.8f, 1.0f, 1.0f},
    .iconPopDelay = {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    .iconPopScale = {0.5f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f},
    .iconHold = {0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .partnerRevealScale = {0.8f, 0.8f, 0.8f, 0.8f, 0.8f},
    .hintJumpHeight = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .completeHomePos = {510, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Sound, HudButton::Hint, HudButton::Pause},
    // At the asset root, not under Sound/: levels 2 to 10 name these two files so.
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
// Placed right after the record so that a broken invariant is reported when this source file is
// compiled.
static_assert(level_content_problem(kLevel9) == nullptr, "level 9's content breaks an invariant");

}  // namespace

Level9::Level9() : LevelScene("Level9", kLevel9) {}

std::unique_ptr<platform::Scene> Level9::createScene() { return create_screen_scene<Level9>(); }

// No copy is made, and the const reference keeps callers from altering the level.
const LevelContent& Level9::record() { return kLevel9; }
