// The SDL_mixer backend on SDL's dummy audio driver (a device that plays into nothing), and
// with no usable driver at all.
#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "watchdog.h"

namespace {

// A mono 16-bit WAV of silence, `seconds` long.
void write_wav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    // 0.2 seconds gives 4410 samples, which is 8820 bytes of data and a RIFF size of 8856.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t data_bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the value's bytes as they lie in memory, which is the order WAV needs on
    // a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    u32(36 + data_bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second: the rate times the 2 bytes of one mono 16-bit sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data_bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

// An MPEG-1 layer III file of silence, `seconds` long: 32 kHz mono frames of 144 bytes whose
// side information says every granule is empty, so each decodes to 1152 samples of zero.
void write_silent_mp3(const std::filesystem::path& file, double seconds) {
    constexpr int kFrameBytes = 144;
    constexpr double kFrameSeconds = 1152.0 / 32000.0;
    std::vector<char> frame(kFrameBytes, 0);
    const unsigned char header[] = {0xff, 0xfb, 0x18, 0xc0};  // 32 kbit/s, 32 kHz, mono, no CRC
    std::copy(std::begin(header), std::end(header), frame.begin());
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds); ++i) out.write(frame.data(), kFrameBytes);
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("frostmere-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        write_wav(m_dir / "short.wav", 0.2);
        write_wav(m_dir / "long.wav", 2.0);
        // SDL reads the driver name when audio is opened, so this must come before a test calls
        // open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::filesystem::path m_dir;
};

TEST_F(MixerAudioTest, HandleStopsOnlyTheEffectItWasGivenFor) {
    platform::sdl::MixerAudio audio;
    ASSERT_TRUE(audio.open());
    const unsigned first = audio.play_effect(m_dir / "short.wav", false, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(first, 0u);
    // Halting through SDL_mixer directly goes around stop_effect, so the test still holds the old
    // handle afterwards.
    Mix_HaltChannel(-1);  // the first effect ends on its own
    const unsigned second = audio.play_effect(m_dir / "long.wav", true, 1.0f, 0.5f, 0.8f);
    ASSERT_NE(second, 0u);
    // Handles must differ even when the channel is the same; otherwise the old one would stop the
    // new sound.
    ASSERT_NE(second, first);
    ASSERT_EQ(Mix_Playing(-1), 1) << "the second effect reuses the first one's channel";

    audio.stop_effect(first);
    EXPECT_EQ(Mix_Playing(-1), 1) << "a finished effect's handle stops nothing else";
    audio.stop_effect(second);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, EffectsAreDecodedOncePerFileAndHeldTogether) {
    platform::sdl::MixerAudio audio;
    ASSERT_TRUE(audio.open());
    // Only the first one loops, but the file lasts two seconds, long enough for all three to be
    // still playing at the checks.
    for (int i = 0; i < 3; ++i) audio.play_effect(m_dir / "long.wav", i == 0, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(audio.cached_effects(), 1u);
    EXPECT_EQ(Mix_Playing(-1), 3);

    audio.pause_all_effects();
    EXPECT_EQ(Mix_Paused(-1), 3);
    audio.resume_all_effects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Mix_Playing counts paused channels too, so it is the zero from Mix_Paused above that shows
    // they resumed.
    EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST_F(MixerAudioTest, UnreadableFileGivesNoHandle) {
    platform::sdl::MixerAudio audio;
    ASSERT_TRUE(audio.open());
    EXPECT_EQ(audio.play_effect(m_dir / "missing.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    audio.play_music(m_dir / "missing.mp3", true);  // reported, not fatal
    audio.stop_effect(12345);                       // never given: ignored
}

TEST_F(MixerAudioTest, EffectsThatAreNotRegularFilesOrTooLongAreRefusedWithOneLine) {
    write_wav(m_dir / "half_minute.wav", 29.0);
    write_wav(m_dir / "over_half_minute.wav", 31.0);
    write_silent_mp3(m_dir / "short_silence.mp3", 2.0);
    write_silent_mp3(m_dir / "hour_of_silence.mp3", 3600.0);
    ASSERT_EQ(::mkfifo((m_dir / "fifo.mp3").c_str(), 0600), 0);
    struct Case {
        const char* file;
        bool plays;
        const char* why;  // in the one line of a refused file
    };
    const Case cases[] = {
        {"half_minute.wav", true, ""},
        {"short_silence.mp3", true, ""},
        {"over_half_minute.wav", false, "lasts 31 s, longer than the 30 s a sound effect may"},
        {"hour_of_silence.mp3", false, "lasts 3600 s, longer than the 30 s a sound effect may"},
        {"fifo.mp3", false, "a FIFO, not a regular file"},
    };
    platform::sdl::MixerAudio audio;
    ASSERT_TRUE(audio.open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ::testing::internal::CaptureStderr();
        // Played twice: a refused file is reported once.
        unsigned handle = 0;
        render_test::within(std::chrono::seconds(20), c.file, [&] {
            handle = audio.play_effect(m_dir / c.file, false, 1.0f, 0.0f, 1.0f);
            audio.play_effect(m_dir / c.file, false, 1.0f, 0.0f, 1.0f);
        });
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(handle != 0, c.plays);
        if (c.plays) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find(c.why), std::string::npos) << err;
        }
        Mix_HaltChannel(-1);
    }
    EXPECT_EQ(audio.cached_effects(), 5u);
}

TEST_F(MixerAudioTest, MusicInAFifosPlaceIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo((m_dir / "music.mp3").c_str(), 0600), 0);
    platform::sdl::MixerAudio audio;
    ASSERT_TRUE(audio.open());
    ::testing::internal::CaptureStderr();
    render_test::within(std::chrono::seconds(20), "play_music",
                        [&] { audio.play_music(m_dir / "music.mp3", true); });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("a FIFO, not a regular file"), std::string::npos) << err;
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerAudioTest, WithoutAnAudioDeviceEverythingPlaysSilently) {
    // Replaces the dummy driver chosen in SetUp; TearDown clears the variable in either case.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::sdl::MixerAudio audio;
    EXPECT_FALSE(audio.open());
    EXPECT_EQ(audio.play_effect(m_dir / "short.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    audio.play_music(m_dir / "long.wav", true);
    // These calls have no result to check; the test only needs them to return without a device.
    audio.set_effects_volume(0.5f);
    audio.pause_all_effects();
    audio.resume_all_effects();
}

// ALSA's own report of a device it cannot open is many lines on standard error; the game says
// it in one.
TEST_F(MixerAudioTest, AnAlsaDeviceThatDoesNotOpenIsOneWarning) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "no-such-pcm", 1);
    ::testing::internal::CaptureStderr();
    {
        platform::sdl::MixerAudio audio;
        EXPECT_FALSE(audio.open());
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
}

// A driver that starts but whose device does not open (the disk driver writing into a folder
// that does not exist), as ALSA on a machine without a sound card: the subsystem is kept until
// the backend goes, because quitting it at once waits for SDL's device watcher.
TEST_F(MixerAudioTest, AFailedOpenKeepsTheSubsystemUntilTheBackendGoes) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (m_dir / "no-such-folder" / "out.raw").c_str(), 1);
    {
        platform::sdl::MixerAudio audio;
        EXPECT_FALSE(audio.open());
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(audio.play_effect(m_dir / "short.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
