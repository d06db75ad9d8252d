// Drawing through the merged still picture gives the pixels of drawing every node, frame by
// frame: the game's own screens played from the main menu into level 1 and back, through a
// cross-fade, a turn-off-tiles and a fade, drawn by two renderers side by side, one merging and
// one not, in the window's pixel format and in the shots' one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "level/design.h"
#include "level/level_content.h"
#include "levels/levels.h"
#include "platform/core/context.h"
#include "platform/core/layer.h"
#include "platform/core/sprite.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/text_measurer.h"
#include "platform/services/ad_bridge.h"
#include "platform/services/audio_backend.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"
#include "screens/hello_world.h"

namespace {

using platform::Vec2;

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Smaller than the 1024 x 768 points the game lays out, so every copy is a scaled one.
constexpr int kOutputWidth = 800;
constexpr int kOutputHeight = 600;

// One software renderer on an off-screen picture of the given format.
struct Output {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<platform::sdl::Renderer> renderer;

    Output(Uint32 format, platform::AssetCatalog& assets, bool merging) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kOutputWidth, kOutputHeight, 32, format);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<platform::sdl::Renderer>(sdl, assets, platform::Size{1024, 768}, format);
        renderer->set_merging_still_draws(merging);
    }
    ~Output() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
};

class StillPicture : public ::testing::TestWithParam<Uint32> {
protected:
    void SetUp() override {
        platform::Context::Parts parts;
        parts.assets = std::make_unique<platform::AssetCatalog>(FROSTMERE_TEST_ASSETS);
        parts.settings = std::make_unique<platform::StoredSettings>();
        parts.sound = std::make_unique<platform::SoundPlayer>(std::make_unique<platform::SilentAudio>());
        parts.ads = std::make_unique<platform::AdBridge>();
        parts.seed = 5;
        m_context = std::make_unique<platform::Context>(std::move(parts));
        platform::install_context(m_context.get());
        m_measurer = platform::sdl::make_text_measurer(m_context->assets());
        m_context->set_text_measurer(m_measurer.get());
        m_context->director().set_visible_size({1024, 768});
        m_merged = std::make_unique<Output>(GetParam(), m_context->assets(), true);
        m_plain = std::make_unique<Output>(GetParam(), m_context->assets(), false);
    }
    void TearDown() override {
        m_context->director().shutdown();
        m_merged.reset();
        m_plain.reset();
        m_context->set_text_measurer(nullptr);
        platform::install_context(nullptr);
    }

    platform::Director& director() { return m_context->director(); }

    // Runs n frames, each drawn by both renderers; fails on the first frame they differ.
    void frames(int n, const std::string& what) {
        for (int i = 0; i < n; ++i) {
            m_context->set_now(m_context->now() + kFrameSeconds);
            director().frame(kFrameSeconds);
            m_merged->renderer->draw(director());
            m_plain->renderer->draw(director());
            SDL_RenderPresent(m_merged->sdl);
            SDL_RenderPresent(m_plain->sdl);
            ++m_frame;
            ASSERT_EQ(differing_pixels(), 0) << what << ", frame " << m_frame;
        }
    }

    int differing_pixels() const {
        const SDL_Surface* a = m_merged->surface;
        const SDL_Surface* b = m_plain->surface;
        int n = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const Uint32*>(a->pixels) + y * (a->pitch / 4);
            const auto* rb = static_cast<const Uint32*>(b->pixels) + y * (b->pitch / 4);
            for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x] ? 1 : 0;
        }
        return n;
    }

    std::size_t merged_now() const {
        return m_merged->renderer->merged_draws(*director_const().running_scene());
    }
    std::string screen() const { return director_const().running_scene()->screen_name(); }
    const platform::Director& director_const() const { return m_context->director(); }
    std::size_t rebuilds() const { return m_merged->renderer->still_picture_rebuilds(); }

    void tap(Vec2 at) {
        director().touch_began({at});
        director().touch_ended({at});
    }

    // The middle of the part of hidden object k's box where taps count (the icon showing the
    // same image comes first in the layer).
    Vec2 hidden_object(const LevelContent& content, int k) {
        const platform::Node& layer = *director().running_scene()->children().front();
        int seen = 0;
        for (const auto& child : layer.children()) {
            if (child->kind() != platform::NodeKind::Sprite) continue;
            if (static_cast<const platform::Sprite&>(*child).image() != content.objectImage[k - 1]) continue;
            if (++seen != 2) continue;
            const platform::Rect box = child->world_box();
            const float low = std::max(box.min_y, design::playArea.minY + 1);
            const float high = std::min(box.max_y, design::playArea.maxY - 1);
            return {(box.min_x + box.max_x) / 2, (low + high) / 2};
        }
        return {};
    }

private:
    std::unique_ptr<platform::Context> m_context;
    std::unique_ptr<platform::TextMeasurer> m_measurer;
    std::unique_ptr<Output> m_merged;
    std::unique_ptr<Output> m_plain;
    int m_frame = 0;
};

TEST_P(StillPicture, MenusLevelAndTransitionsMatchPlainDrawing) {
    director().run_with_scene(HelloWorld::createScene());
    ASSERT_NO_FATAL_FAILURE(frames(60, "main menu"));
    ASSERT_EQ(screen(), "HelloWorld");
    EXPECT_GT(merged_now(), 0u) << "the main menu's backdrop is merged";

    tap({470, 205});  // play: cross-fade to the level selection
    ASSERT_NO_FATAL_FAILURE(frames(135, "cross-fade to the level selection"));
    ASSERT_EQ(screen(), "Level_screen");
    tap({250, 368});  // level 1: turn-off-tiles
    ASSERT_NO_FATAL_FAILURE(frames(75, "turn-off-tiles into level 1"));

    ASSERT_NO_FATAL_FAILURE(frames(150, "level 1 settling"));
    ASSERT_EQ(screen(), "Level1");
    const std::size_t settled = rebuilds();
    ASSERT_NO_FATAL_FAILURE(frames(120, "level 1 at rest"));
    EXPECT_GE(merged_now(), 2u) << "the background and the overlay are merged";
    EXPECT_LE(rebuilds() - settled, 4u) << "at rest the picture is remade only when the clock label changes";

    const LevelContent& content = *level_content(1);
    for (int i = 0; i < 4; ++i) tap(hidden_object(content, design::hitTestOrder[i]));
    tap({512, 400});  // a miss somewhere too
    ASSERT_NO_FATAL_FAILURE(frames(100, "level 1 with four finds flying"));
    EXPECT_GE(merged_now(), 2u);

    tap({design::pauseButtonPos.x, design::pauseButtonPos.y});
    ASSERT_NO_FATAL_FAILURE(frames(30, "level 1 paused"));
    tap({design::kPauseHomePos.x, design::kPauseHomePos.y});  // home: fade to the main menu
    ASSERT_NO_FATAL_FAILURE(frames(90, "fade to the main menu"));
    EXPECT_EQ(screen(), "HelloWorld");
}

INSTANTIATE_TEST_SUITE_P(Formats, StillPicture,
                         ::testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888),
                         [](const auto& info) {
                             return info.param == SDL_PIXELFORMAT_RGB888 ? std::string("Window")
                                                                         : std::string("Shot");
                         });

}  // namespace
