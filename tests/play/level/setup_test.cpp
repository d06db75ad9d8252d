// Set-up: every node of a fresh level 1 in drawing order, at its design place and scale, at
// 4:3 and at another aspect ratio; the sound state of a level built while muted.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tests/play/level/level_play.h"

namespace level_play {
namespace {

// How a node's expected sx and sy follow from the window size. With 1280x720, Design gives (1.25,
// 0.9375) and UniformY gives 0.9375 on both axes. At 1024x768 both factors are 1, so only the
// second size tells these cases apart.
enum class Scale { Design, UniformY, IconStart, Zero, Unscaled };

// One row per child of the level layer, compared by position in the list. A centred row ignores
// its x and y.
struct Expected {
    const char* kind;
    std::string what;  // image, text or particle file
    double x, y;       // design units
    bool centred;      // at the centre of the visible area instead
    Scale scale;
    int z;
};

// The order of the rows is part of the check, since expect_setup pairs row i with child i. Rows 0
// to 10 are the background and HUD, 11 to 20 the icons, 21 to 30 the hidden objects, then the
// particles and the hint count. Other tests here index children 4, 5 and 9 directly, so a row
// inserted early shifts those too.
std::vector<Expected> expected_nodes(int hints) {
    std::vector<Expected> out = {
        {"sprite", "level_1/bg.png", 0, 0, true, Scale::Design, 0},
        {"sprite", "level_1/extra_objects.png", 0, 0, true, Scale::Design, 0},
        {"sprite", "level_1/menu.png", 880, 60, false, Scale::Design, 0},
        {"sprite", "level_1/Object Panel.png", 521, 73, false, Scale::Design, 0},
        {"sprite", "level_1/score.png", -112, 645, false, Scale::Design, 0},
        {"sprite", "level_1/time.png", 1915, 645, false, Scale::Design, 0},
        {"label", "00", 185, 642, false, Scale::Design, 0},
        {"label", "00:00", 978, 641, false, Scale::Design, 0},
        {"sprite", "level_1/hint.png", 163, 63, false, Scale::Design, 0},
        {"sprite", "main_screen/btns/sound.png", 978, 65, false, Scale::Design, 0},
        {"sprite", "main_screen/btns/pause.png", 49, 65, false, Scale::UniformY, 0},
    };
    // Five slots serve ten icons: k and k + 5 share one, so icons 1 and 6 both stand at x 299. The
    // second of each pair starts at scale 0.
    const double slots[5] = {299, 397, 494, 590, 684};
    for (int k = 1; k <= 10; ++k) {
        out.push_back({"sprite", object_image(k), slots[(k - 1) % 5], 66, false,
                       k <= 5 ? Scale::IconStart : Scale::Zero, 0});
    }
    const double objects[10][2] = {{418, 459}, {758, 419}, {265, 420}, {218, 147}, {101, 204},
                                   {805, 591}, {853, 247}, {472, 202}, {558, 496}, {253, 265}};
    // A separate loop, because all ten icons come before the first object. The same image
    // therefore occurs twice, and only its position in the list tells icon from object.
    for (int k = 1; k <= 10; ++k) {
        out.push_back(
            {"sprite", object_image(k), objects[k - 1][0], objects[k - 1][1], false, Scale::UniformY, 0});
    }
    // Only the scale is exempt from the window size; the position is still converted, to (1875,
    // 1125) at 1280x720.
    out.push_back({"particles", "Partical/Object_Found_plist.plist", 1500, 1200, false, Scale::Unscaled, 0});
    char count[16];
    // Pads to two digits without cutting longer numbers: 5 gives "05", 123 gives "123".
    std::snprintf(count, sizeof count, "%02d", hints);
    out.push_back({"label", count, 168, 77, false, Scale::UniformY, 15});
    return out;
}

// Takes the first of the three fields the node has; a node with none gives "", which matches no
// expected row.
std::string what_of(const Json& n) {
    for (const char* field : {"image", "text", "file"}) {
        if (n.contains(field)) return n.at(field).get<std::string>();
    }
    return "";
}

void expect_setup(const Json& tree, double width, double height, int hints) {
    const double sx = width / 1024, sy = height / 768;
    const auto nodes = layer_children(tree);
    const auto expected = expected_nodes(hints);
    // Stops here on a different count, so that nodes[i] below cannot run past the end.
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& e = expected[i];
        const auto& n = nodes[i];
        SCOPED_TRACE("node " + std::to_string(i) + " " + e.what + " at " + std::to_string(width));
        EXPECT_EQ(n.at("kind"), e.kind);
        EXPECT_EQ(what_of(n), e.what);
        EXPECT_EQ(n.at("z").get<int>(), e.z);
        // For example, the menu button at design (880, 60) is expected at (1100, 56.25) in a
        // 1280x720 window.
        const double x = e.centred ? width / 2 : e.x * sx;
        const double y = e.centred ? height / 2 : e.y * sy;
        EXPECT_NEAR(n.at("x").get<double>(), x, 0.01);
        EXPECT_NEAR(n.at("y").get<double>(), y, 0.01);
        double ex = 1, ey = 1;
        switch (e.scale) {
            case Scale::Design:
                ex = sx, ey = sy;
                break;
            case Scale::UniformY:
                ex = ey = sy;
                break;
            case Scale::IconStart:
                ex = ey = sy * 1.0;
                break;  // level 1's icons start at 1.0
            case Scale::Zero:
                ex = ey = 0;
                break;
            case Scale::Unscaled:
                break;
        }
        EXPECT_NEAR(n.at("sy").get<double>(), ey, 1e-4);
        // z 15 singles out the hint count, the only row with that value. Its sy is checked exactly
        // above because the pulse starts and ends at the same sy; sx gets a tolerance of a
        // thirtieth of the way, about 0.0104 at 1280x720.
        if (e.z == 15) {
            // The hint count pulses from its uniform scale towards (sx, sy) from the first frame.
            EXPECT_NEAR(n.at("sx").get<double>(), sy, std::fabs(sx - sy) / 30 + 1e-4);
            EXPECT_EQ(n.at("color"), Json::array({0, 0, 0}));
            EXPECT_EQ(n.at("size").get<double>(), 26);
        } else {
            EXPECT_NEAR(n.at("sx").get<double>(), ex, 1e-4);
        }
        // Leaves the score and the clock, as the hint count has z 15. The std::string makes this
        // compare text instead of pointers.
        if (e.kind == std::string("label") && e.z == 0) {
            EXPECT_EQ(n.at("color"), Json::array({255, 255, 255}));
            EXPECT_EQ(n.at("font"), "fonts/arial.ttf");
            EXPECT_EQ(n.at("size").get<double>(), e.what == "00" ? 34 : 28);
        }
    }
}

// The size is held twice, as text for the run option and as numbers for the expected values; the
// two must agree.
struct SizeCase {
    const char* size;
    double width, height;
};

TEST(LevelSetup, NodesInDrawingOrderAtTheirDesignPlacesAtEveryAspectRatio) {
    const SizeCase sizes[] = {{"1024x768", 1024, 768}, {"1280x720", 1280, 720}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.size);
        Script s;
        const double entered = enter_level1(s);
        const int fresh = s.dump();
        // Late enough for the bars' slide to end at 1.4 s and for the clock to have counted one
        // second, but not two.
        wait_until(s, entered, 1.5);
        const int settled = s.dump();
        play::RunOptions options;
        options.size = size.size;
        const auto run = play::run_script(s.text(), options);
        ASSERT_EQ(run.exit_code, 0) << run.error_output;

        expect_setup(run.dump(fresh), size.width, size.height, 5);
        EXPECT_EQ(level_layer(run.dump(fresh)).at("class"), "Level1");

        // The bars have slid in after 0.4 s + 1.0 s; the labels on them never moved.
        const double sx = size.width / 1024, sy = size.height / 768;
        const auto bars = layer_children(run.dump(settled));
        // Children 4 and 5 are the score and time bars, which expected_nodes places off screen at
        // -112 and 1915 before the slide.
        EXPECT_NEAR(bars[4].at("x").get<double>(), 112 * sx, 0.01);
        EXPECT_NEAR(bars[5].at("x").get<double>(), 915 * sx, 0.01);
        EXPECT_NEAR(bars[4].at("y").get<double>(), 645 * sy, 0.01);
        EXPECT_EQ(bars[4].at("actions").get<int>(), 0);
        EXPECT_EQ(clock_text(run.dump(settled)), "00:01");

        // Sound on: effects at 1.0 and the menu music asked for again, looping.
        const auto music = events_at(run, entered, "music");
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0].at("file"), "Sound/Mainscreen.mp3");
        EXPECT_EQ(music[0].at("loop"), true);
        const auto volume = events_at(run, entered, "effects-volume");
        ASSERT_EQ(volume.size(), 1u);
        EXPECT_EQ(volume[0].at("value").get<double>(), 1.0);
        const auto logs = logs_at(run, entered);
        EXPECT_NE(std::find(logs.begin(), logs.end(), "Score is 0"), logs.end());
        EXPECT_NE(std::find(logs.begin(), logs.end(), "sound Is On"), logs.end());
    }
}

TEST(LevelSetup, MutedLevelSilencesTheMusicAndShowsTheMuteButton) {
    Script s;
    const double entered = enter_level1(s, /*muteOnMainMenu=*/true);
    const int fresh = s.dump();
    const auto run = play::run_script(s.text());
    ASSERT_EQ(run.exit_code, 0) << run.error_output;

    // Muting shows as a music volume of 0 with no music request, where the unmuted level asks for
    // the music and sets the effects volume.
    EXPECT_TRUE(events_at(run, entered, "music").empty());
    EXPECT_TRUE(events_at(run, entered, "effects-volume").empty())
        << "muted set-up leaves the effects volume";
    const auto volume = events_at(run, entered, "music-volume");
    ASSERT_EQ(volume.size(), 1u);
    EXPECT_EQ(volume[0].at("value").get<double>(), 0.0);
    const auto logs = logs_at(run, entered);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Souund Mute"), logs.end());
    // Child 9 is the sound button, which shows sound.png in expected_nodes.
    EXPECT_EQ(layer_children(run.dump(fresh))[9].at("image"), "main_screen/btns/mute.png");
}

TEST(LevelSetup, HintCountShowsAtLeastTwoDigits) {
    const std::pair<const char*, const char*> cases[] = {{"0", "00"}, {"7", "07"}, {"123", "123"}};
    int n = 0;
    for (auto [stock, shown] : cases) {
        const auto path = play::temp_dir() / ("hint_digits_" + std::to_string(n++) + ".txt");
        // The unnamed stream is destroyed at the end of this statement, so the file is written and
        // closed before the run is given its path.
        std::ofstream(path) << "isRunMoreThanOnce=true\nget_Hints=" << stock << "\n";
        Script s;
        enter_level1(s);
        const int fresh = s.dump();
        play::RunOptions options;
        options.settings = path;
        const auto run = play::run_script(s.text(), options);
        ASSERT_EQ(run.exit_code, 0) << run.error_output;
        EXPECT_EQ(hint_text(run.dump(fresh)), shown) << stock;
    }
}

}  // namespace
}  // namespace level_play
