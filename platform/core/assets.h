// The asset root and what the core needs to know of asset files. Game code names assets by
// fixed relative paths; they are joined to the root here and nowhere else. Only regular files
// inside the root are used: a name that leads out of it (an absolute path, "..", a link to a
// file elsewhere) or a FIFO, device or folder in place of a file is refused with one message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/types.h"

namespace platform {

// The largest picture the game takes, a side; its own are at most 1024 x 768. A bigger one is
// refused from its header, before anything is decoded (4096 x 4096 RGBA is 64 MiB already).
inline constexpr std::uint32_t kMaxImageSide = 4096;

// Reads the pixel size from a PNG file's signature and IHDR chunk; nullopt for anything else,
// a picture larger than kMaxImageSide a side included.
std::optional<Size> read_png_size(std::span<const std::uint8_t> bytes);

// Why a PNG header is not one the game takes ("not a PNG image", "... larger than ..."), or ""
// when read_png_size reads it.
std::string png_header_problem(std::span<const std::uint8_t> bytes);

// The bytes of a file as read(), for a decoder.
inline std::span<const std::uint8_t> as_bytes(const std::string& content) {
    return {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()};
}

// What a message says happens to a picture that cannot be used, wherever that was found out.
inline constexpr std::string_view kImageUnusable = "it is not drawn and reads as 0 x 0";

class AssetCatalog {
public:
    explicit AssetCatalog(std::filesystem::path root);

    const std::filesystem::path& root() const { return m_root; }
    // The root joined with a name, as given; for messages and tools. Files are opened through
    // locate() or read(), which check where the name leads.
    std::filesystem::path resolve(const std::string& relative) const;
    // The path of a file inside the root; nullopt, with `problem`, for an empty name or one that
    // leads outside the root. Whether the file exists is not looked at.
    std::optional<std::filesystem::path> locate(const std::string& relative, std::string& problem) const;
    // A regular file inside the root.
    bool exists(const std::string& relative) const;

    // The path of a regular file inside the root, for a library that opens it itself (checked
    // again there); otherwise reported once, ending with `unusable`, and nullopt.
    std::optional<std::filesystem::path> regular_file(const std::string& relative, std::string_view unusable);

    // The whole of a regular file inside the root, for a decoder. A file that cannot be used
    // (outside the root, missing, not a regular file, more than `max_bytes`) is reported once,
    // ending with `unusable` (what then happens), and gives nullopt.
    std::optional<std::string> read(const std::string& relative, std::size_t max_bytes,
                                    std::string_view unusable);

    // Pixel size of an image, cached. A missing, unreadable or oversized image is reported once
    // (an error line and an `error` trace event) and reads as 0 x 0.
    Size image_size(const std::string& relative);

    // Reports a fault with an asset: one message per file, however many faults and users it
    // has, so a bad file gives one line.
    void report_once(const std::string& relative, const std::string& problem);

private:
    std::filesystem::path m_root;
    std::map<std::string, Size> m_sizes;
    std::set<std::string> m_reported;
};

}  // namespace platform
