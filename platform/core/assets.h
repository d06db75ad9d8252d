// The asset root and what the core needs to know of asset files. Game code names assets by
// fixed relative paths; they are joined to the root here and nowhere else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "platform/core/types.h"

namespace platform {

// Reads the pixel size from a PNG file's signature and IHDR chunk; nullopt for anything else.
std::optional<Size> read_png_size(std::span<const std::uint8_t> bytes);

class AssetCatalog {
public:
    explicit AssetCatalog(std::filesystem::path root);

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path resolve(const std::string& relative) const;
    bool exists(const std::string& relative) const;

    // Pixel size of an image, cached. A missing or unreadable image is reported once (an error
    // line and an `error` trace event) and reads as 0 x 0.
    Size image_size(const std::string& relative);

    // Reports a fault with an asset once per path and kind of fault.
    void report_once(const std::string& relative, const std::string& problem);

private:
    std::filesystem::path m_root;
    std::map<std::string, Size> m_sizes;
    std::map<std::string, bool> m_reported;
};

}  // namespace platform
