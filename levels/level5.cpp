#include "levels/level5.h"

#include "level/design.h"
#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// Designators must follow the order in which LevelContent declares its members, or the compiler
// rejects them. The ten-entry lists match by index: Level5_Obj1.png goes with {702, 345} and the
// pop delay of 1.0.
constexpr LevelContent kLevel5 = {
    .levelNumber = 5,
    .backgroundImage = "level_5/Level5_bg.png",
    .overlayImage = "level_5/Level5_extra_objects.png",
    .objectImage = {"level_5/find_objects/Level5_Obj1.png", "level_5/find_objects/Level5_Obj2.png",
                    "level_5/find_objects/Level5_Obj3.png", "level_5/find_objects/Level5_Obj4.png",
                    "level_5/find_objects/Level5_Obj5.png", "level_5/find_objects/Level5_Obj6.png",
                    "level_5/find_objects/Level5_Obj7.png", "level_5/find_objects/Level5_Obj8.png",
                    "level_5/find_objects/Level5_Obj9.png", "level_5/find_objects/Level5_Obj10.png"},
    .objectPos = {{{702, 345},
                   {316, 282},
                   {383, 619},
                   {208, 416},
                   {111, 169},
                   {42, 588},
                   {994, 566},
                   {588, 617},
                   {966, 145},
                   {460, 492}}},
    .iconPos = design::iconAtSlotPos,
    .iconStartScale = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    .iconPopDelay = {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    .iconPopScale = {0.5f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f},
    .iconHold = {0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .partnerRevealScale = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    .hintJumpHeight = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .completeHomePos = {510, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Sound, HudButton::Hint, HudButton::Pause},
    // At the asset root, not under Sound/: levels 2 to 10 name these two files so.
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
// A null result means no problem was found; any other result stops the build.
static_assert(level_content_problem(kLevel5) == nullptr, "level 5's content breaks an invariant");

}  // namespace

Level5::Level5() : LevelScene("Level5", kLevel5) {}

std::unique_ptr<platform::Scene> Level5::createScene() { return create_screen_scene<Level5>(); }

// Gives access to a constant whose name is private to this source file.
const LevelContent& Level5::record() { return kLevel5; }
