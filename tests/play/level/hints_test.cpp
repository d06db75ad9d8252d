// Hints at a stock of 0, 1 and many: what is stored, shown and played, and where the pointer
// goes (the first object still hidden, hopping to its icon, then gliding to it).
#include <algorithm>
#include <fstream>

#include "tests/play/level/level_play.h"

namespace level_play {
namespace {

play::RunResult run_with_stock(const Script& s, int stock) {
    const auto path = play::temp_dir() / ("hints_" + std::to_string(stock) + ".txt");
    std::ofstream(path) << "isRunMoreThanOnce=true\nget_Hints=" << stock << "\n";
    play::RunOptions options;
    options.settings = path;
    return play::run_script(s.text(), options);
}

Json pointer(const Json& tree) {
    auto p = play::find_node(tree, {{"kind", "particles"}, {"file", "Partical/Object_Found_plist.plist"}});
    return p ? *p : Json{};
}

void expect_at(const Json& node, double x, double y, const std::string& what) {
    EXPECT_NEAR(node.at("x").get<double>(), x, 0.01) << what;
    EXPECT_NEAR(node.at("y").get<double>(), y, 0.01) << what;
}

TEST(Hints, NoneLeftPlaysTheButtonSoundAndChangesNothing) {
    const Layout& at = layout_at();
    Script s;
    enter_level1(s);
    wait_for_touches(s);
    const double hint = s.tap(at.hint);
    s.wait(1.0);
    const int after = s.dump();
    const auto run = run_with_stock(s, 0);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    EXPECT_EQ(effects_at(run, hint), std::vector<std::string>{"Sound/Hints.mp3"});
    EXPECT_TRUE(run.with("store-set").empty());
    EXPECT_EQ(hint_text(run.dump(after)), "00");
    expect_at(pointer(run.dump(after)), 1500, 1200, "parked");
    // The bounce leaves the button at the mean design scale.
    auto button = play::find_node(run.dump(after), {{"kind", "sprite"}, {"image", "level_1/hint.png"}});
    ASSERT_TRUE(button.has_value());
    EXPECT_EQ(button->at("sx").get<double>(), 1.0);
    EXPECT_EQ(button->at("actions").get<int>(), 0);
}

TEST(Hints, LastHintIsStoredAndThePointerHopsToIconOneThenGlidesToObjectOne) {
    const Layout& at = layout_at();
    Script s;
    enter_level1(s);
    wait_for_touches(s);
    const double hint = s.tap(at.hint);
    const int shown = s.dump();
    s.frames(15);  // the top of the first hop
    const int hop = s.dump();
    s.frames(45);
    const int atIcon = s.dump();
    s.wait(1.0);
    const int atObject = s.dump();
    const double none = s.tap(at.hint);
    const auto run = run_with_stock(s, 1);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    // Both plays of the hint sound start together.
    EXPECT_EQ(effects_at(run, hint), (std::vector<std::string>{"Sound/Hints.mp3", "Sound/Hints.mp3"}));
    const auto set = events_at(run, hint, "store-set");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].at("key"), "get_Hints");
    EXPECT_EQ(set[0].at("value"), 0);
    EXPECT_EQ(events_at(run, hint, "store-flush").size(), 1u);
    const auto logs = logs_at(run, hint);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Hint is : 00"), logs.end());
    EXPECT_EQ(hint_text(run.dump(shown)), "00");

    // Level 1 hops 1 point high towards icon 1: at the top of the first of two hops the
    // pointer is a quarter of the way along, one point above the line.
    const Json top = pointer(run.dump(hop));
    expect_at(top, 1500 + (299 - 1500) * 0.25, 1200 + (66 - 1200) * 0.25 + 1, "top of the hop");
    expect_at(pointer(run.dump(atIcon)), 299, 66, "at icon 1");
    expect_at(pointer(run.dump(atObject)), 418, 459, "at object 1");

    EXPECT_EQ(effects_at(run, none), std::vector<std::string>{"Sound/Hints.mp3"});
    EXPECT_EQ(run.with("store-set").size(), 1u);
}

TEST(Hints, ManyHintsShowAllDigitsAndAFindSendsThePointerHomeBeforeTheNext) {
    const Layout& at = layout_at();
    Script s;
    enter_level1(s);
    wait_for_touches(s);
    const int start = s.dump();
    s.tap(at.hint);
    s.wait(2.1);
    const double find = s.tap(at.object[0]);
    const int found = s.dump();
    const double second = s.tap(at.hint);
    s.frames(15);
    const int hop = s.dump();
    s.wait(2.0);
    const int atObject = s.dump();
    const auto run = run_with_stock(s, 120);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    EXPECT_EQ(hint_text(run.dump(start)), "120");
    EXPECT_EQ(hint_text(run.dump(found)), "119");
    expect_at(pointer(run.dump(found)), 1500, 1200, "parked by the find");
    EXPECT_EQ(effects_at(run, find), std::vector<std::string>{"Sound/Right.mp3"});
    const auto set = events_at(run, second, "store-set");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].at("value"), 118);
    // Towards icon 2 the hops are 10 points high.
    expect_at(pointer(run.dump(hop)), 1500 + (397 - 1500) * 0.25, 1200 + (66 - 1200) * 0.25 + 10,
              "hop to icon 2");
    expect_at(pointer(run.dump(atObject)), 758, 419, "at object 2");
}

}  // namespace
}  // namespace level_play
