#include "platform/sdl/image_prefetch.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/regular_file.h"
#include "platform/sdl/png_decoder.h"

namespace platform::sdl {

namespace {

constexpr const char* kWindowDataKey = "frostmere.image_prefetch";
// Pictures at least this big get pages of their own, given back to the system when freed.
constexpr int kOwnPagesBytes = 256 * 1024;

// The format SDL_CreateTextureFromSurface would pick for pictures with and without alpha: a
// surface already in it is copied in, not converted, on the drawing thread.
Uint32 texture_format(const SDL_RendererInfo& info, bool alpha) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 format = info.texture_formats[i];
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && (SDL_ISPIXELFORMAT_ALPHA(format) != 0) == alpha)
            return format;
    }
    return info.num_texture_formats > 0 ? info.texture_formats[0] : Uint32{SDL_PIXELFORMAT_UNKNOWN};
}

DecodedImage decode(const std::filesystem::path& file, Uint32 opaque_format, Uint32 alpha_format) {
    DecodedImage decoded;
    // Read as the texture cache reads: never waiting on a FIFO, bounded, and decoded by our own
    // reader, which refuses an oversized picture from its header. A file that fails here is
    // left to the cache, which reports it.
    std::string problem;
    const auto bytes = read_whole_regular_file(file, kMaxPngFileBytes, problem);
    SurfacePtr surface = bytes ? decode_png(as_bytes(*bytes), problem) : nullptr;
    if (!surface) return decoded;
    // Colour keys and palettes go the cache's own way, as do formats the renderer lacks.
    const bool keyed = SDL_HasColorKey(surface.get()) == SDL_TRUE || surface->format->palette != nullptr;
    const Uint32 format = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) ? alpha_format : opaque_format;
    if (keyed || format == SDL_PIXELFORMAT_UNKNOWN) return {};
    if (surface->format->format != format) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
    decoded.surface = std::move(surface);
    return decoded;
}

DecodedImage decode_on_worker(const std::filesystem::path& file, Uint32 opaque_format, Uint32 alpha_format) {
    DecodedImage decoded = decode(file, opaque_format, alpha_format);
    // SDL keeps an error message per thread; this thread is not one of SDL's, so nothing else
    // would free it.
    SDL_TLSCleanup();
    return decoded;
}

}  // namespace

ImagePrefetch::ImagePrefetch(SDL_Renderer* renderer, SDL_Window* window) : m_window(window) {
#if defined(__GLIBC__)
    // Each worker thread allocates from a heap of its own, and glibc raises its threshold for
    // giving large blocks their own pages after the first such block is freed: the full-screen
    // pictures of every scene would stay resident in the workers' heaps (about 50 MB more over
    // ten levels). A fixed threshold keeps them on pages that are returned when freed.
    mallopt(M_MMAP_THRESHOLD, kOwnPagesBytes);
#endif
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        m_opaque_format = texture_format(info, false);
        m_alpha_format = texture_format(info, true);
    }
    if (m_window != nullptr) SDL_SetWindowData(m_window, kWindowDataKey, this);
}

ImagePrefetch::~ImagePrefetch() {
    if (m_window != nullptr) SDL_SetWindowData(m_window, kWindowDataKey, nullptr);
    m_decoding.clear();  // each future of std::async waits for its decode
}

void ImagePrefetch::start(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        if (m_decoding.count(file) != 0) continue;
        m_decoding.emplace(
            file, std::async(std::launch::async, decode_on_worker, file, m_opaque_format, m_alpha_format));
    }
}

bool ImagePrefetch::ready() const {
    for (const auto& [file, decoding] : m_decoding) {
        if (decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    }
    return true;
}

std::optional<DecodedImage> ImagePrefetch::take(const std::filesystem::path& file) {
    auto it = m_decoding.find(file);
    if (it == m_decoding.end()) return std::nullopt;
    DecodedImage decoded = it->second.get();
    m_decoding.erase(it);
    return decoded;
}

void ImagePrefetch::discard() { m_decoding.clear(); }

ImagePrefetch* ImagePrefetch::of(SDL_Renderer* renderer) {
    SDL_Window* window = renderer != nullptr ? SDL_RenderGetWindow(renderer) : nullptr;
    return window != nullptr ? static_cast<ImagePrefetch*>(SDL_GetWindowData(window, kWindowDataKey))
                             : nullptr;
}

}  // namespace platform::sdl
