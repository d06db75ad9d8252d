// The real game in a real window (run under Xvfb): what it prints on standard output. The game
// writes debug lines from its first frame on (the visible width, the hints in stock); a window
// prints them only when asked to, while errors and warnings keep going to standard error.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/desktop_host.h"

namespace {

// One window a process: SDL started again in the same process may not reach the X server.
struct ConsoleCase {
    const char* name;
    bool verbose;  // --verbose
};
constexpr ConsoleCase kCases[] = {{"quiet", false}, {"verbose", true}};
void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.name; }

class GameWindowConsole : public testing::TestWithParam<ConsoleCase> {};

TEST_P(GameWindowConsole, DebugLinesShowOnlyWithVerbose) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run under xvfb-run)";
    unsetenv("FROSTMERE_VERBOSE");
    platform::Options options;
    options.assets = FROSTMERE_SOURCE_ASSETS;
    options.settings = std::filesystem::temp_directory_path() / "frostmere-console-test-settings.txt";
    std::filesystem::remove(*options.settings);
    options.verbose = GetParam().verbose;
    platform::desktop::Hooks hooks;
    hooks.after_frame = [](int frames) {
        if (frames == 30) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };

    testing::internal::CaptureStdout();
    const int status = platform::desktop::run(options, "frostmere", hooks);
    const std::string out = testing::internal::GetCapturedStdout();
    std::filesystem::remove(*options.settings);

    EXPECT_EQ(status, 0);
    if (GetParam().verbose) {
        EXPECT_NE(out.find("1024\n"), std::string::npos) << out;  // the game's first debug line
        EXPECT_NE(out.find("5\n"), std::string::npos) << out;     // the hints of a first launch
    } else {
        EXPECT_EQ(out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Window, GameWindowConsole, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ConsoleCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
