#include "levels/level7.h"

#include "level/design.h"
#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// Object 6's centre lies above the picture band: only the part of its box below y 620 can be tapped.
constexpr LevelContent kLevel7 = {
    .levelNumber = 7,
    .backgroundImage = "level_7/Level7_bg.png",
    .overlayImage = "level_7/Level7_extra_objects.png",
    .objectImage = {"level_7/find_objects/Level7_Obj1.png", "level_7/find_objects/Level7_Obj2.png",
                    "level_7/find_objects/Level7_Obj3.png", "level_7/find_objects/Level7_Obj4.png",
                    "level_7/find_objects/Level7_Obj5.png", "level_7/find_objects/Level7_Obj6.png",
                    "level_7/find_objects/Level7_Obj7.png", "level_7/find_objects/Level7_Obj8.png",
                    "level_7/find_objects/Level7_Obj9.png", "level_7/find_objects/Level7_Obj10.png"},
    .objectPos = {{{238, 278},
                   {957, 163},
                   {535, 255},
                   {523, 496},
                   {158, 220},
                   {670, 638},
                   {106, 566},
                   {741, 371},
                   {409, 583},
                   {188, 315}}},
    .iconPos = design::iconAtSlotPos,
    .iconStartScale = {1.0f, 0.5f, 1.0f, 1.0f, 0.5f},
    .iconPopDelay = {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    .iconPopScale = {0.5f, 1.3f, 1.3f, 1.3f, 1.3f, 0.5f, 0.2f, 1.3f, 1.3f, 1.3f},
    .iconHold = {0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 0.2f, 1.5f, 1.5f, 1.5f},
    .partnerRevealScale = {1.0f, 0.5f, 0.7f, 1.0f, 0.3f},
    .hintJumpHeight = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .completeHomePos = {510, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Sound, HudButton::Hint, HudButton::Pause},
    // At the asset root, not under Sound/: levels 2 to 10 name these two files so.
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
// Object 6's centre at y 638 passes this check, so the invariants do not require every centre to
// lie below y 620.
static_assert(level_content_problem(kLevel7) == nullptr, "level 7's content breaks an invariant");

}  // namespace

Level7::Level7() : LevelScene("Level7", kLevel7) {}

// Takes no arguments because its address is stored as a SceneFactory in the level table.
std::unique_ptr<platform::Scene> Level7::createScene() { return create_screen_scene<Level7>(); }

// Returns the same object the constructor uses, so checks on it cover what the scene is given.
const LevelContent& Level7::record() { return kLevel7; }
