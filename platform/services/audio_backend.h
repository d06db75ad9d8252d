// What actually makes sound. The SoundPlayer traces the game's calls and hands them here; the
// desktop host plugs in SDL_mixer, headless runs a silent backend.
#pragma once

#include <filesystem>

namespace platform {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void play_music(const std::filesystem::path& file, bool loop) = 0;
    virtual void pause_music() = 0;
    virtual void resume_music() = 0;
    virtual void set_music_volume(float volume) = 0;    // already clamped to 0..1
    virtual void set_effects_volume(float volume) = 0;  // already clamped to 0..1
    // Returns a handle of the backend's own; 0 when nothing plays (a missing file, no device).
    virtual unsigned play_effect(const std::filesystem::path& file, bool loop, float pitch, float pan,
                                 float gain) = 0;
    // Stops exactly that effect; a handle of an effect that has ended stops nothing else.
    virtual void stop_effect(unsigned handle) = 0;
    // Hold and release every playing effect (the host does this on background / foreground).
    virtual void pause_all_effects() = 0;
    virtual void resume_all_effects() = 0;
};

// Plays nothing; used headless and where no audio device exists.
class SilentAudio final : public AudioBackend {
public:
    void play_music(const std::filesystem::path&, bool) override {}
    void pause_music() override {}
    void resume_music() override {}
    void set_music_volume(float) override {}
    void set_effects_volume(float) override {}
    unsigned play_effect(const std::filesystem::path&, bool, float, float, float) override { return 0; }
    void stop_effect(unsigned) override {}
    void pause_all_effects() override {}
    void resume_all_effects() override {}
};

}  // namespace platform
