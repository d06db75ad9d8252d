#include "levels/level1.h"

#include "level/design.h"
#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// Parallel lists match by position: index 7 pairs Level1_Obj8.png with the point {472, 202}.
// Reordering one list means reordering the others too.
constexpr LevelContent kLevel1 = {
    .levelNumber = 1,
    .backgroundImage = "level_1/bg.png",
    .overlayImage = "level_1/extra_objects.png",
    .objectImage = {"level_1/find_objects/Level1_Obj1.png", "level_1/find_objects/Level1_Obj2.png",
                    "level_1/find_objects/Level1_Obj3.png", "level_1/find_objects/Level1_Obj4.png",
                    "level_1/find_objects/Level1_Obj5.png", "level_1/find_objects/Level1_Obj6.png",
                    "level_1/find_objects/Level1_Obj7.png", "level_1/find_objects/Level1_Obj8.png",
                    "level_1/find_objects/Level1_Obj9.png", "level_1/find_objects/Level1_Obj10.png"},
    .objectPos = {{{418, 459},
                   {758, 419},
                   {265, 420},
                   {218, 147},
                   {101, 204},
                   {805, 591},
                   {853, 247},
                   {472, 202},
                   {558, 496},
                   {253, 265}}},
    .iconPos = design::iconAtSlotPos,
    .iconStartScale = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    .iconPopDelay = {1.0f, 0, 0, 0, 0, 1.0f, 0, 0, 0, 0},
    .iconPopScale = {1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 0.8f, 1.3f, 1.3f},
    .iconHold = {0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .partnerRevealScale = {1.3f, 1.3f, 0.8f, 1.3f, 1.3f},
    .hintJumpHeight = {1, 10, 10, 10, 10, 10, 10, 10, 10, 10},
    .completeHomePos = {540, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Pause, HudButton::Sound, HudButton::Hint},
    .hintSound = "Sound/Hints.mp3",
    .nextSound = "Sound/Button_press.mp3",
};
// Runs during compilation; a null result means no broken rule was found, so a bad edit stops the
// build.
static_assert(level_content_problem(kLevel1) == nullptr, "level 1's content breaks an invariant");

}  // namespace

Level1::Level1() : LevelScene("Level1", kLevel1) {}

// When setup() fails, the caller still gets a scene, but one without a child.
std::unique_ptr<platform::Scene> Level1::createScene() { return create_screen_scene<Level1>(); }

const LevelContent& Level1::record() { return kLevel1; }
