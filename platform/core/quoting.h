// Quoting outside text (a file's line, a script's word) inside a message. Bytes that would
// garble a terminal are escaped and a long piece is cut, so binary or huge input still gives
// short, readable lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How much of a piece a message shows by default.
inline constexpr std::size_t kQuoteLimit = 40;

// `text` in single quotes, printable ASCII as is, every other byte as \xNN, cut after
// `limit` bytes with "...".
std::string quoted(std::string_view text, std::size_t limit = kQuoteLimit);

}  // namespace platform
