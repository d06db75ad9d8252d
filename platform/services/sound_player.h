// The audio service as the game sees it: looping background music with pause and resume, two
// volumes, and effects that yield an id by which exactly that effect can be stopped.
// Ids are the player's own (1, 2, 3, ...), the same on every host, so traces match.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services/audio_backend.h"

namespace platform {

class SoundPlayer {
public:
    explicit SoundPlayer(std::unique_ptr<AudioBackend> backend);

    void play_background_music(const std::string& file, bool loop);
    void pause_background_music();
    void resume_background_music();
    // Volumes above 1.0 (or below 0.0) are clamped when applied; the trace keeps the value given.
    void set_background_music_volume(float volume);
    void set_effects_volume(float volume);
    unsigned play_effect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                         float gain = 1.0f);
    // An id never given, or one already stopped, is ignored.
    void stop_effect(unsigned id);

    // Host side: hold every effect while the game is in the background.
    void pause_all_effects();
    void resume_all_effects();

    AudioBackend& backend() { return *m_backend; }

private:
    std::unique_ptr<AudioBackend> m_backend;
    unsigned m_next_id = 1;
    std::map<unsigned, unsigned> m_handles;  // effect id -> backend handle
};

}  // namespace platform
