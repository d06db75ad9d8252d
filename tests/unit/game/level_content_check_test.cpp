/*
 * Checks the validator of level data, which returns a null pointer for valid content and otherwise
 * a message naming the broken rule. One valid level serves as the base, and each case damages a
 * single field of a copy and expects the matching message.
 */
#include "level/level_content_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// This must stay valid, or every case below would be testing more than its own damage. It also
// shows what is allowed: zero delays and holds pass, and so do object positions and jump heights
// left at zero.
constexpr LevelContent kSound = {
    .levelNumber = 4,
    .backgroundImage = "bg.png",
    .overlayImage = "over.png",
    .objectImage = {"1.png", "2.png", "3.png", "4.png", "5.png", "6.png", "7.png", "8.png", "9.png",
                    "10.png"},
    .objectPos = {},
    // Partners may stand a few units off their slot point.
    .iconPos = {{{299, 66},
                 {397, 66},
                 {494, 66},
                 {590, 66},
                 {684, 66},
                 {303, 66},
                 {395, 70},
                 {494, 66},
                 {588, 66},
                 {684, 66}}},
    .iconStartScale = {1, 1, 1, 1, 0.5f},
    .iconPopDelay = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    .iconPopScale = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .iconHold = {0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    .flyScale = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    .partnerRevealScale = {1, 1, 1, 1, 1},
    .hintJumpHeight = {},
    .completeHomePos = {540, 380},
    .buttonTestOrder = {HudButton::Hint, HudButton::Sound, HudButton::Pause, HudButton::Menu},
    .hintSound = "Hints.mp3",
    .nextSound = "Button_press.mp3",
};
// Checked while compiling, so the validator must remain usable in constant expressions, and a
// mistake in the base level stops the build before any test runs.
static_assert(level_content_problem(kSound) == nullptr);

TEST(LevelContentCheck, NamesTheFirstBrokenInvariant) {
    struct Case {
        const char* expected;
        std::function<void(LevelContent&)> breakIt;
    };
    // Paths are tried both null and empty. Several cases damage the last element of an array, such
    // as objectImage[9] or iconStartScale[4], so a check that stops one short is caught. Zero is
    // an error for a scale but not for a duration, which has to be below zero to fail.
    const Case cases[] = {
        {"levelNumber is not 1..10", [](LevelContent& c) { c.levelNumber = 0; }},
        {"levelNumber is not 1..10", [](LevelContent& c) { c.levelNumber = 11; }},
        {"a picture path is empty", [](LevelContent& c) { c.backgroundImage = nullptr; }},
        {"a picture path is empty", [](LevelContent& c) { c.overlayImage = ""; }},
        {"a sound path is empty", [](LevelContent& c) { c.nextSound = ""; }},
        {"an objectImage path is empty", [](LevelContent& c) { c.objectImage[9] = nullptr; }},
        {"a duration is negative", [](LevelContent& c) { c.iconPopDelay[2] = -0.1f; }},
        {"a duration is negative", [](LevelContent& c) { c.iconHold[7] = -1; }},
        {"a scale factor is not positive", [](LevelContent& c) { c.iconPopScale[0] = 0; }},
        {"a scale factor is not positive", [](LevelContent& c) { c.flyScale[5] = -1; }},
        {"a scale factor is not positive", [](LevelContent& c) { c.iconStartScale[4] = 0; }},
        {"a scale factor is not positive", [](LevelContent& c) { c.partnerRevealScale[1] = 0; }},
        {"an iconPos is not at its object's slot",
         [](LevelContent& c) {
             // Index 6 is object 7, the partner of object 2, whose slot lies near x = 397. The
             // value 494 belongs to the third slot.
             c.iconPos[6] = {494, 66};
         }},
        {"an iconPos is not at its object's slot",
         [](LevelContent& c) {
             // Object 1 belongs near x = 299, so 400 puts it in the second slot.
             c.iconPos[0] = {400, 66};
         }},
        {"buttonTestOrder does not name each HUD button once",
         [](LevelContent& c) { c.buttonTestOrder[3] = HudButton::Hint; }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        LevelContent broken = kSound;
        c.breakIt(broken);
        const char* problem = level_content_problem(broken);
        // This has to stop the test on null, because building a std::string from a null pointer is
        // undefined. The string makes the comparison below go by text rather than by address.
        ASSERT_NE(problem, nullptr) << c.expected;
        EXPECT_EQ(std::string(problem), c.expected);
    }
}

}  // namespace
