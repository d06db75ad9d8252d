// Helpers for the level play tests: a script builder that keeps the virtual time of every step,
// the way into level 1 from launch, the tap points of the level read from a dump, and small
// readers of the trace.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/play/support/navigation.h"
#include "tests/play/support/play_harness.h"

namespace level_play {

using play::Json;
using play::Point;

inline constexpr double kFrame = 1.0 / 60.0;
inline long frames_of(double seconds) { return std::lround(seconds * 60.0); }

inline const char* object_image(int k) {
    static const std::array<std::string, 10> names = [] {
        std::array<std::string, 10> out;
        for (int i = 0; i < 10; ++i)
            out[i] = "level_1/find_objects/Level1_Obj" + std::to_string(i + 1) + ".png";
        return out;
    }();
    return names[k - 1].c_str();
}

// A script with the virtual time of each line: the host runs whole frames of 1/60 s.
class Script {
public:
    Script& raw(const std::string& line, long frames = 0) {
        m_text += line + "\n";
        m_frames += frames;
        return *this;
    }
    Script& wait(double seconds) { return raw("wait " + std::to_string(seconds), frames_of(seconds)); }
    Script& frames(long n) { return raw("frames " + std::to_string(n), n); }
    // The virtual time of the tap, as the trace stamps what it causes. Two taps never share a
    // frame, so that the trace tells what each one caused.
    double tap(Point p) { return touch("tap", p); }
    double down(Point p) { return touch("down", p); }
    double up(Point p) { return touch("up", p); }
    double tap(double x, double y) { return tap(Point{x, y}); }
    // The index of this dump among the run's dumps.
    int dump() {
        raw("dump");
        return m_dumps++;
    }
    double now() const { return static_cast<double>(m_frames) / 60.0; }
    double touch(const std::string& phase, Point p) {
        if (phase != "up" && m_frames == m_lastTouchFrame) frames(1);
        m_lastTouchFrame = m_frames;
        raw(phase + " " + std::to_string(p.x) + " " + std::to_string(p.y));
        return now();
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    long m_frames = 0;
    int m_dumps = 0;
    long m_lastTouchFrame = -1;
};

// From launch into level 1, ending one frame after the picture was tapped (the level's scene
// is running, its turn-off-tiles has just begun). Optionally mutes on the main menu first.
// Returns the virtual time of the picture tap: the level's clock counts from there.
inline double enter_level1(Script& s, bool muteOnMainMenu = false) {
    s.raw("# loading screen, then the main menu").wait(play::kLoadingDoneSeconds);
    if (muteOnMainMenu) s.tap(943, 589);  // the main menu's sound button
    s.tap(470, 205);                      // play
    s.wait(play::kCrossFadeWaitSeconds);
    const double entered = s.tap(250, 368);  // the first picture of the level selection
    s.frames(1);
    return entered;
}

// After enter_level1: wait out the transition so that touches reach the level.
inline void wait_for_touches(Script& s) { s.wait(play::kLevelOpenWaitSeconds); }

// Waits until `levelSeconds` of the level's clock have passed since `entered`.
inline void wait_until(Script& s, double entered, double levelSeconds) {
    const long target = frames_of(entered + levelSeconds);
    const long now = frames_of(s.now());
    if (target > now) s.frames(target - now);
}

// The level's layer in a dump.
inline Json level_layer(const Json& tree) {
    auto layer = play::find_node(tree, {{"kind", "layer"}});
    return layer ? *layer : Json{};
}

// The tap points of the level, from a dump: centres of the boxes.
struct Layout {
    std::array<Point, 10> object{};  // hidden objects 1..10 (index k-1)
    std::array<Point, 10> icon{};
    Point menu, pause, sound, hint;
    Point miss;  // a point in the picture band that no object's box holds
};

inline bool box_holds(const Json& node, double x, double y) {
    const auto& b = node.at("box");
    return x >= b[0].get<double>() && x <= b[2].get<double>() && y >= b[1].get<double>() &&
           y <= b[3].get<double>();
}

inline Layout read_layout(const Json& tree, double width = 1024, double height = 768) {
    Layout out;
    for (int k = 1; k <= 10; ++k) {
        auto both = play::find_nodes(tree, {{"kind", "sprite"}, {"image", object_image(k)}});
        EXPECT_EQ(both.size(), 2u) << "icon and hidden object " << k;
        if (both.size() != 2) continue;
        out.icon[k - 1] = play::box_centre(both[0], width, height);
        out.object[k - 1] = play::box_centre(both[1], width, height);
    }
    auto centre_of = [&](const char* image) {
        auto node = play::find_node(tree, {{"kind", "sprite"}, {"image", image}});
        EXPECT_TRUE(node.has_value()) << image;
        return node ? play::box_centre(*node, width, height) : Point{};
    };
    out.menu = centre_of("level_1/menu.png");
    out.pause = centre_of("main_screen/btns/pause.png");
    out.sound = centre_of("main_screen/btns/sound.png");
    out.hint = centre_of("level_1/hint.png");

    // A miss point: scan the band for a point outside every hidden object's box.
    const double sx = width / 1024, sy = height / 768;
    for (double y = 150; y < 600 && out.miss.x == 0; y += 25) {
        for (double x = 50; x < 1000; x += 25) {
            bool free = true;
            for (int k = 1; k <= 10 && free; ++k) {
                auto both = play::find_nodes(tree, {{"kind", "sprite"}, {"image", object_image(k)}});
                if (both.size() == 2 && box_holds(both[1], x * sx, y * sy)) free = false;
            }
            if (free) {
                out.miss = {x, y};
                break;
            }
        }
    }
    EXPECT_NE(out.miss.x, 0) << "no free point in the picture";
    return out;
}

// The layout of level 1 at a size, read once per size from a run that only enters the level.
inline const Layout& layout_at(const std::string& size = "1024x768") {
    static std::map<std::string, Layout> cache;
    auto it = cache.find(size);
    if (it != cache.end()) return it->second;
    Script s;
    enter_level1(s);
    s.dump();
    play::RunOptions options;
    options.size = size;
    const play::RunResult run = play::run_script(s.text(), options);
    EXPECT_EQ(run.exit_code, 0) << run.error_output;
    const auto x = size.find('x');
    const double w = std::stod(size.substr(0, x)), h = std::stod(size.substr(x + 1));
    return cache.emplace(size, read_layout(run.dump(0), w, h)).first->second;
}

// --- reading the trace ----------------------------------------------------------------------

inline bool same_time(const Json& e, double t) { return std::fabs(e.at("t").get<double>() - t) < 0.0006; }

// Events of a kind (any kind when ev is empty) stamped at time t.
inline std::vector<Json> events_at(const play::RunResult& run, double t, const std::string& ev = "") {
    std::vector<Json> out;
    for (const auto& e : run.events) {
        if (same_time(e, t) && (ev.empty() || e.at("ev") == ev)) out.push_back(e);
    }
    return out;
}

// Events of a kind stamped in [from, to].
inline std::vector<Json> events_between(const play::RunResult& run, double from, double to,
                                        const std::string& ev) {
    std::vector<Json> out;
    for (const auto& e : run.events) {
        const double t = e.at("t").get<double>();
        if (t >= from - 0.0006 && t <= to + 0.0006 && e.at("ev") == ev) out.push_back(e);
    }
    return out;
}

// The files of the effects requested at time t, in order.
inline std::vector<std::string> effects_at(const play::RunResult& run, double t) {
    std::vector<std::string> out;
    for (const auto& e : events_at(run, t, "effect")) out.push_back(e.at("file").get<std::string>());
    return out;
}

inline std::vector<std::string> logs_at(const play::RunResult& run, double t) {
    std::vector<std::string> out;
    for (const auto& e : events_at(run, t, "log")) out.push_back(e.at("text").get<std::string>());
    return out;
}

// The texts of the labels of a dump whose text is one of the rising score labels.
inline int count_labels(const Json& tree, const std::string& text) {
    return static_cast<int>(play::find_nodes(tree, {{"kind", "label"}, {"text", text}}).size());
}

// The HUD labels of a level dump, told apart by their font sizes.
inline std::string label_text_of_size(const Json& tree, double size) {
    for (const auto& n : play::find_nodes(tree, {{"kind", "label"}})) {
        if (n.at("size").get<double>() == size) return n.at("text").get<std::string>();
    }
    return "<none>";
}
inline std::string score_text(const Json& tree) { return label_text_of_size(tree, 34); }
inline std::string clock_text(const Json& tree) { return label_text_of_size(tree, 28); }
inline std::string hint_text(const Json& tree) { return label_text_of_size(tree, 26); }
inline Json clock_label(const Json& tree) {
    auto n = play::find_node(tree, {{"kind", "label"}, {"size", 28.0}});
    return n ? *n : Json{};
}

// The n-th (0-based) hidden object sprite of image k: 0 = its icon, 1 = the object.
inline Json object_node(const Json& tree, int k, int which) {
    auto both = play::find_nodes(tree, {{"kind", "sprite"}, {"image", object_image(k)}});
    return both.size() > static_cast<std::size_t>(which) ? both[which] : Json{};
}

// The top-level children of the level's layer, in drawing order.
inline std::vector<Json> layer_children(const Json& tree) {
    Json layer = level_layer(tree);
    std::vector<Json> out;
    if (layer.is_object()) {
        for (const auto& c : layer.at("children")) out.push_back(c);
    }
    return out;
}

// Menus of the layer whose button shows `image`, in drawing order.
inline std::vector<Json> menus_with(const Json& tree, const std::string& image) {
    std::vector<Json> out;
    for (const auto& c : layer_children(tree)) {
        if (c.at("kind") == "menu" && !c.at("children").empty() && c.at("children")[0].at("image") == image)
            out.push_back(c);
    }
    return out;
}

// The design tap point of a menu's button.
inline Point button_point(const Json& menu, double width = 1024, double height = 768) {
    return play::box_centre(menu.at("children")[0], width, height);
}

}  // namespace level_play
