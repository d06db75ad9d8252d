#include "levels/level6.h"

#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// Icon 7 stands 5 units left of slot 2's point, as designed.
constexpr LevelContent kLevel6 = {
    .levelNumber = 6,
    .backgroundImage = "level_6/Level6_bg.png",
    .overlayImage = "level_6/Level6_extra_objects.png",
    .objectImage = {"level_6/find_objects/Level6_Obj1.png", "level_6/find_objects/Level6_Obj2.png",
                    "level_6/find_objects/Level6_Obj3.png", "level_6/find_objects/Level6_Obj4.png",
                    "level_6/find_objects/Level6_Obj5.png", "level_6/find_objects/Level6_Obj6.png",
                    "level_6/find_objects/Level6_Obj7.png", "level_6/find_objects/Level6_Obj8.png",
                    "level_6/find_objects/Level6_Obj9.png", "level_6/find_objects/Level6_Obj10.png"},
    .objectPos = {{{560, 336},
                   {954, 159},
                   {38, 149},
                   {42, 456},
                   {328, 571},
                   {754, 533},
                   {999, 441},
                   {575, 526},
                   {759, 595},
                   {43, 308}}},
    .iconPos = {{{299, 66},
                 {397, 66},
                 {494, 66},
                 {590, 66},
                 {684, 66},
                 {299, 66},
                 {392, 66},
                 {494, 66},
                 {590, 66},
                 {684, 66}}},
    .iconStartScale = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f},
    .iconPopDelay = {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    .iconPopScale = {0.5f, 1.3f, 1.3f, 1.3f, 1.3f, 0.5f, 1.3f, 1.3f, 1.3f, 1.3f},
    .iconHold = {0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.0f, 1.5f, 1.5f, 1.5f, 1.5f, 0.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .partnerRevealScale = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f},
    .hintJumpHeight = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .completeHomePos = {510, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Sound, HudButton::Hint, HudButton::Pause},
    // At the asset root, not under Sound/: levels 2 to 10 name these two files so.
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
// The check runs during compilation, so the record has to stay constexpr and a bad edit fails the
// build, not the running level.
static_assert(level_content_problem(kLevel6) == nullptr, "level 6's content breaks an invariant");

}  // namespace

// The record is a constant-initialized object, so it is ready before any Level6 can be
// constructed.
Level6::Level6() : LevelScene("Level6", kLevel6) {}

std::unique_ptr<platform::Scene> Level6::createScene() { return create_screen_scene<Level6>(); }

// The reference stays valid for the whole program, so a caller may keep its address.
const LevelContent& Level6::record() { return kLevel6; }
