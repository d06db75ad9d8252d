#include "levels/level4.h"

#include "level/design.h"
#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// Being constexpr, the record is ready before any runtime initialisation, so start-up code may
// read it. Delays of 1.0 stand at indexes 0 and 5, for icons 1 and 6; the other eight are 0.
constexpr LevelContent kLevel4 = {
    .levelNumber = 4,
    .backgroundImage = "level_4/Level4_bg.png",
    .overlayImage = "level_4/Level4_extra_objects.png",
    .objectImage = {"level_4/find_objects/Level4_Obj1.png", "level_4/find_objects/Level4_Obj2.png",
                    "level_4/find_objects/Level4_Obj3.png", "level_4/find_objects/Level4_Obj4.png",
                    "level_4/find_objects/Level4_Obj5.png", "level_4/find_objects/Level4_Obj6.png",
                    "level_4/find_objects/Level4_Obj7.png", "level_4/find_objects/Level4_Obj8.png",
                    "level_4/find_objects/Level4_Obj9.png", "level_4/find_objects/Level4_Obj10.png"},
    .objectPos = {{{960, 340},
                   {370, 146},
                   {534, 279},
                   {662, 175},
                   {571, 391},
                   {974, 154},
                   {208, 141},
                   {988, 269},
                   {796, 169},
                   {115, 314}}},
    .iconPos = design::iconAtSlotPos,
    .iconStartScale = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    .iconPopDelay = {1.0f, 0, 0, 0, 0, 1.0f, 0, 0, 0, 0},
    .iconPopScale = {0.5f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f},
    .iconHold = {0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .partnerRevealScale = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    .hintJumpHeight = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .completeHomePos = {540, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Sound, HudButton::Hint, HudButton::Pause},
    // At the asset root, not under Sound/: levels 2 to 10 name these two files so.
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
// The check must remain usable in constant expressions, or this line no longer compiles.
static_assert(level_content_problem(kLevel4) == nullptr, "level 4's content breaks an invariant");

}  // namespace

// Passing a temporary or local record instead would leave the base with a dangling reference.
Level4::Level4() : LevelScene("Level4", kLevel4) {}

// Test the scene for a child, not for null, to detect a failed setup().
std::unique_ptr<platform::Scene> Level4::createScene() { return create_screen_scene<Level4>(); }

const LevelContent& Level4::record() { return kLevel4; }
