#include "platform/services/sound_player.h"

#include <algorithm>

#include "platform/core/context.h"
#include "platform/core/trace.h"

namespace platform {

namespace {

constexpr float kMinPitch = 0.5f;
constexpr float kMaxPitch = 2.0f;

float clamp_unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The backend gets a path under the asset root, or nothing when the file is missing or not a
// regular file inside the root (reported once per file), so a wrong path shows up in headless
// runs too, where nothing is played.
std::optional<std::filesystem::path> resolve_sound(const std::string& file) {
    return context().assets().regular_file(file, "it stays silent");
}

}  // namespace

SoundPlayer::SoundPlayer(std::unique_ptr<AudioBackend> backend) : m_backend(std::move(backend)) {}

void SoundPlayer::play_background_music(const std::string& file, bool loop) {
    context().trace().emit("music", {{"file", file}, {"loop", loop}});
    if (const auto path = resolve_sound(file)) m_backend->play_music(*path, loop);
}

void SoundPlayer::pause_background_music() {
    context().trace().emit("music-pause");
    m_backend->pause_music();
}

void SoundPlayer::resume_background_music() {
    context().trace().emit("music-resume");
    m_backend->resume_music();
}

void SoundPlayer::set_background_music_volume(float volume) {
    context().trace().emit("music-volume", {{"value", trace_number(volume)}});
    // The trace above has the raw value, the backend the clamped one: 1.5 is traced as 1.5 and
    // applied as 1.0.
    m_backend->set_music_volume(clamp_unit(volume));
}

void SoundPlayer::set_effects_volume(float volume) {
    context().trace().emit("effects-volume", {{"value", trace_number(volume)}});
    m_backend->set_effects_volume(clamp_unit(volume));
}

unsigned SoundPlayer::play_effect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The id is taken before the file is looked up, so a missing file or a silent backend still
    // uses one up and later ids do not depend on the host.
    const unsigned id = m_next_id++;
    context().trace().emit("effect", {{"file", file},
                                      {"loop", loop},
                                      {"pitch", trace_number(pitch)},
                                      {"pan", trace_number(pan)},
                                      {"gain", trace_number(gain)},
                                      {"id", id}});
    if (const auto path = resolve_sound(file)) {
        const unsigned handle = m_backend->play_effect(*path, loop, std::clamp(pitch, kMinPitch, kMaxPitch),
                                                       std::clamp(pan, -1.0f, 1.0f), clamp_unit(gain));
        // Handle 0 means nothing is playing, so no entry is made and a later stop_effect with this
        // id is traced but goes no further.
        if (handle != 0) m_handles[id] = handle;
    }
    return id;
}

void SoundPlayer::stop_effect(unsigned id) {
    context().trace().emit("effect-stop", {{"id", id}});
    const auto found = m_handles.find(id);
    if (found == m_handles.end()) return;
    // The effect may have ended by itself by now; the backend interface requires that such an old
    // handle stops nothing else.
    m_backend->stop_effect(found->second);
    m_handles.erase(found);
}

// Not traced, unlike the game's calls: this comes from the host, and a trace should hold only what
// the game asked for.
void SoundPlayer::pause_all_effects() { m_backend->pause_all_effects(); }

void SoundPlayer::resume_all_effects() { m_backend->resume_all_effects(); }

}  // namespace platform
