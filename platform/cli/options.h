// The command line of `frostmere`, shared by both hosts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/types.h"

namespace platform {

struct Options {
    bool headless = false;
    bool fullscreen = false;                        // desktop only
    bool verbose = false;                           // desktop: debug lines on standard output
    std::optional<std::string> script;              // headless: the script file as given
    std::optional<std::string> trace;               // headless: trace file; none = stdout
    Size size{1024.0f, 768.0f};                     // visible size in points
    std::optional<std::filesystem::path> assets;    // asset root; none = search (README)
    std::optional<std::filesystem::path> settings;  // settings file; none = host default
    std::uint64_t seed = 0;
    bool help = false;
};

struct OptionsError {
    std::string message;  // one line, ready for standard error
};

std::variant<Options, OptionsError> parse_options(int argc, const char* const* argv);
std::string usage();

// The asset root to use: --assets if given, else the first folder of the documented search
// order that holds the game's assets.
std::filesystem::path find_asset_root(const Options& options, const char* argv0);

// The one line both hosts give, before anything starts, when the asset root is not a folder;
// "" when it is.
std::string asset_root_problem(const std::filesystem::path& root);

}  // namespace platform
