#include "levels/level8.h"

#include "level/design.h"
#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// The five-entry scale lists are tuned separately: the third entry is 0.7 in iconStartScale but
// 0.6 in partnerRevealScale. A list with too few values still compiles, since C++ fills the
// missing elements with zero, so count the entries after an edit.
constexpr LevelContent kLevel8 = {
    .levelNumber = 8,
    .backgroundImage = "level_8/Level8_bg.png",
    .overlayImage = "level_8/Level8_extra_objects.png",
    .objectImage = {"level_8/find_objects/Level8_Obj1.png", "level_8/find_objects/Level8_Obj2.png",
                    "level_8/find_objects/Level8_Obj3.png", "level_8/find_objects/Level8_Obj4.png",
                    "level_8/find_objects/Level8_Obj5.png", "level_8/find_objects/Level8_Obj6.png",
                    "level_8/find_objects/Level8_Obj7.png", "level_8/find_objects/Level8_Obj8.png",
                    "level_8/find_objects/Level8_Obj9.png", "level_8/find_objects/Level8_Obj10.png"},
    .objectPos = {{{940, 586},
                   {224, 554},
                   {154, 240},
                   {659, 577},
                   {369, 219},
                   {34, 560},
                   {723, 487},
                   {124, 427},
                   {292, 584},
                   {873, 429}}},
    .iconPos = design::iconAtSlotPos,
    .iconStartScale = {1.0f, 1.0f, 0.7f, 1.0f, 0.5f},
    .iconPopDelay = {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    .iconPopScale = {0.5f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f},
    .iconHold = {0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .partnerRevealScale = {0.8f, 1.0f, 0.6f, 1.0f, 1.0f},
    .hintJumpHeight = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .completeHomePos = {510, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Sound, HudButton::Hint, HudButton::Pause},
    // At the asset root, not under Sound/: levels 2 to 10 name these two files so.
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
// Evaluated by the compiler, so level_content_problem() must remain usable in constant
// expressions.
static_assert(level_content_problem(kLevel8) == nullptr, "level 8's content breaks an invariant");

}  // namespace

Level8::Level8() : LevelScene("Level8", kLevel8) {}

// The template argument selects the concrete class; a copied level file must change it here too.
std::unique_ptr<platform::Scene> Level8::createScene() { return create_screen_scene<Level8>(); }

const LevelContent& Level8::record() { return kLevel8; }
