#include "platform/sdl/desktop_host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/core/application.h"
#include "platform/core/context.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/frame_tally.h"
#include "platform/sdl/image_prefetch.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/scene_images.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_measurer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace platform::desktop {

namespace {

using Clock = std::chrono::steady_clock;

// A long stall (a dragged window, a debugger) must not make the game jump ahead.
constexpr float kMaxFrameSeconds = 0.1f;
// The longest the window waits, before a scene starts, for its pictures to be decoded ahead; a
// slow disk then costs a slow frame rather than a frozen one.
constexpr auto kMaxPrefetchWait = std::chrono::milliseconds(250);
constexpr auto kPrefetchPoll = std::chrono::milliseconds(1);
// While hidden the loop sleeps on the event queue; the timeout only bounds how stale a missed
// change of the window's flags can get.
constexpr int kHiddenWaitMilliseconds = 250;
constexpr const char* kDefaultTitle = "frostmere";

double seconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Where settings live when --settings is not given: $XDG_DATA_HOME/frostmere/settings.txt, or
// ~/.local/share/frostmere/settings.txt. nullopt when neither variable gives a place.
std::optional<std::filesystem::path> default_settings_file() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is passed over just like an empty one: with the value "data" and
    // HOME set, the settings go under HOME.
    if (data_home != nullptr && *data_home != '\0' && std::filesystem::path(data_home).is_absolute()) {
        base = data_home;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return base / "frostmere" / "settings.txt";
}

// A path given in the options is used as it stands and no directory is made for it. The default
// directory is created first; when there is none or it cannot be created, the result is a
// StoredSettings without a file and a warning, not a failed start.
std::unique_ptr<StoredSettings> open_settings(const Options& options) {
    if (options.settings) return std::make_unique<StoredSettings>(*options.settings);
    const auto file = default_settings_file();
    if (!file) {
        report_warning("neither XDG_DATA_HOME nor HOME is set: settings will not be kept");
        return std::make_unique<StoredSettings>();
    }
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    if (error) {
        report_warning("cannot create " + file->parent_path().string() + " (" + error.message() +
                       "): settings will not be kept");
        return std::make_unique<StoredSettings>();
    }
    return std::make_unique<StoredSettings>(*file);
}

// SDL reads these when an OpenGL window is created, so run calls this before launch, where the
// game may open its view.
void apply_surface_attributes(const SurfaceAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red_bits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green_bits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue_bits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha_bits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth_bits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil_bits);
}

bool env_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// FROSTMERE_VERBOSE=1 asks for the debug lines as --verbose does; any other value does not.
bool verbose_from_environment() {
    const char* value = std::getenv("FROSTMERE_VERBOSE");
    return value != nullptr && std::string_view(value) == "1";
}

// SDL itself, started and stopped once; the image loader goes with it. SDL would settle for
// its off-screen driver when there is no display, which runs the game invisibly: unless that
// driver was asked for by name, it counts as no display.
class SdlSession {
public:
    // Leaves either a usable display or a reason in m_problem. ok checks m_started and m_problem
    // together, because SDL may start and still offer just an off-screen driver.
    SdlSession() {
        const bool named_driver = env_set("SDL_VIDEODRIVER");
        if (!named_driver && !env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) {
            // No desktop session: only a bare console (KMS/DRM) can still show a window.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
        }
        const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!started) {
            m_problem = named_driver ? SDL_GetError() : "DISPLAY is not set and no console display was found";
            return;
        }
        // Set before the driver check: if that rejects the driver, the destructor still has to
        // quit SDL.
        m_started = true;
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!named_driver && (driver == "offscreen" || driver == "dummy")) {
            m_problem = "only SDL's " + driver + " video driver is available";
            return;
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ~SdlSession() {
        if (!m_started) return;
        IMG_Quit();
        SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return m_started && m_problem.empty(); }
    // Why there is no display, for the one line the user sees.
    const std::string& problem() const { return m_problem; }

private:
    bool m_started = false;
    std::string m_problem;
};

class DesktopHost {
public:
    DesktopHost(const Options& options, const char* argv0, const Hooks& hooks, sdl::RendererProbe& probe)
        : m_options(options), m_argv0(argv0), m_hooks(hooks), m_probe(probe) {}

    int run();

private:
    Size choose_visible_size() const;
    void build_context();
    bool open_window(const std::string& title);
    void handle(const SDL_Event& event);
    bool window_hidden() const;
    void wait_while_hidden();
    bool wait_for_next_scene(Clock::time_point now);
    int display_refresh_hz() const;
    void go_background();
    void go_foreground();
    Vec2 window_to_points(float x, float y) const;
    Vec2 finger_to_points(float x, float y) const;
    void frame_loop();
    void shut_down();

    const Options& m_options;
    const char* m_argv0;
    const Hooks& m_hooks;
    sdl::RendererProbe& m_probe;
    Clock::time_point m_start = Clock::now();
    Size m_visible{};
    std::unique_ptr<std::ofstream> m_trace_file;
    std::unique_ptr<Context> m_context;
    std::unique_ptr<TextMeasurer> m_measurer;
    sdl::WindowPtr m_window;
    sdl::RendererPtr m_sdl_renderer;
    std::unique_ptr<sdl::Renderer> m_renderer;
    std::unique_ptr<sdl::ImagePrefetch> m_prefetch;
    const Scene* m_prefetched_for = nullptr;
    std::optional<Clock::time_point> m_prefetch_began;
    bool m_window_failed = false;
    bool m_quit = false;
    bool m_background = false;
    bool m_mouse_down = false;
    std::optional<SDL_FingerID> m_finger;  // the one finger that drives the touch now
};

// Full screen takes the first display's desktop size in place of the size option; an unusable
// answer falls back to the option. The result is also the size of the game's coordinate space.
Size DesktopHost::choose_visible_size() const {
    if (m_options.fullscreen) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            return {static_cast<float>(mode.w), static_cast<float>(mode.h)};
        }
        report_warning(std::string("cannot read the display's size (") + SDL_GetError() + "): using --size");
    }
    return m_options.size;
}

void DesktopHost::build_context() {
    Context::Parts parts;
    parts.assets = std::make_unique<AssetCatalog>(find_asset_root(m_options, m_argv0));
    parts.settings = open_settings(m_options);
    parts.sound = std::make_unique<SoundPlayer>(std::make_unique<sdl::MixerAudio>());
    if (m_options.trace) {
        m_trace_file = std::make_unique<std::ofstream>(*m_options.trace);
        if (*m_trace_file) {
            parts.trace = std::make_unique<StreamTrace>(
                *m_trace_file, [this] { return seconds_between(m_start, Clock::now()); });
        } else {
            report_warning("cannot write the trace to " + *m_options.trace + ": running without one");
        }
    }
    parts.seed = m_options.seed;
    parts.log_sink = print_if_verbose;
    m_context = std::make_unique<Context>(std::move(parts));
    install_context(m_context.get());
    m_measurer = sdl::make_text_measurer(m_context->assets());
    m_context->set_text_measurer(m_measurer.get());
}

bool DesktopHost::open_window(const std::string& title) {
    if (m_window || m_window_failed) return static_cast<bool>(m_window);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = static_cast<int>(m_visible.width);
    const int h = static_cast<int>(m_visible.height);
    // An OpenGL window from the start takes the surface attributes, and SDL need not hide and
    // re-create it for the accelerated renderer (which would look like a trip to the background).
    // Software drawing keeps GL out of the window and its presentation.
    const sdl::RendererChoice& choice = m_probe.choice();
    if (choice.software) {
        // Above an empty SDL_RENDER_DRIVER in the environment, which would otherwise win.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    } else {
        m_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        flags | SDL_WINDOW_OPENGL));
    }
    if (!m_window) {
        m_window.reset(
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    }
    if (!m_window) {
        m_window_failed = true;
        std::fprintf(stderr, "frostmere: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // Vsync is asked for, but not relied on: the frame pacer sleeps when presents do not wait.
    m_sdl_renderer.reset(
        SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!m_sdl_renderer) {
        // No accelerated driver here: the software one draws the same picture, only slower.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        m_sdl_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!m_sdl_renderer) {
        m_window_failed = true;
        std::fprintf(stderr, "frostmere: cannot draw in the window: %s\n", SDL_GetError());
        m_window.reset();
        return false;
    }
    SDL_RendererInfo info;
    const char* name = SDL_GetRendererInfo(m_sdl_renderer.get(), &info) == 0 ? info.name : "unknown";
    platform::log("window: drawing with SDL's %s renderer (%s)", name, choice.why.c_str());
    m_renderer = std::make_unique<sdl::Renderer>(m_sdl_renderer.get(), m_context->assets(), m_visible);
    m_prefetch = std::make_unique<sdl::ImagePrefetch>(m_sdl_renderer.get(), m_window.get());
    return true;
}

// Scales by the window's current size, so the result holds whatever size the system gave it. With
// 800 by 600 points in a 400 by 300 window, a click at (100, 75) becomes (200, 450): 75 scales to
// 150, then 600 - 150. A window size of zero leaves the coordinate unscaled to avoid dividing by
// zero.
Vec2 DesktopHost::window_to_points(float x, float y) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    const float px = w > 0 ? x * m_visible.width / static_cast<float>(w) : x;
    const float py = h > 0 ? y * m_visible.height / static_cast<float>(h) : y;
    return {px, m_visible.height - py};  // SDL's y runs down, the game's up
}

// A finger at (0.25, 0.25) with 800 by 600 points gives (200, 450), the same point as a mouse
// click a quarter of the way in from the top left.
Vec2 DesktopHost::finger_to_points(float x, float y) const {
    return {x * m_visible.width, (1.0f - y) * m_visible.height};  // fingers come normalised 0..1
}

bool DesktopHost::window_hidden() const {
    return m_window && (SDL_GetWindowFlags(m_window.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

int DesktopHost::display_refresh_hz() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Nothing is drawn or updated while nobody can see the window (the game is in the background
// then); the loop sleeps until an event comes.
void DesktopHost::wait_while_hidden() {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kHiddenWaitMilliseconds) != 0) {
        handle(event);
        while (SDL_PollEvent(&event)) handle(event);
    }
    if (m_hooks.while_hidden) m_hooks.while_hidden();
}

// A scene about to start has its pictures decoded on worker threads first; until they are, the
// frame that would start it waits (and with it the running scene, a frame or two): no frame
// stalls on the decoding, and every frame shows what it would have shown. True while waiting.
bool DesktopHost::wait_for_next_scene(Clock::time_point now) {
    const Scene* next = m_context->director().next_scene();
    if (next == nullptr) {
        m_prefetched_for = nullptr;
        m_prefetch_began.reset();
        // Entered and drawn whole: the cache took what it showed; the rest is not kept.
        if (!m_context->director().in_transition() && m_prefetch->holds_any()) m_prefetch->discard();
        return false;
    }
    if (next != m_prefetched_for) {
        m_prefetched_for = next;
        std::vector<std::filesystem::path> files;
        std::string outside;  // a name that leads out of the asset folder is not read ahead
        for (const std::string& image : sdl::images_of(*next)) {
            if (auto file = m_context->assets().locate(image, outside)) files.push_back(std::move(*file));
        }
        m_prefetch->start(files);
        m_prefetch_began = now;
    }
    return m_prefetch_began && !m_prefetch->ready() && now - *m_prefetch_began < kMaxPrefetchWait;
}

// Several events can announce the same change, for instance minimised and then hidden;
// m_background lets the first through so the game is told once.
void DesktopHost::go_background() {
    if (m_background) return;
    m_background = true;
    Application::instance()->background();
    m_context->sound().pause_all_effects();
}

void DesktopHost::go_foreground() {
    if (!m_background) return;
    m_background = false;
    Application::instance()->foreground();
    m_context->sound().resume_all_effects();
}

// Called from frame_loop before a frame is run, so input does not change the game in the middle of
// one. By then run has checked that Application::instance() is not null, which go_background and
// go_foreground rely on.
void DesktopHost::handle(const SDL_Event& event) {
    Director& director = m_context->director();
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    go_background();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    go_foreground();
                    break;
                // SDL may hide and show the window while it sets it up; by the time such an
                // event is read the window's flags tell whether it is still hidden.
                case SDL_WINDOWEVENT_HIDDEN:
                    if (window_hidden()) go_background();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    if (!window_hidden()) go_foreground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            go_background();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            go_foreground();
            break;
        // SDL echoes touches as mouse events too; those carry SDL_TOUCH_MOUSEID and are skipped
        // so one finger makes one touch.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            // A press while a finger is down is dropped whole: m_mouse_down stays false, so its
            // motion and release are ignored as well.
            if (m_mouse_down || m_finger) break;
            m_mouse_down = true;
            director.touch_began(Touch{
                window_to_points(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (!m_mouse_down || event.motion.which == SDL_TOUCH_MOUSEID) break;
            director.touch_moved(Touch{
                window_to_points(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            if (!m_mouse_down) break;
            m_mouse_down = false;
            director.touch_ended(Touch{
                window_to_points(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            break;
        case SDL_FINGERDOWN:
            if (m_mouse_down || m_finger) break;  // single touch: later fingers are ignored
            m_finger = event.tfinger.fingerId;
            director.touch_began(Touch{finger_to_points(event.tfinger.x, event.tfinger.y)});
            break;
        case SDL_FINGERMOTION:
            // An empty m_finger compares unequal to any id, so this also drops motion when no
            // touch is running.
            if (m_finger != event.tfinger.fingerId) break;
            director.touch_moved(Touch{finger_to_points(event.tfinger.x, event.tfinger.y)});
            break;
        case SDL_FINGERUP:
            if (m_finger != event.tfinger.fingerId) break;
            m_finger.reset();
            director.touch_ended(Touch{finger_to_points(event.tfinger.x, event.tfinger.y)});
            break;
        default:
            break;
    }
}

void DesktopHost::frame_loop() {
    Director& director = m_context->director();
    sdl::FramePacer pacer(display_refresh_hz());
    sdl::FrameTally tally;
    const Clock::time_point began = Clock::now();
    Clock::time_point last = began;
    int frames = 0;
    while (!m_quit) {
        if (window_hidden()) {
            wait_while_hidden();
            // Shown again: drawn at once, and the time away is no frame's delta.
            last = Clock::now();
            pacer.restart();
            continue;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (m_quit || window_hidden()) continue;

        const Clock::time_point now = Clock::now();
        if (wait_for_next_scene(now)) {
            std::this_thread::sleep_for(kPrefetchPoll);
            last = Clock::now();  // the wait is no frame's delta
            continue;
        }
        const float dt = std::clamp(static_cast<float>(seconds_between(last, now)), 0.0f, kMaxFrameSeconds);
        last = now;
        m_context->set_now(seconds_between(m_start, now));
        // While the frame animation is stopped the director updates nothing; the window is
        // still drawn so it does not go blank when uncovered.
        director.frame(dt);
        m_renderer->draw(director);
        SDL_RenderPresent(m_sdl_renderer.get());
        const Clock::time_point presented = Clock::now();
        tally.presented(presented);
        if (++frames == 1) {
            platform::log("window: first frame %.0f ms after launch",
                          seconds_between(m_start, presented) * 1000.0);
        }
        if (m_hooks.after_frame) m_hooks.after_frame(frames);
        std::this_thread::sleep_until(pacer.wake_time(presented));
    }
    platform::log("window: %s", tally.summary(began, Clock::now()).c_str());
}

void DesktopHost::shut_down() {
    if (m_context) {
        m_context->director().shutdown();
        m_context->set_text_measurer(nullptr);
    }
    m_prefetch.reset();
    m_renderer.reset();  // textures and text before the renderer that made them
    m_sdl_renderer.reset();
    m_window.reset();
    m_measurer.reset();
    install_context(nullptr);
    m_context.reset();  // closes the audio device
    m_trace_file.reset();
}

// The order matters: the visible size, the context and the view factory must be in place before
// the game's own code starts, and the surface attributes before launch, since the window may be
// created in there.
int DesktopHost::run() {
    m_visible = choose_visible_size();
    build_context();
    Director& director = m_context->director();
    director.set_visible_size(m_visible);
    director.set_view_factory([this](const std::string& name) { open_window(name); });

    frostmere_native_start();
    Application* app = Application::instance();
    if (app == nullptr) {
        std::fprintf(stderr, "frostmere: the game created no application object\n");
        shut_down();
        return 1;
    }
    app->surface_attributes();
    apply_surface_attributes(director.surface_attributes());
    m_start = Clock::now();
    app->launch();
    // The game opens its view itself; one that does not still gets a window.
    if (!m_window && !open_window(director.has_view() ? director.view_name() : kDefaultTitle)) {
        shut_down();
        return 1;
    }
    frame_loop();
    shut_down();
    return 0;
}

}  // namespace

// The temporary Hooks lives until this call returns, so the reference held by the host stays good.
int run(const Options& options, const char* argv0) { return run(options, argv0, Hooks{}); }

int run(const Options& options, const char* argv0, const Hooks& hooks) {
    // First, so that whatever the start-up notes goes by it.
    set_verbose(options.verbose || verbose_from_environment());
    // Before SDL starts: the probe's child process starts SDL of its own.
    sdl::RendererProbe probe;
    SdlSession session;
    if (!session.ok()) {
        std::fprintf(stderr, "frostmere: no display to open a window on (%s); use --headless --script FILE\n",
                     session.problem().c_str());
        return 1;
    }
    DesktopHost host(options, argv0, hooks, probe);
    return host.run();
}

}  // namespace platform::desktop
