#include "platform/sdl/texture_cache.h"

#include <optional>

#include "platform/core/assets.h"
#include "platform/sdl/image_prefetch.h"
#include "platform/sdl/png_decoder.h"

namespace platform::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, AssetCatalog& assets)
    : m_renderer(renderer), m_assets(assets) {}

TextureRef TextureCache::get(const std::string& image) {
    auto it = m_textures.find(image);
    if (it == m_textures.end()) {
        Entry entry;
        // Decoded ahead on a worker thread when the window saw the scene coming; only a name that
        // stays inside the asset folder is looked up there.
        SurfacePtr surface;
        std::string problem;
        if (const auto file = m_assets.locate(image, problem)) {
            std::optional<DecodedImage> ahead;
            if (ImagePrefetch* prefetch = ImagePrefetch::of(m_renderer)) ahead = prefetch->take(*file);
            if (ahead && ahead->surface) surface = std::move(ahead->surface);
        }
        // Otherwise read here; what is wrong with the file is reported once, by the catalog or
        // from the decoder.
        if (!surface) {
            if (const auto bytes = m_assets.read(image, kMaxPngFileBytes, kImageUnusable)) {
                surface = decode_png(as_bytes(*bytes), problem);
                if (!surface) m_assets.report_once(image, problem + "; " + std::string(kImageUnusable));
            }
        }
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
            if (!entry.texture) {
                m_assets.report_once(image, std::string("cannot make a texture of it: ") + SDL_GetError() +
                                                "; " + std::string(kImageUnusable));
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
