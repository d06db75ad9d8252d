// The 2.5 s between the tenth find and the level-complete panel: a pause in them, game over
// in them, and the panel's buttons that respond while they are still invisible.
#include <algorithm>

#include "tests/play/level/level_play.h"

namespace level_play {
namespace {

// Finds all ten objects pair by pair, one frame apart; returns the time of the tenth find.
double find_all(Script& s, const Layout& at, int upTo = 10) {
    double last = 0;
    int done = 0;
    for (int first = 1; first <= 5 && done < upTo; ++first) {
        last = s.tap(at.object[first - 1]);
        if (++done == upTo) break;
        last = s.tap(at.object[first + 5 - 1]);
        ++done;
    }
    return last;
}

std::vector<double> times_of(const play::RunResult& run, const std::string& file) {
    std::vector<double> out;
    for (const auto& e : run.with("effect"))
        if (e.at("file") == file) out.push_back(e.at("t").get<double>());
    return out;
}

// Pause after the tenth find, late enough that the warning plays: the completion still comes,
// over the pause panel; the warning goes on through the pause and stops with the completion;
// the pause panel's buttons are silenced, and the next button, still invisible, answers.
TEST(Completing, PauseInTheLastSecondsStillCompletesOverThePausePanel) {
    const Layout& at = layout_at();
    Script s;
    const double entered = enter_level1(s);
    wait_for_touches(s);
    find_all(s, at, 9);
    wait_until(s, entered, 100.5);
    const double tenth = s.tap(at.object[10 - 1]);
    s.wait(0.5);
    const double pause = s.tap(at.pause);
    wait_until(s, 0, tenth + 2.5 + kFrame * 3);
    const int done = s.dump();
    const double next = s.tap(420, 270);  // where resume was; next waits invisible there
    const int pressed = s.dump();

    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    const auto loop = times_of(run, "Sound/mantle_clock_quick_tick_tock.mp3");
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_TRUE(events_between(run, pause, pause, "effect-stop").empty()) << "the loop plays on while paused";
    const auto complete = times_of(run, "Sound/Level complete.mp3");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_NEAR(complete[0], tenth + 2.5, kFrame + 0.001);
    EXPECT_EQ(events_at(run, complete[0], "effect-stop").size(), 1u) << "completing stops the warning";

    // Drawing order: the pause panel, then the level-complete panel over it.
    const auto children = layer_children(run.dump(done));
    auto index_of = [&](const std::string& image, int nth) {
        int seen = 0;
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i].at("kind") == "sprite" && children[i].at("image") == image && seen++ == nth)
                return static_cast<int>(i);
        return -1;
    };
    const int pausePanel = index_of("GameOver/GameOver_panel.png", 0);
    const int completePanel = index_of("GameOver/GameOver_panel.png", 1);
    ASSERT_GE(pausePanel, 0);
    EXPECT_GT(completePanel, pausePanel);
    EXPECT_GT(index_of("Level_Complit/Levelcomplet_txt.png", 0), index_of("Pause_screen/Pause_txt.png", 0));

    // The press lands on the invisible next button, not on resume.
    auto resume = menus_with(run.dump(pressed), "Pause_screen/resume.png");
    ASSERT_EQ(resume.size(), 1u);
    EXPECT_EQ(resume[0].at("children")[0].at("sx").get<double>(), 1.0) << "resume did not run";
    EXPECT_EQ(effects_at(run, next), std::vector<std::string>{"Sound/Button_press.mp3"});
    const auto scene = events_at(run, next, "scene");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].at("screen"), "Level_screen");
    EXPECT_EQ(scene[0].at("transition"), "fade");
    EXPECT_EQ(scene[0].at("duration").get<double>(), 1.0);
}

// The tenth find 1.5 s before time is up: game over first, the completion after it, drawn
// partly beneath the game-over panel; only the level-complete buttons answer, and retry gives
// a fresh level with the reward kept.
TEST(Completing, GameOverInTheLastSecondsThenTheCompletionAnyway) {
    const Layout& at = layout_at();
    Script s;
    const double entered = enter_level1(s);
    wait_for_touches(s);
    find_all(s, at, 9);
    wait_until(s, entered, 118.5);
    const double tenth = s.tap(at.object[10 - 1]);
    wait_until(s, 0, tenth + 2.5 + kFrame * 3);
    const int both = s.dump();
    const double deadRetry = s.tap(520, 270);  // the game-over retry: silenced
    const double retry = s.tap(660, 270);      // the level-complete retry
    wait_until(s, 0, retry + 1.2);
    const int fresh = s.dump();

    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    const auto fail = times_of(run, "Sound/Level fail.mp3");
    const auto complete = times_of(run, "Sound/Level complete.mp3");
    ASSERT_EQ(fail.size(), 2u);
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_LT(fail[0], complete[0]);
    const auto reward = events_at(run, complete[0], "store-set");
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].at("value"), 10);

    // z: complete panel, title, next and retry (0) < game-over panel (1) < its title and
    // buttons (2) < complete home (3) < snow (10) < hint count (15).
    std::vector<std::pair<std::string, int>> order;
    for (const auto& c : layer_children(run.dump(both))) {
        const std::string what = c.at("kind") == "menu" ? c.at("children")[0].at("image").get<std::string>()
                                 : c.contains("image")  ? c.at("image").get<std::string>()
                                 : c.contains("file")   ? c.at("file").get<std::string>()
                                                        : c.at("text").get<std::string>();
        order.emplace_back(what, c.at("z").get<int>());
    }
    ASSERT_GE(order.size(), 7u);
    const std::vector<std::pair<std::string, int>> top(order.end() - 7, order.end());
    const std::vector<std::pair<std::string, int>> expected = {
        {"GameOver/GameOver_panel.png", 1}, {"GameOver/txt.png", 2},
        {"GameOver/refresh.png", 2},        {"GameOver/home.png", 2},
        {"GameOver/home.png", 3},           {"main_screen/Partical/Snow.plist", 10}};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(top[i], expected[i]) << i;
    EXPECT_EQ(top[6].second, 15) << "the hint count";

    EXPECT_TRUE(effects_at(run, deadRetry).empty());
    EXPECT_TRUE(events_at(run, deadRetry, "scene").empty());
    EXPECT_EQ(effects_at(run, retry), std::vector<std::string>{"Sound/Button_press.mp3"});
    const auto scene = events_at(run, retry, "scene");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].at("screen"), "Level1");
    const Json f = run.dump(fresh);
    EXPECT_EQ(score_text(f), "00");
    EXPECT_EQ(hint_text(f), "10") << "the reward stays earned";
}

}  // namespace
}  // namespace level_play
