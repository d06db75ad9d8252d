#include "platform/headless/headless_host.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/core/quoting.h"
#include "platform/headless/dump.h"
#include "platform/headless/same_file.h"
#include "platform/headless/script.h"
#include "platform/sdl/shot.h"
#include "platform/sdl/text_measurer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/audio_backend.h"
#include "platform/services/regular_file_reader.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace platform::headless {

namespace {

constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
constexpr double kDesignWidth = 1024.0;
constexpr double kDesignHeight = 768.0;

// Shot paths in messages: cut, but long enough to tell folders apart.
constexpr std::size_t kPathQuoteLimit = 200;

struct NamedFile {
    const char* option;
    std::string path;
};

// The files a run reads and must not overwrite by another name: the settings (read before
// they are written) and the script the user wrote.
std::vector<NamedFile> inputs_of(const Options& options) {
    std::vector<NamedFile> inputs;
    if (options.settings) inputs.push_back({"--settings", options.settings->string()});
    if (options.script) inputs.push_back({"--script", *options.script});
    return inputs;
}

// The first of `inputs` that `output` would overwrite, if any.
const NamedFile* overwritten_input(const std::string& output, const std::vector<NamedFile>& inputs) {
    for (const NamedFile& input : inputs) {
        if (same_file(output, input.path)) return &input;
    }
    return nullptr;
}

// An output named like an input would destroy it: the settings before they are read, or the
// script. Returns the one-line problem, or "" when the outputs are safe.
std::string output_overwrites_input(const Options& options) {
    const auto inputs = inputs_of(options);
    if (options.trace) {
        if (const NamedFile* input = overwritten_input(*options.trace, inputs)) {
            return std::string("--trace and ") + input->option + " name the same file '" + *options.trace +
                   "'";
        }
    }
    if (options.settings && options.script && same_file(*options.settings, *options.script)) {
        return "--settings and --script name the same file '" + options.settings->string() + "'";
    }
    return {};
}

// A shot is an output too: the problem when `command` would overwrite an input or the trace.
std::string shot_overwrites(const Command& command, const Options& options) {
    if (command.kind != CommandKind::Shot) return {};
    auto protected_files = inputs_of(options);
    if (options.trace) protected_files.push_back({"--trace", *options.trace});
    if (const NamedFile* file = overwritten_input(command.file, protected_files)) {
        return "shot " + quoted(command.file, kPathQuoteLimit) + " would overwrite the file given to " +
               file->option;
    }
    return {};
}

}  // namespace

ScriptRunner::ScriptRunner(Context& context, Size size) : m_context(context), m_size(size) {}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::execute(const Command& command) {
    Director& director = m_context.director();
    Application& app = *Application::instance();
    switch (command.kind) {
        case CommandKind::Wait:
        case CommandKind::Frames:
            advance(command.frames);
            break;
        case CommandKind::Tap:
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
        case CommandKind::Shot:
            shoot(command.file);
            break;
    }
}

void ScriptRunner::shoot(const std::string& file) {
    if (!m_camera) m_camera = std::make_unique<sdl::ShotCamera>(m_context.assets(), m_size);
    std::string error;
    if (m_camera->shoot(m_context.director(), file, error)) {
        m_context.trace().emit("shot", {{"file", file}});
    } else {
        ++m_failed_shots;
        report_error("shot " + error);
    }
}
// Time is kept as a frame count, so frame k is at exactly k/60 s however long the run.
// While the frame animation is stopped the clock still moves but no frame runs.
void ScriptRunner::advance(std::int64_t frames) {
    Director& director = m_context.director();
    for (std::int64_t i = 0; i < frames; ++i) {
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

namespace {

// The script's text, once it and the run's files are fit to run; otherwise nullopt, after one
// line on standard error. Nothing is written here, so a bad run leaves every file as it was.
std::optional<std::string> checked_script(const Options& options, const std::filesystem::path& asset_root) {
    const std::string& script_name = options.script.value_or("");
    // Only a regular file of bounded size: a folder, FIFO or device named by mistake stops the
    // run at once instead of hanging it or filling memory.
    RegularFileRead script = read_regular_file(script_name, kMaxScriptBytes);
    if (script.outcome != RegularFileRead::Outcome::Read) {
        const std::string problem =
            script.outcome == RegularFileRead::Outcome::Missing ? std::strerror(ENOENT) : script.problem;
        std::fprintf(stderr, "%s: cannot read the script: %s\n", script_name.c_str(), problem.c_str());
        return std::nullopt;
    }
    ScriptError unsafe_shot;
    auto error = read_script(script.content, [&](const Command& command) {
        std::string problem = shot_overwrites(command, options);
        if (problem.empty()) return true;
        unsafe_shot = {command.line, std::move(problem)};
        return false;
    });
    if (!error && !unsafe_shot.problem.empty()) error = std::move(unsafe_shot);
    if (error) {
        std::fprintf(stderr, "%s:%d: %s\n", script_name.c_str(), error->line, error->problem.c_str());
        return std::nullopt;
    }

    if (const std::string problem = asset_root_problem(asset_root); !problem.empty()) {
        std::fprintf(stderr, "frostmere: %s\n", problem.c_str());
        return std::nullopt;
    }
    if (const std::string clash = output_overwrites_input(options); !clash.empty()) {
        std::fprintf(stderr, "frostmere: %s\n", clash.c_str());
        return std::nullopt;
    }
    return std::move(script.content);
}

}  // namespace

int run(const Options& options, const char* argv0) {
    const std::filesystem::path asset_root = find_asset_root(options, argv0);
    const auto text = checked_script(options, asset_root);
    if (!text) return kBadRun;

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
    const std::string trace_name = options.trace.value_or("standard output");

    Context* clock = nullptr;  // the trace reads the time of the context it is part of
    auto trace = std::make_unique<StreamTrace>(trace_out, [&clock] { return clock ? clock->now() : 0.0; });
    const StreamTrace& trace_state = *trace;  // owned by the context below, asked only while it lives
    EarlyErrors early_errors;  // a settings file refused, say: traced once the trace is in place
    Context::Parts parts;
    parts.assets = std::make_unique<AssetCatalog>(asset_root);
    parts.settings = options.settings ? std::make_unique<StoredSettings>(*options.settings)
                                      : std::make_unique<StoredSettings>();
    parts.sound = std::make_unique<SoundPlayer>(std::make_unique<SilentAudio>());
    parts.ads = std::make_unique<AdBridge>();
    parts.trace = std::move(trace);
    parts.seed = options.seed;

    int status = kRunCompleted;
    bool trace_failed = false;
    {
        Context context(std::move(parts));
        clock = &context;
        install_context(&context);
        for (const std::string& text : early_errors.take()) context.trace().emit("error", {{"text", text}});
        // Label boxes in dumps come out as in a window.
        const auto measurer = sdl::make_text_measurer(context.assets());
        context.set_text_measurer(measurer.get());
        context.director().set_visible_size(options.size);

        frostmere_native_start();
        Application* app = Application::instance();
        if (app == nullptr) {
            std::fputs("frostmere: the game created no application object\n", stderr);
            status = kRunFailed;
        } else {
            app->surface_attributes();
            if (!app->launch()) report_error("the application did not finish launching");
            ScriptRunner runner(context, options.size);
            // A run whose trace cannot be written has nothing left to show: it stops there.
            read_script(*text, [&](const Command& command) {
                if (trace_state.failed()) return false;
                runner.execute(command);
                return true;
            });
            if (runner.failed_shots() > 0) status = kRunFailed;
        }
        context.director().shutdown();
        context.set_text_measurer(nullptr);
        install_context(nullptr);
        if (trace_state.failed()) {
            trace_failed = true;
            std::fprintf(stderr, "%s: cannot write the trace: %s\n", trace_name.c_str(),
                         trace_state.failure().c_str());
        }
    }
    if (!trace_failed) {
        // Some file systems report a failed write only when the file is closed.
        errno = 0;
        if (options.trace) {
            trace_file.close();
        } else {
            std::cout.flush();
        }
        if (!trace_out) {
            trace_failed = true;
            std::fprintf(stderr, "%s: cannot write the trace: %s\n", trace_name.c_str(),
                         errno != 0 ? std::strerror(errno) : "write error");
        }
    }
    return trace_failed ? kRunFailed : status;
}

}  // namespace platform::headless
