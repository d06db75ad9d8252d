// Writing a whole buffer to a file descriptor: write() may take only part of it, or be
// interrupted by a signal, and a caller that checks one call's result would lose the rest.
#pragma once

#include <string_view>

namespace platform {

// Writes all of `bytes` to `fd`, going on after partial and interrupted writes. False at the
// first real failure, with errno telling why.
bool write_all(int fd, std::string_view bytes);

}  // namespace platform
