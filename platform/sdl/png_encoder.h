// Encodes a picture as PNG in memory, for shots: fast rather than small, since a run may take
// many and they are read by tools, not shipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

// `pixels`: `height` rows top to bottom, `pitch` bytes apart, each pixel a 32-bit 0xAARRGGBB
// (SDL's ARGB8888). The PNG is 8-bit RGBA. Returns nullopt with `error` (one line) on failure.
std::optional<std::vector<unsigned char>> encode_png(const std::uint32_t* pixels, int width, int height,
                                                     int pitch, std::string& error);

}  // namespace platform::sdl
