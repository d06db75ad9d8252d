#include "levels/level2.h"

#include "level/design.h"
#include "level/level_content_check.h"
#include "screens/common/screen_factory.h"

namespace {

// Level 2's object files really are named Level1_ObjK under level_2/; do not rename them.
constexpr LevelContent kLevel2 = {
    .levelNumber = 2,
    .backgroundImage = "level_2/Level2_bg.png",
    .overlayImage = "level_2/Level2_extra_objects.png",
    .objectImage = {"level_2/find_objects/Level1_Obj1.png", "level_2/find_objects/Level1_Obj2.png",
                    "level_2/find_objects/Level1_Obj3.png", "level_2/find_objects/Level1_Obj4.png",
                    "level_2/find_objects/Level1_Obj5.png", "level_2/find_objects/Level1_Obj6.png",
                    "level_2/find_objects/Level1_Obj7.png", "level_2/find_objects/Level1_Obj8.png",
                    "level_2/find_objects/Level1_Obj9.png", "level_2/find_objects/Level1_Obj10.png"},
    .objectPos = {{{217, 152},
                   {693, 351},
                   {473, 620},
                   {53, 272},
                   {374, 228},
                   {135, 426},
                   {487, 298},
                   {70, 542},
                   {958, 347},
                   {614, 449}}},
    .iconPos = design::iconAtSlotPos,
    .iconStartScale = {0.5f, 1.0f, 1.0f, 1.0f, 0.5f},
    .iconPopDelay = {1.0f, 0, 0, 0, 0, 1.0f, 0, 0, 0, 0},
    .iconPopScale = {0.5f, 1.3f, 1.3f, 1.3f, 0.5f, 1.3f, 1.3f, 1.3f, 1.3f, 0.3f},
    .iconHold = {0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f},
    .flyScale = {1.0f, 1.5f, 1.5f, 1.5f, 0.5f, 1.5f, 1.5f, 1.5f, 1.5f, 0.3f},
    .partnerRevealScale = {1.0f, 1.0f, 0.8f, 1.2f, 0.3f},
    .hintJumpHeight = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .completeHomePos = {540, 380},
    .buttonTestOrder = {HudButton::Menu, HudButton::Sound, HudButton::Hint, HudButton::Pause},
    // At the asset root, not under Sound/: levels 2 to 10 name these two files so.
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
// A constant expression cannot look on disk, so this passes even if an image or sound path names
// no existing file. Check the paths by running the level.
static_assert(level_content_problem(kLevel2) == nullptr, "level 2's content breaks an invariant");

}  // namespace

// The class name is passed as text, separately from the type, so a copied level needs both
// changed.
Level2::Level2() : LevelScene("Level2", kLevel2) {}

// Each call builds a new screen, so found objects, score and clock start afresh.
std::unique_ptr<platform::Scene> Level2::createScene() { return create_screen_scene<Level2>(); }

const LevelContent& Level2::record() { return kLevel2; }
