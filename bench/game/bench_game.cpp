// The game against its budgets (docs/robustness.md has the figures and how to read them):
//   - BM_BusiestLevelFrame/N: one frame update of level N at its busiest: both particle systems
//     running (the find sparkle jumping to a hint, and the snow of the complete panel), the hint
//     count and the clock pulsing, and four finds flying to their icons; against 16.7 ms.
//   - BM_StartToFirstFrame: process start to the first frame drawn by the desktop host (SDL's
//     dummy video driver, so no display is needed).
//   - BM_AllLevelsSession: a fresh process plays through all ten levels, drawing with the
//     software renderer; its peak memory, and that no texture of a level left is still held.
//   - BM_WindowStartToFirstFrame, BM_WindowAllLevelsSession: the same two in a real window with
//     the default drivers and the renderer the game picks (needs a display: run under Xvfb).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "level/design.h"
#include "level/level_content.h"
#include "levels/levels.h"
#include "platform/cli/options.h"
#include "platform/core/application.h"
#include "platform/core/context.h"
#include "platform/core/layer.h"
#include "platform/core/node.h"
#include "platform/core/sprite.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/particles/particle_system.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/text_measurer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/audio_backend.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"
#include "tests/play/support/navigation.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kBudgetSeconds = 1.0 / 60.0;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr const char* kFirstFrameProbe = "--first-frame-probe";
constexpr const char* kSessionProbe = "--session-probe";
constexpr const char* kWindowSessionProbe = "--window-session-probe";

// The game's context as the headless host builds it, without a trace.
struct Session {
    std::unique_ptr<platform::Context> context;
    std::unique_ptr<platform::TextMeasurer> measurer;

    Session() {
        platform::Context::Parts parts;
        parts.assets = std::make_unique<platform::AssetCatalog>(FROSTMERE_BENCH_ASSETS);
        parts.settings = std::make_unique<platform::StoredSettings>();
        parts.sound = std::make_unique<platform::SoundPlayer>(std::make_unique<platform::SilentAudio>());
        parts.ads = std::make_unique<platform::AdBridge>();
        parts.seed = 3;
        context = std::make_unique<platform::Context>(std::move(parts));
        platform::install_context(context.get());
        measurer = platform::sdl::make_text_measurer(context->assets());
        context->set_text_measurer(measurer.get());
        context->director().set_visible_size({kWidth, kHeight});
    }
    ~Session() {
        context->director().shutdown();
        context->set_text_measurer(nullptr);
        platform::install_context(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            context->set_now(context->now() + kFrameSeconds);
            context->director().frame(kFrameSeconds);
        }
    }
    void tap(platform::Vec2 at) {
        context->director().touch_began({at});
        context->director().touch_ended({at});
    }
};

std::size_t count_actions(const platform::Node& node) {
    std::size_t n = node.running_action_count();
    for (const auto& child : node.children()) n += count_actions(*child);
    return n;
}

std::size_t count_particles(const platform::Node& node) {
    std::size_t n = 0;
    if (node.kind() == platform::NodeKind::Particles) {
        n += static_cast<const platform::ParticleSystem&>(node).particles().size();
    }
    for (const auto& child : node.children()) n += count_particles(*child);
    return n;
}

platform::Layer* layer_of(platform::Scene& scene) {
    for (const auto& child : scene.children()) {
        if (child->kind() == platform::NodeKind::Layer) return static_cast<platform::Layer*>(child.get());
    }
    return nullptr;
}

// Level n at its busiest, ready for the next frame: 104 s in (the clock's warning pulse runs
// beside the hint count's), snow falling, a hint on its way and four finds in flight.
void build_busiest_level(Session& s, int n) {
    const LevelContent& content = *level_content(n);
    platform::Director& director = s.context->director();
    if (director.running_scene() == nullptr) {
        director.run_with_scene(level_scene_factory(n)());
    } else {
        director.replace_scene(level_scene_factory(n)(), platform::Transition::none());
    }
    s.frames(100 * 60);
    platform::Layer* layer = layer_of(*s.context->director().running_scene());
    auto snow = platform::ParticleSystem::create(design::kSnowFile);
    snow->set_position({design::kSnowPos.x, design::kSnowPos.y});
    layer->add_child(std::move(snow), design::kSnowZ);
    s.frames(4 * 60);

    s.tap({design::hintButtonPos.x, design::hintButtonPos.y});
    // Hidden object k is the second sprite showing its image (the icon comes first). Tapping
    // in the order the boxes are tested means every box tested earlier is found already.
    std::vector<platform::Vec2> hidden(kObjectCount + 1);
    for (int k = 1; k <= kObjectCount; ++k) {
        int seen = 0;
        for (const auto& child : layer->children()) {
            if (child->kind() != platform::NodeKind::Sprite) continue;
            if (static_cast<const platform::Sprite&>(*child).image() != content.objectImage[k - 1]) continue;
            if (++seen != 2) continue;
            // The middle of the part of its box inside the picture band, where taps count.
            const platform::Rect box = child->world_box();
            const float low = std::max(box.min_y, design::playArea.minY + 1);
            const float high = std::min(box.max_y, design::playArea.maxY - 1);
            hidden[k] = {(box.min_x + box.max_x) / 2, (low + high) / 2};
        }
    }
    for (int i = 0; i < 4; ++i) s.tap(hidden[design::hitTestOrder[i]]);
}

// Frames measured on one build; the finds' flights last 1.2 s.
constexpr int kFramesPerBuild = 60;

void BM_BusiestLevelFrame(benchmark::State& state) {
    Session s;
    const int n = static_cast<int>(state.range(0));
    int left = 0;
    double total = 0.0;
    std::size_t actions = 0;
    std::size_t particles = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        if (left == 0) {
            build_busiest_level(s, n);
            s.frames(1);  // the taps' consequences start
            const platform::Scene& scene = *s.context->director().running_scene();
            actions = count_actions(scene);
            particles = count_particles(scene);
            nodes = scene.count_nodes();
            left = kFramesPerBuild;
        }
        const auto began = Clock::now();
        s.context->director().frame(kFrameSeconds);
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        state.SetIterationTime(seconds);
        total += seconds;
        --left;
    }
    state.counters["budget_%"] = 100.0 * total / static_cast<double>(state.iterations()) / kBudgetSeconds;
    state.counters["actions"] = static_cast<double>(actions);
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_BusiestLevelFrame)
    ->DenseRange(1, kLevelCount)
    ->Iterations(10 * kFramesPerBuild)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// --- probes run in a fresh process -----------------------------------------------------------

std::filesystem::path self_path() { return std::filesystem::read_symlink("/proc/self/exe"); }

struct Probe {
    double seconds = 0.0;  // from just before the start to the report
    std::string report;    // what the child wrote to the pipe
    bool ok = false;
};

enum class Drivers {
    Dummy,    // SDL's dummy video and audio drivers: no display or sound device needed
    Default,  // what a player gets: the display of DISPLAY, SDL's own choice of audio driver
};

bool have_display() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Starts this program as `mode` and reads what it writes to the pipe it is given.
Probe run_probe(const char* mode, Drivers drivers = Drivers::Dummy) {
    Probe probe;
    int fds[2];
    if (::pipe(fds) != 0) return probe;
    const std::string fd_text = std::to_string(fds[1]);
    const std::string self = self_path().string();
    const std::string settings =
        (std::filesystem::temp_directory_path() / ("frostmere-bench-" + std::to_string(::getpid()) + ".txt"))
            .string();
    std::vector<std::string> args{self, mode, fd_text, settings};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (drivers == Drivers::Dummy) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto began = Clock::now();
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return probe;
    }
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        if (probe.report.empty()) probe.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        probe.report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::filesystem::remove(settings);
    probe.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !probe.report.empty();
    return probe;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Probe probe = run_probe(kFirstFrameProbe);
        if (!probe.ok) {
            state.SkipWithError("the desktop host drew no frame");
            return;
        }
        state.SetIterationTime(probe.seconds);
    }
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (!have_display()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        const Probe probe = run_probe(kFirstFrameProbe, Drivers::Default);
        if (!probe.ok) {
            state.SkipWithError("the desktop host drew no frame");
            return;
        }
        state.SetIterationTime(probe.seconds);
    }
}
BENCHMARK(BM_WindowStartToFirstFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AllLevelsSession(benchmark::State& state) {
    double peak_kb = 0;
    double held = 0;
    double most_textures = 0;
    for (auto _ : state) {
        const Probe probe = run_probe(kSessionProbe);
        if (!probe.ok ||
            std::sscanf(probe.report.c_str(), "%lf %lf %lf", &peak_kb, &held, &most_textures) != 3) {
            state.SkipWithError("the session did not finish");
            return;
        }
        state.SetIterationTime(probe.seconds);
    }
    state.counters["peak_MiB"] = peak_kb / 1024.0;
    state.counters["left_level_textures_held"] = held;
    state.counters["most_textures"] = most_textures;
    if (held != 0) state.SkipWithError("textures of a level left are still held");
}
BENCHMARK(BM_AllLevelsSession)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Real time: about two and a half minutes.
void BM_WindowAllLevelsSession(benchmark::State& state) {
    if (!have_display()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    double peak_kb = 0;
    for (auto _ : state) {
        const Probe probe = run_probe(kWindowSessionProbe, Drivers::Default);
        if (!probe.ok || std::sscanf(probe.report.c_str(), "%lf", &peak_kb) != 1) {
            state.SkipWithError("the session did not reach level 10");
            return;
        }
        state.SetIterationTime(probe.seconds);
    }
    state.counters["peak_MiB"] = peak_kb / 1024.0;
}
BENCHMARK(BM_WindowAllLevelsSession)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The desktop host up to its first presented frame, then a quit.
int first_frame_probe(int fd, const char* settings, const char* argv0) {
    platform::Options options;
    options.settings = settings;
    options.assets = FROSTMERE_BENCH_ASSETS;
    platform::desktop::Hooks hooks;
    hooks.after_frame = [fd](int frames) {
        if (frames != 1) return;
        const char done = '1';
        if (::write(fd, &done, 1) != 1) std::_Exit(1);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    return platform::desktop::run(options, argv0, hooks);
}

// Launch, then every level in turn from the level selection: in, a hint, out by the menu
// button. Frames are drawn by the software renderer; after each level is left, none of its
// pictures may still be held. Reports "peak-KiB held-textures most-textures".
int session_probe(int fd) {
    Session s;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl == nullptr) return 1;
    int status = 0;
    {
        platform::sdl::Renderer renderer(sdl, s.context->assets(), {kWidth, kHeight});
        frostmere_native_start();
        platform::Application::instance()->surface_attributes();
        platform::Application::instance()->launch();
        platform::headless::ScriptRunner runner(*s.context, {kWidth, kHeight});

        std::size_t most = 0;
        // Every third frame is drawn, and the last of every wait: enough for the renderer to see
        // each scene change.
        auto play = [&](const std::string& text) {
            const auto parsed = platform::headless::parse_script(text);
            for (platform::headless::Command command : std::get<platform::headless::Script>(parsed)) {
                if (command.kind != platform::headless::CommandKind::Wait &&
                    command.kind != platform::headless::CommandKind::Frames) {
                    runner.execute(command);
                    continue;
                }
                const std::int64_t frames = command.frames;
                for (std::int64_t i = 1; i <= frames; ++i) {
                    command.frames = 1;
                    runner.execute(command);
                    if (i % 3 == 0 || i == frames) renderer.draw(s.context->director());
                }
                most = std::max(most, renderer.texture_count());
            }
        };

        play(play::open_level_selection_script());
        std::size_t held = 0;
        for (int n = 1; n <= kLevelCount; ++n) {
            std::string text;
            for (int i = 0; i < n - 2; ++i) {
                text += std::string("tap ") + play::kNextArrowTap + "\n" +
                        play::script_wait(play::kArrowPressGapSeconds);
            }
            text += std::string("tap ") + (n >= 2 ? play::kRightPictureTap : play::kLeftPictureTap) + "\n";
            text += play::script_wait(play::kLevelOpenWaitSeconds);
            text += "tap 163 63\n" + play::script_wait(3.0);                          // a hint
            text += "tap 880 60\n" + play::script_wait(play::kCrossFadeWaitSeconds);  // the menu button
            play(text);
            const LevelContent& content = *level_content(n);
            held += renderer.holds_texture(content.backgroundImage) ? 1 : 0;
            held += renderer.holds_texture(content.overlayImage) ? 1 : 0;
            for (const char* image : content.objectImage) held += renderer.holds_texture(image) ? 1 : 0;
        }
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const std::string report =
            std::to_string(usage.ru_maxrss) + " " + std::to_string(held) + " " + std::to_string(most) + "\n";
        if (::write(fd, report.data(), report.size()) != static_cast<ssize_t>(report.size())) status = 1;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return status;
}

// Seconds after the first frame and design points of the taps of a session through all ten
// levels in a window, on the real clock: the script of the session probe with a margin on
// each wait for the clicks' way through the event queue.
std::vector<std::pair<double, platform::Vec2>> window_session_taps() {
    std::vector<std::pair<double, platform::Vec2>> taps;
    double at = play::kLoadingDoneSeconds + 0.5;
    auto tap = [&](float x, float y, double wait) {
        taps.push_back({at, {x, y}});
        at += wait;
    };
    tap(470, 205, play::kCrossFadeWaitSeconds + 0.4);  // play
    for (int n = 1; n <= kLevelCount; ++n) {
        for (int i = 0; i < n - 2; ++i) tap(924, 89, play::kArrowPressGapSeconds + 0.2);  // next arrow
        if (n >= 2) {
            tap(730, 368, play::kLevelOpenWaitSeconds + 0.4);
        } else {
            tap(250, 368, play::kLevelOpenWaitSeconds + 0.4);
        }
        tap(163, 63, 3.0);                                // a hint
        tap(880, 60, play::kCrossFadeWaitSeconds + 0.4);  // the menu button
    }
    taps.push_back({at, {-1, -1}});  // the end
    return taps;
}

void push_click(int x, int y) {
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

// The desktop host through all ten levels, clicked as a player would; reports the peak
// resident KiB once the trace shows that level 10 was entered.
int window_session_probe(int fd, const char* settings, const char* argv0) {
    const auto trace = std::filesystem::path(settings).replace_extension(".trace");
    platform::Options options;
    options.settings = settings;
    options.assets = FROSTMERE_BENCH_ASSETS;
    options.trace = trace.string();
    const auto taps = window_session_taps();
    std::size_t next = 0;
    Clock::time_point first{};
    platform::desktop::Hooks hooks;
    hooks.after_frame = [&](int frames) {
        if (frames == 1) first = Clock::now();
        const double now = std::chrono::duration<double>(Clock::now() - first).count();
        for (; next < taps.size() && taps[next].first <= now; ++next) {
            const platform::Vec2 at = taps[next].second;
            if (at.x < 0) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                continue;
            }
            push_click(static_cast<int>(at.x), static_cast<int>(kHeight - at.y));
        }
    };
    const int status = platform::desktop::run(options, argv0, hooks);
    std::ifstream in(trace);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(trace);
    if (status != 0 || text.find("\"Level10\"") == std::string::npos) return 1;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const std::string report = std::to_string(usage.ru_maxrss) + "\n";
    return ::write(fd, report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kFirstFrameProbe) == 0) {
        return first_frame_probe(std::atoi(argv[2]), argv[3], argv[0]);
    }
    if (argc == 4 && std::strcmp(argv[1], kSessionProbe) == 0) return session_probe(std::atoi(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], kWindowSessionProbe) == 0) {
        return window_session_probe(std::atoi(argv[2]), argv[3], argv[0]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
