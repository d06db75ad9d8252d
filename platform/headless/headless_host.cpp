/*
 * Plays a parsed script against the game on a virtual clock. run checks the script, the asset
 * folder and the trace file in that order, builds a Context around silent audio and a JSON Lines
 * trace, launches the game and hands the script to ScriptRunner. The runner turns commands into
 * touches, application events, dumps and shots, and only the wait and frames commands move time.
 * The frame counter is the single source of time: advance derives the context's clock from it, and
 * the trace reads that clock for its stamps.
 */
#include "platform/headless/headless_host.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/application.h"
#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/headless/dump.h"
#include "platform/headless/script.h"
#include "platform/sdl/shot.h"
#include "platform/sdl/text_measurer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/audio_backend.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace platform::headless {

namespace {

constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
constexpr double kDesignWidth = 1024.0;
constexpr double kDesignHeight = 768.0;
// Status for a run refused before the game starts. The separate status 1 below means the game
// started but left no application object.
constexpr int kBadRun = 2;

// Binary mode keeps the script's bytes as they are, line endings included. An empty file gives an
// empty string, not an error: only a failed open or a bad read returns nullopt, with the reason in
// error.
std::optional<std::string> read_file(const std::string& name, std::string& error) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    return content.str();
}

}  // namespace

void ScriptRunner::run(const Script& script) {
    for (const Command& command : script) execute(command);
}

void ScriptRunner::execute(const Command& command) {
    Director& director = m_context.director();
    // The pointer is not checked here, so an application object must exist before the first
    // command; run makes sure of that.
    Application& app = *Application::instance();
    switch (command.kind) {
        case CommandKind::Wait:
        case CommandKind::Frames:
            advance(command.frames);
            break;
        case CommandKind::Tap:
            // Both halves of a tap happen at the same virtual time with no frame between them. A
            // script that needs the press held for some frames uses down, frames and up.
            director.touch_began(touch_at(command));
            director.touch_ended(touch_at(command));
            break;
        case CommandKind::Down:
            director.touch_began(touch_at(command));
            break;
        case CommandKind::Move:
            director.touch_moved(touch_at(command));
            break;
        case CommandKind::Up:
            director.touch_ended(touch_at(command));
            break;
        case CommandKind::Background:
            app.background();
            m_context.sound().pause_all_effects();
            break;
        case CommandKind::Foreground:
            m_context.sound().resume_all_effects();
            app.foreground();
            break;
        case CommandKind::Dump: {
            const Scene* scene = director.running_scene();
            m_context.trace().emit("dump", {{"tree", scene != nullptr ? dump_tree(*scene) : TraceFields()}});
            break;
        }
        case CommandKind::Shot: {
            std::string error;
            if (sdl::shot(director, director.visible_size(), command.file, error)) {
                m_context.trace().emit("shot", {{"file", command.file}});
            } else {
                // A failed shot is reported and the script goes on, so it does not change the exit
                // status.
                report_error("shot " + command.file + ": " + error);
            }
            break;
        }
    }
}

// Time is kept as a frame count, so frame k is at exactly k/60 s however long the run.
// While the frame animation is stopped the clock still moves but no frame runs.
void ScriptRunner::advance(std::int64_t frames) {
    Director& director = m_context.director();
    for (std::int64_t i = 0; i < frames; ++i) {
        // The clock moves before the frame runs, so whatever the frame traces carries that frame's
        // own time: the first frame is stamped 1/60 s, written as 0.017.
        ++m_frame;
        m_context.set_now(static_cast<double>(m_frame) / kFramesPerSecond);
        if (director.animating()) director.frame(kFrameSeconds);
    }
}

// Scripts give touches in a 1024 by 768 space whatever the visible size. At 2048 by 1536 the point
// 512, 384 becomes 1024, 768. Nothing is clamped, so a point outside that space lands outside the
// visible size.
Touch ScriptRunner::touch_at(const Command& command) const {
    return Touch{{static_cast<float>(command.x * m_size.width / kDesignWidth),
                  static_cast<float>(command.y * m_size.height / kDesignHeight)}};
}

int run(const Options& options, const char* argv0) {
    // Everything that can be wrong with the run is checked before the game starts, so a bad
    // run writes nothing: no trace, no settings.
    const std::string& script_name = options.script.value_or("");
    std::string read_error;
    const auto text = read_file(script_name, read_error);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read the script: %s\n", script_name.c_str(), read_error.c_str());
        return kBadRun;
    }
    auto parsed = parse_script(*text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        std::fprintf(stderr, "%s:%d: %s\n", script_name.c_str(), error->line, error->problem.c_str());
        return kBadRun;
    }
    const Script& script = std::get<Script>(parsed);

    const std::filesystem::path asset_root = find_asset_root(options, argv0);
    std::error_code ec;
    // The error_code form gives false for a path that cannot be examined, where the other form
    // would throw.
    if (!std::filesystem::is_directory(asset_root, ec)) {
        std::fprintf(stderr, "frostmere: no asset folder at '%s' (give one with --assets DIR)\n",
                     asset_root.c_str());
        return kBadRun;
    }

    std::ofstream trace_file;
    if (options.trace) {
        trace_file.open(*options.trace, std::ios::binary | std::ios::trunc);
        if (!trace_file) {
            std::fprintf(stderr, "%s: cannot write the trace: %s\n", options.trace->c_str(),
                         std::strerror(errno));
            return kBadRun;
        }
    }
    std::ostream& trace_out = options.trace ? static_cast<std::ostream&>(trace_file) : std::cout;

    Context* clock = nullptr;  // the trace reads the time of the context it is part of
    Context::Parts parts;
    parts.assets = std::make_unique<AssetCatalog>(asset_root);
    parts.settings = options.settings ? std::make_unique<StoredSettings>(*options.settings)
                                      : std::make_unique<StoredSettings>();
    parts.sound = std::make_unique<SoundPlayer>(std::make_unique<SilentAudio>());
    parts.ads = std::make_unique<AdBridge>();
    // The trace is built before the Context it goes into, so it captures the clock variable by
    // reference and reads 0 until the pointer is set below.
    parts.trace = std::make_unique<StreamTrace>(trace_out, [&clock] { return clock ? clock->now() : 0.0; });
    parts.seed = options.seed;

    int status = 0;
    {
        Context context(std::move(parts));
        clock = &context;
        install_context(&context);
        // Label boxes in dumps come out as in a window.
        const auto measurer = sdl::make_text_measurer(context.assets());
        context.set_text_measurer(measurer.get());
        context.director().set_visible_size(options.size);

        frostmere_native_start();
        Application* app = Application::instance();
        if (app == nullptr) {
            std::fputs("frostmere: the game created no application object\n", stderr);
            status = 1;
        } else {
            app->surface_attributes();
            if (!app->launch()) report_error("the application did not finish launching");
            ScriptRunner(context, options.size).run(script);
        }
        // The director shuts down while the measurer and the installed context are still there.
        // The measurer is declared after the context and so is destroyed first; taking it out of
        // the context before the block ends keeps a dangling pointer from being left behind.
        context.director().shutdown();
        context.set_text_measurer(nullptr);
        install_context(nullptr);
    }
    trace_out.flush();
    return status;
}

}  // namespace platform::headless
