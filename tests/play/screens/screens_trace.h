// Small readers over a headless trace for the screens' play tests: the debug lines, the events
// of one kind after a point, and the nodes of the running layer in drawing order.
#pragma once

#include <string>
#include <vector>

#include "tests/play/support/play_harness.h"

namespace screens_test {

using play::Json;

// The `text` of every `log` event, in order.
inline std::vector<std::string> log_texts(const play::RunResult& run) {
    std::vector<std::string> texts;
    for (const Json& event : run.with("log")) texts.push_back(event["text"].get<std::string>());
    return texts;
}

inline bool has_log(const play::RunResult& run, const std::string& text) {
    for (const std::string& line : log_texts(run)) {
        if (line == text) return true;
    }
    return false;
}

// Events with this `ev` at or after virtual time `from`.
inline std::vector<Json> events_from(const play::RunResult& run, const std::string& ev, double from) {
    std::vector<Json> found;
    for (const Json& event : run.with(ev)) {
        if (event["t"].get<double>() >= from - 1e-9) found.push_back(event);
    }
    return found;
}

// Index in the whole trace of the first event matching every field, or -1.
inline int index_of(const play::RunResult& run, const Json& fields, int from = 0) {
    for (int i = from; i < static_cast<int>(run.events.size()); ++i) {
        bool match = true;
        for (const auto& [key, value] : fields.items()) {
            if (!run.events[i].contains(key) || run.events[i][key] != value) {
                match = false;
                break;
            }
        }
        if (match) return i;
    }
    return -1;
}

// The running screen's layer in a dump tree (the scene's first child).
inline const Json& layer_of(const Json& tree) { return tree.at("children").at(0); }

inline std::string screen_of(const Json& tree) {
    if (!tree.contains("children") || tree["children"].empty()) return "";
    return layer_of(tree).value("class", "");
}

// The layer's child that shows this image (sprites, progress timers).
inline Json node_with_image(const Json& tree, const std::string& image) {
    auto node = play::find_node(tree, {{"image", image}});
    return node ? *node : Json();
}

inline double x_of(const Json& node) { return node.at("x").get<double>(); }
inline double y_of(const Json& node) { return node.at("y").get<double>(); }

}  // namespace screens_test
