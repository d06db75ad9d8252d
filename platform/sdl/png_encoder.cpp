#include "platform/sdl/png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <csetjmp>
#include <new>

namespace platform::sdl {

namespace {

// zlib's fastest level with the "up" filter: about five times faster than libpng's defaults on
// the game's pictures, for files about a third larger.
constexpr int kCompressionLevel = Z_BEST_SPEED;
constexpr int kRowFilter = PNG_FILTER_UP;

struct PngOutput {
    std::vector<unsigned char> bytes;
    std::string error;
};

void append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->bytes.insert(out->bytes.end(), data, data + size);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    // Outside the try block: png_error leaves by longjmp.
    if (!grown) png_error(png, "out of memory");
}

void no_flush(png_structp) {}

void keep_error(png_structp png, png_const_charp message) {
    static_cast<PngOutput*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// Only plain C objects live in this frame, so libpng's longjmp on an error skips no destructor.
bool write_rows(png_structp png, png_infop info, const unsigned char* first_row, int width, int height,
                int pitch) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kRowFilter);
    png_write_info(png, info);
    // ARGB8888 lies in memory as B, G, R, A on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
    } else {
        png_set_swap_alpha(png);
    }
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(first_row + static_cast<std::ptrdiff_t>(y) * pitch));
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::optional<std::vector<unsigned char>> encode_png(const std::uint32_t* pixels, int width, int height,
                                                     int pitch, std::string& error) {
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width * 4) {
        error = "cannot encode a picture of size " + std::to_string(width) + "x" + std::to_string(height);
        return std::nullopt;
    }
    PngOutput out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, keep_error, ignore_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "cannot start the PNG encoder";
        return std::nullopt;
    }
    // About what a game picture compresses to, so the buffer seldom grows.
    out.bytes.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    png_set_write_fn(png, &out, append, no_flush);
    const bool written =
        write_rows(png, info, reinterpret_cast<const unsigned char*>(pixels), width, height, pitch);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        error = "cannot encode the picture: " + (out.error.empty() ? std::string("PNG error") : out.error);
        return std::nullopt;
    }
    return std::move(out.bytes);
}

}  // namespace platform::sdl
