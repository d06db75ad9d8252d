#include "levels/level3.h"

#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// Icon 7 stands 5 units left of slot 2's point, as designed.
constexpr LevelContent kLevel3 = {
    .levelNumber = 3,
    .backgroundImage = "level_3/Level3_bg.png",
    .overlayImage = "level_3/Level3_extra_objects.png",
    .objectImage = {"level_3/find_objects/Level3_Obj1.png", "level_3/find_objects/Level3_Obj2.png",
                    "level_3/find_objects/Level3_Obj3.png", "level_3/find_objects/Level3_Obj4.png",
                    "level_3/find_objects/Level3_Obj5.png", "level_3/find_objects/Level3_Obj6.png",
                    "level_3/find_objects/Level3_Obj7.png", "level_3/find_objects/Level3_Obj8.png",
                    "level_3/find_objects/Level3_Obj9.png", "level_3/find_objects/Level3_Obj10.png"},
    .objectPos = {{{703, 143},
                   {281, 188},
                   {443, 249},
                   {762, 338},
                   {154, 377},
                   {138, 571},
                   {855, 587},
                   {79, 160},
                   {877, 436},
                   {324, 351}}},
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
    .iconStartScale = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    .iconPopDelay = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    .iconPopScale = {1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f, 0.6f, 1.3f, 1.3f},
    .iconHold = {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 0.6f, 1.5f, 1.5f},
    .partnerRevealScale = {1.0f, 1.0f, 0.7f, 1.0f, 1.3f},
    .hintJumpHeight = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .completeHomePos = {510, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Sound, HudButton::Hint, HudButton::Pause},
    // At the asset root, not under Sound/: levels 2 to 10 name these two files so.
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
// Placed right after the record so that an edit which breaks a content rule is reported against
// this level by name.
static_assert(level_content_problem(kLevel3) == nullptr, "level 3's content breaks an invariant");

}  // namespace

// The record has static storage, so the reference kept by the base stays valid for as long as the
// scene lives.
Level3::Level3() : LevelScene("Level3", kLevel3) {}

// Ownership of the new scene passes to the caller, and the scene in turn owns the Level3 screen
// added to it.
std::unique_ptr<platform::Scene> Level3::createScene() { return create_screen_scene<Level3>(); }

// Returns a reference to the constant the scene itself plays from, not a copy.
const LevelContent& Level3::record() { return kLevel3; }
