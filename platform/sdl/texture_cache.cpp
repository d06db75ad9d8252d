#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <filesystem>
#include <optional>

#include "platform/core/assets.h"
#include "platform/sdl/image_prefetch.h"

namespace platform::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, AssetCatalog& assets)
    : m_renderer(renderer), m_assets(assets) {}

TextureRef TextureCache::get(const std::string& image) {
    auto it = m_textures.find(image);
    if (it == m_textures.end()) {
        Entry entry;
        const std::filesystem::path file = m_assets.resolve(image);
        // Decoded ahead on a worker thread when the window saw the scene coming.
        std::optional<DecodedImage> ahead;
        if (ImagePrefetch* prefetch = ImagePrefetch::of(m_renderer)) ahead = prefetch->take(file);
        SurfacePtr surface =
            ahead && ahead->surface ? std::move(ahead->surface) : SurfacePtr(IMG_Load(file.string().c_str()));
        if (!surface) {
            m_assets.report_once(image, std::string("cannot load image: ") + IMG_GetError());
        } else {
            entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
            if (!entry.texture) {
                m_assets.report_once(image, std::string("cannot make a texture: ") + SDL_GetError());
            } else {
                entry.width = surface->w;
                entry.height = surface->h;
                // A picture decoded ahead was converted alpha to alpha and opaque to opaque.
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
