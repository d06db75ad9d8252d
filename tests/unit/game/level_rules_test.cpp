/*
 * Checks the level's rules as plain functions of their arguments: where a tap counts, which object
 * finds are valid, the score, the clock and the hints. The state a running level would keep, such
 * as the find flags, is set by hand here between calls. The tables sit on the boundaries, with
 * values just inside and just outside each limit.
 */
#include "level/level_rules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct BandCase {
    const char* name;
    float x, y;           // design units
    float width, height;  // visible size
    bool inside;
};

TEST(PlayArea, BoundsAreStrictAtEveryAspectRatio) {
    // The limits are 0 to 1024 across and 115 to 620 up, in design units, and a point exactly on a
    // limit is outside.
    const BandCase cases[] = {
        {"centre", 512, 400, 1024, 768, true},
        {"left bound", 0, 400, 1024, 768, false},
        {"one inside left", 1, 400, 1024, 768, true},
        {"right bound", 1024, 400, 1024, 768, false},
        {"one inside right", 1023, 400, 1024, 768, true},
        {"bottom bound", 512, 115, 1024, 768, false},
        {"one inside bottom", 512, 116, 1024, 768, true},
        {"top bound", 512, 620, 1024, 768, false},
        {"one inside top", 512, 619, 1024, 768, true},
        {"HUD row", 163, 63, 1024, 768, false},
        {"wide bottom bound", 640, 115, 1280, 720, false},
        {"wide one inside bottom", 640, 116, 1280, 720, true},
        {"wide top bound", 640, 620, 1280, 720, false},
        {"wide right bound", 1024, 400, 1280, 720, false},
        {"wide one inside right", 1023, 400, 1280, 720, true},
    };
    for (const auto& c : cases) {
        const float sx = c.width / 1024.0f;
        const float sy = c.height / 768.0f;
        // The point is scaled the way a visible size would scale it. At 1280 x 720 the factors are
        // 1.25 and 0.9375, so the bottom limit 115 becomes 107.8125. These values are exact in
        // float, so the cases on a limit really land on it.
        EXPECT_EQ(rules::in_play_area({c.x * sx, c.y * sy}, sx, sy), c.inside) << c.name;
    }
}

TEST(PairRule, SecondObjectCountsOnlyWhileArmed) {
    using rules::TapOutcome;
    // Object k uses entry k - 1. The flag means different things in the two halves: for objects 1
    // to 5 it marks a find already made, for 6 to 10 it marks a partner that may now be found.
    std::array<int, kObjectCount> flags{};
    EXPECT_EQ(rules::pair_rule(0, flags), TapOutcome::Miss) << "no object hit";
    EXPECT_EQ(rules::pair_rule(3, flags), TapOutcome::FirstFind);
    EXPECT_EQ(rules::pair_rule(8, flags), TapOutcome::Miss) << "second before its first";

    flags[3 - 1] = 1;  // first find of 3 arms 8
    flags[8 - 1] = 1;
    // A repeated tap on a found first object is ignored, while a tap on a found second object
    // below is a miss, since its cleared flag looks the same as one never armed.
    EXPECT_EQ(rules::pair_rule(3, flags), TapOutcome::Ignored) << "first already found";
    EXPECT_EQ(rules::pair_rule(8, flags), TapOutcome::SecondFind);
    EXPECT_EQ(rules::pair_rule(7, flags), TapOutcome::Miss) << "another slot stays unarmed";

    flags[8 - 1] = 0;  // second find of 8 disarms it
    EXPECT_EQ(rules::pair_rule(8, flags), TapOutcome::Miss) << "second already found";
    EXPECT_EQ(rules::pair_rule(11, flags), TapOutcome::Miss) << "out of range";
}

TEST(PairRule, SlotsPairObjectWithObjectFiveOn) {
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(rules::objectSlot(k), k);
        EXPECT_EQ(rules::objectSlot(k + 5), k);
        EXPECT_TRUE(rules::is_first_object(k));
        EXPECT_FALSE(rules::is_first_object(k + 5));
    }
}

TEST(Score, MissIsFlooredAtZero) {
    // A miss costs 5 points, so 100 becomes 95, and 3 becomes 0 rather than -2.
    const std::pair<int, int> cases[] = {{100, 95}, {5, 0}, {3, 0}, {0, 0}};
    for (auto [before, after] : cases) EXPECT_EQ(rules::score_after_miss(before), after) << before;
}

TEST(Clock, ReadingWarningAndTimeUp) {
    struct Case {
        int elapsed;
        int minutes, seconds;
        bool warning, up;
    };
    // The warning belongs to the single reading 1:40, so 99 and 101 seconds are both quiet. At
    // 3640 seconds the clock reads 0:40, which shows that the minutes count for the warning too.
    // Time is up at 120 but not yet at 119.
    const Case cases[] = {
        {0, 0, 0, false, false},          {1, 0, 1, false, false},    {59, 0, 59, false, false},
        {60, 1, 0, false, false},         {99, 1, 39, false, false},  {100, 1, 40, true, false},
        {101, 1, 41, false, false},       {119, 1, 59, false, false}, {120, 2, 0, false, true},
        {3600 + 40, 0, 40, false, false},  // minutes wrap at the hour
    };
    for (const auto& c : cases) {
        const rules::Clock clock = rules::clock_of(c.elapsed);
        EXPECT_EQ(clock.minutes, c.minutes) << c.elapsed;
        EXPECT_EQ(clock.seconds, c.seconds) << c.elapsed;
        EXPECT_EQ(rules::is_warning_tick(clock), c.warning) << c.elapsed;
        EXPECT_EQ(rules::time_is_up(clock), c.up) << c.elapsed;
    }
}

TEST(Hints, FirstUnfoundRunsInObjectOrder) {
    std::array<int, kObjectCount> found{};
    // The result is an object number counted from 1, which leaves 0 free to mean that nothing is
    // left to find.
    EXPECT_EQ(rules::first_unfound(found), 1);
    found = {1, 1, 0, 1, 1, 0, 0, 0, 0, 0};
    // Object 6 is unfound as well, but the lowest number wins.
    EXPECT_EQ(rules::first_unfound(found), 3);
    found = {1, 1, 1, 1, 1, 0, 1, 1, 1, 1};
    EXPECT_EQ(rules::first_unfound(found), 6);
    found.fill(1);
    EXPECT_EQ(rules::first_unfound(found), 0);
}

TEST(Hints, RewardAddsFiveAndSaturates) {
    const std::pair<int, int> cases[] = {
        {0, 5}, {5, 10}, {-3, 2}, {INT_MAX - 5, INT_MAX}, {INT_MAX - 4, INT_MAX}, {INT_MAX, INT_MAX}};
    for (auto [before, after] : cases) EXPECT_EQ(rules::hints_after_reward(before), after) << before;
}

}  // namespace
