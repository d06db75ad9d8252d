// The clock: the warning at the 100th counted second, game over at the 120th, with sound on
// and muted; the panels' retry and home; the menu button; the sound toggle in a level.
#include <algorithm>

#include "tests/play/level/level_play.h"

namespace level_play {
namespace {

// Plays level 1 through its two-minute clock on virtual time. Each test first writes its whole
// script, keeping the time every tap returns and the index every dump returns; only then does it
// run the script, once, and look up events by those times and trees by those indexes. Nothing can
// therefore react to the game while it plays: every wait is fixed beforehand, mostly counted from
// the moment the level was entered. Effects are matched by file name, and a loop is tied to its
// stop by id.
std::vector<Json> effects_named(const play::RunResult& run, const std::string& file) {
    std::vector<Json> out;
    for (const auto& e : run.with("effect"))
        if (e.at("file") == file) out.push_back(e);
    return out;
}

// The looping warning asked for at the 100th tick; its id must turn up again in an effect-stop
// event.
constexpr const char* kTickTock = "Sound/mantle_clock_quick_tick_tock.mp3";
constexpr const char* kFail = "Sound/Level fail.mp3";

TEST(Clock, WarnsOnTheHundredthTickAndEndsTheAttemptOnTheHundredTwentieth) {
    Script s;
    const double entered = enter_level1(s);
    // Waits end on half seconds, midway between ticks, so a dump shows a settled count: at 99.5
    // the 99th tick is past and the 100th still to come.
    wait_until(s, entered, 99.5);
    // Lower bound for the start of the loop, so a warning that came early fails.
    const double before = s.now();
    const int d99 = s.dump();
    wait_until(s, entered, 100.5);
    const int d100 = s.dump();
    wait_until(s, entered, 119.5);
    const int d119 = s.dump();
    wait_until(s, entered, 120.5);
    const int d120 = s.dump();
    const Layout& at = layout_at();
    const double deadHint = s.tap(at.hint);  // no listener of the level's own any more
    const double deadObject = s.tap(at.object[0]);
    // Five seconds past the end: a clock still counting would read 02:05 here.
    wait_until(s, entered, 125.5);
    const int d125 = s.dump();
    // The centre of the home button on the game-over panel, as listed in the table of panel nodes
    // below.
    const double home = s.tap(520, 370);
    s.frames(1);

    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    // 99 counted seconds are 1 minute and 39 seconds.
    EXPECT_EQ(clock_text(run.dump(d99)), "01:39");
    EXPECT_EQ(clock_label(run.dump(d99)).at("actions").get<int>(), 0);
    EXPECT_EQ(clock_text(run.dump(d100)), "01:40");
    EXPECT_EQ(clock_label(run.dump(d100)).at("actions").get<int>(), 1) << "the clock pulses";
    const auto loops = effects_named(run, kTickTock);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].at("loop"), true);
    EXPECT_GT(loops[0].at("t").get<double>(), before);
    EXPECT_EQ(clock_text(run.dump(d119)), "01:59");

    // Time up: two fail sounds at once, the loop stopped, the game-over panel.
    const Json over = run.dump(d120);
    EXPECT_EQ(clock_text(over), "02:00");
    const auto fails = effects_named(run, kFail);
    ASSERT_EQ(fails.size(), 2u);
    const double t = fails[0].at("t").get<double>();
    EXPECT_EQ(fails[1].at("t").get<double>(), t);
    const auto stops = run.with("effect-stop");
    ASSERT_EQ(stops.size(), 1u);
    // The id shows that the warning loop was what stopped, and the next check that it stopped at
    // the very moment of the fail sounds.
    EXPECT_EQ(stops[0].at("id"), loops[0].at("id"));
    EXPECT_EQ(stops[0].at("t").get<double>(), t);
    EXPECT_EQ(clock_label(over).at("actions").get<int>(), 0) << "the pulse ends";

    struct Node {
        const char* kind;
        const char* image;
        double x, y;
        int z;
    };
    // The text's height works out as 630 * 768 / 1024 = 472.5.
    const Node panel[] = {{"sprite", "GameOver/GameOver_panel.png", 510, 380, 1},
                          {"sprite", "GameOver/txt.png", 540, 630.0 * 768 / 1024, 2},
                          {"menu", "GameOver/refresh.png", 520, 270, 2},
                          {"menu", "GameOver/home.png", 520, 370, 2}};
    const auto children = layer_children(over);
    for (const auto& n : panel) {
        SCOPED_TRACE(n.image);
        // A menu node is matched by the image of its first child, since the picture belongs to the
        // button inside it; a sprite is matched by its own. Position and z are then read from the
        // outer node in both cases.
        auto it = std::find_if(children.begin(), children.end(), [&](const Json& c) {
            if (c.at("kind") != n.kind) return false;
            const Json& shown = n.kind == std::string("menu") ? c.at("children")[0] : c;
            return shown.at("image") == n.image;
        });
        // Must be ASSERT: the iterator is dereferenced next.
        ASSERT_NE(it, children.end());
        EXPECT_NEAR(it->at("x").get<double>(), n.x, 0.01);
        EXPECT_NEAR(it->at("y").get<double>(), n.y, 0.01);
        EXPECT_EQ(it->at("z").get<int>(), n.z);
    }
    // The hint count stays on top, still pulsing.
    EXPECT_EQ(children.back().at("z").get<int>(), 15);
    EXPECT_EQ(children.back().at("actions").get<int>(), 1);

    // A dead hint button has to be silent and also leave the stored hint count alone.
    EXPECT_TRUE(effects_at(run, deadHint).empty());
    EXPECT_TRUE(events_at(run, deadHint, "store-set").empty());
    EXPECT_TRUE(effects_at(run, deadObject).empty());
    EXPECT_EQ(clock_text(run.dump(d125)), "02:00") << "the clock stopped";

    EXPECT_EQ(effects_at(run, home), std::vector<std::string>{"Sound/Button_press.mp3"});
    const auto scene = events_at(run, home, "scene");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].at("screen"), "HelloWorld");
    EXPECT_EQ(scene[0].at("transition"), "fade");
    EXPECT_EQ(scene[0].at("duration").get<double>(), 1.0);
}

// Muted from the main menu on: no gated effect, the same points and labels; the always-played
// effects are still asked for. Retry from the game-over panel gives a fresh attempt; the
// toggle in the new attempt unmutes and mutes again.
TEST(Clock, MutedAttemptThenRetryAndTheSoundToggle) {
    const Layout& at = layout_at();
    Script s;
    // Muting happens before the level is built, so the level must take the setting over rather
    // than receive a toggle.
    const double entered = enter_level1(s, /*muteOnMainMenu=*/true);
    wait_for_touches(s);
    const double hint = s.tap(at.hint);
    const double find = s.tap(at.object[0]);
    const double miss = s.tap(at.miss);
    const int afterTaps = s.dump();
    wait_until(s, entered, 100.5);
    const int d100 = s.dump();
    wait_until(s, entered, 120.5);
    // The centre of the retry button on the game-over panel.
    const double retry = s.tap(520, 270);
    // With 0 as the base the target is an absolute time: 1.2 s after the tap, when the 1.0 s fade
    // is over.
    wait_until(s, 0, retry + 1.2);
    const int fresh = s.dump();
    const double unmute = s.tap(at.sound);
    const int unmuted = s.dump();
    const double mute = s.tap(at.sound);
    const int muted = s.dump();

    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    // The hint: the button's sound is gated, the pointer's is not.
    EXPECT_EQ(effects_at(run, hint), std::vector<std::string>{"Sound/Hints.mp3"});
    // The spent hint is stored once, muted or not.
    EXPECT_EQ(events_at(run, hint, "store-set").size(), 1u);
    EXPECT_TRUE(effects_at(run, find).empty());
    EXPECT_TRUE(effects_at(run, miss).empty());
    // The find gives 10 and the miss takes 5, shown with two digits.
    EXPECT_EQ(score_text(run.dump(afterTaps)), "05");
    EXPECT_EQ(count_labels(run.dump(afterTaps), "+10"), 1);
    EXPECT_EQ(count_labels(run.dump(afterTaps), "-5"), 1);

    EXPECT_TRUE(effects_named(run, kTickTock).empty()) << "no loop while muted at 1:40";
    EXPECT_EQ(clock_label(run.dump(d100)).at("actions").get<int>(), 1) << "the pulse starts anyway";
    // One here against two in the attempt with sound on: the other fail sound is gated by the
    // mute.
    EXPECT_EQ(effects_named(run, kFail).size(), 1u) << "only the always-played fail sound";

    // Retry: no gated press sound, a fresh scene of level 1.
    EXPECT_TRUE(effects_at(run, retry).empty());
    const auto scene = events_at(run, retry, "scene");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].at("screen"), "Level1");
    EXPECT_EQ(scene[0].at("transition"), "fade");
    EXPECT_EQ(scene[0].at("duration").get<double>(), 1.0);
    const auto volume = events_at(run, retry, "music-volume");
    ASSERT_EQ(volume.size(), 1u);
    EXPECT_EQ(volume[0].at("value").get<double>(), 0.0) << "the new attempt is built muted";
    const Json f = run.dump(fresh);
    EXPECT_EQ(score_text(f), "00");
    // Already one second, 1.2 s after the tap: the new attempt's clock runs during the fade.
    EXPECT_EQ(clock_text(f), "00:01");
    // The run has no settings file, so it began with the 5 hints of a first launch; one was used
    // before the retry.
    EXPECT_EQ(hint_text(f), "04") << "the hint spent stays spent";
    // Full scale for all ten, including the object found in the first attempt.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(object_node(f, k, 1).at("sx").get<double>(), 1.0) << k;
    EXPECT_EQ(count_labels(f, "+10"), 0);

    // Unmute asks for the music again, at effects volume 5.0.
    const auto music = events_at(run, unmute, "music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].at("file"), "Sound/Mainscreen.mp3");
    EXPECT_EQ(music[0].at("loop"), true);
    const auto mv = events_at(run, unmute, "music-volume");
    const auto ev = events_at(run, unmute, "effects-volume");
    ASSERT_EQ(mv.size(), 1u);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(mv[0].at("value").get<double>(), 1.0);
    EXPECT_EQ(ev[0].at("value").get<double>(), 5.0);
    // The icon must have changed to the sound-on picture by the dump right after the tap, while
    // the press animation is still running.
    auto button =
        play::find_node(run.dump(unmuted), {{"kind", "sprite"}, {"image", "main_screen/btns/sound.png"}});
    ASSERT_TRUE(button.has_value());
    EXPECT_EQ(button->at("actions").get<int>(), 1) << "the button squashes";

    // Muting only sets both volumes to 0; the music is not asked for again, as it is on unmuting.
    EXPECT_TRUE(events_at(run, mute, "music").empty());
    const auto mv2 = events_at(run, mute, "music-volume");
    const auto ev2 = events_at(run, mute, "effects-volume");
    ASSERT_EQ(mv2.size(), 1u);
    ASSERT_EQ(ev2.size(), 1u);
    EXPECT_EQ(mv2[0].at("value").get<double>(), 0.0);
    EXPECT_EQ(ev2[0].at("value").get<double>(), 0.0);
    EXPECT_TRUE(
        play::find_node(run.dump(muted), {{"kind", "sprite"}, {"image", "main_screen/btns/mute.png"}}));
}

// The menu button leaves to the level selection without a sound; a warning loop that plays is
// stopped on the way out, or it would tick on in the menus.
TEST(Clock, MenuButtonLeavesAndStopsTheWarning) {
    const Layout& at = layout_at();
    Script s;
    const double entered = enter_level1(s);
    // Past the 100th tick, so the loop is playing when the menu button is tapped.
    wait_until(s, entered, 100.5);
    const double menu = s.tap(at.menu);
    s.frames(1);

    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;
    const auto loops = effects_named(run, kTickTock);
    ASSERT_EQ(loops.size(), 1u);
    // Looked up at the time of the tap, so a stop that came only after the crossfade would not
    // count.
    const auto stops = events_at(run, menu, "effect-stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].at("id"), loops[0].at("id"));
    std::vector<std::string> files = effects_at(run, menu);
    // This one file may be asked for at the same moment as the tap and is taken out first;
    // whatever remains would be a sound of the button.
    files.erase(std::remove(files.begin(), files.end(), "Sound/Level_Selection.mp3"), files.end());
    EXPECT_TRUE(files.empty()) << "the menu button plays nothing";
    const auto scene = events_at(run, menu, "scene");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].at("screen"), "Level_screen");
    EXPECT_EQ(scene[0].at("transition"), "crossfade");
    EXPECT_EQ(scene[0].at("duration").get<double>(), 2.0);
}

}  // namespace
}  // namespace level_play
