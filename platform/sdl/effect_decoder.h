// Decoding a sound effect whole, as SDL_mixer keeps it: refused when it would last longer than
// an effect ever needs, because a decoded effect is held for the rest of the run (an hour of
// silence fits in a 4 MB file and decodes to over 600 MB).
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::sdl {

// The game's longest effect is the clock's warning loop, a few seconds.
inline constexpr double kMaxEffectSeconds = 30.0;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// The effect in the open device's format; nullptr with `problem` when it cannot be decoded or
// lasts longer than kMaxEffectSeconds. The length is read from the file before decoding where
// the format tells it, and checked again on what was decoded.
ChunkPtr decode_effect(std::span<const std::uint8_t> bytes, std::string& problem);

}  // namespace platform::sdl
