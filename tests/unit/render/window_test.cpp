// The desktop host in a real window (run under Xvfb): it opens the view the game names, draws,
// turns a click into a touch in y-up points, sends the game to the background once per
// minimise and back once per restore, prints debug lines only when asked to, and quits cleanly.
// Its own tiny game stands in for ours.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/context.h"
#include "platform/core/director.h"
#include "platform/core/layer.h"
#include "platform/core/log.h"
#include "platform/core/touch.h"
#include "platform/sdl/desktop_host.h"

namespace {

struct Seen {
    int surface_calls = 0;
    int launches = 0;
    std::vector<platform::Vec2> began;
    std::vector<platform::Vec2> ended;
    std::string title;
    std::string lifecycle;  // 'b' per background step, 'f' per foreground step
    int hidden_waits = 0;
    int frames_when_hidden = 0;
    int first_frame_shown_again = 0;
    platform::Size visible{};
};
// A global, because the application and the layer are made without any link to the test that reads
// their notes.
Seen g_seen;

class TestLayer : public platform::Layer {
public:
    TestLayer() : Layer("TestLayer") {}
    void on_enter() override {
        Layer::on_enter();
        auto listener = platform::TouchListener::create();
        listener->swallow = true;
        listener->on_began = [](const platform::Touch& t) {
            g_seen.began.push_back(t.location);
            return true;
        };
        listener->on_ended = [](const platform::Touch& t) {
            g_seen.ended.push_back(t.location);
            // What the level does when a touch ends, and a warning, which always shows.
            platform::log("Width=%f", static_cast<double>(t.location.x));
            platform::report_warning("stand-in game: touch ended");
        };
        platform::context().director().dispatcher().add_listener(std::move(listener), this);
    }
};

class TestApp : public platform::Application {
public:
    bool launch() override {
        ++g_seen.launches;
        auto& director = platform::context().director();
        if (!director.has_view()) director.create_view("My Game");
        auto scene = platform::Scene::create();
        scene->add_child(std::make_unique<TestLayer>());
        director.run_with_scene(std::move(scene));
        // Read once the view exists, and expected to match the 320x240 asked for in the options.
        g_seen.visible = director.visible_size();
        return true;
    }
    void background() override {
        g_seen.lifecycle += 'b';
        // Paired with start_animation() in foreground(), so each step back undoes the step before
        // it.
        platform::context().director().stop_animation();
    }
    void foreground() override {
        g_seen.lifecycle += 'f';
        platform::context().director().start_animation();
    }
    void surface_attributes() override {
        ++g_seen.surface_calls;
        platform::context().director().set_surface_attributes(platform::SurfaceAttributes{});
    }
};

// Kept here because the application has to outlive the function that creates it.
std::unique_ptr<TestApp> g_app;

void push_window_event(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    // SDL numbers windows from 1, and the host's window is the first one opened.
    e.window.windowID = 1;
    SDL_PushEvent(&e);
}

void push_click(int x, int y) {
    // The press is queued ahead of the release, as for a real click. Both carry window
    // coordinates, with y counted from the top edge.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = 1;
        SDL_PushEvent(&e);
    }
}

}  // namespace

// Stands outside the unnamed namespace because it needs external linkage to be called from other
// source files.
void frostmere_native_start() { g_app = std::make_unique<TestApp>(); }

namespace {

platform::Options window_options() {
    platform::Options options;
    options.size = {320, 240};
    const auto settings = std::filesystem::temp_directory_path() / "frostmere-window-test-settings.txt";
    // Settings left by an earlier run could change the outcome, so each run starts without the
    // file. Removing one that does not exist is no error.
    std::filesystem::remove(settings);
    options.settings = settings;
    options.assets = std::filesystem::temp_directory_path();
    return options;
}

TEST(DesktopWindow, RunsDrawsTakesAClickAndQuits) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run under xvfb-run)";
    g_seen = {};
    platform::desktop::Hooks hooks;
    hooks.after_frame = [](int frames) {
        if (frames == 1) {
            if (SDL_Window* window = SDL_GetWindowFromID(1)) g_seen.title = SDL_GetWindowTitle(window);
        }
        if (frames == 5) push_click(40, 30);
        SDL_Window* window = SDL_GetWindowFromID(1);
        if (frames == 10) {
            push_window_event(SDL_WINDOWEVENT_MINIMIZED);
            push_window_event(SDL_WINDOWEVENT_MINIMIZED);  // the same change, reported twice
        }
        if (frames == 20) {
            push_window_event(SDL_WINDOWEVENT_RESTORED);
            push_window_event(SDL_WINDOWEVENT_RESTORED);
        }
        if (frames == 30 && window != nullptr) {
            SDL_HideWindow(window);  // real events from X
            g_seen.frames_when_hidden = frames;
        }
        if (g_seen.hidden_waits > 0 && g_seen.first_frame_shown_again == 0)
            g_seen.first_frame_shown_again = frames;
        if (frames == 120) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    hooks.while_hidden = [] {
        // A few waits with nothing drawn, then shown again.
        if (++g_seen.hidden_waits == 3) {
            if (SDL_Window* window = SDL_GetWindowFromID(1)) SDL_ShowWindow(window);
        }
    };
    const char* argv0 = "frostmere";
    EXPECT_EQ(platform::desktop::run(window_options(), argv0, hooks), 0);

    EXPECT_EQ(g_seen.surface_calls, 1);
    EXPECT_EQ(g_seen.launches, 1);
    EXPECT_EQ(g_seen.title, "My Game");
    EXPECT_EQ(g_seen.visible, (platform::Size{320, 240}));
    ASSERT_EQ(g_seen.began.size(), 1u);
    ASSERT_EQ(g_seen.ended.size(), 1u);
    EXPECT_EQ(g_seen.began[0], (platform::Vec2{40, 210})) << "y counts up from the bottom edge";
    EXPECT_EQ(g_seen.ended[0], (platform::Vec2{40, 210}));
    EXPECT_EQ(g_seen.lifecycle, "bfbf") << "minimise, restore, hide, show: one step per change";
    EXPECT_GE(g_seen.hidden_waits, 3);
    EXPECT_EQ(g_seen.first_frame_shown_again, g_seen.frames_when_hidden + 1) << "no frame drawn while hidden";
}

// One window a process: SDL started again in the same process may not reach the X server.
struct ConsoleCase {
    const char* name;
    bool option;      // --verbose
    const char* env;  // FROSTMERE_VERBOSE; nullptr: unset
    bool printed;
};
constexpr ConsoleCase kConsoleCases[] = {
    {"neither", false, nullptr, false},
    {"option", true, nullptr, true},
    {"env_1", false, "1", true},
    {"env_0", false, "0", false},
};
void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.name; }

class DesktopWindowConsole : public testing::TestWithParam<ConsoleCase> {};

TEST_P(DesktopWindowConsole, DebugLinesReachStandardOutputOnlyWhenAskedFor) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display (run under xvfb-run)";
    const ConsoleCase& c = GetParam();
    platform::desktop::Hooks hooks;
    hooks.after_frame = [](int frames) {
        if (frames == 3) push_click(40, 30);
        if (frames == 10) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    if (c.env != nullptr) {
        setenv("FROSTMERE_VERBOSE", c.env, 1);
    } else {
        unsetenv("FROSTMERE_VERBOSE");
    }
    g_seen = {};
    platform::Options options = window_options();
    options.verbose = c.option;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = platform::desktop::run(options, "frostmere", hooks);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("FROSTMERE_VERBOSE");
    EXPECT_EQ(status, 0) << err;
    ASSERT_EQ(g_seen.ended.size(), 1u) << "the click reached the game";
    EXPECT_EQ(out.find("Width=40.000000") != std::string::npos, c.printed) << out;
    if (!c.printed) {
        EXPECT_EQ(out, "") << "nothing else on standard output either";
    }
    EXPECT_NE(err.find("warning: stand-in game: touch ended"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Verbosity, DesktopWindowConsole, testing::ValuesIn(kConsoleCases),
                         [](const testing::TestParamInfo<ConsoleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DesktopWindow, WithoutADisplaySaysSoAndFails) {
    const char* display = std::getenv("DISPLAY");
    // Copied at once, because the pointer from getenv() may no longer be good after the
    // environment is changed.
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    // Removed as well, or SDL could still find a Wayland display and open a window.
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    const int status = platform::desktop::run(window_options(), "frostmere");
    const std::string err = testing::internal::GetCapturedStderr();
    // Put back before the checks, so that later tests in this process find the display again. A
    // variable that was unset or empty stays unset.
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    // One line break means that the user gets a single line and not a string of follow-up errors.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
