// frostmere: the game in a window, or headless on a virtual clock (--headless --script FILE).
#include <cstdio>
#include <string>
#include <variant>

#include "platform/cli/options.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/desktop_host.h"

int main(int argc, char** argv) {
    auto parsed = platform::parse_options(argc, argv);
    if (auto* error = std::get_if<platform::OptionsError>(&parsed)) {
        std::fprintf(stderr, "frostmere: %s\n", error->message.c_str());
        return 2;
    }
    const auto& options = std::get<platform::Options>(parsed);
    if (options.help) {
        std::fputs(platform::usage().c_str(), stdout);
        return 0;
    }
    if (options.headless) return platform::headless::run(options, argv[0]);
    // Checked before any window opens, as the headless host does after reading its script.
    const std::string problem = platform::asset_root_problem(platform::find_asset_root(options, argv[0]));
    if (!problem.empty()) {
        std::fprintf(stderr, "frostmere: %s\n", problem.c_str());
        return 2;
    }
    return platform::desktop::run(options, argv[0]);
}
