// Object search and scoring in one play of level 1: the gate's bounds, every kind of tap, the
// whole level found pair by pair, the one-shot completion and the level-complete panel; a second
// object found right after its first keeps its icon gone.
#include <algorithm>

#include "tests/play/level/level_play.h"

namespace level_play {
namespace {

int count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

bool has_log_prefix(const std::vector<std::string>& logs, const std::string& prefix) {
    return std::any_of(logs.begin(), logs.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// A find: "Sound/Right.mp3", a rising white "+10" at the touch point, no "-5".
void expect_find(const play::RunResult& run, double t, const Json& after, Point at) {
    EXPECT_EQ(effects_at(run, t), std::vector<std::string>{"Sound/Right.mp3"}) << "t=" << t;
    EXPECT_FALSE(has_log_prefix(logs_at(run, t), "SCore is Minus")) << "t=" << t;
    auto plus = play::find_nodes(after, {{"kind", "label"}, {"text", "+10"}});
    ASSERT_FALSE(plus.empty());
    const Json& newest = plus.back();
    EXPECT_NEAR(newest.at("x").get<double>(), at.x, 0.01);
    EXPECT_NEAR(newest.at("y").get<double>(), at.y, 0.01);
    EXPECT_EQ(newest.at("color"), Json::array({255, 255, 255}));
    EXPECT_EQ(newest.at("size").get<double>(), 30);
    EXPECT_EQ(newest.at("actions").get<int>(), 1);
}

// A wrong tap: "Sound/Wrong.mp3", the score logged after its floor.
void expect_miss(const play::RunResult& run, double t, int scoreAfter) {
    EXPECT_EQ(effects_at(run, t), std::vector<std::string>{"Sound/Wrong.mp3"}) << "t=" << t;
    const auto logs = logs_at(run, t);
    EXPECT_EQ(count(logs, "SCore is Minus " + std::to_string(scoreAfter)), 1) << "t=" << t;
}

// Nothing at all: no effect, no score line, and the touch is not claimed (no touch-end lines).
void expect_ignored_by_gate(const play::RunResult& run, double t) {
    EXPECT_TRUE(effects_at(run, t).empty()) << "t=" << t;
    const auto logs = logs_at(run, t);
    EXPECT_FALSE(has_log_prefix(logs, "SCore is Minus")) << "t=" << t;
    EXPECT_FALSE(has_log_prefix(logs, "Width=")) << "t=" << t;
}

TEST(ObjectSearch, WholeLevelPairByPairWithEveryKindOfTap) {
    const Layout& at = layout_at();
    Script s;
    enter_level1(s);
    wait_for_touches(s);

    // The gate's bounds are strict: on a bound nothing happens, one unit inside is a miss.
    const Point onBounds[] = {{0, 300}, {1024, 300}, {500, 115}, {500, 620}};
    const Point inside[] = {{1, 300}, {1023, 300}, {500, 116}, {500, 619}};
    std::vector<double> boundTaps, insideTaps;
    for (Point p : onBounds) boundTaps.push_back(s.tap(p));
    const int afterBounds = s.dump();
    for (Point p : inside) insideTaps.push_back(s.tap(p));
    const int afterInside = s.dump();

    // A second object before its first: a miss, at score 0 it stays 0.
    const double early = s.tap(at.object[6 - 1]);
    s.frames(1);

    // First find of object 1, finger down and up apart: the score shows when it lifts.
    const double find1 = s.down(at.object[0]);
    const int whileDown = s.dump();
    s.up(at.object[0]);
    const int afterFind1 = s.dump();
    // Object 1 again while it flies: nothing at all.
    const double again1 = s.tap(at.object[0]);
    s.wait(1.9);  // object 1 at its icon, icon 6 revealed 1.8 s after the find
    const int revealed6 = s.dump();

    const double find6 = s.tap(at.object[6 - 1]);
    const int afterFind6 = s.dump();
    const double flying6 = s.tap(at.object[6 - 1]);  // a flying second object is a wrong tap
    s.frames(1);

    std::vector<double> finds;
    int revealed8 = -1;
    for (int first = 2; first <= 5; ++first) {
        finds.push_back(s.tap(at.object[first - 1]));
        s.wait(first == 3 ? 1.9 : 0.5);
        if (first == 3) revealed8 = s.dump();
        finds.push_back(s.tap(at.object[first + 5 - 1]));
        s.wait(0.5);
    }
    const double tenth = finds.back();
    // Completing: a miss still costs, a hint still costs one hint and moves nothing.
    wait_until(s, 0, tenth + 1.0);
    const double lateMiss = s.tap(at.miss);
    const double lateHint = s.tap(at.hint);
    wait_until(s, 0, tenth + 2.5 + 3 * kFrame);
    const int panel = s.dump();
    wait_until(s, 0, tenth + 2.5 + 1.35);
    const int homeShown = s.dump();
    wait_until(s, 0, tenth + 2.5 + 3.65);
    const int retryShown = s.dump();
    wait_until(s, 0, tenth + 2.5 + 5.05);
    const int allShown = s.dump();

    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    for (double t : boundTaps) expect_ignored_by_gate(run, t);
    EXPECT_EQ(count_labels(run.dump(afterBounds), "-5"), 0);
    for (double t : insideTaps) expect_miss(run, t, 0);
    EXPECT_EQ(count_labels(run.dump(afterInside), "-5"), 4);
    EXPECT_EQ(score_text(run.dump(afterInside)), "00");
    auto minus = play::find_nodes(run.dump(afterInside), {{"kind", "label"}, {"text", "-5"}});
    EXPECT_EQ(minus.back().at("color"), Json::array({255, 0, 0}));
    expect_miss(run, early, 0);

    // The find itself.
    expect_find(run, find1, run.dump(afterFind1), at.object[0]);
    EXPECT_EQ(score_text(run.dump(whileDown)), "00");
    EXPECT_EQ(score_text(run.dump(afterFind1)), "10");
    EXPECT_EQ(object_node(run.dump(afterFind1), 1, 1).at("sx").get<double>(), 0.0) << "hidden at once";
    EXPECT_EQ(object_node(run.dump(afterFind1), 1, 0).at("actions").get<int>(), 1) << "icon 1 pops";
    EXPECT_EQ(object_node(run.dump(afterFind1), 6, 0).at("actions").get<int>(), 1) << "icon 6 waits to show";
    EXPECT_TRUE(effects_at(run, again1).empty());
    EXPECT_FALSE(has_log_prefix(logs_at(run, again1), "SCore is Minus"));
    EXPECT_TRUE(has_log_prefix(logs_at(run, again1), "Width=")) << "claimed: it lies in the band";

    // 1.9 s on: icon 1 popped and vanished, object 1 flew to its icon, icon 6 is shown.
    const Json icon1 = object_node(run.dump(revealed6), 1, 0);
    const Json object1 = object_node(run.dump(revealed6), 1, 1);
    EXPECT_EQ(icon1.at("sx").get<double>(), 0.0);
    EXPECT_NEAR(object1.at("x").get<double>(), 299, 0.01);
    EXPECT_NEAR(object1.at("y").get<double>(), 66, 0.01);
    EXPECT_EQ(object1.at("sx").get<double>(), 0.0);
    EXPECT_NEAR(object_node(run.dump(revealed6), 6, 0).at("sx").get<double>(), 1.3, 1e-4);
    EXPECT_NEAR(object_node(run.dump(revealed8), 8, 0).at("sx").get<double>(), 0.8, 1e-4)
        << "slot 3 reveals at 0.8";

    expect_find(run, find6, run.dump(afterFind6), at.object[6 - 1]);
    expect_miss(run, flying6, 15);
    for (double t : finds) EXPECT_EQ(effects_at(run, t), std::vector<std::string>{"Sound/Right.mp3"}) << t;

    // The completion: asked on every touch in the band from the tenth find on, run once.
    expect_miss(run, lateMiss, 90);
    EXPECT_EQ(effects_at(run, lateHint), std::vector<std::string>{"Sound/Hints.mp3"})
        << "no pointer: all found";
    const auto hintSet = events_at(run, lateHint, "store-set");
    ASSERT_EQ(hintSet.size(), 1u);
    EXPECT_EQ(hintSet[0].at("value"), 4);
    const auto completes = [&] {
        std::vector<double> out;
        for (const auto& e : run.with("effect"))
            if (e.at("file") == "Sound/Level complete.mp3") out.push_back(e.at("t").get<double>());
        return out;
    }();
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_NEAR(completes[0], tenth + 2.5, kFrame + 0.001);
    // The reward is stored before any button is pressed.
    const auto reward = events_at(run, completes[0], "store-set");
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].at("key"), "get_Hints");
    EXPECT_EQ(reward[0].at("value"), 9);
    EXPECT_EQ(events_at(run, completes[0], "store-flush").size(), 1u);
    EXPECT_EQ(count(logs_at(run, completes[0]), "Hint is..level complete..09"), 1);

    // The panel: snow on top, panel and title, three buttons still transparent.
    const Json p = run.dump(panel);
    EXPECT_EQ(score_text(p), "90");
    EXPECT_EQ(hint_text(p), "04") << "the count is not refreshed by the reward";
    auto snow = play::find_node(p, {{"kind", "particles"}, {"file", "main_screen/Partical/Snow.plist"}});
    ASSERT_TRUE(snow.has_value());
    EXPECT_EQ(snow->at("z").get<int>(), 10);
    EXPECT_NEAR(snow->at("x").get<double>(), 100, 0.01);
    EXPECT_NEAR(snow->at("y").get<double>(), 1200, 0.01);
    EXPECT_EQ(snow->at("sx").get<double>(), 1.0);
    auto title = play::find_node(p, {{"kind", "sprite"}, {"image", "Level_Complit/Levelcomplet_txt.png"}});
    ASSERT_TRUE(title.has_value());
    EXPECT_NEAR(title->at("x").get<double>(), 530, 0.01);
    EXPECT_NEAR(title->at("y").get<double>(), 480, 0.01);
    struct Button {
        const char* image;
        double x, y;
        int z;
        double shownAt;  // seconds after the panel
    };
    const Button buttons[] = {{"Level_Complit/next.png", 420, 270, 0, 5.0},
                              {"GameOver/home.png", 540, 380, 3, 1.3},
                              {"GameOver/refresh.png", 660, 270, 0, 3.6}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.image);
        auto menus = menus_with(p, b.image);
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_NEAR(menus[0].at("x").get<double>(), b.x, 0.01);
        EXPECT_NEAR(menus[0].at("y").get<double>(), b.y, 0.01);
        EXPECT_EQ(menus[0].at("z").get<int>(), b.z);
        EXPECT_EQ(menus[0].at("children")[0].at("opacity").get<int>(), 0);
        const int home = menus_with(run.dump(homeShown), b.image)[0].at("children")[0].at("opacity");
        const int retry = menus_with(run.dump(retryShown), b.image)[0].at("children")[0].at("opacity");
        const int all = menus_with(run.dump(allShown), b.image)[0].at("children")[0].at("opacity");
        EXPECT_EQ(home == 255, b.shownAt <= 1.35);
        EXPECT_EQ(retry == 255, b.shownAt <= 3.65);
        EXPECT_EQ(all, 255);
    }
    EXPECT_EQ(clock_text(run.dump(allShown)), clock_text(p)) << "the clock stopped with the panel";
}

// Slot 2 of level 1: object 2, then object 7 a few frames later. Icon 7's reveal, started by the
// first find, is due 1.8 s after it; icon 7's own pop-and-vanish may end before that.
class QuickSecondFind : public testing::TestWithParam<int> {};

TEST_P(QuickSecondFind, TheFoundObjectsIconEndsAtScaleZeroAndStaysThere) {
    const int framesApart = GetParam();
    const Layout& at = layout_at();
    Script s;
    enter_level1(s);
    wait_for_touches(s);
    s.tap(at.object[2 - 1]);
    s.frames(framesApart);
    const double second = s.tap(at.object[7 - 1]);
    wait_until(s, second, 2.0);
    const int settled = s.dump();
    wait_until(s, second, 5.0);
    const int later = s.dump();

    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    EXPECT_EQ(effects_at(run, second), std::vector<std::string>{"Sound/Right.mp3"}) << "a find";
    for (int dump : {settled, later}) {
        const Json icon7 = object_node(run.dump(dump), 7, 0);
        EXPECT_EQ(icon7.at("sx").get<double>(), 0.0) << "dump " << dump;
        EXPECT_EQ(icon7.at("sy").get<double>(), 0.0) << "dump " << dump;
        EXPECT_EQ(icon7.at("actions").get<int>(), 0) << "dump " << dump;
    }
}

INSTANTIATE_TEST_SUITE_P(FramesAfterTheFirstFind, QuickSecondFind, testing::Values(1, 9, 30));

}  // namespace
}  // namespace level_play
