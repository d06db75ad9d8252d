// Pictures decoded ahead for a window: the texture cache of a renderer drawing into that window
// takes them, and they draw exactly what a picture decoded on the spot draws.
#include "platform/sdl/image_prefetch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/assets.h"
#include "platform/sdl/texture_cache.h"
#include "render_fixture.h"

namespace {

using platform::Color3;

constexpr int kSide = 32;

class ImagePrefetchTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_window = SDL_CreateWindow("prefetch", 0, 0, kSide, kSide, 0);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();
        // An opaque picture (RGB, like the full-screen ones) and one with alpha.
        auto gradient = [](int x, int y) {
            return Color3{static_cast<unsigned char>(x * 8), static_cast<unsigned char>(y * 8), 90};
        };
        render_test::write_png(assets_dir() / "opaque.png", kSide, kSide, gradient, false);
        render_test::write_png(assets_dir() / "alpha.png", kSide, kSide, gradient, true);
    }
    void TearDown() override {
        if (m_sdl != nullptr) SDL_DestroyRenderer(m_sdl);
        if (m_window != nullptr) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        RenderTest::TearDown();
    }

    std::filesystem::path file(const char* image) { return context().assets().resolve(image); }

    // The window's pixels after the texture is copied over a grey ground.
    std::vector<Uint32> drawn(const platform::sdl::TextureRef& image) {
        SDL_SetRenderDrawColor(m_sdl, 128, 128, 128, 255);
        SDL_RenderClear(m_sdl);
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(m_sdl, image.texture, nullptr, nullptr);
        std::vector<Uint32> pixels(kSide * kSide);
        EXPECT_EQ(SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kSide * 4),
                  0);
        return pixels;
    }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
};

TEST_F(ImagePrefetchTest, DecodedAheadIsTakenOnceAndDrawsTheSamePixels) {
    for (const char* image : {"opaque.png", "alpha.png"}) {
        std::vector<Uint32> ahead_pixels;
        bool ahead_opaque = false;
        {
            platform::sdl::ImagePrefetch prefetch(m_sdl, m_window);
            ASSERT_EQ(platform::sdl::ImagePrefetch::of(m_sdl), &prefetch);
            prefetch.start({file(image)});
            platform::sdl::TextureCache cache(m_sdl, context().assets());
            const auto ref = cache.get(image);
            ASSERT_NE(ref.texture, nullptr) << image;
            EXPECT_FALSE(prefetch.holds_any()) << image << " was taken";
            ahead_pixels = drawn(ref);
            ahead_opaque = ref.opaque;
        }
        EXPECT_EQ(platform::sdl::ImagePrefetch::of(m_sdl), nullptr);
        platform::sdl::TextureCache plain(m_sdl, context().assets());
        const auto ref = plain.get(image);
        ASSERT_NE(ref.texture, nullptr) << image;
        EXPECT_EQ(ref.opaque, ahead_opaque) << image;
        EXPECT_EQ(drawn(ref), ahead_pixels) << image;
    }
}

TEST_F(ImagePrefetchTest, WhatIsNotTakenIsDiscardedAndAMissingFileIsTheCachesToReport) {
    platform::sdl::ImagePrefetch prefetch(m_sdl, m_window);
    prefetch.start({file("opaque.png"), file("missing.png")});
    EXPECT_TRUE(prefetch.holds_any());
    prefetch.discard();
    EXPECT_FALSE(prefetch.holds_any());

    prefetch.start({file("missing.png")});
    platform::sdl::TextureCache cache(m_sdl, context().assets());
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.get("missing.png").texture, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.png"), std::string::npos);
    EXPECT_NE(cache.get("opaque.png").texture, nullptr) << "decoded on the spot once discarded";
}

}  // namespace
