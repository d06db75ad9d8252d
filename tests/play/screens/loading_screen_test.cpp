// The loading screen through the headless host: the label's texts while the bar fills, the one
// hand-over to the main menu, the blinking dots, the layout, and touches that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/play/screens/screens_trace.h"
#include "tests/play/support/play_harness.h"

namespace {

using play::Json;
using namespace screens_test;

constexpr double kFrame = 1.0 / 60.0;

TEST(LoadingScreen, LabelLagsTheBarFromZeroWithTwoBlanksToNinetyNine) {
    // A dump every half tick (3 frames) sees every text the label takes.
    std::string script = "frames 1\ndump\n";
    // One frame plus 205 times 3 makes 616 frames, about 10.27 s. That reaches past the hand-over
    // at about 10.1 s, so the last texts of the label are seen too.
    for (int i = 0; i < 205; ++i) script += "frames 3\ndump\n";
    const auto run = play::run_script(script);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    std::vector<std::string> texts;
    std::vector<double> percents;
    std::vector<double> first_seen;  // virtual time each text was first seen
    for (const Json& dump : run.with("dump")) {
        const Json& tree = dump["tree"];
        // The dumps after the hand-over belong to the menu, which need not have a label or a bar;
        // stopping here keeps the assertion below from failing on them.
        if (screen_of(tree) != "LoadingScreen") break;
        const auto label = play::find_node(tree, {{"kind", "label"}});
        const auto bar = play::find_node(tree, {{"kind", "progress"}});
        ASSERT_TRUE(label && bar);
        const std::string text = (*label)["text"].get<std::string>();
        // Only a change is recorded, so the two dumps that fall into one tick give one entry. A
        // text that came back later would be added again and fail the comparison with the expected
        // list.
        if (texts.empty() || texts.back() != text) {
            texts.push_back(text);
            first_seen.push_back(dump["t"].get<double>());
        }
        const double percent = (*bar)["percent"].get<double>();
        if (percents.empty() || percents.back() != percent) percents.push_back(percent);
    }

    std::vector<std::string> expected_texts{"0  %"};  // two blanks only at the build
    for (int k = 0; k <= 99; ++k) expected_texts.push_back(std::to_string(k) + " %");
    EXPECT_EQ(texts, expected_texts);

    std::vector<double> expected_percents;
    // The bar takes 101 values, 0 to 100, while the label ends at 99: it is always written one
    // step behind.
    for (int k = 0; k <= 100; ++k) expected_percents.push_back(k);
    EXPECT_EQ(percents, expected_percents);

    // Tick k writes "k-1 %" about k x 0.1 s after launch.
    for (std::size_t i = 1; i < first_seen.size(); ++i) {
        // Entry 0 is the text of the build, so entry i is the text of tick i: entry 37 is "36 %"
        // and is due at 3.7 s. The tolerance of 3 frames, 0.05 s, equals the distance between two
        // dumps, since a text may be that old when it is first seen.
        EXPECT_NEAR(first_seen[i], 0.1 * static_cast<double>(i), 3 * kFrame) << texts[i];
    }
}

TEST(LoadingScreen, HandsOverOnceThroughAOneSecondFadeAfterAboutTenSeconds) {
    // At 12 s the fade, begun at about 10.1 s, is over and the menu stands alone. The 8 s after it
    // are there to show that no second hand-over follows.
    const auto run = play::run_script("wait 12\ndump\nwait 8\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    const auto scenes = run.with("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["op"], "run");
    EXPECT_EQ(scenes[0]["screen"], "LoadingScreen");
    EXPECT_EQ(scenes[0]["transition"], "none");
    EXPECT_NEAR(scenes[0]["t"].get<double>(), 0.0, 1e-9);

    EXPECT_EQ(scenes[1]["op"], "replace");
    EXPECT_EQ(scenes[1]["screen"], "HelloWorld");
    EXPECT_EQ(scenes[1]["transition"], "fade");
    EXPECT_DOUBLE_EQ(scenes[1]["duration"].get<double>(), 1.0);
    // 10.1 s is tick 101: tick 100 fills the bar, and the scene changes one tick later.
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 10.1, 3 * kFrame);

    EXPECT_EQ(screen_of(run.dump()), "HelloWorld");
}

TEST(LoadingScreen, HidesTheBannerAtItsBuildBeforeTheSettingsAndPlaysNothing) {
    // The run ends 0.1 s before the hand-over. A longer wait would bring in the menu's own banner
    // call and music, and the counts below would no longer hold.
    const auto run = play::run_script("wait 10\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    const auto ads = run.with("ad");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["call"], "banner-hide");
    const int hide = index_of(run, {{"ev", "ad"}, {"call", "banner-hide"}});
    const int first_store = index_of(run, {{"ev", "store-set"}});
    ASSERT_GE(first_store, 0);
    // An event that is not found has index -1, which would pass as the smaller one. The check of
    // the only ad call above rules that out for the banner.
    EXPECT_LT(hide, first_store);

    // The width of the visible area is the first debug line.
    const auto logs = log_texts(run);
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs[0], "1024");

    EXPECT_TRUE(run.with("effect").empty());
    EXPECT_TRUE(run.with("music").empty());
}

TEST(LoadingScreen, TouchesChangeNothingAndAMovingTouchOnlyWritesItsPlace) {
    // The waits here and the 6 s added below make 12 s, as in the quiet run, because whole events
    // are compared, their times included. The last two taps land where the menu has its play and
    // sound buttons, but at 6 s the loading screen is still up.
    const std::string touches =
        "wait 1\ntap 513 300\ntap 512 384\nwait 2\ndown 100 100\nmove 600 300\nmove 700.4 299.6\nup 700 300\n"
        "wait 3\ntap 470 205\ntap 943 589\n";
    const auto quiet = play::run_script("wait 12\n");
    const auto touched = play::run_script(touches + "wait 6\n");
    ASSERT_EQ(quiet.exit_code, 0) << quiet.error_output;
    ASSERT_EQ(touched.exit_code, 0) << touched.error_output;

    EXPECT_EQ(touched.with("scene"), quiet.with("scene"));
    EXPECT_EQ(touched.with("ad"), quiet.with("ad"));
    // Nothing of the loading screen sounds, touched or not; the menu starts its music later.
    EXPECT_EQ(touched.with("music"), quiet.with("music"));
    EXPECT_TRUE(touched.with("effect").empty());

    EXPECT_TRUE(has_log(touched, "600 300"));
    // This fits the move to 700.4, 299.6 rounded to whole numbers; with the fractions cut off it
    // would read "700 299".
    EXPECT_TRUE(has_log(touched, "700 300"));
}

TEST(LoadingScreen, DotsAppearLeftToRightAndVanishTogether) {
    struct Case {
        double at;  // seconds after launch
        bool visible[3];
    };
    const std::vector<Case> cases{
        {0.30, {false, false, false}}, {0.65, {true, false, false}},  {0.90, {true, true, false}},
        {1.25, {true, true, true}},    {1.65, {false, false, false}}, {2.15, {true, false, false}},
        {2.90, {true, true, true}},
    };
    std::string script;
    double now = 0;
    for (const Case& c : cases) {
        // Waits are relative, so the cases must stay in order of time: the second one, at 0.65,
        // waits 0.35 s after the first.
        script += "wait " + std::to_string(c.at - now) + "\ndump\n";
        now = c.at;
    }
    const auto run = play::run_script(script);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const auto dumps = run.with("dump");
    ASSERT_EQ(dumps.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto dots = play::find_nodes(dumps[i]["tree"], {{"image", "Loadinddot.png"}});
        ASSERT_EQ(dots.size(), 3u);
        // The index runs from left to right as long as the dots are found in the order of the
        // layer, where they stand at x 675, 695 and 715.
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(dots[d]["visible"].get<bool>(), cases[i].visible[d])
                << "dot " << d + 1 << " at " << cases[i].at;
        }
    }
}

TEST(LoadingScreen, LayoutScalesEveryNodeButTheLabelOnAWideScreen) {
    play::RunOptions options;
    options.size = "1280x720";
    const auto run = play::run_script("frames 1\ndump\n", options);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    // The scales are 1.25 and 0.9375. Being different, they show a node that takes the wrong axis
    // or one scale for both.
    const double sx = 1280.0 / 1024.0;
    const double sy = 720.0 / 768.0;

    struct Expected {
        const char* kind;
        const char* image;  // nullptr for the label
        double x, y;        // design units
        bool scaled;
    };
    const std::vector<Expected> expected{
        {"sprite", "main_screen/MainScreen_bg.png", 512, 384, true},
        {"sprite", "loading_landscape.png", 512, 384, true},
        {"sprite", "Loadinddot.png", 675, 440, true},
        {"sprite", "Loadinddot.png", 695, 440, true},
        {"sprite", "Loadinddot.png", 715, 440, true},
        {"label", nullptr, 513, 381, false},
        {"sprite", "Loadindbar_1.png", 513, 300, true},
        {"progress", "Loadindbar_2.png", 518, 300, true},
    };
    const Json tree = run.dump();
    const Json& children = layer_of(tree)["children"];
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Json& node = children[i];
        SCOPED_TRACE("node " + std::to_string(i + 1));
        EXPECT_EQ(node["kind"], expected[i].kind);
        if (expected[i].image) {
            EXPECT_EQ(node["image"], expected[i].image);
        }
        EXPECT_NEAR(x_of(node), expected[i].x * sx, 1e-3);
        EXPECT_NEAR(y_of(node), expected[i].y * sy, 1e-3);
        // The label keeps its size, yet its place is scaled like the others: 513, 381 in design
        // units comes to 641.25, 357.19.
        EXPECT_NEAR(node["sx"].get<double>(), expected[i].scaled ? sx : 1.0, 1e-6);
        EXPECT_NEAR(node["sy"].get<double>(), expected[i].scaled ? sy : 1.0, 1e-6);
        EXPECT_EQ(node["z"], 0);
    }
    // The fixed indexes 5 and 7 follow the table above. After one frame no tick has passed, so the
    // text still has the two blanks of the build and the bar is at 0.
    const Json& label = children[5];
    EXPECT_EQ(label["text"], "0  %");
    EXPECT_EQ(label["font"], "fonts/arial.ttf");
    EXPECT_EQ(label["size"], 30);
    EXPECT_EQ(children[7]["percent"], 0);
}

}  // namespace
