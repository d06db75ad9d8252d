#include "platform/cli/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// Also printed in the --size error, so the limit and its message change together.
constexpr int kMaxSide = 16384;

std::optional<int> parse_side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a numeric prefix: "12px" gives 12 with end at 'p'. Comparing end with
    // the end of the text is what refuses such input.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // A minus sign does parse for int, so "-5" gets this far and is refused by the range.
    if (value < 1 || value > kMaxSide) return std::nullopt;
    return value;
}

std::optional<Size> parse_size(std::string_view text) {
    // Splits at the first 'x'. "10x20x30" leaves "20x30" as the height, which parse_side refuses
    // because parsing stops at the second 'x'.
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = parse_side(text.substr(0, cross));
    const auto height = parse_side(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return Size{static_cast<float>(*width), static_cast<float>(*height)};
}

// For an unsigned type from_chars takes no minus sign, so "-1" is refused rather than wrapped to a
// huge seed. A number above the 64-bit maximum comes back as an error too.
std::optional<std::uint64_t> parse_seed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A name added here needs its own branch in parse_options, whose last else stores the value of
// whatever name is left as the trace file.
bool takes_value(std::string_view name) {
    return name == "--size" || name == "--assets" || name == "--settings" || name == "--seed" ||
           name == "--script" || name == "--trace";
}

}  // namespace

std::variant<Options, OptionsError> parse_options(int argc, const char* const* argv) {
    Options options;
    auto fail = [](std::string message) { return OptionsError{std::move(message)}; };

    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }

        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--headless" || name == "--fullscreen" || name == "--verbose") {
            if (value) return fail(std::string(name) + " takes no value");
            bool& flag = name == "--headless"     ? options.headless
                         : name == "--fullscreen" ? options.fullscreen
                                                  : options.verbose;
            flag = true;
            continue;
        }
        if (!takes_value(name)) {
            if (arg.starts_with("-")) return fail("unknown option '" + std::string(arg) + "' (see --help)");
            return fail("unexpected argument '" + std::string(arg) + "' (see --help)");
        }
        if (!value) {
            if (i + 1 >= argc) return fail(std::string(name) + " needs a value");
            value = argv[++i];
        }

        const std::string text(*value);
        if (name == "--size") {
            const auto size = parse_size(text);
            if (!size)
                return fail("--size: expected WxH with whole numbers 1.." + std::to_string(kMaxSide) +
                            " (e.g. 1024x768), got '" + text + "'");
            options.size = *size;
        } else if (name == "--seed") {
            const auto seed = parse_seed(text);
            if (!seed)
                return fail("--seed: expected a whole number 0.." + std::to_string(UINT64_MAX) + ", got '" +
                            text + "'");
            options.seed = *seed;
        } else if (text.empty()) {
            return fail(std::string(name) + " needs a non-empty value");
        } else if (name == "--assets") {
            options.assets = text;
        } else if (name == "--settings") {
            options.settings = text;
        } else if (name == "--script") {
            options.script = text;
        } else {
            options.trace = text;
        }
    }

    if (options.help) return options;
    if (options.headless && !options.script) return fail("--headless needs --script FILE");
    if (!options.headless && options.script) return fail("--script needs --headless");
    if (!options.headless && options.trace) return fail("--trace needs --headless");
    return options;
}

std::string usage() {
    return "usage: frostmere [--size WxH] [--assets DIR] [--settings FILE] [--seed N] [--fullscreen]\n"
           "                 [--verbose]\n"
           "       frostmere --headless --script FILE [--trace FILE] [--size WxH]\n"
           "                 [--assets DIR] [--settings FILE] [--seed N]\n"
           "\n"
           "  --size WxH       visible size in points (default 1024x768)\n"
           "  --assets DIR     asset folder (default: searched, see README)\n"
           "  --settings FILE  stored-settings file (default: $XDG_DATA_HOME/frostmere/settings.txt in a\n"
           "                   window; none headless, an empty store in memory)\n"
           "  --seed N         seed of every random choice (default 0)\n"
           "  --fullscreen     open the window full screen\n"
           "  --verbose        print the game's debug lines on standard output (in a window; also\n"
           "                   FROSTMERE_VERBOSE=1). A headless trace always has them\n"
           "  --headless       run a script on a virtual clock, without a window\n"
           "  --script FILE    the script of a headless run\n"
           "  --trace FILE     where a headless run writes its trace (default: standard output)\n"
           "  --help           this text\n";
}

namespace {

// Asks Linux for the link to the running binary, and if that fails makes argv0 absolute against
// the current directory. An empty result means neither worked, and find_asset_root then skips the
// installed folder.
std::filesystem::path executable_folder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        if (argv0 == nullptr || *argv0 == '\0') return {};
        self = std::filesystem::absolute(argv0, ec);
        if (ec) return {};
    }
    return self.parent_path();
}

// The error_code overload makes a missing or unreadable path count as "no folder" instead of
// throwing.
bool is_folder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

std::filesystem::path find_asset_root(const Options& options, const char* argv0) {
    // Explicit choices are taken as given, so that a typo is reported rather than searched past.
    if (options.assets) return *options.assets;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("FROSTMERE_ASSETS"); env != nullptr && *env != '\0') return env;

    if (const auto folder = executable_folder(argv0); !folder.empty()) {
        // A program in /usr/bin gives /usr/bin/../share/frostmere/assets, which is normalised to
        // /usr/share/frostmere/assets.
        const auto installed = folder / ".." / "share" / "frostmere" / "assets";
        if (is_folder(installed)) return installed.lexically_normal();
    }
#ifdef FROSTMERE_SOURCE_ASSETS
    if (is_folder(FROSTMERE_SOURCE_ASSETS)) return FROSTMERE_SOURCE_ASSETS;
#endif
    // Returned without a check, relative to the current directory, so callers get a non-empty path
    // even when no folder was found.
    return "assets";
}

std::string asset_root_problem(const std::filesystem::path& root) {
    if (is_folder(root)) return {};
    return "no asset folder at '" + root.string() + "' (give one with --assets DIR)";
}

}  // namespace platform
