// Shots: the PNG encoder gives back every pixel exactly, and one camera taken from shot to shot
// shows each time what the director shows then.
#include "platform/sdl/shot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/core/director.h"
#include "platform/core/layer.h"
#include "platform/core/sprite.h"
#include "platform/sdl/png_encoder.h"
#include "render_fixture.h"

using namespace platform;

namespace {

// Pixels as a PNG decoder gives them back, 0xAARRGGBB.
std::vector<std::uint32_t> decode(const std::vector<unsigned char>& png, int& w, int& h) {
    SDL_RWops* bytes = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* picture = IMG_LoadPNG_RW(bytes);
    SDL_RWclose(bytes);
    if (picture == nullptr) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    w = argb->w;
    h = argb->h;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
        pixels.insert(pixels.end(), row, row + w);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

TEST(PngEncoder, GivesBackEveryPixelAndItsAlpha) {
    struct Case {
        int w;
        int h;
        int pitch_pixels;  // rows may be padded
    };
    for (const Case c : {Case{1, 1, 1}, Case{3, 2, 3}, Case{5, 4, 8}, Case{257, 3, 260}}) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.pitch_pixels * c.h), 0xdeadbeefu);
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const auto value = static_cast<std::uint32_t>((x * 37 + y * 101) * 2654435761u);
                pixels[static_cast<std::size_t>(y * c.pitch_pixels + x)] = value;
                expected.push_back(value);
            }
        }
        std::string error;
        const auto png = sdl::encode_png(pixels.data(), c.w, c.h, c.pitch_pixels * 4, error);
        ASSERT_TRUE(png) << error;
        int w = 0;
        int h = 0;
        EXPECT_EQ(decode(*png, w, h), expected) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
    std::string error;
    EXPECT_FALSE(sdl::encode_png(nullptr, 0, 0, 0, error));
    EXPECT_FALSE(error.empty());
}

class ShotCameraTest : public render_test::RenderTest {};

TEST_F(ShotCameraTest, EachShotShowsTheSceneAsItIsThen) {
    render_test::write_png(assets_dir() / "red.png", 20, 10, {255, 0, 0});
    render_test::write_png(assets_dir() / "green.png", 20, 10, {0, 255, 0});
    Director& director = context().director();
    auto scene = Scene::create();
    Sprite* sprite =
        scene->add_child(std::make_unique<Layer>("TestLayer"))->add_child(Sprite::create("red.png"));
    sprite->set_position({30, 20});
    director.run_with_scene(std::move(scene));
    director.frame(0.0f);

    sdl::ShotCamera camera(context().assets(), {kWidth, kHeight});
    struct Step {
        const char* image;
        float x;
        std::uint32_t at_30;  // the pixel at (30, 20) points, y up
        std::uint32_t at_90;
    };
    const Step steps[] = {{"red.png", 30, 0xffff0000u, 0xff000000u},
                          {"green.png", 30, 0xff00ff00u, 0xff000000u},
                          {"green.png", 90, 0xff000000u, 0xff00ff00u}};
    int n = 0;
    for (const Step& step : steps) {
        sprite->set_image(step.image);
        sprite->set_position({step.x, 20});
        const auto file = assets_dir() / ("shot" + std::to_string(n++) + ".png");
        std::string error;
        ASSERT_TRUE(camera.shoot(director, file, error)) << error;
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
        int w = 0;
        int h = 0;
        const auto pixels = decode(png, w, h);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
        const auto at = [&](int x, int y_up) {
            return pixels[static_cast<std::size_t>((kHeight - 1 - y_up) * w + x)];
        };
        EXPECT_EQ(at(30, 20), step.at_30) << step.image << " at " << step.x;
        EXPECT_EQ(at(90, 20), step.at_90) << step.image << " at " << step.x;
    }
    director.shutdown();
}

}  // namespace
