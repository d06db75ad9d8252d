#include "platform/headless/same_file.h"

#include <system_error>

namespace platform::headless {

namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinkHops = 40;

// Where `path` leads: its links followed, even one that points at nothing yet, and the rest
// of it made absolute and normal.
std::filesystem::path destination(std::filesystem::path path) {
    std::error_code ec;
    for (int hop = 0; hop < kMaxLinkHops && std::filesystem::is_symlink(path, ec); ++hop) {
        const auto target = std::filesystem::read_symlink(path, ec);
        if (ec) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    auto absolute = std::filesystem::absolute(path, ec);
    if (ec) return path.lexically_normal();
    auto canonical = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

}  // namespace

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    return destination(a) == destination(b);
}

}  // namespace platform::headless
