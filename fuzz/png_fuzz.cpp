// The header of an image file: any bytes. A size that is read must be one a texture can have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto png = platform::read_png_size(std::span<const std::uint8_t>(data, size));
    if (png && !(png->width >= 1 && png->height >= 1 && png->width <= platform::kMaxImageSide &&
                 png->height <= platform::kMaxImageSide))
        std::abort();
    return 0;
}
