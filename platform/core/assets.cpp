#include "platform/core/assets.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/quoting.h"
#include "platform/core/regular_file.h"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the IHDR chunk: length, type and its 13 bytes of data (the CRC is not needed).
constexpr std::size_t kPngHeaderBytes = 8 + 4 + 4 + 13;
// Names and paths in messages: long enough for any path of the game's, short for garbage.
constexpr std::size_t kPathQuoteLimit = 160;

// Reads big-endian whatever the host's byte order: 00 00 04 00 gives 1024. The caller must ensure
// that at + 3 lies inside the span.
std::uint32_t read_be32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

struct PngDimensions {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::optional<PngDimensions> read_png_dimensions(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPngHeaderBytes) return std::nullopt;
    if (!std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) return std::nullopt;
    if (read_be32(bytes, 8) != 13) return std::nullopt;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
    return PngDimensions{read_be32(bytes, 16), read_be32(bytes, 20)};
}

bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

}  // namespace

std::optional<Size> read_png_size(std::span<const std::uint8_t> bytes) {
    const auto png = read_png_dimensions(bytes);
    if (!png || png->width == 0 || png->height == 0) return std::nullopt;
    if (png->width > kMaxImageSide || png->height > kMaxImageSide) return std::nullopt;
    return Size{static_cast<float>(png->width), static_cast<float>(png->height)};
}

std::string png_header_problem(std::span<const std::uint8_t> bytes) {
    const auto png = read_png_dimensions(bytes);
    if (!png) return "not a PNG image";
    if (png->width == 0 || png->height == 0) return "a PNG image with no pixels";
    if (png->width > kMaxImageSide || png->height > kMaxImageSide) {
        const std::string most = std::to_string(kMaxImageSide);
        return "a PNG image of " + std::to_string(png->width) + " x " + std::to_string(png->height) +
               " pixels, larger than the " + most + " x " + most + " the game takes";
    }
    return {};
}

AssetCatalog::AssetCatalog(std::filesystem::path root) : m_root(std::move(root)) {}

// If the name is itself an absolute path, the / operator drops the root and yields that path.
std::filesystem::path AssetCatalog::resolve(const std::string& relative) const { return m_root / relative; }

std::optional<std::filesystem::path> AssetCatalog::locate(const std::string& relative,
                                                          std::string& problem) const {
    if (relative.empty()) {
        problem = "an empty file name";
        return std::nullopt;
    }
    const std::filesystem::path name(relative);
    if (name.is_absolute()) {
        problem = "an absolute path; only files inside the asset folder are used";
        return std::nullopt;
    }
    // Where the name really leads, links and ".." followed as far as the files exist: a mod's
    // particle file must not get a picture from anywhere else on the machine.
    std::error_code ec;
    const auto folder = std::filesystem::weakly_canonical(m_root, ec);
    const auto target = ec ? std::filesystem::path() : std::filesystem::weakly_canonical(m_root / name, ec);
    if (ec || !inside(target, folder)) {
        problem = "leads outside the asset folder; only files inside it are used";
        return std::nullopt;
    }
    return m_root / name;
}

bool AssetCatalog::exists(const std::string& relative) const {
    std::string problem;
    const auto path = locate(relative, problem);
    return path && not_regular_file_problem(*path).empty();
}

std::optional<std::filesystem::path> AssetCatalog::regular_file(const std::string& relative,
                                                                std::string_view unusable) {
    std::string problem;
    auto path = locate(relative, problem);
    if (path) problem = not_regular_file_problem(*path);
    if (problem.empty()) return path;
    report_once(relative, problem + "; " + std::string(unusable));
    return std::nullopt;
}

std::optional<std::string> AssetCatalog::read(const std::string& relative, std::size_t max_bytes,
                                              std::string_view unusable) {
    std::string problem;
    std::optional<std::string> bytes;
    if (const auto path = locate(relative, problem))
        bytes = read_whole_regular_file(*path, max_bytes, problem);
    if (!bytes) report_once(relative, problem + "; " + std::string(unusable));
    return bytes;
}

Size AssetCatalog::image_size(const std::string& relative) {
    if (const auto it = m_sizes.find(relative); it != m_sizes.end()) return it->second;

    Size size{};
    std::string problem;
    std::optional<RegularFile> file;
    if (const auto path = locate(relative, problem)) file = open_regular_file(*path, problem);
    if (file) {
        std::array<std::uint8_t, kPngHeaderBytes> header{};
        std::size_t got = 0;
        while (got < header.size()) {
            const ssize_t n = ::read(file->handle.get(), header.data() + got, header.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        const std::span<const std::uint8_t> bytes(header.data(), got);
        if (const auto png = read_png_size(bytes)) {
            size = *png;
        } else {
            problem = png_header_problem(bytes);
        }
    }
    if (!problem.empty()) report_once(relative, problem + "; " + std::string(kImageUnusable));
    m_sizes.emplace(relative, size);
    return size;
}

void AssetCatalog::report_once(const std::string& relative, const std::string& problem) {
    if (!m_reported.insert(relative).second) return;
    report_error("asset " + quoted(relative, kPathQuoteLimit) + " (in " +
                 quoted(m_root.string(), kPathQuoteLimit) + "): " + problem);
}

}  // namespace platform
