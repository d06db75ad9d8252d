// Decodes the pictures of a scene about to enter on worker threads, already in the pixel
// format its textures will have, so the frame that first draws the scene only copies them in.
// Decoding a level's two full-screen pictures on the frame that enters it stalled that frame
// by 45 to 80 ms.
//
// The window attaches its prefetch to itself (SDL window data); the texture cache of a
// renderer drawing into that window takes what was decoded from there.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

struct DecodedImage {
    SurfacePtr surface;  // null: not decoded here (unreadable, palette or colour key): the cache's own way
};

class ImagePrefetch {
public:
    // `renderer` (which must outlive this) decides the formats; `window` carries the prefetch.
    ImagePrefetch(SDL_Renderer* renderer, SDL_Window* window);
    ~ImagePrefetch();  // waits for the decodes in flight
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // Starts decoding each file not decoded or in flight already.
    void start(const std::vector<std::filesystem::path>& files);
    // True when nothing is in flight.
    bool ready() const;
    // The decoded picture of a file, waiting for it if it is still in flight; nullopt when the
    // file was never asked for. Given once.
    std::optional<DecodedImage> take(const std::filesystem::path& file);
    // Frees what was decoded and not taken (pictures of nodes not shown yet): once a scene has
    // entered, the texture cache holds all it drew.
    void discard();
    bool holds_any() const { return !m_decoding.empty(); }

    // The prefetch of the window `renderer` draws into, or nullptr.
    static ImagePrefetch* of(SDL_Renderer* renderer);

private:
    SDL_Window* m_window;
    Uint32 m_opaque_format = SDL_PIXELFORMAT_UNKNOWN;
    Uint32 m_alpha_format = SDL_PIXELFORMAT_UNKNOWN;
    std::map<std::filesystem::path, std::future<DecodedImage>> m_decoding;
};

}  // namespace platform::sdl
