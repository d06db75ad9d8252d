// The headless script: one command a line, read and checked as a whole before anything runs.
// Parsing is a pure function of the text, so it can be tested and fuzzed on its own.
#pragma once

#include <cstdint>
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
// Longest wait or frame run one line may ask for; keeps frame counts far from overflow.
inline constexpr double kMaxWaitSeconds = 1.0e6;

// The first error stops the parse: a script with any error runs nothing.
std::variant<Script, ScriptError> parse_script(std::string_view text);

}  // namespace platform::headless
