// Pause and resume: a pause at 1:39 resumed much later still warns on the 100th counted
// second; pause, resume, pause again builds a second panel; retry from the pause panel; the
// panel's buttons, hidden by resume, take no touch.
#include <algorithm>

#include "tests/play/level/level_play.h"

namespace level_play {
namespace {

struct PanelNode {
    const char* kind;
    const char* image;
    double x, y;
};
constexpr PanelNode kPausePanel[] = {{"sprite", "GameOver/GameOver_panel.png", 512, 384},
                                     {"sprite", "Pause_screen/Pause_txt.png", 540, 480},
                                     {"menu", "GameOver/home.png", 525, 380},
                                     {"menu", "Pause_screen/resume.png", 420, 270},
                                     {"menu", "GameOver/refresh.png", 660, 270}};

// Every node of the layer showing `image` (a menu counts by its button), in drawing order.
std::vector<Json> shown(const Json& tree, const PanelNode& n) {
    if (n.kind == std::string("menu")) return menus_with(tree, n.image);
    std::vector<Json> out;
    for (const auto& c : layer_children(tree))
        if (c.at("kind") == "sprite" && c.at("image") == n.image) out.push_back(c);
    return out;
}

// The scale of what shows: the sprite itself, or a menu's button.
double shown_scale(const Json& node) {
    return node.at("kind") == "menu" ? node.at("children")[0].at("sx").get<double>()
                                     : node.at("sx").get<double>();
}

TEST(Pause, LateResumeStillWarnsOnTheHundredthSecondAndASecondPauseBuildsNewNodes) {
    const Layout& at = layout_at();
    Script s;
    const double entered = enter_level1(s);
    wait_until(s, entered, 99.5);
    const double pause = s.tap(at.pause);
    const int paused = s.dump();
    s.wait(30);
    const double deadFind = s.tap(at.object[0]);  // the picture takes no touches while paused
    const int stillPaused = s.dump();
    const double resume = s.tap(420, 270);
    const int resumed = s.dump();
    s.wait(1.5);
    const int warned = s.dump();
    const double pauseAgain = s.tap(at.pause);
    const int pausedAgain = s.dump();
    const double retry = s.tap(660, 270);
    s.frames(1);

    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    // The misspelt file name is the real one.
    EXPECT_EQ(effects_at(run, pause), std::vector<std::string>{"Sound/Butoon_press.mp3"});
    const Json p = run.dump(paused);
    EXPECT_EQ(clock_text(p), "01:39");
    for (const auto& n : kPausePanel) {
        SCOPED_TRACE(n.image);
        auto nodes = shown(p, n);
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_NEAR(nodes[0].at("x").get<double>(), n.x, 0.01);
        EXPECT_NEAR(nodes[0].at("y").get<double>(), n.y, 0.01);
        EXPECT_EQ(nodes[0].at("z").get<int>(), 0);
        EXPECT_EQ(shown_scale(nodes[0]), 1.0);
    }
    EXPECT_EQ(layer_children(p).back().at("z").get<int>(), 15) << "the hint count over the pause panel";

    EXPECT_EQ(clock_text(run.dump(stillPaused)), "01:39") << "no tick while paused";
    EXPECT_TRUE(effects_at(run, deadFind).empty());
    EXPECT_EQ(score_text(run.dump(stillPaused)), "00");

    for (const auto& n : kPausePanel) EXPECT_EQ(shown_scale(shown(run.dump(resumed), n)[0]), 0.0) << n.image;

    // The 100th counted second comes 1.0 s after the resume.
    std::vector<Json> loops;
    for (const auto& e : run.with("effect"))
        if (e.at("file") == "Sound/mantle_clock_quick_tick_tock.mp3") loops.push_back(e);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_NEAR(loops[0].at("t").get<double>(), resume + 1.0, kFrame + 0.001);
    EXPECT_EQ(clock_text(run.dump(warned)), "01:40");

    // The second pause: a new set in the same places, the first still there at scale 0.
    EXPECT_EQ(effects_at(run, pauseAgain), std::vector<std::string>{"Sound/Butoon_press.mp3"});
    for (const auto& n : kPausePanel) {
        SCOPED_TRACE(n.image);
        auto nodes = shown(run.dump(pausedAgain), n);
        ASSERT_EQ(nodes.size(), 2u);
        EXPECT_EQ(shown_scale(nodes[0]), 0.0);
        EXPECT_EQ(shown_scale(nodes[1]), 1.0);
        EXPECT_NEAR(nodes[1].at("x").get<double>(), n.x, 0.01);
    }

    // Retry from the pause panel; the warning playing on is stopped on the way out.
    EXPECT_EQ(effects_at(run, retry), std::vector<std::string>{"Sound/Button_press.mp3"});
    const auto stops = events_at(run, retry, "effect-stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].at("id"), loops[0].at("id"));
    const auto scene = events_at(run, retry, "scene");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].at("screen"), "Level1");
    EXPECT_EQ(scene[0].at("transition"), "fade");
}

// The centres of the pause panel's three buttons, which resume leaves in the scene at scale 0.
struct FormerButton {
    const char* name;
    Point at;
};
constexpr FormerButton kFormerButtons[] = {
    {"retry", {660, 270}},
    {"home", {525, 380}},
    {"resume", {420, 270}},
};
void PrintTo(const FormerButton& b, std::ostream* out) { *out << b.name; }

class HiddenPauseButton : public testing::TestWithParam<FormerButton> {};

TEST_P(HiddenPauseButton, AfterResumeATapOnItsCentreIsATapOnThePicture) {
    const Layout& at = layout_at();
    Script s;
    enter_level1(s);
    wait_for_touches(s);
    s.tap(at.pause);
    const double resume = s.tap(420, 270);
    s.wait(0.5);
    const double tap = s.tap(GetParam().at);
    s.wait(0.5);  // a scene asked for would be running by now
    const int after = s.dump();

    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    const auto effects = effects_at(run, tap);
    ASSERT_EQ(effects.size(), 1u) << "one verdict on the picture";
    EXPECT_TRUE(effects[0] == "Sound/Right.mp3" || effects[0] == "Sound/Wrong.mp3") << effects[0];
    const auto logs = logs_at(run, tap);
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const std::string& l) { return l.rfind("Width=", 0) == 0; }),
              1)
        << "the level's own listener took the touch, once";
    EXPECT_TRUE(
        events_between(run, resume + kFrame, run.events.back().at("t").get<double>(), "scene").empty());
    for (const auto& e : events_between(run, resume + kFrame, tap, "effect"))
        EXPECT_NE(e.at("file"), "Sound/Button_press.mp3") << "a panel button acted";
    EXPECT_EQ(level_layer(run.dump(after)).at("class"), "Level1");
    for (const auto& n : kPausePanel) EXPECT_EQ(shown(run.dump(after), n).size(), 1u) << "no second panel";
}

INSTANTIATE_TEST_SUITE_P(PauseThenResume, HiddenPauseButton, testing::ValuesIn(kFormerButtons),
                         [](const testing::TestParamInfo<FormerButton>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace level_play
