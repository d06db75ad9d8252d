// Each level played from the level selection: the right class and picture, the icons at their
// start sizes, taps beyond the picture band ignored, a second object tapped too early, all ten
// objects found in pair order and the reward of the completed level. A second run per level
// checks the order of the HUD button tests where the hint and pause boxes overlap.
//
// Tap points come from a first run's dump: each object is tapped at the middle of the largest
// square of its box inside the band that no box tested before it (and no HUD button) covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "level/level_content.h"
#include "levels/levels.h"
#include "tests/play/support/navigation.h"
#include "tests/play/support/play_harness.h"
#include "tests/unit/levels/free_square.h"

namespace {

using levels_check::Box;
using levels_check::kPlayBand;
using play::Json;
using play::Point;

struct LevelCase {
    int level;
    const char* className;
    const char* picture;
    const char* hintSound;
    const char* nextSound;
    DesignPoint completeHome;
    bool hintTestedBeforePause;
};

const LevelCase kCases[] = {
    {1, "Level1", "level_1/bg.png", "Sound/Hints.mp3", "Sound/Button_press.mp3", {540, 380}, false},
    {2, "Level2", "level_2/Level2_bg.png", "Hints.mp3", "Button_press.mp3", {540, 380}, true},
    {3, "Level3", "level_3/Level3_bg.png", "Hints.mp3", "Button_press.mp3", {510, 380}, true},
    {4, "Level4", "level_4/Level4_bg.png", "Hints.mp3", "Button_press.mp3", {540, 380}, true},
    {5, "Level5", "level_5/Level5_bg.png", "Hints.mp3", "Button_press.mp3", {510, 380}, true},
    {6, "Level6", "level_6/Level6_bg.png", "Hints.mp3", "Button_press.mp3", {510, 380}, true},
    {7, "Level7", "level_7/Level7_bg.png", "Hints.mp3", "Button_press.mp3", {510, 380}, true},
    {8, "Level8", "level_8/Level8_bg.png", "Hints.mp3", "Button_press.mp3", {510, 380}, true},
    {9, "Level9", "level_9/Level9_bg.png", "Hints.mp3", "Button_press.mp3", {510, 380}, true},
    {10, "Level10", "level_10/Level10_bg.png", "Hints.mp3", "Button_press.mp3", {540, 380}, true},
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.className; }

constexpr int kPairOrder[] = {1, 6, 2, 7, 3, 8, 4, 9, 5, 10};
constexpr int kHitTestOrder[] = {1, 6, 2, 7, 3, 8, 4, 9, 5, 10};
const char* const kHudImages[] = {"level_1/menu.png", "main_screen/btns/pause.png",
                                  "main_screen/btns/sound.png", "level_1/hint.png"};
constexpr const char* kRightSound = "Sound/Right.mp3";
constexpr const char* kWrongSound = "Sound/Wrong.mp3";
constexpr const char* kPauseSound = "Sound/Butoon_press.mp3";
constexpr const char* kCompleteSound = "Sound/Level complete.mp3";
constexpr int kFirstLaunchHints = 5;
constexpr int kHintReward = 5;
// Long enough for a found object's grow, flight and shrink (1.2 s): its box has then left the
// band and cannot catch a later tap.
constexpr double kStepWait = 1.3;
// level_complit runs 2.5 s after the tenth find; its buttons have all faded in 5.0 s later.
constexpr double kCompleteWait = 2.6 - kStepWait;
constexpr double kPanelWait = 5.1;
constexpr Point kNextButton{420, 270};

// --- reading a dump, at 1024 x 768 where points are design units -------------------------------

Box box_of(const Json& node) {
    const Json& b = node.at("box");
    return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

bool holds(const Box& b, Point p) { return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY; }

bool in_band(Point p) {
    return p.x > kPlayBand.minX && p.x < kPlayBand.maxX && p.y > kPlayBand.minY && p.y < kPlayBand.maxY;
}

// Icon k and hidden object k show the same file; icons are added first.
std::vector<Json> sprites_of(const Json& tree, const char* image) {
    return play::find_nodes(tree, {{"kind", "sprite"}, {"image", image}});
}

struct Layout {
    std::vector<Box> objects;  // index k-1
    std::vector<Box> buttons;  // the four HUD buttons
};

Layout read_layout(const Json& tree, const LevelContent& c) {
    Layout out;
    for (const char* image : c.objectImage) {
        const auto both = sprites_of(tree, image);
        EXPECT_EQ(both.size(), 2u) << image;
        out.objects.push_back(both.size() == 2 ? box_of(both[1]) : Box{});
    }
    for (const char* image : kHudImages) {
        const auto node = play::find_node(tree, {{"kind", "sprite"}, {"image", image}});
        EXPECT_TRUE(node.has_value()) << image;
        if (node) out.buttons.push_back(box_of(*node));
    }
    return out;
}

// The middle of object k's largest free square against the boxes tested before it that are still
// in the picture and the HUD buttons; where the box crosses a bound of the band, the point 1 unit
// inside that bound when it is free, so the last unit of the band is tried too.
std::optional<Point> tap_point(const Layout& layout, int k, const std::vector<int>& found) {
    std::vector<Box> blockers = layout.buttons;
    for (int other : kHitTestOrder) {
        if (other == k) break;
        if (std::find(found.begin(), found.end(), other) == found.end())
            blockers.push_back(layout.objects[other - 1]);
    }
    const Box& box = layout.objects[k - 1];
    const auto square = levels_check::largest_free_square(box, blockers);
    if (!square) return std::nullopt;
    const Point centre{square->centre_x(), square->centre_y()};
    auto free_at = [&](double y) {
        const double tiny = 0.01;
        return levels_check::square_fits(centre.x - tiny, y - tiny, 2 * tiny, box, blockers);
    };
    if (box.maxY >= kPlayBand.maxY && free_at(kPlayBand.maxY - 1)) return Point{centre.x, kPlayBand.maxY - 1};
    if (box.minY <= kPlayBand.minY && free_at(kPlayBand.minY + 1)) return Point{centre.x, kPlayBand.minY + 1};
    return centre;
}

// --- the play script ---------------------------------------------------------------------------

enum class Outcome { Find, Miss, Ignored };

struct Step {
    std::string what;
    Point tap;
    Outcome outcome;
    int object = 0;  // the object found, for Find
};

std::string tap_line(Point p) {
    char line[64];
    std::snprintf(line, sizeof line, "tap %.3f %.3f\n", p.x, p.y);
    return line;
}

// Taps on the parts of the objects' boxes that lie on or beyond the band's top and bottom bounds:
// the gate drops them before any object test, whatever object is there.
std::vector<Step> bound_taps(const Layout& layout) {
    std::vector<Step> steps;
    for (int k = 1; k <= kObjectCount; ++k) {
        const Box& box = layout.objects[k - 1];
        const double x = (std::max(box.minX, kPlayBand.minX) + std::min(box.maxX, kPlayBand.maxX)) / 2;
        std::vector<double> ys;
        if (box.maxY >= kPlayBand.maxY)
            ys.insert(ys.end(), {kPlayBand.maxY, (kPlayBand.maxY + box.maxY) / 2});
        if (box.minY <= kPlayBand.minY)
            ys.insert(ys.end(), {kPlayBand.minY, (kPlayBand.minY + box.minY) / 2});
        for (double y : ys) {
            const Point p{x, y};
            bool onButton = false;
            for (const Box& b : layout.buttons) onButton = onButton || holds(b, p);
            if (onButton || in_band(p)) continue;
            steps.push_back({"object " + std::to_string(k) + " beyond the band at y " + std::to_string(y), p,
                             Outcome::Ignored});
        }
    }
    return steps;
}

// The events between the n-th dump and the next one.
std::vector<Json> segment(const play::RunResult& run, int n) {
    std::vector<Json> out;
    int dumps = 0;
    for (const Json& e : run.events) {
        if (e.at("ev") == "dump") {
            if (dumps++ > n) break;
            continue;
        }
        if (dumps == n + 1) out.push_back(e);
    }
    return out;
}

std::vector<std::string> effects_of(const std::vector<Json>& events) {
    std::vector<std::string> files;
    for (const Json& e : events) {
        if (e.at("ev") == "effect") files.push_back(e.at("file").get<std::string>());
    }
    return files;
}

std::optional<Json> first_event(const std::vector<Json>& events, const Json& fields) {
    for (const Json& e : events) {
        bool match = true;
        for (const auto& [key, value] : fields.items())
            match = match && e.contains(key) && e.at(key) == value;
        if (match) return e;
    }
    return std::nullopt;
}

std::string two_digits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The score label stands at (185, 642).
std::string score_text(const Json& tree) {
    for (const Json& n : play::find_nodes(tree, {{"kind", "label"}})) {
        if (n.at("x").get<double>() == 185 && n.at("y").get<double>() == 642)
            return n.at("text").get<std::string>();
    }
    return "<no score label>";
}

// The menu of the layer whose button shows `image` (the last one added, when there are several).
std::optional<Json> menu_with(const Json& tree, const std::string& image) {
    std::optional<Json> found;
    for (const Json& m : play::find_nodes(tree, {{"kind", "menu"}})) {
        if (!m.at("children").empty() && m.at("children")[0].value("image", "") == image) found = m;
    }
    return found;
}

class LevelPlay : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelPlay, FromTheLevelSelectionToTheReward) {
    const LevelCase& lc = GetParam();
    const LevelContent& content = *level_content(lc.level);
    const std::string open = play::open_level_script(lc.level);

    const play::RunResult probe = play::run_script(open + "dump\n");
    ASSERT_EQ(probe.exit_code, 0) << probe.error_output;
    const Json setup = probe.dump();
    const Layout layout = read_layout(setup, content);
    ASSERT_EQ(layout.objects.size(), std::size_t{kObjectCount});
    ASSERT_EQ(layout.buttons.size(), std::size_t{4});

    // The selection opened this level's class, showing its picture.
    EXPECT_TRUE(first_event(probe.events, {{"ev", "scene"},
                                           {"op", "replace"},
                                           {"screen", lc.className},
                                           {"transition", "turn-off-tiles"},
                                           {"duration", 1.0}}));
    const auto layer = play::find_node(setup, {{"kind", "layer"}});
    ASSERT_TRUE(layer.has_value());
    EXPECT_EQ(layer->value("class", ""), lc.className);
    EXPECT_TRUE(play::find_node(setup, {{"kind", "sprite"}, {"image", lc.picture}}).has_value());

    // Icons at their start sizes, second icons hidden at 0, objects at the design scale.
    for (int k = 1; k <= kObjectCount; ++k) {
        SCOPED_TRACE("object " + std::to_string(k));
        const auto both = sprites_of(setup, content.objectImage[k - 1]);
        ASSERT_EQ(both.size(), 2u);
        const double start = k <= kSlotCount ? content.iconStartScale[k - 1] : 0.0;
        EXPECT_NEAR(both[0].at("sx").get<double>(), start, 1e-6);
        EXPECT_NEAR(both[0].at("sy").get<double>(), start, 1e-6);
        EXPECT_NEAR(both[1].at("sx").get<double>(), 1.0, 1e-6);
        EXPECT_NEAR(both[1].at("sy").get<double>(), 1.0, 1e-6);
    }

    std::vector<Step> steps = bound_taps(layout);
    std::vector<int> found;
    // Object 6 before object 1: not armed yet, so a wrong tap (for level 7 on the part of its box
    // below the band's top).
    const auto early = tap_point(layout, 6, found);
    ASSERT_TRUE(early.has_value()) << "no tap point for object 6";
    steps.push_back({"object 6 before object 1", *early, Outcome::Miss});
    for (int k : kPairOrder) {
        const auto p = tap_point(layout, k, found);
        ASSERT_TRUE(p.has_value()) << "no tap point for object " << k;
        steps.push_back({"find object " + std::to_string(k), *p, Outcome::Find, k});
        found.push_back(k);
    }

    std::string script = open + "dump\n";
    for (const Step& s : steps) script += tap_line(s.tap) + play::script_wait(kStepWait) + "dump\n";
    // The panel after the tenth find; next, once its buttons are shown.
    script += play::script_wait(kCompleteWait) + "dump\n";
    script += play::script_wait(kPanelWait) + "dump\n";
    script += tap_line(kNextButton) + "dump\n";
    const play::RunResult run = play::run_script(script);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    int score = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.what + " at " + tap_line(s.tap));
        const auto events = segment(run, static_cast<int>(i));
        const Json after = run.dump(static_cast<int>(i) + 1);
        switch (s.outcome) {
            case Outcome::Find: {
                EXPECT_EQ(effects_of(events), std::vector<std::string>{kRightSound});
                const auto both = sprites_of(after, content.objectImage[s.object - 1]);
                ASSERT_EQ(both.size(), 2u);
                EXPECT_EQ(both[1].at("sx").get<double>(), 0.0) << "the object was not taken away";
                score += 10;
                break;
            }
            case Outcome::Miss:
                EXPECT_EQ(effects_of(events), std::vector<std::string>{kWrongSound});
                score = std::max(0, score - 5);
                break;
            case Outcome::Ignored:
                EXPECT_TRUE(effects_of(events).empty());
                break;
        }
        EXPECT_EQ(score_text(after), two_digits(score));
    }

    const int last = static_cast<int>(steps.size());
    const auto completion = segment(run, last);
    EXPECT_EQ(effects_of(completion), std::vector<std::string>{kCompleteSound});
    EXPECT_TRUE(first_event(
        completion, {{"ev", "store-set"}, {"key", "get_Hints"}, {"value", kFirstLaunchHints + kHintReward}}));
    EXPECT_TRUE(first_event(completion, {{"ev", "store-flush"}}));

    const Json panel = run.dump(last + 2);
    const auto home = menu_with(panel, "GameOver/home.png");
    ASSERT_TRUE(home.has_value());
    EXPECT_EQ(home->at("x").get<double>(), lc.completeHome.x);
    EXPECT_EQ(home->at("y").get<double>(), lc.completeHome.y);
    const auto next = menu_with(panel, "Level_Complit/next.png");
    ASSERT_TRUE(next.has_value());
    EXPECT_TRUE(holds(box_of(next->at("children")[0]), kNextButton));

    // Next: the level's own sound, whatever the sound setting, and back to the selection.
    const auto leaving = segment(run, last + 2);
    EXPECT_EQ(effects_of(leaving), std::vector<std::string>{lc.nextSound});
    EXPECT_TRUE(first_event(leaving, {{"ev", "scene"},
                                      {"op", "replace"},
                                      {"screen", "Level_screen"},
                                      {"transition", "fade"},
                                      {"duration", 1.0}}));
}

// At 512 x 768 the HUD sprites narrow with the width while the pause button keeps its size, so
// the hint and pause boxes overlap and one touch runs both tests. The overlap is the same in
// every level; it is read once, from level 2.
constexpr const char* kNarrowSize = "512x768";
constexpr double kNarrowWidth = 512;
constexpr double kNarrowHeight = 768;

std::optional<Box> hint_pause_overlap(const Json& tree) {
    const auto hint = play::find_node(tree, {{"kind", "sprite"}, {"image", "level_1/hint.png"}});
    const auto pause = play::find_node(tree, {{"kind", "sprite"}, {"image", "main_screen/btns/pause.png"}});
    if (!hint || !pause) return std::nullopt;
    const Box a = box_of(*hint), b = box_of(*pause);
    const Box both{std::max(a.minX, b.minX), std::max(a.minY, b.minY), std::min(a.maxX, b.maxX),
                   std::min(a.maxY, b.maxY)};
    if (both.minX > both.maxX || both.minY > both.maxY) return std::nullopt;
    return both;
}

play::RunOptions narrow() {
    play::RunOptions options;
    options.size = kNarrowSize;
    return options;
}

// The middle of the overlap, in design units for the script.
const std::optional<Point>& hint_and_pause_tap() {
    static const std::optional<Point> tap = []() -> std::optional<Point> {
        const play::RunResult probe = play::run_script(play::open_level_script(2) + "dump\n", narrow());
        if (probe.exit_code != 0) return std::nullopt;
        const auto both = hint_pause_overlap(probe.dump());
        if (!both) return std::nullopt;
        return Point{(both->minX + both->maxX) / 2 * 1024 / kNarrowWidth,
                     (both->minY + both->maxY) / 2 * 768 / kNarrowHeight};
    }();
    return tap;
}

TEST_P(LevelPlay, TestsHintAndPauseInTheLevelsOrder) {
    const LevelCase& lc = GetParam();
    const auto& tap = hint_and_pause_tap();
    ASSERT_TRUE(tap.has_value()) << "the hint and pause boxes do not overlap at " << kNarrowSize;

    const play::RunResult run =
        play::run_script(play::open_level_script(lc.level) + "dump\n" + tap_line(*tap) + "dump\n", narrow());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const auto overlap = hint_pause_overlap(run.dump(0));
    ASSERT_TRUE(overlap.has_value());
    ASSERT_TRUE(holds(*overlap, {tap->x * kNarrowWidth / 1024, tap->y * kNarrowHeight / 768}));

    // The hint plays its sound, then again as the pointer sets off; the pause plays its own.
    const auto events = segment(run, 0);
    const std::vector<std::string> expected =
        lc.hintTestedBeforePause ? std::vector<std::string>{lc.hintSound, lc.hintSound, kPauseSound}
                                 : std::vector<std::string>{kPauseSound, lc.hintSound, lc.hintSound};
    EXPECT_EQ(effects_of(events), expected);
    EXPECT_TRUE(
        first_event(events, {{"ev", "store-set"}, {"key", "get_Hints"}, {"value", kFirstLaunchHints - 1}}));
    EXPECT_TRUE(menu_with(run.dump(1), "Pause_screen/resume.png").has_value()) << "the level did not pause";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelPlay, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LevelCase>& info) { return info.param.className; });

}  // namespace
