// Reading a script file from outside: only a regular file of bounded size, so that a folder, a
// FIFO or a device named by mistake stops the run at once instead of hanging or filling memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::headless {

// Largest script accepted; far beyond any play-through, small enough to hold in memory.
inline constexpr std::uintmax_t kMaxScriptBytes = 64u * 1024u * 1024u;

// The whole content, or nullopt with `problem` set to a short reason ("a folder, not a
// file", "No such file or directory", ...).
std::optional<std::string> read_script_file(const std::string& name, std::string& problem);

}  // namespace platform::headless
