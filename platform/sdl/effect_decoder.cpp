#include "platform/sdl/effect_decoder.h"

#include <cmath>

namespace platform::sdl {

namespace {

SDL_RWops* reader_of(std::span<const std::uint8_t> bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

std::string too_long(double seconds) {
    return "lasts " + std::to_string(static_cast<long>(std::ceil(seconds))) + " s, longer than the " +
           std::to_string(static_cast<long>(kMaxEffectSeconds)) + " s a sound effect may";
}

// Seconds of audio in the device's format that `bytes` hold.
double seconds_in(Uint32 bytes) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0.0;
    const double bytes_per_second =
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytes / bytes_per_second;
}

}  // namespace

ChunkPtr decode_effect(std::span<const std::uint8_t> bytes, std::string& problem) {
    // Opened as music, a file tells its length without being decoded.
    if (Mix_Music* music = Mix_LoadMUS_RW(reader_of(bytes), 1)) {
        const double seconds = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        if (seconds > kMaxEffectSeconds) {
            problem = too_long(seconds);
            return nullptr;
        }
    }
    ChunkPtr chunk(Mix_LoadWAV_RW(reader_of(bytes), 1));
    if (!chunk) {
        problem = std::string("cannot be decoded: ") + Mix_GetError();
        return nullptr;
    }
    // A file whose header understates its length is caught here, once decoded.
    if (const double seconds = seconds_in(chunk->alen); seconds > kMaxEffectSeconds) {
        problem = too_long(seconds);
        return nullptr;
    }
    return chunk;
}

}  // namespace platform::sdl
