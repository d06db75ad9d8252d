// Whether two paths from the command line name one file, so that an output never overwrites
// an input given under another spelling.
#pragma once

#include <filesystem>

namespace platform::headless {

// True when both exist and are the same file (same device and inode: through links, hard
// links, `..` or any spelling), or when they lead to the same place once links are followed
// (one of them not made yet).
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace platform::headless
