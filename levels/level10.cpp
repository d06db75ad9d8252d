#include "levels/level10.h"

#include "level/design.h"
#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// Designated initialisers must follow the member order of LevelContent. The first icon has its own
// timing and scales: index 0 has delay 1.0, pop scale 0.5, hold 0.5 and fly scale 1.0, while
// indexes 1 to 9 use 0, 1.3, 1.5 and 1.5.
constexpr LevelContent kLevel10 = {
    .levelNumber = 10,
    .backgroundImage = "level_10/Level10_bg.png",
    .overlayImage = "level_10/Level10_extra_objects.png",
    .objectImage = {"level_10/find_objects/Level10_Obj1.png", "level_10/find_objects/Level10_Obj2.png",
                    "level_10/find_objects/Level10_Obj3.png", "level_10/find_objects/Level10_Obj4.png",
                    "level_10/find_objects/Level10_Obj5.png", "level_10/find_objects/Level10_Obj6.png",
                    "level_10/find_objects/Level10_Obj7.png", "level_10/find_objects/Level10_Obj8.png",
                    "level_10/find_objects/Level10_Obj9.png", "level_10/find_objects/Level10_Obj10.png"},
    .objectPos = {{{556, 513},
                   {385, 259},
                   {154, 328},
                   {65, 193},
                   {494, 150},
                   {307, 479},
                   {115, 530},
                   {884, 307},
                   {284, 326},
                   {751, 162}}},
    .iconPos = design::iconAtSlotPos,
    .iconStartScale = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    .iconPopDelay = {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    .iconPopScale = {0.5f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f},
    .iconHold = {0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .partnerRevealScale = {0.8f, 0.8f, 0.8f, 0.8f, 0.8f},
    .hintJumpHeight = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .completeHomePos = {540, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Sound, HudButton::Hint, HudButton::Pause},
    // At the asset root, not under Sound/: levels 2 to 10 name these two files so.
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
static_assert(level_content_problem(kLevel10) == nullptr, "level 10's content breaks an invariant");

}  // namespace

// Only the reference is handed over here; the nodes are made later, in setup().
Level10::Level10() : LevelScene("Level10", kLevel10) {}

std::unique_ptr<platform::Scene> Level10::createScene() { return create_screen_scene<Level10>(); }

// Needs no Level10 instance, so the data can be read without building a scene.
const LevelContent& Level10::record() { return kLevel10; }
