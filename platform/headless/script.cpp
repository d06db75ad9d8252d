#include "platform/headless/script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "platform/core/quoting.h"

namespace platform::headless {

namespace {

// No newline here because lines are cut before they are split. The carriage return lets scripts
// with CRLF endings parse without a stray character on the last word.
constexpr std::string_view kBlank = " \t\r\v\f";

// No command takes more than two arguments; words past these are only counted, so a line of
// a million words costs no memory.
constexpr std::size_t kKeptWords = 3;

struct Words {
    std::array<std::string_view, kKeptWords> first{};
    std::size_t count = 0;
};

Words split_words(std::string_view line) {
    Words words;
    while (true) {
        const auto start = line.find_first_not_of(kBlank);
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const auto end = line.find_first_of(kBlank);
        if (words.count < kKeptWords) words.first[words.count] = line.substr(0, end);
        ++words.count;
        if (end == std::string_view::npos) break;
        line.remove_prefix(end);
    }
    return words;
}

// The whole word must be a finite number. from_chars stops at the first character it cannot use,
// so the end check refuses 1.5s, and isfinite refuses inf and nan, which from_chars itself
// accepts.
std::optional<double> parse_number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// 1.5 is refused because reading stops at the point, and a number too large for 64 bits comes back
// as an error.
std::optional<std::int64_t> parse_count(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct Spec {
    std::string_view name;
    CommandKind kind;
    std::size_t arguments;
    std::string_view usage;
};

constexpr Spec kCommands[] = {
    {"wait", CommandKind::Wait, 1, "wait SECONDS"},
    {"frames", CommandKind::Frames, 1, "frames N"},
    {"tap", CommandKind::Tap, 2, "tap X Y"},
    {"down", CommandKind::Down, 2, "down X Y"},
    {"move", CommandKind::Move, 2, "move X Y"},
    {"up", CommandKind::Up, 2, "up X Y"},
    {"background", CommandKind::Background, 0, "background"},
    {"foreground", CommandKind::Foreground, 0, "foreground"},
    {"dump", CommandKind::Dump, 0, "dump"},
    {"shot", CommandKind::Shot, 1, "shot FILE"},
};

// Fills `command` from the words after the name; returns the problem, or "" when fine.
std::string read_arguments(const Spec& spec, const Words& line, Command& command) {
    if (line.count - 1 != spec.arguments) {
        return "'" + std::string(spec.name) + "' takes " +
               (spec.arguments == 0 ? std::string("no arguments")
                                    : "the form '" + std::string(spec.usage) + "'") +
               ", got " + std::to_string(line.count - 1) + " argument" + (line.count == 2 ? "" : "s");
    }
    const auto& words = line.first;
    switch (spec.kind) {
        case CommandKind::Wait: {
            const auto seconds = parse_number(words[1]);
            if (!seconds || *seconds < 0.0 || *seconds > kMaxWaitSeconds) {
                return "wait: expected seconds from 0 to " +
                       std::to_string(static_cast<long>(kMaxWaitSeconds)) + ", got " + quoted(words[1]);
            }
            command.frames = static_cast<std::int64_t>(std::llround(*seconds * kFramesPerSecond));
            return {};
        }
        case CommandKind::Frames: {
            const auto count = parse_count(words[1]);
            if (!count || *count < 0 ||
                *count > static_cast<std::int64_t>(kMaxWaitSeconds * kFramesPerSecond)) {
                return "frames: expected a whole number of frames from 0 to " +
                       std::to_string(static_cast<long>(kMaxWaitSeconds * kFramesPerSecond)) + ", got " +
                       quoted(words[1]);
            }
            command.frames = *count;
            return {};
        }
        case CommandKind::Tap:
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up: {
            const auto x = parse_number(words[1]);
            const auto y = parse_number(words[2]);
            if (!x) return std::string(spec.name) + ": x is not a number: " + quoted(words[1]);
            if (!y) return std::string(spec.name) + ": y is not a number: " + quoted(words[2]);
            command.x = *x;
            command.y = *y;
            return {};
        }
        case CommandKind::Shot:
            command.file = std::string(words[1]);
            return {};
        case CommandKind::Background:
        case CommandKind::Foreground:
        case CommandKind::Dump:
            return {};
    }
    return {};
}

}  // namespace

std::optional<ScriptError> read_script(std::string_view text,
                                       const std::function<bool(const Command&)>& visit) {
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const auto newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);

        const Words words = split_words(line);
        if (words.count == 0 || words.first[0].starts_with('#')) continue;

        const Spec* spec = nullptr;
        for (const Spec& candidate : kCommands) {
            if (candidate.name == words.first[0]) spec = &candidate;
        }
        if (spec == nullptr) return ScriptError{line_number, "unknown command " + quoted(words.first[0])};

        Command command;
        command.kind = spec->kind;
        command.line = line_number;
        if (std::string problem = read_arguments(*spec, words, command); !problem.empty()) {
            return ScriptError{line_number, std::move(problem)};
        }
        if (!visit(command)) break;
    }
    return std::nullopt;
}

std::variant<Script, ScriptError> parse_script(std::string_view text) {
    Script script;
    if (auto error = read_script(text, [&script](const Command& command) {
            script.push_back(command);
            return true;
        })) {
        return *std::move(error);
    }
    return script;
}

}  // namespace platform::headless
