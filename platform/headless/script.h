// The headless script: one command a line, read and checked as a whole before anything runs.
// Parsing is a pure function of the text, so it can be tested and fuzzed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::headless {

enum class CommandKind { Wait, Frames, Tap, Down, Move, Up, Background, Foreground, Dump, Shot };

struct Command {
    CommandKind kind = CommandKind::Dump;
    int line = 0;             // 1-based line of the script
    std::int64_t frames = 0;  // wait (already rounded to whole frames), frames
    double x = 0.0;           // touches: design units
    double y = 0.0;
    std::string file;  // shot
};

struct ScriptError {
    int line = 0;
    std::string problem;  // e.g. "unknown command 'tapp'"
};

using Script = std::vector<Command>;

inline constexpr int kFramesPerSecond = 60;
// Largest script file a run reads; far beyond any play-through, small enough to hold in memory.
inline constexpr std::size_t kMaxScriptBytes = 64u * 1024u * 1024u;
// Longest wait or frame run one line may ask for; keeps frame counts far from overflow.
inline constexpr double kMaxWaitSeconds = 1.0e6;

// Reads the commands in order, handing each to `visit`, which returns false to stop there.
// Returns the first bad line, if any; the commands before it have been visited. Nothing is
// kept, so a host can check a script in one pass and run it in a second with no copy of it.
std::optional<ScriptError> read_script(std::string_view text,
                                       const std::function<bool(const Command&)>& visit);

// The first error stops the parse: a script with any error runs nothing.
std::variant<Script, ScriptError> parse_script(std::string_view text);

}  // namespace platform::headless
