/*
 * Joins asset names to the root folder and answers size queries from the first 29 bytes of a PNG
 * file. image_size looks in its cache, then checks the file, then hands the header to
 * read_png_size. Each failure goes through report_once and is cached as 0 x 0 like a real size, so
 * a file that appears or changes later is not noticed by the same catalog.
 */
#include "platform/core/assets.h"

#include <array>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the IHDR chunk: length, type and its 13 bytes of data (the CRC is not needed).
constexpr std::size_t kPngHeaderBytes = 8 + 4 + 4 + 13;
// Larger than any image the game ships, and small enough that width x height stays sane.
constexpr std::uint32_t kMaxImageSide = 16384;

// Reads big-endian whatever the host's byte order: 00 00 04 00 gives 1024. The caller must ensure
// that at + 3 lies inside the span.
std::uint32_t read_be32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

}  // namespace

std::optional<Size> read_png_size(std::span<const std::uint8_t> bytes) {
    // This one check covers every index used below, the highest being 23, the last byte of the
    // height.
    if (bytes.size() < kPngHeaderBytes) return std::nullopt;
    for (std::size_t i = 0; i < kPngSignature.size(); ++i) {
        if (bytes[i] != kPngSignature[i]) return std::nullopt;
    }
    if (read_be32(bytes, 8) != 13) return std::nullopt;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
    const std::uint32_t width = read_be32(bytes, 16);
    const std::uint32_t height = read_be32(bytes, 20);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return std::nullopt;
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

AssetCatalog::AssetCatalog(std::filesystem::path root) : m_root(std::move(root)) {}

// If the name is itself an absolute path, the / operator drops the root and yields that path.
std::filesystem::path AssetCatalog::resolve(const std::string& relative) const { return m_root / relative; }

bool AssetCatalog::exists(const std::string& relative) const {
    std::error_code ec;
    return !relative.empty() && std::filesystem::is_regular_file(resolve(relative), ec);
}

Size AssetCatalog::image_size(const std::string& relative) {
    if (const auto it = m_sizes.find(relative); it != m_sizes.end()) return it->second;

    Size size{};
    if (relative.empty()) {
        report_once(relative, "an image was asked for with an empty file name; it reads as 0 x 0");
    } else if (!exists(relative)) {
        report_once(relative, "image file not found; it reads as 0 x 0");
    } else {
        std::ifstream in(resolve(relative), std::ios::binary);
        std::array<std::uint8_t, kPngHeaderBytes> header{};
        in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
        // A short read sets the stream's fail state, so the real count comes from gcount. A
        // 10-byte file then fails the length check in read_png_size and is reported as no PNG,
        // while 0 bytes is reported as unreadable.
        const auto got =
            in ? header.size() : static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount()));
        if (!in && got == 0) {
            report_once(relative, "image file cannot be read; it reads as 0 x 0");
        } else if (const auto png = read_png_size(std::span(header.data(), got))) {
            size = *png;
        } else {
            report_once(relative,
                        "not a PNG image with a size of 1 to 16384 pixels a side; it reads as 0 x 0");
        }
    }
    m_sizes.emplace(relative, size);
    return size;
}

void AssetCatalog::report_once(const std::string& relative, const std::string& problem) {
    // The key joins path and problem, so one file can be reported for two different faults.
    // operator[] inserts false for a new key, which lets the first report through.
    auto& reported = m_reported[relative + '\n' + problem];
    if (reported) return;
    reported = true;
    report_error("'" + relative + "' (" + resolve(relative).string() + "): " + problem);
}

}  // namespace platform
