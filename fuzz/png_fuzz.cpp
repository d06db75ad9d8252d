// An image file: any bytes. A size that is read must be one a texture can have, and the
// renderer's decoder must agree with the header reader: it decodes only what the header reader
// takes, to exactly that size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/core/assets.h"
#include "platform/sdl/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto png = platform::read_png_size(bytes);
    if (png && !(png->width >= 1 && png->height >= 1 && png->width <= platform::kMaxImageSide &&
                 png->height <= platform::kMaxImageSide))
        std::abort();
    std::string problem;
    const auto surface = platform::sdl::decode_png(bytes, problem);
    if (surface) {
        if (!png || surface->w != static_cast<int>(png->width) || surface->h != static_cast<int>(png->height))
            std::abort();
    } else if (problem.empty()) {
        std::abort();
    }
    return 0;
}
