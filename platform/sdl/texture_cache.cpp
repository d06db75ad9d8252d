/*
 * Turns image paths into SDL textures on demand and keeps each outcome, failed loads included,
 * until keep_only drops the entry. Callers receive raw pointers to textures that the cache owns,
 * so a TextureRef must not be used once its image has been dropped.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include "platform/core/assets.h"

namespace platform::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, AssetCatalog& assets)
    : m_renderer(renderer), m_assets(assets) {}

TextureRef TextureCache::get(const std::string& image) {
    auto it = m_textures.find(image);
    if (it == m_textures.end()) {
        Entry entry;
        SurfacePtr surface(IMG_Load(m_assets.resolve(image).string().c_str()));
        if (!surface) {
            m_assets.report_once(image, std::string("cannot load image: ") + IMG_GetError());
        } else {
            entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
            if (!entry.texture) {
                m_assets.report_once(image, std::string("cannot make a texture: ") + SDL_GetError());
            } else {
                entry.width = surface->w;
                entry.height = surface->h;
                // A paletted surface has no alpha format, yet its colours can still carry
                // transparency, so it does not count as opaque and keeps being blended.
                entry.opaque =
                    !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr;
            }
        }
        it = m_textures.emplace(image, std::move(entry)).first;
    }
    return {it->second.texture.get(), it->second.width, it->second.height, it->second.opaque};
}

void TextureCache::keep_only(const std::set<std::string>& keep) {
    std::erase_if(m_textures, [&](const auto& item) { return keep.count(item.first) == 0; });
}

}  // namespace platform::sdl
