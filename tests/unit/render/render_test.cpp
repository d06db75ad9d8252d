// The renderer against a few pixels of tiny scenes, drawn off-screen by the software renderer.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/label.h"
#include "platform/core/layer.h"
#include "platform/core/node.h"
#include "platform/core/progress_timer.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_system.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/shot.h"
#include "platform/sdl/text_measurer.h"
#include "render_fixture.h"

using namespace platform;
using render_test::Rgb;

namespace {

// Builds small node trees, has them drawn and compares the result with colours worked out by hand.
// A test either hands its scene straight to the renderer through draw() or, where transitions,
// particles, texture release or the shot matter, runs it in the context's director, steps that
// with frame() and lets the renderer draw the director. The fixtures stack: RendererTest writes
// the shared images, and the label, transition and particle fixtures build on it, so a SetUp
// override calls its base first. A scene owns its nodes, so the raw pointers that tests keep are
// good only while that scene lives.
constexpr int kTolerance = 3;

::testing::AssertionResult near(const Rgb& actual, const Rgb& expected) {
    // Each channel is judged by itself, which leaves room for rounding in blending: where 128 is
    // expected, 125 to 131 pass and 124 fails.
    if (std::abs(actual.r - expected.r) <= kTolerance && std::abs(actual.g - expected.g) <= kTolerance &&
        std::abs(actual.b - expected.b) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    // Returning the message from here makes EXPECT_TRUE print both colours instead of a bare
    // "false".
    return ::testing::AssertionFailure() << "pixel " << actual << ", expected " << expected;
}

// Also the colour of a canvas nothing was painted on, so expecting it at a point means that the
// point was left alone.
const Rgb kBlackPixel{0, 0, 0};
const Rgb kRedPixel{255, 0, 0};
const Rgb kGreenPixel{0, 255, 0};
const Rgb kWhitePixel{255, 255, 255};

// A scene holding one layer at the origin, as every screen has.
struct TestScene {
    // Has to stay above `layer`: members are initialised in the order of declaration, and the next
    // initialiser already calls into the scene.
    std::unique_ptr<Scene> scene = Scene::create();
    // Borrowed from the scene. Moving `scene` out hands over the ownership without moving the
    // nodes, so this pointer stays good for as long as the new owner keeps the scene.
    Layer* layer = scene->add_child(std::make_unique<Layer>("TestLayer"));
};

}  // namespace

class RendererTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        // Comes before the images, which are written into the asset folder that the base prepares.
        RenderTest::SetUp();
        // The sizes of these three pictures enter the expected boxes, and red (20x10) fits wholly
        // inside green (20x20) when both share a centre. Changing a size here shifts the sample
        // points of several tests.
        render_test::write_png(assets_dir() / "red.png", 20, 10, kRed);
        render_test::write_png(assets_dir() / "white.png", 10, 10, kWhite);
        render_test::write_png(assets_dir() / "green.png", 20, 20, {0, 255, 0});
    }

    // Goes past the director, so no time step and no transition comes between building the tree
    // and reading its pixels.
    void draw(const Node& scene) { canvas().renderer().draw_scene(scene); }
    Rgb at(float x, float y) { return canvas().at(x, y); }
};

TEST_F(RendererTest, SpriteIsDrawnCentredOnItsPositionWithYUp) {
    TestScene s;
    auto* sprite = s.layer->add_child(Sprite::create("red.png"));
    sprite->set_position({30, 20});  // box x 20..40, y 15..25, counted from the bottom edge
    draw(*s.scene);

    EXPECT_TRUE(near(at(30, 20), kRedPixel));
    // The samples lie one point inside the box or two points outside it, never on an edge, so the
    // rounding of an edge pixel cannot decide the result.
    EXPECT_TRUE(near(at(21, 16), kRedPixel));
    EXPECT_TRUE(near(at(39, 24), kRedPixel));
    EXPECT_TRUE(near(at(18, 20), kBlackPixel));
    EXPECT_TRUE(near(at(42, 20), kBlackPixel));
    EXPECT_TRUE(near(at(30, 27), kBlackPixel));
    // Where a y-down drawing would have put it.
    EXPECT_TRUE(near(at(30, kHeight - 20), kBlackPixel));
}

TEST_F(RendererTest, ParentTransformAndPerAxisScaleMatchTheWorldBox) {
    TestScene s;
    auto* parent = s.layer->add_child(Node::create());
    parent->set_position({60, 45});
    parent->set_scale(2.0f, 0.5f);
    auto* sprite = parent->add_child(Sprite::create("white.png"));
    // The parent's scale applies to the child's offset as well as to its size. In x the centre is
    // 60 + 10 * 2 = 80 and the half width 5 * 1 * 2 = 10; in y the centre is 45 + 20 * 0.5 = 55
    // and the half height 5 * 2 * 0.5 = 5.
    sprite->set_position({10, 20});
    sprite->set_scale(1.0f, 2.0f);
    draw(*s.scene);

    const Rect box = sprite->world_box();  // x 70..90, y 50..60
    // The samples below are placed relative to this box, so its corner is first pinned to fixed
    // numbers. Otherwise a box and a drawing that shared one mistake would agree with each other.
    ASSERT_FLOAT_EQ(box.min_x, 70.0f);
    ASSERT_FLOAT_EQ(box.min_y, 50.0f);
    EXPECT_TRUE(near(at(box.min_x + 1, box.min_y + 1), kWhitePixel));
    EXPECT_TRUE(near(at(box.max_x - 1, box.max_y - 1), kWhitePixel));
    EXPECT_TRUE(near(at(box.min_x - 2, 55), kBlackPixel));
    EXPECT_TRUE(near(at(box.max_x + 2, 55), kBlackPixel));
    EXPECT_TRUE(near(at(80, box.min_y - 2), kBlackPixel));
    EXPECT_TRUE(near(at(80, box.max_y + 2), kBlackPixel));
}

TEST_F(RendererTest, NegativeScaleMirrorsThePicture) {
    render_test::write_png(assets_dir() / "split.png", 20, 10,
                           [](int x, int) { return x < 10 ? kRed : kWhite; });
    TestScene s;
    auto* sprite = s.layer->add_child(Sprite::create("split.png"));
    sprite->set_position({60, 45});
    // The picture flips about the sprite's centre, so the box stays at x 50..70 and only the
    // halves change places: x = 53 would be red without the flip and has to be white with it.
    sprite->set_scale(-1.0f, 1.0f);
    draw(*s.scene);
    EXPECT_TRUE(near(at(53, 45), kWhitePixel));
    EXPECT_TRUE(near(at(67, 45), kRedPixel));
}

TEST_F(RendererTest, OpacityCascadesAndColourTints) {
    struct Case {
        std::uint8_t parent_opacity;
        std::uint8_t own_opacity;
        Color3 tint;
        Rgb expected;
    };
    // Over black, opacity shows as brightness, and the opacities of parent and sprite multiply:
    // 255 * 128/255 * 128/255 is about 64. A half opacity has to give 128 whether it is set on the
    // parent or on the sprite. The tint multiplies each channel, so white tinted red keeps only
    // its red.
    const Case cases[] = {
        {255, 255, kWhite, {255, 255, 255}},  {255, 128, kWhite, {128, 128, 128}},
        {128, 255, kWhite, {128, 128, 128}},  {128, 128, kWhite, {64, 64, 64}},
        {0, 255, kWhite, {0, 0, 0}},          {255, 255, kRed, {255, 0, 0}},
        {255, 128, {0, 255, 0}, {0, 128, 0}},
    };
    // An image without an alpha channel is drawn without blending, yet must still fade.
    render_test::write_png(
        assets_dir() / "white_rgb.png", 10, 10, [](int, int) { return kWhite; }, false);
    for (const char* image : {"white.png", "white_rgb.png"}) {
        for (const Case& c : cases) {
            TestScene s;
            auto* parent = s.layer->add_child(Node::create());
            parent->set_opacity(c.parent_opacity);
            auto* sprite = parent->add_child(Sprite::create(image));
            sprite->set_position({60, 45});
            sprite->set_opacity(c.own_opacity);
            sprite->set_color(c.tint);
            draw(*s.scene);
            EXPECT_TRUE(near(at(60, 45), c.expected))
                << image << ": parent " << int(c.parent_opacity) << ", own " << int(c.own_opacity);
        }
    }
}

TEST_F(RendererTest, ZOrderThenOrderOfAdding) {
    struct Case {
        const char* name;
        int red_z;
        int green_z;
        bool red_added_first;
        Rgb on_top;
    };
    // The last two rows set z against the order of adding: red with z 1 is added first and still
    // ends on top, and red with z -1 is added last and still ends beneath.
    const Case cases[] = {
        {"equal z, green added last", 0, 0, true, kGreenPixel},
        {"equal z, red added last", 0, 0, false, kRedPixel},
        {"higher z wins over order of adding", 1, 0, true, kRedPixel},
        {"negative z goes below", -1, 0, false, kGreenPixel},
    };
    for (const Case& c : cases) {
        TestScene s;
        auto add = [&](const char* image, int z) {
            // Both sprites are centred on the same point, so a single pixel tells which of them
            // was drawn last.
            s.layer->add_child(Sprite::create(image), z)->set_position({60, 45});
        };
        if (c.red_added_first) {
            add("red.png", c.red_z);
            add("green.png", c.green_z);
        } else {
            add("green.png", c.green_z);
            add("red.png", c.red_z);
        }
        draw(*s.scene);
        EXPECT_TRUE(near(at(60, 45), c.on_top)) << c.name;
    }
}

TEST_F(RendererTest, ChildWithNegativeZIsDrawnBeneathItsParent) {
    // The child is given no position of its own and so shares its parent's centre. With z -1 it is
    // drawn before the parent, whose larger green square hides it completely; with z 1 it is drawn
    // after and shows.
    for (int child_z : {-1, 1}) {
        TestScene s;
        auto* parent = s.layer->add_child(Sprite::create("green.png"));
        parent->set_position({60, 45});
        parent->add_child(Sprite::create("red.png"), child_z);
        draw(*s.scene);
        EXPECT_TRUE(near(at(60, 45), child_z < 0 ? kGreenPixel : kRedPixel)) << "child z " << child_z;
    }
}

TEST_F(RendererTest, InvisibleSubtreeIsSkipped) {
    TestScene s;
    auto* parent = s.layer->add_child(Node::create());
    parent->add_child(Sprite::create("red.png"))->set_position({60, 45});
    // Set on the parent only. The sprite's own flag is not touched, so a black pixel shows that
    // hiding a node takes its whole branch along.
    parent->set_visible(false);
    draw(*s.scene);
    EXPECT_TRUE(near(at(60, 45), kBlackPixel));
}

TEST_F(RendererTest, ProgressBarShowsTheFractionItsSettingsGive) {
    // Left half blue, right half red; bottom half green, top half white (rows run downwards in
    // the file), so a part taken from the wrong side shows the wrong colour.
    render_test::write_png(assets_dir() / "bar_x.png", 100, 10, [](int x, int) {
        return x < 50 ? Color3{0, 0, 255} : kRed;
    });
    render_test::write_png(assets_dir() / "bar_y.png", 10, 60, [](int, int y) {
        return y >= 30 ? Color3{0, 255, 0} : kWhite;
    });
    const Rgb blue{0, 0, 255};
    struct Case {
        const char* name;
        const char* image;
        // The side the bar grows from, on the axis picked by `rate`: 0 is the left or bottom edge,
        // 1 the right or top edge.
        Vec2 midpoint;
        // Holds 1 on the axis along which the percentage shortens the bar.
        Vec2 rate;
        float percent;
        std::vector<std::pair<Vec2, Rgb>> samples;  // the bar sits at (60, 45)
    };
    // bar_x is 100 wide and centred on x = 60, so it spans 10..110. Half of it from the left ends
    // at 60, which is why 58 is lit and 62 is black; half of it from the right starts at 60 and
    // shows the picture's red half. bar_y is 60 high and spans y 15..75, so half of it from the
    // bottom ends at 45, between the samples at 42 and 50.
    const Case cases[] = {
        {"50 % from the left",
         "bar_x.png",
         {0, 0},
         {1, 0},
         50,
         {{{15, 45}, blue}, {{58, 45}, blue}, {{62, 45}, kBlackPixel}, {{105, 45}, kBlackPixel}}},
        {"100 % from the left", "bar_x.png", {0, 0}, {1, 0}, 100, {{{15, 45}, blue}, {{105, 45}, kRedPixel}}},
        {"0 % shows nothing",
         "bar_x.png",
         {0, 0},
         {1, 0},
         0,
         {{{15, 45}, kBlackPixel}, {{60, 45}, kBlackPixel}}},
        {"50 % from the right",
         "bar_x.png",
         {1, 0},
         {1, 0},
         50,
         {{{15, 45}, kBlackPixel}, {{105, 45}, kRedPixel}}},
        {"50 % from the bottom",
         "bar_y.png",
         {0, 0},
         {0, 1},
         50,
         {{{60, 20}, kGreenPixel}, {{60, 42}, kGreenPixel}, {{60, 50}, kBlackPixel}}},
        {"50 % from the top",
         "bar_y.png",
         {0, 1},
         {0, 1},
         50,
         {{{60, 20}, kBlackPixel}, {{60, 70}, kWhitePixel}}},
    };
    for (const Case& c : cases) {
        TestScene s;
        auto* bar = s.layer->add_child(ProgressTimer::create(Sprite::create(c.image)));
        bar->set_position({60, 45});
        bar->set_midpoint(c.midpoint);
        bar->set_bar_change_rate(c.rate);
        bar->set_percentage(c.percent);
        draw(*s.scene);
        for (const auto& [point, expected] : c.samples) {
            EXPECT_TRUE(near(at(point.x, point.y), expected))
                << c.name << " at (" << point.x << ", " << point.y << ")";
        }
    }
}

class LabelTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        const auto font = render_test::system_font();
        // Skipping returns from SetUp at once. The test body is then left out but TearDown still
        // runs, so it has to work with a measurer that was never made.
        if (font.empty()) GTEST_SKIP() << "no TrueType font on this machine";
        std::filesystem::create_directories(assets_dir() / "fonts");
        // Labels and the measurer name a font by its path within the assets, so the system's font
        // is copied there under a fixed name.
        std::filesystem::copy_file(font, assets_dir() / "fonts" / "test.ttf");
        m_measurer = sdl::make_text_measurer(context().assets());
        // The context gets a plain pointer while the fixture keeps the ownership, so m_measurer
        // has to outlive the context's use of it.
        context().set_text_measurer(m_measurer.get());
    }
    void TearDown() override {
        // The order matters: the context lets go of the pointer before the measurer is destroyed,
        // and both happen before the base takes down the context itself.
        context().set_text_measurer(nullptr);
        m_measurer.reset();
        RendererTest::TearDown();
    }

    struct Coverage {
        int lit = 0;          // pixels with any colour
        int lit_outside = 0;  // of those, outside the label's box
        int off_tint = 0;     // pixels with green or blue in them (the label is tinted red)
    };
    // Visits every pixel of the canvas once. Half a point is added to read each pixel at its
    // centre, (0.5, 0.5) for the first, and the same centre is tested against the box, so a pixel
    // counts as inside when its middle is.
    Coverage coverage(const Rect& box) {
        Coverage c;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgb p = at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (p.r == 0 && p.g == 0 && p.b == 0) continue;
                ++c.lit;
                if (!box.contains({x + 0.5f, y + 0.5f})) ++c.lit_outside;
                // Smoothed glyph edges over black give darker reds such as (120, 0, 0), which
                // still have no green or blue. A value in either channel therefore means that the
                // tint was not applied there.
                if (p.g > 0 || p.b > 0) ++c.off_tint;
            }
        }
        return c;
    }

    std::unique_ptr<TextMeasurer> m_measurer;
};

TEST_F(LabelTest, LabelIsDrawnInsideItsBoxInItsColour) {
    TestScene s;
    auto* label = s.layer->add_child(Label::create("HEH", "fonts/test.ttf", 30));
    label->set_position({60, 45});
    label->set_color(kRed);
    const Size size = label->content_size();
    // Makes sure that there is a box worth testing: with an empty size the check for pixels
    // outside it would say nothing about where the text belongs.
    ASSERT_GT(size.width, 20.0f);
    ASSERT_GT(size.height, 20.0f);
    draw(*s.scene);

    const Coverage c = coverage(label->world_box());
    // The lower bound is what gives the two zero checks their meaning, since a label that drew
    // nothing at all would pass both.
    EXPECT_GT(c.lit, 100);
    EXPECT_EQ(c.lit_outside, 0);
    EXPECT_EQ(c.off_tint, 0);
}

TEST_F(LabelTest, TextIsRasterisedOncePerChange) {
    TestScene s;
    auto* label = s.layer->add_child(Label::create("10", "fonts/test.ttf", 20));
    label->set_position({60, 45});
    auto& renderer = canvas().renderer();
    for (int i = 0; i < 3; ++i) draw(*s.scene);
    // Three draws of unchanged text share one raster, so the first draw makes it and the later
    // ones reuse it.
    EXPECT_EQ(renderer.text_rasterisations(), 1u);

    label->set_color(kRed);
    // Colour and opacity are applied to the finished raster while drawing, which is why the count
    // below does not move.
    label->set_opacity(100);
    draw(*s.scene);
    EXPECT_EQ(renderer.text_rasterisations(), 1u) << "a new look needs no new raster";

    label->set_text("20");
    for (int i = 0; i < 3; ++i) draw(*s.scene);
    // One raster for "10" and one for "20"; the second and third draw of the new text add none.
    EXPECT_EQ(renderer.text_rasterisations(), 2u);
}

TEST_F(LabelTest, MeasurerSizesTextAndGivesZeroForWhatItCannotSize) {
    const Size small = m_measurer->measure("fonts/test.ttf", 20, "Hint");
    const Size large = m_measurer->measure("fonts/test.ttf", 40, "Hint");
    EXPECT_GT(small.width, 0.0f);
    // Twice the font size should give about twice the extent. The factor of 1.5 leaves room for
    // hinting and for rounding to whole pixels, which keep the ratio from being exact.
    EXPECT_GT(large.width, small.width * 1.5f);
    EXPECT_GT(large.height, small.height * 1.5f);
    // Text without characters and a font that cannot be found get the same answer, a zero size, so
    // a caller cannot tell the two apart by it.
    EXPECT_EQ(m_measurer->measure("fonts/test.ttf", 20, ""), Size{});
    EXPECT_EQ(m_measurer->measure("fonts/missing.ttf", 20, "Hint"), Size{});
}

TEST_F(LabelTest, LabelWithMissingFontDrawsNothing) {
    TestScene s;
    s.layer->add_child(Label::create("HEH", "fonts/missing.ttf", 30))->set_position({60, 45});
    draw(*s.scene);
    // Only `lit` counts here, so the box passed in does not matter.
    EXPECT_EQ(coverage(Rect{}).lit, 0);
}

TEST_F(RendererTest, TexturesAreSharedAndReleasedWithTheirScene) {
    render_test::write_png(assets_dir() / "other.png", 4, 4, kWhite);
    auto& renderer = canvas().renderer();
    Director& director = context().director();

    TestScene first;
    first.layer->add_child(Sprite::create("red.png"));
    first.layer->add_child(Sprite::create("red.png"));
    first.layer->add_child(Sprite::create("green.png"));
    // From here the director owns the scene, and first.scene is null. The sprites and their
    // textures now live as long as the director keeps the scene.
    director.run_with_scene(std::move(first.scene));
    director.frame(0.0f);
    renderer.draw(director);
    // Three sprites but two files: both red sprites use one texture.
    EXPECT_EQ(renderer.texture_count(), 2u);

    TestScene second;
    second.layer->add_child(Sprite::create("other.png"));
    director.replace_scene(std::move(second.scene), Transition::crossfade(1.0f));
    // A step of zero length leaves the crossfade at its start, with both scenes on screen, so the
    // textures of both are needed for this draw.
    director.frame(0.0f);
    renderer.draw(director);
    EXPECT_TRUE(renderer.holds_texture("red.png")) << "the outgoing scene is still on screen";
    EXPECT_TRUE(renderer.holds_texture("other.png"));

    director.frame(1.0f);  // the transition ends and the outgoing scene is released
    ASSERT_FALSE(director.in_transition());
    renderer.draw(director);
    EXPECT_FALSE(renderer.holds_texture("red.png"));
    EXPECT_FALSE(renderer.holds_texture("green.png"));
    EXPECT_TRUE(renderer.holds_texture("other.png"));
    // red.png and green.png went with the first scene, which leaves only the picture of the
    // second.
    EXPECT_EQ(renderer.texture_count(), 1u);
}

TEST_F(RendererTest, MissingImageDrawsNothingAndTheRestStillDraws) {
    TestScene s;
    s.layer->add_child(Sprite::create("nowhere.png"))->set_position({30, 45});
    s.layer->add_child(Sprite::create("red.png"))->set_position({90, 45});
    draw(*s.scene);
    // The second draw covers meeting the missing file again, after the first attempt to load it
    // has already failed.
    draw(*s.scene);
    EXPECT_TRUE(near(at(30, 45), kBlackPixel));
    EXPECT_TRUE(near(at(90, 45), kRedPixel));
}

class TransitionTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        render_test::write_png(assets_dir() / "full_red.png", kWidth, kHeight, kRed);
        render_test::write_png(assets_dir() / "full_green.png", kWidth, kHeight, {0, 255, 0});
        restart();
    }

    // Back to the red scene alone, for the next case of a table.
    void restart() {
        Director& director = context().director();
        // Clears the scene and a transition that an earlier table case left half done, so each
        // case starts from red at time zero.
        director.shutdown();
        director.run_with_scene(full_scene("full_red.png"));
        director.frame(0.0f);
    }

    static std::unique_ptr<Scene> full_scene(const char* image) {
        TestScene s;
        // The picture is as large as the canvas and centred on it, so it covers every pixel and
        // any sample point shows the scene's colour.
        s.layer->add_child(Sprite::create(image))->set_position({kWidth / 2.0f, kHeight / 2.0f});
        // The move has to be written out: s.scene is a member and not a local variable, so a plain
        // return would try to copy the unique_ptr and fail to compile.
        return std::move(s.scene);
    }

    // Starts a 1 s transition to the green scene and advances it to `elapsed`.
    void start(Transition transition, float elapsed) {
        Director& director = context().director();
        director.replace_scene(full_scene("full_green.png"), transition);
        director.frame(0.0f);
        // In a helper, a failed ASSERT returns from the helper alone, which also has to return
        // void for it. The calling test carries on with its own checks.
        ASSERT_TRUE(director.in_transition());
        // The transition lasts one second, so `elapsed` is also its progress: 0.25 is a quarter of
        // the way.
        director.frame(elapsed);
        canvas().renderer().draw(director);
    }

    // Colours at the centre of every tile of the turn-off-tiles grid.
    std::vector<Rgb> tile_centres() {
        std::vector<Rgb> colours;
        for (int row = 0; row < sdl::kTileRows; ++row) {
            for (int col = 0; col < sdl::kTileColumns; ++col) {
                // Adding 0.5f gives the middle of a tile, well away from its borders, and turns
                // the whole expression into float, so dividing by the number of tiles does not
                // round down. Row 0 is the bottom row, because at() counts upwards.
                colours.push_back(
                    at((col + 0.5f) * kWidth / sdl::kTileColumns, (row + 0.5f) * kHeight / sdl::kTileRows));
            }
        }
        return colours;
    }
};

TEST_F(TransitionTest, FadeGoesThroughBlack) {
    struct Case {
        float elapsed;
        Rgb centre;
    };
    // The first half of the time darkens the outgoing scene and the second half brightens the
    // incoming one. At 0.25 s red is halfway to black, 255 * 0.5 or about 128; at 0.75 s green is
    // halfway up from black.
    for (const Case& c : {Case{0.0f, {255, 0, 0}}, Case{0.25f, {128, 0, 0}}, Case{0.75f, {0, 128, 0}}}) {
        restart();
        start(Transition::fade(1.0f), c.elapsed);
        EXPECT_TRUE(near(at(60, 45), c.centre)) << "at " << c.elapsed << " s";
    }
}

TEST_F(TransitionTest, CrossFadeMixesBothScenes) {
    start(Transition::crossfade(1.0f), 0.5f);
    // Halfway through, each scene gives half its colour: red leaves about 128 in the first channel
    // and green about 128 in the second.
    EXPECT_TRUE(near(at(60, 45), {128, 128, 0}));
}

TEST_F(TransitionTest, TurnOffTilesRevealsTheIncomingSceneTileByTile) {
    start(Transition::turn_off_tiles(1.0f), 0.5f);
    const auto colours = tile_centres();
    // near() serves as a predicate here because an AssertionResult converts to bool. Red and green
    // are far further apart than the tolerance, so no tile is counted twice.
    const auto red =
        std::count_if(colours.begin(), colours.end(), [](const Rgb& c) { return near(c, kRedPixel); });
    const auto green =
        std::count_if(colours.begin(), colours.end(), [](const Rgb& c) { return near(c, kGreenPixel); });
    const int count = sdl::kTileColumns * sdl::kTileRows;
    EXPECT_EQ(red + green, count) << "every tile is wholly one scene or the other";
    // Half the time has passed, so half the tiles have turned; the integer division rounds down
    // should the number of tiles be odd.
    EXPECT_EQ(green, count / 2);
}

TEST(TileOrder, IsAPermutationFixedByItsSeed) {
    const int count = sdl::kTileColumns * sdl::kTileRows;
    const auto a = sdl::tile_order(42, count);
    // A second call with the same seed shows that the order depends on the arguments alone and not
    // on earlier calls.
    const auto b = sdl::tile_order(42, count);
    const auto c = sdl::tile_order(43, count);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // With `count` distinct integers, the smallest 0 and the largest count - 1, the set can only
    // be 0 to count - 1 without a gap.
    const std::set<int> distinct(a.begin(), a.end());
    EXPECT_EQ(static_cast<int>(distinct.size()), count);
    EXPECT_EQ(*distinct.begin(), 0);
    EXPECT_EQ(*distinct.rbegin(), count - 1);
}

class ParticleTest : public RendererTest {
protected:
    // A system of still, long-lived dots of one colour at (60, 45).
    ParticleSystem* add_system(Layer* layer, const char* file, const char* colour, bool additive) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before create() is given its name. Opening it also empties the file of the
        // same name written by the previous case.
        std::ofstream(assets_dir() / file)
            << "<plist version=\"1.0\"><dict>"
            << "<key>maxParticles</key><integer>20</integer>"
            << "<key>emissionRate</key><real>1000</real>"
            << "<key>lifespan</key><real>100</real>"
            << "<key>startSize</key><real>16</real>"
            << "<key>startColor</key><array>" << colour << "</array>"
            << "<key>endColor</key><array>" << colour << "</array>"
            << "<key>blendAdditive</key>" << (additive ? "<true/>" : "<false/>") << "</dict></plist>";
        auto* system = layer->add_child(ParticleSystem::create(file));
        system->set_position({60, 45});
        return system;
    }
};

TEST_F(ParticleTest, ParticlesDrawAtTheirPlaceInTheirColourAndBlending) {
    struct Case {
        bool additive;
        Rgb centre;
    };
    // The green system is added last. Drawn normally, it covers the red dots at the centre; drawn
    // additively, its green joins the red already there, which gives yellow. Several dots on one
    // spot cannot push a channel above 255.
    for (const Case& c : {Case{false, kGreenPixel}, Case{true, {255, 255, 0}}}) {
        Director& director = context().director();
        TestScene s;
        add_system(s.layer, "red.plist", "<real>1</real><real>0</real><real>0</real><real>1</real>",
                   c.additive);
        add_system(s.layer, "green.plist", "<real>0</real><real>1</real><real>0</real><real>1</real>",
                   c.additive);
        director.run_with_scene(std::move(s.scene));
        director.frame(0.0f);
        // At 1000 particles a second, 0.1 s is time enough for 100, so the limit of 20 is what
        // counts, and with a lifespan of 100 s none of them fades away before the draw.
        director.frame(0.1f);
        canvas().renderer().draw(director);
        EXPECT_TRUE(near(at(60, 45), c.centre)) << (c.additive ? "additive" : "normal");
        // The dots are 16 across and so reach 8 points from the centre; 15 points above it has to
        // be empty.
        EXPECT_TRUE(near(at(60, 60), kBlackPixel));
        EXPECT_TRUE(near(at(20, 45), kBlackPixel));
        director.shutdown();
    }
}

TEST_F(RendererTest, ShotWritesWhatTheDirectorShows) {
    Director& director = context().director();
    TestScene s;
    s.layer->add_child(Sprite::create("red.png"))->set_position({30, 20});
    director.run_with_scene(std::move(s.scene));
    director.frame(0.0f);

    const auto file = assets_dir() / "shot.png";
    std::string error;
    ASSERT_TRUE(sdl::shot(director, {kWidth, kHeight}, file, error)) << error;
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, kWidth);
    EXPECT_EQ(picture->h, kHeight);
    // Brings the loaded picture to a known layout of 32 bits per pixel whatever the PNG held, so
    // that the lambda below may read it as Uint32 values.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    auto pixel = [&](int x, int y_up) {
        Uint8 r, g, b;
        // Rows are stored from the top down, so a height counted from the bottom is turned round:
        // y_up = 20 is row 90 - 1 - 20 = 69. The pitch is in bytes and may include padding, hence
        // pitch / 4 as the row length instead of the width.
        SDL_GetRGB(static_cast<const Uint32*>(rgba->pixels)[(kHeight - 1 - y_up) * (rgba->pitch / 4) + x],
                   rgba->format, &r, &g, &b);
        return Rgb{r, g, b};
    };
    EXPECT_TRUE(near(pixel(30, 20), kRedPixel));
    EXPECT_TRUE(near(pixel(90, 60), kBlackPixel));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);

    // The folder is not created on demand: the call returns false and the message names the path.
    EXPECT_FALSE(sdl::shot(director, {kWidth, kHeight}, assets_dir() / "no-such-folder" / "shot.png", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}
