// Runs the real `frostmere` executable headless on a script and reads back its trace, for the
// play tests. Tap points should come from the boxes of a dump, not from guesses.
#pragma once

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace play {

using Json = nlohmann::json;

struct RunOptions {
    std::optional<std::filesystem::path> settings;  // --settings; none = empty in-memory store
    std::string size = "1024x768";                  // --size
    unsigned long long seed = 0;                    // --seed
    std::vector<std::string> extra_args;
    // A run still going after this long is killed and counted a failure (runs that could
    // hang on a FIFO or a device); none = wait for it however long it takes.
    std::optional<std::chrono::milliseconds> timeout;
    // The window host instead: no --headless, --script or --trace (for runs that stop before a
    // window would open).
    bool window = false;
    // Where the run starts (relative shot paths land there); none = the test's own folder.
    std::optional<std::filesystem::path> working_dir;
};

struct RunResult {
    int exit_code = -1;  // 128 + signal when killed
    bool timed_out = false;
    std::vector<Json> events;  // the trace, one object per line
    std::string trace;         // the trace as written
    std::string error_output;  // standard error

    // Events with this `ev`, in order.
    std::vector<Json> with(const std::string& ev) const;
    // The tree of the n-th `dump` event (0-based; -1 = the last).
    Json dump(int n = -1) const;
};

// Writes the script to a temporary file and runs frostmere --headless --script on it (or, with
// `window`, the window host with the other options).
RunResult run_script(const std::string& script, const RunOptions& options = {});

// Depth-first search of a dump tree: the first node for which every given field matches
// (e.g. {{"kind", "sprite"}, {"image", "level_1/hint.png"}}); nullopt when none does.
std::optional<Json> find_node(const Json& tree, const Json& fields);
std::vector<Json> find_nodes(const Json& tree, const Json& fields);

// The centre of a node's `box` in design units (what a script's tap takes), for the run's size.
struct Point {
    double x = 0;
    double y = 0;
};
Point box_centre(const Json& node, double width = 1024, double height = 768);

// A fresh temporary folder for settings files, removed at the end of the test process.
std::filesystem::path temp_dir();

}  // namespace play
