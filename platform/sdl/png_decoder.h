// Decoding the game's PNG pictures into SDL surfaces. The size is read from the header and a
// picture larger than kMaxImageSide a side is refused before any pixel memory is taken; the
// decoder's own warnings stay out of standard error and come back as the problem text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/assets.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

// A picture of the largest size taken, stored with no compression at all, and some room.
inline constexpr std::size_t kMaxPngFileBytes = std::size_t{kMaxImageSide} * kMaxImageSide * 4 + 1024 * 1024;

// An RGBA32 surface for a picture with alpha (or a transparent colour), RGB24 otherwise;
// nullptr with `problem` for anything that is not such a PNG.
SurfacePtr decode_png(std::span<const std::uint8_t> bytes, std::string& problem);

}  // namespace platform::sdl
