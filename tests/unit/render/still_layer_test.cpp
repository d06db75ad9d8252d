// The merged still picture follows every change of what it holds: a scene of a full-screen
// backdrop, a half-clear overlay and a small sprite is drawn until it is merged, one thing is
// changed, and the next frame must match a renderer that does not merge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/layer.h"
#include "platform/core/sprite.h"
#include "render_fixture.h"

using namespace platform;

namespace {

// Long enough for every still draw to have joined the picture.
constexpr int kSettleFrames = 40;

struct Change {
    std::string name;
    std::function<void(Sprite& backdrop, Sprite& overlay, Layer& layer, sdl::Renderer& merged,
                       sdl::Renderer& plain)>
        apply;
};

// Test listings name a case by its name alone.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class StillLayerTest : public render_test::RenderTest, public ::testing::WithParamInterface<Change> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        render_test::write_png(
            assets_dir() / "backdrop.png", kWidth, kHeight,
            [](int x, int y) {
                return Color3{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 90};
            },
            false);
        render_test::write_png(assets_dir() / "overlay.png", kWidth, kHeight, [](int x, int y) {
            return (x / 10 + y / 10) % 2 == 0 ? Color3{250, 250, 250} : Color3{10, 200, 30};
        });
        render_test::write_png(assets_dir() / "small.png", 12, 8, Color3{200, 40, 40});
        m_plain = std::make_unique<render_test::Canvas>(kWidth, kHeight, context().assets());
        m_plain->renderer().set_merging_still_draws(false);
    }
    void TearDown() override {
        m_plain.reset();
        RenderTest::TearDown();
    }

    int differing_pixels() const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto a = const_cast<StillLayerTest*>(this)->canvas().at(static_cast<float>(x),
                                                                              static_cast<float>(y));
                const auto b = m_plain->at(static_cast<float>(x), static_cast<float>(y));
                n += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
            }
        }
        return n;
    }

    void draw_both(const Node& scene) {
        canvas().renderer().draw_scene(scene);
        m_plain->renderer().draw_scene(scene);
    }

    std::unique_ptr<render_test::Canvas> m_plain;
};

TEST_P(StillLayerTest, ChangeInTheMergedRunShowsOnTheNextFrame) {
    auto scene = Scene::create();
    Layer* layer = scene->add_child(std::make_unique<Layer>("TestLayer"));
    Sprite* backdrop = layer->add_child(Sprite::create("backdrop.png"));
    backdrop->set_position({kWidth / 2.0f, kHeight / 2.0f});
    Sprite* overlay = layer->add_child(Sprite::create("overlay.png"));
    overlay->set_position({kWidth / 2.0f, kHeight / 2.0f});
    overlay->set_opacity(160);
    Sprite* small = layer->add_child(Sprite::create("small.png"));
    small->set_position({30, 30});

    for (int i = 0; i < kSettleFrames; ++i) draw_both(*scene);
    ASSERT_EQ(canvas().renderer().merged_draws(*scene), 3u);
    ASSERT_EQ(differing_pixels(), 0);

    GetParam().apply(*backdrop, *overlay, *layer, canvas().renderer(), m_plain->renderer());
    draw_both(*scene);
    EXPECT_EQ(differing_pixels(), 0) << "the frame after the change";
    for (int i = 0; i < kSettleFrames; ++i) draw_both(*scene);
    EXPECT_EQ(differing_pixels(), 0) << "once settled again";
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, StillLayerTest,
                         ::testing::Values(Change{"Image", [](Sprite&, Sprite& o, Layer&, auto&,
                                                              auto&) { o.set_image("small.png"); }},
                                           Change{"Position",
                                                  [](Sprite& b, Sprite&, Layer&, auto&, auto&) {
                                                      b.set_position({50, 40});
                                                  }},
                                           Change{"Scale", [](Sprite&, Sprite& o, Layer&, auto&,
                                                              auto&) { o.set_scale(0.5f, 1.5f); }},
                                           Change{"Mirror", [](Sprite&, Sprite& o, Layer&, auto&,
                                                               auto&) { o.set_scale(-1.0f, 1.0f); }},
                                           Change{"Opacity", [](Sprite&, Sprite& o, Layer&, auto&,
                                                                auto&) { o.set_opacity(40); }},
                                           Change{"Colour",
                                                  [](Sprite& b, Sprite&, Layer&, auto&, auto&) {
                                                      b.set_color({255, 0, 128});
                                                  }},
                                           Change{"Visibility", [](Sprite&, Sprite& o, Layer&, auto&,
                                                                   auto&) { o.set_visible(false); }},
                                           Change{"LayerOpacity", [](Sprite&, Sprite&, Layer& l, auto&,
                                                                     auto&) { l.set_opacity(100); }},
                                           Change{"ChildBeneath",
                                                  [](Sprite&, Sprite&, Layer& l, auto&, auto&) {
                                                      l.add_child(Sprite::create("small.png"), -1)
                                                          ->set_position({60, 45});
                                                  }},
                                           Change{"ChildBetween",
                                                  [](Sprite& b, Sprite&, Layer&, auto&, auto&) {
                                                      b.add_child(Sprite::create("small.png"))
                                                          ->set_position({10, 10});
                                                  }},
                                           Change{"WindowSize",
                                                  [](Sprite&, Sprite&, Layer&,
                                                     sdl::Renderer& merged, sdl::Renderer& plain) {
                                                      merged.set_visible_size({60, 45});
                                                      plain.set_visible_size({60, 45});
                                                  }}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

class StillLayerPolicyTest : public render_test::RenderTest {};

TEST_F(StillLayerPolicyTest, WhatMovesEveryFrameStaysOutAndThePictureIsMadeOnce) {
    render_test::write_png(
        assets_dir() / "backdrop.png", kWidth, kHeight,
        [](int, int) {
            return Color3{20, 60, 90};
        },
        false);
    render_test::write_png(assets_dir() / "small.png", 12, 8, Color3{200, 40, 40});
    auto scene = Scene::create();
    Layer* layer = scene->add_child(std::make_unique<Layer>("TestLayer"));
    layer->add_child(Sprite::create("backdrop.png"))->set_position({kWidth / 2.0f, kHeight / 2.0f});
    Sprite* mover = layer->add_child(Sprite::create("small.png"));
    Sprite* blinker = layer->add_child(Sprite::create("small.png"));
    layer->add_child(Sprite::create("backdrop.png"))->set_position({kWidth / 2.0f, kHeight / 2.0f});

    sdl::Renderer& renderer = canvas().renderer();
    for (int i = 0; i < 120; ++i) {
        mover->set_position({static_cast<float>(i % kWidth), 20});
        renderer.draw_scene(*scene);
    }
    EXPECT_EQ(renderer.merged_draws(*scene), 1u);
    EXPECT_EQ(renderer.still_picture_rebuilds(), 1u);

    // Once the mover rests, the run grows past it up to the sprite that blinks every other frame.
    for (int i = 0; i < 120; ++i) {
        blinker->set_visible(i % 2 == 0);
        renderer.draw_scene(*scene);
    }
    EXPECT_EQ(renderer.merged_draws(*scene), 2u);
    EXPECT_LE(renderer.still_picture_rebuilds(), 3u);
}

TEST_F(StillLayerPolicyTest, SmallDrawsAloneAreNotWorthAPicture) {
    render_test::write_png(assets_dir() / "small.png", 12, 8, Color3{200, 40, 40});
    auto scene = Scene::create();
    Layer* layer = scene->add_child(std::make_unique<Layer>("TestLayer"));
    layer->add_child(Sprite::create("small.png"))->set_position({30, 30});
    for (int i = 0; i < 60; ++i) canvas().renderer().draw_scene(*scene);
    EXPECT_EQ(canvas().renderer().merged_draws(*scene), 0u);
}

}  // namespace
