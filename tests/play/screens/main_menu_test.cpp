// The main menu through the headless host: what every build asks for on both sound states, the
// sound toggle, the play and more buttons, the layout and the running animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/play/screens/screens_trace.h"
#include "tests/play/support/navigation.h"
#include "tests/play/support/play_harness.h"

namespace {

using play::Json;
using namespace screens_test;

// These places are the button positions in design units from the layout tables of the menu and the
// level selection. A button that moves there must be moved here too, or the taps miss it.
constexpr const char* kTapSound = "tap 943 589\n";
constexpr const char* kTapPlay = "tap 470 205\n";
constexpr const char* kTapMore = "tap 945 375\n";
constexpr const char* kTapHome = "tap 948 616\n";  // on the level selection

// Gives the picture the sound button shows now, or an empty text when neither is in the tree,
// which then fails the comparison in the calling test.
std::string sound_image(const Json& tree) {
    for (const char* image : {"main_screen/btns/sound.png", "main_screen/btns/mute.png"}) {
        if (play::find_node(tree, {{"image", image}})) return image;
    }
    return "";
}

TEST(MainMenu, FirstBuildShowsTheBannerSetsTheEffectsAndStartsTheMusic) {
    const auto run = play::run_script(play::open_main_menu_script() + "dump\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    const int banner = index_of(run, {{"ev", "ad"}, {"call", "banner-show"}, {"arg", 1}});
    const int effects = index_of(run, {{"ev", "effects-volume"}, {"value", 1.0}});
    const int music = index_of(run, {{"ev", "music"}, {"file", "Sound/Mainscreen.mp3"}, {"loop", true}});
    // The scene needs no check of its own for being there: a missing one has index -1, and the
    // last comparison then fails because the music's index is at least 0.
    const int scene = index_of(run, {{"ev", "scene"}, {"screen", "HelloWorld"}});
    ASSERT_GE(banner, 0);
    ASSERT_GE(effects, 0);
    ASSERT_GE(music, 0);
    EXPECT_LT(banner, effects);
    EXPECT_LT(effects, music);
    EXPECT_LT(music, scene);  // the set-up runs while the scene is built, before it is asked for
    // With the sound on, a build sets only the volume of the effects; the one for music is left
    // alone until the first toggle.
    EXPECT_TRUE(run.with("music-volume").empty());
    EXPECT_EQ(screen_of(run.dump()), "HelloWorld");
    EXPECT_EQ(sound_image(run.dump()), "main_screen/btns/sound.png");
}

TEST(MainMenu, SoundToggleMutesBothVolumesAndUnmutesWithoutNewMusic) {
    struct Step {
        const char* image;
        double music_volume;
        double effects_volume;
    };
    // Two quick taps toggle twice; the last pair comes 0.2 s apart, while the squash still runs.
    const std::vector<Step> steps{
        {"main_screen/btns/mute.png", 0.0, 0.0},
        {"main_screen/btns/sound.png", 1.0, 5.0},
        {"main_screen/btns/mute.png", 0.0, 0.0},
        {"main_screen/btns/sound.png", 1.0, 5.0},
    };
    std::string script = play::open_main_menu_script();
    const double start = play::kLoadingDoneSeconds;
    const std::vector<double> gaps{1.0, 1.0, 0.2, 1.0};
    // The dump follows the tap without a wait, so the picture must change at the tap itself and
    // not at the end of the squash. Each gap comes after its tap: the 0.2 s lies between the third
    // and the fourth.
    for (double gap : gaps) script += std::string(kTapSound) + "dump\n" + play::script_wait(gap);
    const auto run = play::run_script(script);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    const auto dumps = run.with("dump");
    const auto music_volumes = events_from(run, "music-volume", start);
    // Starting at the end of loading leaves out the effects volume of 1.0 set by the first build,
    // so one event per tap remains. Unmuting sets 5.0, not the 1.0 of the build.
    const auto effects_volumes = events_from(run, "effects-volume", start);
    ASSERT_EQ(dumps.size(), steps.size());
    ASSERT_EQ(music_volumes.size(), steps.size());
    ASSERT_EQ(effects_volumes.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("tap " + std::to_string(i + 1));
        EXPECT_EQ(sound_image(dumps[i]["tree"]), steps[i].image);
        EXPECT_DOUBLE_EQ(music_volumes[i]["value"].get<double>(), steps[i].music_volume);
        EXPECT_DOUBLE_EQ(effects_volumes[i]["value"].get<double>(), steps[i].effects_volume);
    }
    EXPECT_EQ(run.with("music").size(), 1u);                 // only the first build's
    EXPECT_TRUE(events_from(run, "effect", start).empty());  // the toggle has no sound of its own
    EXPECT_EQ(events_from(run, "scene", start).size(), 0u);
}

TEST(MainMenu, AMutedRebuildSilencesTheMusicAgainAndStartsNone) {
    // The home button belongs to the level selection, so the cross-fade must be waited out before
    // it is tapped. The last 1.5 s cover the fade back to the menu.
    const std::string script = play::open_main_menu_script() + kTapSound + "wait 0.5\n" + kTapPlay +
                               play::script_wait(play::kCrossFadeWaitSeconds) + kTapHome + "wait 1.5\ndump\n";
    const auto run = play::run_script(script);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    // The search starts at the request for the level selection, because the hand-over from the
    // loading screen is also a "replace" to the same menu and would be found first.
    const int home = index_of(run, {{"ev", "scene"}, {"screen", "HelloWorld"}, {"op", "replace"}},
                              index_of(run, {{"ev", "scene"}, {"screen", "Level_screen"}}));
    ASSERT_GE(home, 0);
    // The cut is made by time and not by index: the menu is set up before its scene is asked for,
    // so its events stand earlier in the list but carry the same time. The volume set by the mute
    // tap is older and falls out.
    const double home_t = run.events[home]["t"].get<double>();
    const auto banners = events_from(run, "ad", home_t);
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners[0]["call"], "banner-show");
    EXPECT_EQ(banners[0]["arg"], 1);
    const auto volumes = events_from(run, "music-volume", home_t);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_DOUBLE_EQ(volumes[0]["value"].get<double>(), 0.0);
    // A muted rebuild sets the music volume to 0 once more but does not touch the effects volume,
    // which is still 0 from the toggle.
    EXPECT_TRUE(events_from(run, "effects-volume", home_t).empty());
    EXPECT_EQ(run.with("music").size(), 1u);
    EXPECT_EQ(sound_image(run.dump()), "main_screen/btns/mute.png");
}

TEST(MainMenu, PlaySoundsEvenWhenMutedAndCrossFadesToTheLevelSelection) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        std::string script = play::open_main_menu_script();
        if (muted) script += std::string(kTapSound) + "wait 0.7\n";
        // The mute tap is followed by 0.7 s, so in that pass the play tap comes that much later.
        const double tap_at = play::kLoadingDoneSeconds + (muted ? 0.7 : 0.0);
        // 2.2 s outlast the cross-fade of 2.0 s, so the dump shows the level selection alone.
        script += std::string(kTapPlay) + "wait 2.2\ndump\n";
        const auto run = play::run_script(script);
        ASSERT_EQ(run.exit_code, 0) << run.error_output;

        // The 0.01 s allows for rounding in the summed times; it is less than one frame, about
        // 0.017 s. One effect is right in both passes, since the toggle makes no sound.
        const auto effects = events_from(run, "effect", tap_at - 0.01);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]["file"], "Sound/Button.mp3");
        EXPECT_EQ(effects[0]["loop"], false);
        EXPECT_DOUBLE_EQ(effects[0]["pitch"].get<double>(), 1.0);
        EXPECT_DOUBLE_EQ(effects[0]["pan"].get<double>(), 1.0);
        // The gain is 1.0 in the muted pass as well: muting shows in the effects volume, not in
        // the effect event.
        EXPECT_DOUBLE_EQ(effects[0]["gain"].get<double>(), 1.0);

        const int effect = index_of(run, {{"ev", "effect"}, {"file", "Sound/Button.mp3"}});
        const int ad = index_of(run, {{"ev", "ad"}, {"call", "fullscreen"}, {"network", "AdMob"}});
        const int scene = index_of(run, {{"ev", "scene"}, {"screen", "Level_screen"}});
        ASSERT_GE(scene, 0);
        // The button sounds first, then the advertisement is asked for, then the scene. A missing
        // ad has index -1 and fails here.
        EXPECT_LT(effect, ad);
        EXPECT_LT(ad, scene);
        EXPECT_EQ(run.events[scene]["op"], "replace");
        EXPECT_EQ(run.events[scene]["transition"], "crossfade");
        EXPECT_DOUBLE_EQ(run.events[scene]["duration"].get<double>(), 2.0);
        EXPECT_EQ(screen_of(run.dump()), "Level_screen");
    }
}

TEST(MainMenu, MoreAsksChartboostAndStaysOnTheMenu) {
    const auto run =
        play::run_script(play::open_main_menu_script() + kTapMore + "wait 0.5\n" + kTapMore + "dump\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    // Counting from the end of loading drops the banner calls of the two builds. Both presses must
    // ask although they are only 0.5 s apart, so the button may not be disarmed for that long.
    const auto ads = events_from(run, "ad", play::kLoadingDoneSeconds);
    ASSERT_EQ(ads.size(), 2u);
    for (const Json& ad : ads) {
        EXPECT_EQ(ad["call"], "fullscreen");
        EXPECT_EQ(ad["network"], "Chartboost");
    }
    EXPECT_TRUE(events_from(run, "scene", play::kLoadingDoneSeconds).empty());
    EXPECT_TRUE(events_from(run, "effect", play::kLoadingDoneSeconds).empty());
    EXPECT_EQ(screen_of(run.dump()), "HelloWorld");
}

TEST(MainMenu, ATouchElsewhereOnlyWritesWhereItEnded) {
    const auto run = play::run_script(play::open_main_menu_script() + "tap 600 700\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    EXPECT_TRUE(has_log(run, "Width=600.000000"));
    EXPECT_TRUE(has_log(run, "Height=700.000000"));
    // The time limit matters here: the first build has already shown the banner, and only calls
    // caused by the tap would count.
    EXPECT_TRUE(events_from(run, "ad", play::kLoadingDoneSeconds).empty());
    EXPECT_TRUE(events_from(run, "music-volume", play::kLoadingDoneSeconds).empty());
}

TEST(MainMenu, LayoutIsScaledPerAxisInTheOrderOfAdding) {
    play::RunOptions options;
    options.size = "1280x720";
    const auto run = play::run_script(play::open_main_menu_script() + "dump\n", options);
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const double sx = 1280.0 / 1024.0;
    const double sy = 720.0 / 768.0;

    struct Expected {
        const char* kind;
        const char* first_image;  // for a particle system: its file
        double x, y;
    };
    const std::vector<Expected> expected{
        {"sprite", "main_screen/MainScreen_bg.png", 512, 384},
        {"sprite", "main_screen/name/Frostmere.png", 464, 518},
        {"sprite", "main_screen/name/Vesk.png", 454, 379},
        {"sprite", "main_screen/santa/Santa_", 144, 128},
        {"sprite", "main_screen/frostmere_tree/frostmeretree_", 827, 222},
        {"sprite", "main_screen/light/Light_", 230, 400},
        {"sprite", "main_screen/santa_face/SantaFace_", 671, 601},
        {"sprite", "main_screen/Santa_Hat.png", 187, 619},
        {"sprite", "main_screen/btns/play.png", 470, 205},
        {"sprite", "main_screen/btns/sound.png", 943, 589},
        {"particles", "main_screen/Partical/Snow.plist", 100, 1200},
        {"sprite", "mmore_btn.png", 945, 375},
    };
    const Json tree = run.dump();
    const Json& children = layer_of(tree)["children"];
    // The nodes are compared by index, so a node added or moved in the menu shifts all after it; a
    // different count stops the test before an index can run past the end.
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Json& node = children[i];
        SCOPED_TRACE("node " + std::to_string(i + 1));
        EXPECT_EQ(node["kind"], expected[i].kind);
        // A particle system is named by its "file", a sprite by its "image". If the field is
        // missing, the text is empty and the next check fails.
        const std::string shown = node.value(node["kind"] == "particles" ? "file" : "image", "");
        // Only the beginning is compared, because the animated figures have a frame number in the
        // name: "Santa_" fits whichever frame is showing.
        EXPECT_EQ(shown.rfind(expected[i].first_image, 0), 0u) << shown;
        // The snow's place is scaled although its size is not: 100, 1200 becomes 125, 1125, well
        // above the 720 high screen.
        EXPECT_NEAR(x_of(node), expected[i].x * sx, 1e-3);
        EXPECT_NEAR(y_of(node), expected[i].y * sy, 1e-3);
        EXPECT_EQ(node["z"], 0);
        // Only the snow keeps its plain scale; the more button squashes only after 2.5 s.
        const bool scaled = node["kind"] == "sprite";
        EXPECT_NEAR(node["sx"].get<double>(), scaled ? sx : 1.0, 1e-6);
        EXPECT_NEAR(node["sy"].get<double>(), scaled ? sy : 1.0, 1e-6);
    }
}

// The moment is chosen to lie inside two windows: frame 8 shows from 2.8 to 3.2 s and the squash
// holds from 2.9 to 3.0 s. At 2.95 s there are three frames to spare on either side, so a change
// to the loading time, the frame time or the delay means a new wait.
TEST(MainMenu, FiguresAnimateAtFourTenthsPerFrameAndMoreSquashesAfterItsDelay) {
    // The menu is entered when its fade starts (10.133 s). 2.95 s later the figures are in
    // frame 8 of 12 and frame 2 of their short loops, and the more button holds its squash
    // (the fourth and fifth steps are equal), which lasts from 2.9 to 3.0 s of each 3.1 s cycle.
    const auto run = play::run_script("wait 13.083\ndump\n");
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const Json tree = run.dump();
    const Json& children = layer_of(tree)["children"];
    // The indexes below are those of the layout test: 3 to 6 are the animated figures and 11 is
    // the more button.
    ASSERT_EQ(children.size(), 12u);
    // 2.95 s at 0.4 s a frame is 7.375, so seven frames are over and the eighth is showing.
    EXPECT_EQ(children[3]["image"], "main_screen/santa/Santa_8.png");
    EXPECT_EQ(children[4]["image"], "main_screen/frostmere_tree/frostmeretree_2.png");
    EXPECT_EQ(children[5]["image"], "main_screen/light/Light_2.png");
    EXPECT_EQ(children[6]["image"], "main_screen/santa_face/SantaFace_2.png");
    const Json& more = children[11];
    // This run has the default size, where the design scale is 1.0, so the squash shows as plain
    // numbers: full width and 0.7 of the height.
    EXPECT_NEAR(more["sx"].get<double>(), 1.0, 1e-5);
    EXPECT_NEAR(more["sy"].get<double>(), 0.7, 1e-5);
    EXPECT_EQ(more["actions"], 1);
}

}  // namespace
