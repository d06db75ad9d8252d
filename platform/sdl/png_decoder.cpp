#include "platform/sdl/png_decoder.h"

#include <png.h>

#include "platform/core/assets.h"

namespace platform::sdl {

namespace {

// The simplified libpng reader keeps every message in the image record and writes none.
class PngReader {
public:
    PngReader() {
        m_image.version = PNG_IMAGE_VERSION;
        m_image.opaque = nullptr;
    }
    ~PngReader() { png_image_free(&m_image); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    png_image& image() { return m_image; }
    std::string message() const {
        return m_image.message[0] != '\0' ? std::string(m_image.message) : std::string("cannot be decoded");
    }

private:
    png_image m_image{};
};

}  // namespace

SurfacePtr decode_png(std::span<const std::uint8_t> bytes, std::string& problem) {
    problem = png_header_problem(bytes);
    if (!problem.empty()) return nullptr;

    PngReader reader;
    png_image& image = reader.image();
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        problem = "not a readable PNG image (" + reader.message() + ")";
        return nullptr;
    }
    // The header reader above has checked the size already; the decoder's own view of it is
    // what the pixel memory is taken for, so it is checked again here.
    if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide ||
        image.height > kMaxImageSide) {
        problem = png_header_problem(bytes);
        if (problem.empty()) problem = "a PNG image of a size the game does not take";
        return nullptr;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), alpha ? 32 : 24,
        alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24));
    if (!surface) {
        problem = std::string("no memory for its pixels: ") + SDL_GetError();
        return nullptr;
    }
    // Rows are given in components, which for 8-bit channels are bytes.
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        problem = "a damaged PNG image (" + reader.message() + ")";
        return nullptr;
    }
    return surface;
}

}  // namespace platform::sdl
