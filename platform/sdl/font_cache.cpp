/*
 * Opens fonts on demand and keeps them by file and whole pixel size, with SDL_ttf started by the
 * first TtfLibrary and stopped by the last. get returns a pointer the cache still owns. Failures
 * are stored as empty entries and answered with nullptr.
 */
#include "platform/sdl/font_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/assets.h"

namespace platform::sdl {

namespace {
int g_ttf_users = 0;
bool g_ttf_ok = false;
}  // namespace

TtfLibrary::TtfLibrary() {
    // A failed start is not retried while other users remain.
    if (g_ttf_users++ == 0) g_ttf_ok = TTF_Init() == 0;
    m_ok = g_ttf_ok;
}

TtfLibrary::~TtfLibrary() {
    if (--g_ttf_users == 0 && g_ttf_ok) {
        TTF_Quit();
        g_ttf_ok = false;
    }
}

FontCache::FontCache(AssetCatalog& assets) : m_assets(assets) {}

FontCache::~FontCache() = default;

TTF_Font* FontCache::get(const std::string& file, float pixel_size) {
    // Sizes 17.6 and 18.2 both become 18 and share one font.
    const int size = std::max(1, static_cast<int>(std::lround(pixel_size)));
    auto key = std::make_pair(file, size);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second.get();

    FontPtr font;
    if (!m_library.ok()) {
        m_assets.report_once(file, std::string("cannot open font: ") + TTF_GetError());
    } else {
        font.reset(TTF_OpenFont(m_assets.resolve(file).string().c_str(), size));
        if (!font) m_assets.report_once(file, std::string("cannot open font: ") + TTF_GetError());
    }
    // An absent font is cached too, so a missing file costs one report, not one per frame.
    return m_fonts.emplace(std::move(key), std::move(font)).first->second.get();
}

}  // namespace platform::sdl
