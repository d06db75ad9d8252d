// monkey: seeded random play of the whole game, in-process and headless, with the invariants
// checked after every event.
//
//   monkey --events N --seed S [--size WxH] [--assets DIR] [--settings FILE]
//          [--script-out FILE] [--require-all-screens]
//
// Exit status 0 when every event was played without a fault, 1 at the first fault (with the seed,
// the event and the last commands, which replay with frostmere --headless), 2 for a bad argument.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/globals.h"
#include "levels/levels.h"
#include "platform/core/application.h"
#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/sdl/text_measurer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/audio_backend.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"
#include "tests/play/monkey/player.h"
#include "tests/play/monkey/watch_trace.h"

namespace {

// Runs the game inside one process without a display, lets a seeded player loose on it, then
// prints a report and turns the outcome into the exit status. The parsed options are read-only
// once main has them. The trace moves into the context's parts, while main keeps a reference that
// both the player and the report read. Setup has a fixed order: context, measurer and visible size
// come before the game starts, and teardown clears the installed pointers before the objects
// behind them die.
constexpr int kBadArgument = 2;
constexpr int kFault = 1;
constexpr double kSecondsPerHour = 3600.0;

// Every screen the game has; a long run should have seen them all.
std::vector<std::string> all_screens() {
    // These names are looked up as exact keys in the trace's screen counts, so a misspelt one
    // would read as zero visits and fail a run with --require-all-screens.
    std::vector<std::string> screens{"LoadingScreen", "HelloWorld", "Level_screen"};
    for (int n = 1; n <= kLevelCount; ++n) screens.push_back("Level" + std::to_string(n));
    return screens;
}

// The initial values are what a run uses when an option is absent. An empty script_out means no
// script is written.
struct Arguments {
    std::uint64_t events = 10000;
    std::uint64_t seed = 1;
    platform::Size size{1024.0f, 768.0f};
    std::filesystem::path assets = FROSTMERE_SOURCE_ASSETS;
    std::optional<std::filesystem::path> settings;
    std::optional<std::string> script_out;
    bool require_all_screens = false;
};

// Accepts plain digits only, so a sign, a space or empty text gives nullopt. The limit of 19
// digits rules out overflow without a check in the loop: the largest such number,
// 9999999999999999999, is below the 64-bit maximum of 18446744073709551615.
std::optional<std::uint64_t> whole_number(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// Prints the reason for a refusal itself, so the caller only has to return the status. When an
// option is repeated, the last one wins.
std::optional<Arguments> parse_arguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        // Handled before the check for a value, because this flag takes none and may stand last.
        if (name == "--require-all-screens") {
            args.require_all_screens = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "monkey: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        // Advancing i here means that argv[i] is now the value and argv[i - 1] the option name,
        // which the messages below rely on.
        const std::string_view value = argv[++i];
        if (name == "--events" || name == "--seed") {
            const auto number = whole_number(value);
            if (!number) {
                std::fprintf(stderr, "monkey: %s: expected a whole number, got '%s'\n", argv[i - 1], argv[i]);
                return std::nullopt;
            }
            (name == "--events" ? args.events : args.seed) = *number;
        } else if (name == "--size") {
            // For "1024x768" cross is 4, giving "1024" and "768". Without an 'x' the height stays
            // empty, and a second 'x' fails as a non-digit in the height.
            const auto cross = value.find('x');
            const auto w = whole_number(value.substr(0, cross));
            const auto h =
                cross == std::string_view::npos ? std::nullopt : whole_number(value.substr(cross + 1));
            // Zero must be refused because the player divides the design size by this width and
            // height.
            if (!w || !h || *w == 0 || *h == 0 || *w > 16384 || *h > 16384) {
                std::fprintf(stderr, "monkey: --size: expected WxH, got '%s'\n", argv[i]);
                return std::nullopt;
            }
            args.size = {static_cast<float>(*w), static_cast<float>(*h)};
        } else if (name == "--assets") {
            args.assets = value;
        } else if (name == "--settings") {
            args.settings = std::filesystem::path(value);
        } else if (name == "--script-out") {
            args.script_out = std::string(value);
        } else {
            std::fprintf(stderr, "monkey: unknown option '%s'\n", argv[i - 1]);
            return std::nullopt;
        }
    }
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parse_arguments(argc, argv);
    if (!parsed) return kBadArgument;
    const Arguments& args = *parsed;
    std::error_code ec;
    // The overload with an error code returns false for a missing path instead of throwing.
    if (!std::filesystem::is_directory(args.assets, ec)) {
        std::fprintf(stderr, "monkey: no asset folder at '%s' (give one with --assets DIR)\n",
                     args.assets.c_str());
        return kBadArgument;
    }
    const auto began = std::chrono::steady_clock::now();

    platform::Context* clock = nullptr;
    // The trace needs the time from a context that can only be built after it. The lambda
    // therefore holds the pointer by reference and reports 0.0 until clock is set below.
    auto trace = std::make_unique<monkey::WatchTrace>([&clock] { return clock ? clock->now() : 0.0; });
    // Taken before the unique_ptr is moved away; the move leaves the object at the same address.
    monkey::WatchTrace& watch = *trace;
    platform::Context::Parts parts;
    parts.assets = std::make_unique<platform::AssetCatalog>(args.assets);
    parts.settings = args.settings ? std::make_unique<platform::StoredSettings>(*args.settings)
                                   : std::make_unique<platform::StoredSettings>();
    parts.sound = std::make_unique<platform::SoundPlayer>(std::make_unique<platform::SilentAudio>());
    parts.ads = std::make_unique<platform::AdBridge>();
    parts.trace = std::move(trace);
    // The same seed also goes to the player's own generator.
    parts.seed = args.seed;

    int status = 0;
    {
        // Built in an inner block so that it is destroyed before main returns, while status
        // outlives it.
        platform::Context context(std::move(parts));
        clock = &context;
        platform::install_context(&context);
        const auto measurer = platform::sdl::make_text_measurer(context.assets());
        context.set_text_measurer(measurer.get());
        context.director().set_visible_size(args.size);

        frostmere_native_start();
        platform::Application* app = platform::Application::instance();
        app->surface_attributes();
        app->launch();

        // The constructor records HINTS as it stands after launch; the checks for a negative hint
        // count apply only if that value was not negative.
        monkey::Player player(context, watch, args.size, args.seed);
        // Must precede play, since commands already carried out are not added to the script
        // afterwards.
        if (args.script_out) player.write_script_to(*args.script_out);
        const bool clean = player.play(args.events);

        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // Frames become seconds at 60 a second, then hours: 216000 frames print as 1.00.
        const double hours = static_cast<double>(player.frames()) / 60.0 / kSecondsPerHour;
        const monkey::Tally& t = player.tally();
        std::printf("monkey: seed %llu, %llu events, %.2f virtual hours (%lld frames), %.1f s wall\n",
                    static_cast<unsigned long long>(args.seed),
                    static_cast<unsigned long long>(player.played()), hours,
                    static_cast<long long>(player.frames()), wall);
        std::printf(
            "  taps on buttons and pictures %llu, on hidden objects %llu, towards a level %llu, "
            "anywhere %llu; drags %llu; stray touch phases %llu; waits %llu; trips to the background "
            "%llu\n",
            static_cast<unsigned long long>(t.taps_on_targets),
            static_cast<unsigned long long>(t.taps_on_objects),
            static_cast<unsigned long long>(t.taps_towards_levels),
            static_cast<unsigned long long>(t.taps_anywhere), static_cast<unsigned long long>(t.drags),
            static_cast<unsigned long long>(t.stray_phases), static_cast<unsigned long long>(t.waits),
            static_cast<unsigned long long>(t.backgrounds));
        // HINTS is the game's live global, read here before the director shuts down.
        std::printf("  trace events %llu; hints spent %llu, rewards %llu; HINTS now %d\n",
                    static_cast<unsigned long long>(watch.events()),
                    static_cast<unsigned long long>(watch.hints_spent()),
                    static_cast<unsigned long long>(watch.rewards()), HINTS);
        std::printf("  visits counted for released scenes %llu, most nodes outside the running scene %llu\n",
                    static_cast<unsigned long long>(t.settles),
                    static_cast<unsigned long long>(t.max_nodes_outside));
        std::printf("  scenes asked for:");
        std::vector<std::string> missing;
        for (const std::string& screen : all_screens()) {
            const auto found = watch.screens().find(screen);
            // A screen absent from the map was never asked for and counts as zero.
            const std::uint64_t visits = found == watch.screens().end() ? 0 : found->second;
            std::printf(" %s %llu", screen.c_str(), static_cast<unsigned long long>(visits));
            if (visits == 0) missing.push_back(screen);
        }
        std::printf("\n");
        // Flushed so that the report comes before the stderr lines below when both go to one
        // terminal.
        std::fflush(stdout);

        // A fault takes precedence over missing screens, as a run cut short may well not have
        // reached them. The event number counts from 1, because play increments it before
        // checking.
        if (!clean) {
            std::fprintf(stderr, "monkey: fault at event %llu of seed %llu: %s\n",
                         static_cast<unsigned long long>(player.played()),
                         static_cast<unsigned long long>(args.seed), player.fault().c_str());
            std::fprintf(stderr, "monkey: the last commands (the whole run replays with --script-out):\n");
            for (const std::string& line : player.recent()) std::fprintf(stderr, "  %s\n", line.c_str());
            status = kFault;
        } else if (args.require_all_screens && !missing.empty()) {
            std::fprintf(stderr, "monkey: screens never reached:");
            for (const std::string& screen : missing) std::fprintf(stderr, " %s", screen.c_str());
            std::fprintf(stderr, "\n");
            status = kFault;
        }

        // The director shuts down while the context is still installed and the measurer still set.
        context.director().shutdown();
        // The measurer is declared after the context and so dies first; clearing the pointer keeps
        // the context from holding a dangling one.
        context.set_text_measurer(nullptr);
        platform::install_context(nullptr);
    }
    return status;
}
