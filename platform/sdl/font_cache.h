// TrueType fonts by (file, pixel size), opened once from the asset root and shared by the text
// measurer and the renderer. A font that cannot be opened is reported once and stays absent.
#pragma once

#include <map>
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
    std::map<std::pair<std::string, int>, FontPtr> m_fonts;
};

}  // namespace platform::sdl
