// The audio service: the trace keeps what the game passed, the backend gets clamped values and
// paths under the asset root, and effect ids stop exactly their own effect.
#include "platform/services/sound_player.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "platform/services/ad_bridge.h"
#include "test_context.h"

namespace platform {
namespace {

using testing::TempFolder;
using testing::TestContext;

// Swaps the real audio backend for one that notes its calls, so a test can compare two views of
// the same action: the trace lines in TestContext and the Call records in m_calls. The fixture
// moves the recorder into a SoundPlayer and that into the context, and tests then act through
// sound(). What a, b and c hold depends on the call: a is the loop flag, volume or pitch, b the
// pan and c the gain. The ad bridge test at the end needs no backend and looks at the trace alone.
struct Call {
    // The defaults let a call without arguments be recorded by name alone, as in
    // emplace_back("pause").
    explicit Call(std::string w, std::filesystem::path f = {}, float a_ = 0, float b_ = 0, float c_ = 0,
                  unsigned h = 0)
        : what(std::move(w)), file(std::move(f)), a(a_), b(b_), c(c_), handle(h) {}
    std::string what;
    std::filesystem::path file;
    float a = 0, b = 0, c = 0;
    unsigned handle = 0;
};

// Holds only a reference to the list, which must outlive it. The test keeps the list because the
// recorder itself is handed over to the player.
class RecordingAudio final : public AudioBackend {
public:
    explicit RecordingAudio(std::vector<Call>& calls) : m_calls(calls) {}
    void play_music(const std::filesystem::path& file, bool loop) override {
        m_calls.emplace_back("music", file, loop ? 1.0f : 0.0f);
    }
    void pause_music() override { m_calls.emplace_back("pause"); }
    void resume_music() override { m_calls.emplace_back("resume"); }
    void set_music_volume(float v) override {
        m_calls.emplace_back("music-volume", std::filesystem::path{}, v);
    }
    void set_effects_volume(float v) override {
        m_calls.emplace_back("effects-volume", std::filesystem::path{}, v);
    }
    // The loop flag is not recorded. The handle goes into the record before it is advanced, so
    // record and return value agree: 100 for the first effect, 101 for the second.
    unsigned play_effect(const std::filesystem::path& file, bool, float pitch, float pan,
                         float gain) override {
        m_calls.emplace_back("effect", file, pitch, pan, gain, m_next);
        return m_next++;
    }
    void stop_effect(unsigned handle) override {
        m_calls.emplace_back("stop", std::filesystem::path{}, 0.0f, 0.0f, 0.0f, handle);
    }
    // Leaves no record, so counts of m_calls do not include pausing or resuming all effects.
    void pause_all_effects() override {}
    void resume_all_effects() override {}

private:
    std::vector<Call>& m_calls;
    unsigned m_next = 100;  // backend handles differ from the game's ids on purpose
};

class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() {
        std::filesystem::create_directories(m_assets / "Sound");
        // Only these names exist on disk; the missing-file test relies on using others. The
        // content need not be audio, since the recorder keeps just the path.
        for (const char* name : {"Sound/Right.mp3", "Sound/Wrong.mp3", "Sound/bg.mp3"}) {
            std::ofstream(m_assets / name) << "mp3";
        }
        Context::Parts parts;
        parts.assets = std::make_unique<AssetCatalog>(m_assets.path());
        parts.sound = std::make_unique<SoundPlayer>(std::make_unique<RecordingAudio>(m_calls));
        m_ctx = std::make_unique<TestContext>(std::move(parts));
    }
    // The first star opens the unique_ptr, the second is TestContext's own operator and yields the
    // Context.
    SoundPlayer& sound() { return (**m_ctx).sound(); }

    TempFolder m_assets;
    std::vector<Call> m_calls;
    // Declared last so that it is destroyed first, while the list and the folder it uses still
    // exist.
    std::unique_ptr<TestContext> m_ctx;
};

TEST_F(SoundPlayerTest, TracesWhatTheGamePassedAndClampsWhatItApplies) {
    sound().play_background_music("Sound/bg.mp3", true);
    sound().set_background_music_volume(1.5f);
    sound().set_effects_volume(0.3f);
    sound().set_effects_volume(-2.0f);
    const unsigned id = sound().play_effect("Sound/Right.mp3", false, 3.0f, -4.0f, 2.0f);
    sound().pause_background_music();
    sound().resume_background_music();

    const auto lines = m_ctx->lines();
    // The clock never advances here, so t stays 0.0. The volume must print as 0.3, not as
    // 0.30000001192092896, which is what 0.3f becomes when widened to double.
    const std::vector<std::string> expected = {
        R"({"t":0.0,"ev":"music","file":"Sound/bg.mp3","loop":true})",
        R"({"t":0.0,"ev":"music-volume","value":1.5})",
        R"({"t":0.0,"ev":"effects-volume","value":0.3})",
        R"({"t":0.0,"ev":"effects-volume","value":-2.0})",
        R"({"t":0.0,"ev":"effect","file":"Sound/Right.mp3","loop":false,"pitch":3.0,"pan":-4.0,"gain":2.0,"id":1})",
        R"({"t":0.0,"ev":"music-pause"})",
        R"({"t":0.0,"ev":"music-resume"})",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(id, 1u);

    // The records follow the order of the calls above, so index 4 is the effect.
    ASSERT_EQ(m_calls.size(), 7u);
    EXPECT_EQ(m_calls[0].file, m_assets / "Sound/bg.mp3");
    EXPECT_EQ(m_calls[1].a, 1.0f);
    EXPECT_FLOAT_EQ(m_calls[2].a, 0.3f);
    // -2.0 is raised to the lower limit 0, as 1.5 was cut to 1 for the music. Below, pitch 3
    // becomes 2, pan -4 becomes -1 and gain 2 becomes 1.
    EXPECT_EQ(m_calls[3].a, 0.0f);
    EXPECT_EQ(m_calls[4].file, m_assets / "Sound/Right.mp3");
    EXPECT_EQ(m_calls[4].a, 2.0f);   // pitch
    EXPECT_EQ(m_calls[4].b, -1.0f);  // pan
    EXPECT_EQ(m_calls[4].c, 1.0f);   // gain
}

TEST_F(SoundPlayerTest, IdsStopExactlyTheirOwnEffect) {
    const unsigned first = sound().play_effect("Sound/Right.mp3");
    const unsigned second = sound().play_effect("Sound/Wrong.mp3");
    const unsigned third = sound().play_effect("Sound/Right.mp3");
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(third, 3u);

    // Drops the three effect records, leaving only what the stops cause.
    m_calls.clear();
    sound().stop_effect(second);
    sound().stop_effect(second);  // already stopped
    sound().stop_effect(77);      // never given
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].what, "stop");
    // Id 2 was given handle 101 by the backend. Passing the game's id straight through would show
    // up as 2.
    EXPECT_EQ(m_calls[0].handle, 101u);
    EXPECT_EQ(m_ctx->events("effect-stop").size(), 3u) << "every call is traced, ignored or not";
}

TEST_F(SoundPlayerTest, AMissingFileIsReportedOnceAndStillGetsAnId) {
    ::testing::internal::CaptureStderr();
    const unsigned a = sound().play_effect("Sound/Nope.mp3");
    const unsigned b = sound().play_effect("Sound/Nope.mp3");
    sound().play_background_music("Sound/NoMusic.mp3", true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    // Neither the effects nor the music reached the backend.
    EXPECT_TRUE(m_calls.empty());
    const auto errors = m_ctx->events("error");
    // Three failed calls, two errors: the repeat of Nope.mp3 is silent, though it still used up an
    // id.
    ASSERT_EQ(errors.size(), 2u) << err;
    EXPECT_NE(errors[0]["text"].get<std::string>().find("Sound/Nope.mp3"), std::string::npos);
    EXPECT_NE(errors[1]["text"].get<std::string>().find("Sound/NoMusic.mp3"), std::string::npos);
}

TEST_F(SoundPlayerTest, ASoundThatIsNotARegularFileInsideTheFolderNeverReachesTheBackend) {
    ASSERT_EQ(::mkfifo((m_assets / "Sound/Fifo.mp3").c_str(), 0600), 0);
    std::filesystem::create_directories(m_assets / "Sound/Folder.mp3");
    struct Case {
        const char* file;
        const char* why;
    };
    const Case cases[] = {
        {"Sound/Fifo.mp3", "a FIFO, not a regular file; it stays silent"},
        {"Sound/Folder.mp3", "a directory, not a regular file; it stays silent"},
        {"../Sound/Right.mp3", "leads outside the asset folder"},
        {"/dev/zero", "an absolute path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ::testing::internal::CaptureStderr();
        sound().play_effect(c.file);
        sound().play_effect(c.file);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
    EXPECT_TRUE(m_calls.empty());
}

TEST(AdBridge, TracesEachCall) {
    TestContext ctx;
    AdBridge& ads = ctx->ads();
    ads.show_banner(1);
    ads.hide_banner();
    ads.show_fullscreen_admob();
    ads.show_fullscreen_chartboost();
    // Hiding carries no arg, and the two fullscreen calls differ only in their network.
    const std::vector<std::string> expected = {
        R"({"t":0.0,"ev":"ad","call":"banner-show","arg":1})",
        R"({"t":0.0,"ev":"ad","call":"banner-hide"})",
        R"({"t":0.0,"ev":"ad","call":"fullscreen","network":"AdMob"})",
        R"({"t":0.0,"ev":"ad","call":"fullscreen","network":"Chartboost"})",
    };
    EXPECT_EQ(ctx.lines(), expected);
}

}  // namespace
}  // namespace platform
