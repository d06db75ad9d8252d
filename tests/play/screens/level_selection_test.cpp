// The level selection through the headless host: the carousel as a state machine (indexes,
// slides and their durations, opacities, arming), the presses that stay, the advertisement at
// every build, the home button, the layout, and each picture opening its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "levels/levels.h"
#include "tests/play/screens/screens_trace.h"
#include "tests/play/support/navigation.h"
#include "tests/play/support/play_harness.h"

namespace {

using play::Json;
using namespace screens_test;

constexpr const char* kTapNext = "tap 924 89\n";
constexpr const char* kTapPrev = "tap 130 89\n";
constexpr const char* kTapHome = "tap 948 616\n";
constexpr const char* kTapPlay = "tap 470 205\n";  // on the main menu

constexpr double kLeftX = 250, kRightX = 730, kOutLeftX = -1536, kOutRightX = 1536, kRowY = 368;

std::string picture_image(int k) { return "level_screen/levels/Level_" + std::to_string(k) + ".png"; }

Json picture(const Json& tree, int k) { return node_with_image(tree, picture_image(k)); }

double selection_start() { return play::kLoadingDoneSeconds + play::kCrossFadeWaitSeconds; }

// The index the row shows: the picture at the left place, minus one. `sx`, `sy`: the run's
// design scale, for a run at another size.
int shown_index(const Json& tree, double sx = 1.0, double sy = 1.0) {
    for (int k = 1; k <= 10; ++k) {
        const Json p = picture(tree, k);
        if (std::abs(x_of(p) - kLeftX * sx) < 1e-3 && std::abs(y_of(p) - kRowY * sy) < 1e-3) return k - 1;
    }
    return -1;
}

// Every picture that is not at the left or right place must be off the screen, at rest.
void expect_row_at(const Json& tree, int index) {
    SCOPED_TRACE("index " + std::to_string(index));
    EXPECT_EQ(shown_index(tree), index);
    const Json right = picture(tree, index + 2);
    EXPECT_NEAR(x_of(right), kRightX, 1e-3);
    EXPECT_NEAR(y_of(right), kRowY, 1e-3);
    for (int k = 1; k <= 10; ++k) {
        if (k == index + 1 || k == index + 2) continue;
        const double x = x_of(picture(tree, k));
        EXPECT_TRUE(x <= kOutLeftX + 1e-3 || x >= kOutRightX - 1e-3) << "picture " << k << " at x " << x;
    }
    const Json next = node_with_image(tree, "level_screen/btns/next.png");
    const Json prev = node_with_image(tree, "level_screen/btns/previous.png");
    EXPECT_EQ(prev["opacity"], index == 0 ? 50 : 250);
    EXPECT_EQ(next["opacity"], index == 8 ? 0 : 255);
}

std::vector<std::string> index_logs(const play::RunResult& run) {
    std::vector<std::string> found;
    for (const std::string& line : log_texts(run)) {
        if (line.rfind("i = ", 0) == 0 || line.rfind("Enter in", 0) == 0) found.push_back(line);
    }
    return found;
}

TEST(LevelSelection, CarouselWalksTheWholeRowBothWaysAndStaysAtItsEnds) {
    // Nine next presses (the last one stays at 8), nine previous presses (the last one stays at
    // 0), then one next press that shows the index was set back to 0. Presses 1.6 s apart.
    std::vector<int> expected_index{0};
    std::string script = play::open_level_selection_script() + "dump\n";
    auto press = [&](const char* tap, int index_after) {
        script += std::string(tap) + "wait 1.1\ndump\nwait 0.5\n";
        expected_index.push_back(index_after);
    };
    for (int i = 1; i <= 9; ++i) press(kTapNext, std::min(i, 8));
    for (int i = 7; i >= -1; --i) press(kTapPrev, std::max(i, 0));
    press(kTapNext, 1);
    const auto run = play::run_script(script);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    const auto dumps = run.with("dump");
    ASSERT_EQ(dumps.size(), expected_index.size());
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE("after press " + std::to_string(i));
        ASSERT_EQ(screen_of(dumps[i]["tree"]), "Level_screen");
        expect_row_at(dumps[i]["tree"], expected_index[i]);
    }

    const std::vector<std::string> expected_logs{
        "i = 1",
        "Enter in  Level1",
        "i = 2",
        "Enter in Level2",
        "i = 3",
        "Enter in Level3",
        "i = 4",
        "i = 5",
        "i = 6",
        "i = 7",
        "i = 8",
        "i = 9",
        "i = 7",
        "i = 6",
        "i = 5",
        "i = 4",
        "i = 3",
        "i = 2",
        "i = 1",
        "i = 0",
        "i = -1",
        "i = 1",
        "Enter in  Level1",
    };
    EXPECT_EQ(index_logs(run), expected_logs);

    // Every accepted press sounds, the ones that stay too.
    const auto effects = events_from(run, "effect", selection_start());
    ASSERT_EQ(effects.size(), 19u);
    for (const Json& effect : effects) {
        EXPECT_EQ(effect["file"], "Sound/Button.mp3");
        EXPECT_DOUBLE_EQ(effect["pan"].get<double>(), 1.0);
        EXPECT_EQ(effect["loop"], false);
    }
    EXPECT_TRUE(events_from(run, "scene", selection_start()).empty());
}

TEST(LevelSelection, SlidesTakeHalfASecondExceptThePreviousPressFromFiveToFour) {
    struct Case {
        const char* name;
        int next_presses_before;  // from index 0
        const char* press;
        int picture;  // the picture watched
        double from_x, to_x, to_y;
        double seconds;
    };
    const std::vector<Case> cases{
        {"next 0 to 1", 0, kTapNext, 2, kRightX, kLeftX, kRowY, 0.5},
        {"next 3 to 4, a picture from its high start", 3, kTapNext, 6, 2024, kRightX, kRowY, 0.5},
        {"previous 6 to 5", 6, kTapPrev, 8, kRightX, kOutRightX, kRowY, 0.5},
        {"previous 5 to 4", 5, kTapPrev, 6, kLeftX, kRightX, kRowY, 1.0},
        {"previous 1 to 0", 1, kTapPrev, 1, kOutLeftX, kLeftX, kRowY, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = play::open_level_selection_script();
        for (int i = 0; i < c.next_presses_before; ++i) script += std::string(kTapNext) + "wait 1.6\n";
        // Dumps 0.25 s, 0.55 s and 1.05 s after the press.
        script += std::string(c.press) + "frames 15\ndump\nframes 18\ndump\nframes 30\ndump\n";
        const auto run = play::run_script(script);
        ASSERT_EQ(run.exit_code, 0) << run.error_output;
        const auto dumps = run.with("dump");
        ASSERT_EQ(dumps.size(), 3u);

        const double quarter = x_of(picture(dumps[0]["tree"], c.picture));
        const double expected_quarter = c.from_x + (c.to_x - c.from_x) * (0.25 / c.seconds);
        const double one_frame = std::abs(c.to_x - c.from_x) / (60.0 * c.seconds);
        EXPECT_NEAR(quarter, expected_quarter, 1.5 * one_frame);

        const Json at_055 = picture(dumps[1]["tree"], c.picture);
        if (c.seconds < 0.55) {
            EXPECT_NEAR(x_of(at_055), c.to_x, 1e-3);
            EXPECT_NEAR(y_of(at_055), c.to_y, 1e-3);
        } else {
            EXPECT_GT(std::abs(x_of(at_055) - c.to_x), 100.0);
        }
        const Json at_105 = picture(dumps[2]["tree"], c.picture);
        EXPECT_NEAR(x_of(at_105), c.to_x, 1e-3);
        EXPECT_NEAR(y_of(at_105), c.to_y, 1e-3);
    }
}

TEST(LevelSelection, AnArrowStaysDisarmedForOneAndAHalfSecondsAndTheTwoAreIndependent) {
    // Next at once, again after 1.4 s (ignored), again after 1.6 s (taken); then previous 0.2 s
    // after that next press (the other arrow is armed).
    const std::string script = play::open_level_selection_script() + kTapNext + "wait 1.4\n" + kTapNext +
                               "wait 0.2\n" + kTapNext + "wait 0.2\n" + kTapPrev + "wait 1.0\ndump\n";
    const auto run = play::run_script(script);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    EXPECT_EQ(index_logs(run),
              (std::vector<std::string>{"i = 1", "Enter in  Level1", "i = 2", "Enter in Level2", "i = 1"}));
    EXPECT_EQ(events_from(run, "effect", selection_start()).size(), 3u);
    // The previous slides began while the next ones ran; no slide was stopped, and the later
    // ones decide where the pictures end.
    expect_row_at(run.dump(), 1);
}

TEST(LevelSelection, APressThatStaysStillSoundsBouncesAndDisarms) {
    play::RunOptions options;
    options.size = "1280x720";  // a bounce ends at the mean design scale, which differs per axis
    const double sx = 1280.0 / 1024.0, sy = 720.0 / 768.0, mean = (sx + sy) / 2;

    const std::string script = play::open_level_selection_script() + "dump\n" + kTapPrev +
                               "wait 0.3\ndump\n" + kTapPrev + "wait 1.4\n" + kTapNext + "wait 1.1\ndump\n";
    const auto run = play::run_script(script, options);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const auto dumps = run.with("dump");
    ASSERT_EQ(dumps.size(), 3u);

    const Json before = dumps[0]["tree"];
    const Json after = dumps[1]["tree"];
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(x_of(picture(after, k)), x_of(picture(before, k))) << "picture " << k << " slid";
    }
    const Json prev = node_with_image(after, "level_screen/btns/previous.png");
    EXPECT_NEAR(prev["sx"].get<double>(), mean, 1e-5);
    EXPECT_NEAR(prev["sy"].get<double>(), mean, 1e-5);
    EXPECT_EQ(prev["opacity"], 50);

    // The second previous tap came while disarmed: no sound; the next press finds index 0.
    EXPECT_EQ(index_logs(run), (std::vector<std::string>{"i = -1", "i = 1", "Enter in  Level1"}));
    EXPECT_EQ(events_from(run, "effect", selection_start()).size(), 2u);
    EXPECT_EQ(shown_index(dumps[2]["tree"], sx, sy), 1);
}

TEST(LevelSelection, EveryBuildAsksAdMobAndStartsAtTheFirstPictures) {
    const std::string script = play::open_level_selection_script() + kTapNext + "wait 1.6\n" + kTapHome +
                               "wait 1.5\n" + kTapPlay + "wait 2.2\ndump\n";
    const auto run = play::run_script(script);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    int admob = 0;
    for (const Json& ad : run.with("ad")) admob += ad["call"] == "fullscreen" && ad["network"] == "AdMob";
    EXPECT_EQ(admob, 2);
    ASSERT_EQ(screen_of(run.dump()), "Level_screen");
    expect_row_at(run.dump(), 0);
}

TEST(LevelSelection, HomeAsksForTheMenuThenSounds) {
    const auto run = play::run_script(play::open_level_selection_script() + kTapHome + "wait 1.2\ndump\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const int from = index_of(run, {{"ev", "scene"}, {"screen", "Level_screen"}});
    const int scene = index_of(run, {{"ev", "scene"}, {"screen", "HelloWorld"}}, from);
    const int effect = index_of(run, {{"ev", "effect"}, {"file", "Sound/Button.mp3"}, {"pan", 0.0}}, from);
    ASSERT_GE(scene, 0);
    ASSERT_GE(effect, 0);
    EXPECT_LT(scene, effect);
    EXPECT_EQ(run.events[scene]["transition"], "fade");
    EXPECT_DOUBLE_EQ(run.events[scene]["duration"].get<double>(), 1.0);
    EXPECT_EQ(screen_of(run.dump()), "HelloWorld");
}

TEST(LevelSelection, ATouchEndWritesItsPlace) {
    const auto run = play::run_script(play::open_level_selection_script() + "tap 512 700\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    EXPECT_TRUE(has_log(run, "Width=512.000000"));
    EXPECT_TRUE(has_log(run, "Height=700.000000"));
    EXPECT_TRUE(events_from(run, "effect", selection_start()).empty());
}

TEST(LevelSelection, LayoutPulseAndStartPlaces) {
    play::RunOptions options;
    options.size = "1280x720";
    const double sx = 1280.0 / 1024.0, sy = 720.0 / 768.0;
    // The selection is entered when the cross-fade starts (11.417 s); its first pulse ends 1.0 s
    // later at the uniform scale designScaleX x 0.9, the second at the plain 1.0.
    const auto run = play::run_script(
        play::open_main_menu_script() + kTapPlay + "frames 1\ndump\nframes 60\ndump\n" + "frames 60\ndump\n",
        options);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const auto dumps = run.with("dump");
    ASSERT_EQ(dumps.size(), 3u);

    struct Expected {
        std::string image;
        double x, y;
        int opacity;
    };
    std::vector<Expected> expected{
        {"level_screen/bg.png", 512, 384, 255},
        {"level_screen/btns/home.png", 948, 616, 255},
        {"level_screen/btns/next.png", 924, 89, 255},
        {"level_screen/btns/previous.png", 130, 89, 50},
    };
    for (int k = 1; k <= 10; ++k) {
        expected.push_back({picture_image(k),
                            k == 1   ? kLeftX
                            : k == 2 ? kRightX
                                     : 2024.0,
                            k <= 4 ? 368.0 : 370.0, 255});
    }
    const Json& children = layer_of(dumps[0]["tree"])["children"];
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].image);
        const Json& node = children[i];
        EXPECT_EQ(node["image"], expected[i].image);
        EXPECT_NEAR(x_of(node), expected[i].x * sx, 1e-3);
        EXPECT_NEAR(y_of(node), expected[i].y * sy, 1e-3);
        EXPECT_EQ(node["opacity"], expected[i].opacity);
        EXPECT_EQ(node["z"], 0);
        if (i != 2) {  // the next arrow has started its pulse
            EXPECT_NEAR(node["sx"].get<double>(), sx, 1e-6);
            EXPECT_NEAR(node["sy"].get<double>(), sy, 1e-6);
        }
    }
    const Json first = node_with_image(dumps[1]["tree"], "level_screen/btns/next.png");
    const Json second = node_with_image(dumps[2]["tree"], "level_screen/btns/next.png");
    EXPECT_NEAR(first["sx"].get<double>(), sx * 0.9, 0.01);
    EXPECT_NEAR(first["sy"].get<double>(), sx * 0.9, 0.01);
    EXPECT_NEAR(second["sx"].get<double>(), 1.0, 0.01);
    EXPECT_NEAR(second["sy"].get<double>(), 1.0, 0.01);
}

// Each picture opens its level through turn-off-tiles of 1.0 s; a level whose class is not
// there yet opens nothing and says so in one line.
class PictureOpensLevel : public testing::TestWithParam<int> {};

TEST_P(PictureOpensLevel, ThroughTurnOffTiles) {
    const int k = GetParam();
    const auto run = play::run_script(play::open_level_script(k) + "dump\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    const auto effects = events_from(run, "effect", selection_start());
    ASSERT_FALSE(effects.empty());
    const int tap = index_of(run, {{"ev", "effect"}, {"file", "Sound/Level_Selection.mp3"}});
    ASSERT_GE(tap, 0);
    EXPECT_DOUBLE_EQ(run.events[tap]["pan"].get<double>(), 0.0);
    EXPECT_TRUE(has_log(run, "Level " + std::to_string(k)));

    const std::string screen = "Level" + std::to_string(k);
    const int scene = index_of(run, {{"ev", "scene"}, {"screen", screen}});
    if (level_scene_factory(k) != nullptr) {
        ASSERT_GE(scene, 0);
        EXPECT_GT(scene, tap);
        EXPECT_EQ(run.events[scene]["op"], "replace");
        EXPECT_EQ(run.events[scene]["transition"], "turn-off-tiles");
        EXPECT_DOUBLE_EQ(run.events[scene]["duration"].get<double>(), 1.0);
        EXPECT_EQ(screen_of(run.dump()), screen);
    } else {
        EXPECT_EQ(scene, -1);
        EXPECT_TRUE(has_log(run, screen + " has no scene yet; staying on the level selection"));
        EXPECT_EQ(screen_of(run.dump()), "Level_screen");
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, PictureOpensLevel, testing::Range(1, 11));

}  // namespace
