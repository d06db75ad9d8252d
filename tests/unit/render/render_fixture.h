// Shared set-up of the renderer tests: a temporary asset folder with tiny generated images, a
// platform context on it, and an off-screen canvas drawn by the software renderer whose pixels
// can be read back in the game's y-up points.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/context.h"
#include "platform/core/types.h"
#include "platform/sdl/renderer.h"

namespace render_test {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// Writes an opaque PNG; `colour_at` gives each pixel, (0, 0) at the top left as in the file.
// Without an alpha channel the file is RGB only, like the game's full-screen pictures.
void write_png(const std::filesystem::path& file, int w, int h,
               const std::function<platform::Color3(int x, int y)>& colour_at, bool alpha_channel = true);
// Writes a PNG of one colour.
void write_png(const std::filesystem::path& file, int w, int h, platform::Color3 colour);

// A TrueType font installed on the build machine, or "" when there is none.
std::filesystem::path system_font();

class Canvas {
public:
    Canvas(int w, int h, platform::AssetCatalog& assets);
    ~Canvas();
    platform::sdl::Renderer& renderer() { return *m_renderer; }
    // The pixel under the point (x, y) with y counted upwards from the bottom edge.
    Rgb at(float x, float y) const;
    SDL_Surface* surface() const { return m_surface; }

private:
    int m_w;
    int m_h;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<platform::sdl::Renderer> m_renderer;
};

// A fresh asset folder and an installed context for each test.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 90;

    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& assets_dir() const { return m_dir; }
    platform::Context& context() { return *m_context; }
    Canvas& canvas() { return *m_canvas; }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<platform::Context> m_context;
    std::unique_ptr<Canvas> m_canvas;
};

// Test output names a pixel as (r, g, b).
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

}  // namespace render_test
