// The desktop's sound: an AudioBackend on SDL_mixer. Music streams from its file; effects are
// decoded once per file and mixed on their own channels. With no audio device it plays
// nothing, says so once, and never fails.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/audio_backend.h"

namespace platform::sdl {

class MixerAudio final : public AudioBackend {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // False when no device could be opened (everything then plays silently).
    bool open() const { return m_open; }

    // AudioBackend
    void play_music(const std::filesystem::path& file, bool loop) override;
    void pause_music() override;
    void resume_music() override;
    void set_music_volume(float volume) override;
    void set_effects_volume(float volume) override;
    // Pitch is not supported by SDL_mixer's channels and is ignored.
    unsigned play_effect(const std::filesystem::path& file, bool loop, float pitch, float pan,
                         float gain) override;
    void stop_effect(unsigned handle) override;
    void pause_all_effects() override;
    void resume_all_effects() override;

    // How many effect files are decoded and kept, for tests.
    std::size_t cached_effects() const { return m_chunks.size(); }

private:
    struct Chunk;
    struct Music;
    struct Channel {
        unsigned handle = 0;  // the play that owns the channel now; 0: none yet
        float gain = 1.0f;
    };
    Chunk* chunk_for(const std::filesystem::path& file);
    void apply_volume(int channel);
    void report_once(const std::filesystem::path& file, const std::string& problem);

    bool m_subsystem = false;  // SDL's audio subsystem is ours to quit
    bool m_open = false;
    bool m_mp3 = false;
    std::map<std::filesystem::path, std::unique_ptr<Chunk>> m_chunks;  // null entry: unreadable
    std::unique_ptr<Music> m_music;
    float m_music_volume = 1.0f;
    float m_effects_volume = 1.0f;
    std::vector<Channel> m_channels;
    // Each play gets a fresh handle; a channel remembers which play it carries, so the handle
    // of a finished effect no longer matches once the channel is reused.
    unsigned m_next_handle = 1;
    std::set<std::string> m_reported;
};

}  // namespace platform::sdl
