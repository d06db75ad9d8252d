// One texture per image file for one SDL renderer: loaded on first use, shared by every node
// that shows the file, and dropped when no running scene refers to it any more.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace platform {
class AssetCatalog;
}

namespace platform::sdl {

struct TextureRef {
    SDL_Texture* texture = nullptr;  // nullptr: the image could not be loaded
    int width = 0;
    int height = 0;
    bool opaque = false;  // no alpha channel: drawn without blending unless faded
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, AssetCatalog& assets);

    // The texture of an image path as the game named it. A file that cannot be loaded is
    // reported once and gives an empty ref from then on.
    TextureRef get(const std::string& image);

    // Drops every texture whose image is not in `keep` (failed loads too, so a file that has
    // since appeared is tried again).
    void keep_only(const std::set<std::string>& keep);

    std::size_t size() const { return m_textures.size(); }
    bool holds(const std::string& image) const { return m_textures.count(image) != 0; }

private:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        bool opaque = false;
    };
    SDL_Renderer* m_renderer;
    AssetCatalog& m_assets;
    std::map<std::string, Entry> m_textures;
};

}  // namespace platform::sdl
