#include "platform/sdl/font_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/assets.h"

namespace platform::sdl {

namespace {
int g_ttf_users = 0;
// The game's font is under 1 MiB; large families with every script run to a few tens.
constexpr std::size_t kMaxFontFileBytes = 64 * 1024 * 1024;
constexpr std::string_view kFontUnusable = "text in this font is not drawn";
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
    const int size = std::max(1, static_cast<int>(std::lround(pixel_size)));
    auto key = std::make_pair(file, size);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second.get();

    FontPtr font;
    auto file_bytes = m_files.find(file);
    if (file_bytes == m_files.end()) {
        file_bytes = m_files.emplace(file, m_assets.read(file, kMaxFontFileBytes, kFontUnusable)).first;
    }
    const auto& data = file_bytes->second;  // a file that cannot be used is reported by the catalog
    if (data && !m_library.ok()) {
        m_assets.report_once(file, std::string("cannot start the font library: ") + TTF_GetError() + "; " +
                                       std::string(kFontUnusable));
    } else if (data) {
        font.reset(TTF_OpenFontRW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1, size));
        if (!font) {
            m_assets.report_once(file, std::string("not a usable font: ") + TTF_GetError() + "; " +
                                           std::string(kFontUnusable));
        }
    }
    // An absent font is cached too, so a missing file costs one report, not one per frame.
    return m_fonts.emplace(std::move(key), std::move(font)).first->second.get();
}

}  // namespace platform::sdl
