#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <system_error>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/regular_file.h"
#include "platform/sdl/effect_decoder.h"

namespace platform::sdl {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 1024;
// Effects that can sound at once; the level's warning loop plus a burst of taps fit easily.
constexpr int kMixChannels = 32;
// An effect of kMaxEffectSeconds as 16-bit stereo WAV is 5 MiB; compressed ones are far less.
constexpr std::size_t kMaxEffectFileBytes = 16 * 1024 * 1024;

// ALSA writes its own lines to standard error for every step of a failed open (eight on a
// machine without a sound card); the warning below says what matters, so they are debug lines.
void alsa_message(const char* file, int line, const char* function, int, const char* fmt, ...) {
    if (!verbose()) return;
    char text[512];
    std::va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    print_if_verbose(std::string("ALSA: ") + file + ":" + std::to_string(line) + " (" + function + ") " +
                     text);
}

int mixer_volume(float unit) {
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64.
    return static_cast<int>(std::lround(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

struct MixerAudio::Chunk {
    ChunkPtr chunk;
};

// Stops the music before freeing it, so nothing is played from freed data.
struct MixerAudio::Music {
    Mix_Music* music = nullptr;
    ~Music() {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
};

MixerAudio::MixerAudio() {
    snd_lib_error_set_handler(alsa_message);  // SDL opens the same library, so this holds there too
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report_warning(std::string("no audio device (") + SDL_GetError() + "): the game plays silently");
        return;
    }
    m_subsystem = true;
    m_mp3 = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        report_warning(std::string("no audio device (") + Mix_GetError() + "): the game plays silently");
        // The subsystem stays up until the game closes: quitting it now would wait for SDL's
        // device watcher thread (about 100 ms with ALSA) in the middle of the start.
        Mix_Quit();
        return;
    }
    m_open = true;
    if (!m_mp3) report_warning("SDL_mixer has no MP3 decoder: music and effects may stay silent");
    Mix_AllocateChannels(kMixChannels);
    m_channels.assign(kMixChannels, Channel{});
}

MixerAudio::~MixerAudio() {
    if (m_open) {
        Mix_HaltChannel(-1);
        m_music.reset();
        m_chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::report_once(const std::filesystem::path& file, const std::string& problem) {
    if (m_reported.insert(file.string()).second) report_error(file.string() + ": " + problem);
}

void MixerAudio::play_music(const std::filesystem::path& file, bool loop) {
    if (!m_open) return;
    m_music.reset();
    // Music streams from its file for as long as it plays; the descriptor goes to SDL with it.
    std::string problem;
    auto opened = open_regular_file(file, problem);
    if (!opened) {
        report_once(file, "cannot play music: " + problem);
        return;
    }
    std::FILE* stream = ::fdopen(opened->handle.get(), "rb");
    if (stream == nullptr) {
        report_once(file, "cannot play music: cannot be read");
        return;
    }
    opened->handle.release();
    SDL_RWops* reader = SDL_RWFromFP(stream, SDL_TRUE);
    if (reader == nullptr) std::fclose(stream);
    Mix_Music* music = reader != nullptr ? Mix_LoadMUS_RW(reader, 1) : nullptr;
    if (music == nullptr) {
        report_once(file, std::string("cannot play music: ") + Mix_GetError());
        return;
    }
    m_music = std::make_unique<Music>();
    m_music->music = music;
    Mix_VolumeMusic(mixer_volume(m_music_volume));
    Mix_PlayMusic(music, loop ? -1 : 1);
}

void MixerAudio::pause_music() {
    if (m_open) Mix_PauseMusic();
}

void MixerAudio::resume_music() {
    if (m_open) Mix_ResumeMusic();
}

void MixerAudio::set_music_volume(float volume) {
    // Remembered because play_music applies it again to each new track.
    m_music_volume = volume;
    if (m_open) Mix_VolumeMusic(mixer_volume(volume));
}

void MixerAudio::set_effects_volume(float volume) {
    m_effects_volume = volume;
    // Playing effects follow too: muting must silence the warning loop at once.
    for (int channel = 0; channel < static_cast<int>(m_channels.size()); ++channel) apply_volume(channel);
}

void MixerAudio::apply_volume(int channel) {
    if (!m_open) return;
    // The product is clamped, not each factor: volume 0.5 with gain 1.5 gives 0.75, or 96 of 128.
    Mix_Volume(channel, mixer_volume(m_effects_volume * m_channels[static_cast<std::size_t>(channel)].gain));
}

MixerAudio::Chunk* MixerAudio::chunk_for(const std::filesystem::path& file) {
    auto it = m_chunks.find(file);
    if (it == m_chunks.end()) {
        std::unique_ptr<Chunk> chunk;
        std::string problem;
        if (const auto bytes = read_whole_regular_file(file, kMaxEffectFileBytes, problem)) {
            if (ChunkPtr decoded = decode_effect(as_bytes(*bytes), problem)) {
                chunk = std::make_unique<Chunk>();
                chunk->chunk = std::move(decoded);
            }
        }
        if (!chunk) report_once(file, "cannot play sound: " + problem);
        it = m_chunks.emplace(file, std::move(chunk)).first;
    }
    return it->second.get();
}

unsigned MixerAudio::play_effect(const std::filesystem::path& file, bool loop, float /*pitch*/, float pan,
                                 float gain) {
    if (!m_open) return 0;
    Chunk* chunk = chunk_for(file);
    if (chunk == nullptr) return 0;
    const int channel = Mix_PlayChannel(-1, chunk->chunk.get(), loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_channels.size())) return 0;  // all channels busy

    Channel& slot = m_channels[static_cast<std::size_t>(channel)];
    slot.handle = m_next_handle++;
    if (m_next_handle == 0) m_next_handle = 1;  // 0 means "nothing plays"
    slot.gain = std::max(gain, 0.0f);
    apply_volume(channel);
    // Pan -1 is hard left, +1 hard right; the far side fades, the near side stays full.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * (p > 0.0f ? 1.0f - p : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (p < 0.0f ? 1.0f + p : 1.0f)));
    Mix_SetPanning(channel, left, right);
    return slot.handle;
}

void MixerAudio::stop_effect(unsigned handle) {
    if (!m_open || handle == 0) return;
    for (int channel = 0; channel < static_cast<int>(m_channels.size()); ++channel) {
        Channel& slot = m_channels[static_cast<std::size_t>(channel)];
        if (slot.handle != handle) continue;
        slot.handle = 0;
        Mix_HaltChannel(channel);
        return;
    }
}

void MixerAudio::pause_all_effects() {
    if (m_open) Mix_Pause(-1);
}

void MixerAudio::resume_all_effects() {
    if (m_open) Mix_Resume(-1);
}

}  // namespace platform::sdl
