// TrueType fonts by (file, pixel size), opened once from the asset root and shared by the text
// measurer and the renderer. A font that cannot be opened is reported once and stays absent.
// Each file is read whole through the asset catalog (so a FIFO in its place never blocks).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/sdl/sdl_handles.h"

namespace platform {
class AssetCatalog;
}

namespace platform::sdl {

class FontCache {
public:
    explicit FontCache(AssetCatalog& assets);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at `pixel_size` (rounded, at least 1); nullptr when it cannot be opened.
    TTF_Font* get(const std::string& file, float pixel_size);

private:
    TtfLibrary m_library;  // first member: outlives every font below
    AssetCatalog& m_assets;
    // The bytes of each font file, read once; a font reads from them while it is open, so
    // they are declared before the fonts and outlive them. nullopt: the file cannot be used.
    std::map<std::string, std::optional<std::string>> m_files;
    std::map<std::pair<std::string, int>, FontPtr> m_fonts;
};

}  // namespace platform::sdl
