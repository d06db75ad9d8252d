/*
 * Lets tests draw into memory and read single pixels back, with no window. Each test gets its own
 * temporary asset directory, a context that reads from it and a canvas built on that context's
 * catalog. Tests can fill the directory with generated PNGs and check colours through Canvas::at.
 * The context is installed globally, so setup and teardown must run in their given order.
 */
#include "render_fixture.h"

#include <SDL_image.h>
#include <unistd.h>

#include <atomic>

#include "platform/services/ad_bridge.h"
#include "platform/services/sound_player.h"
#include "platform/services/stored_settings.h"

namespace render_test {

void write_png(const std::filesystem::path& file, int w, int h,
               const std::function<platform::Color3(int x, int y)>& colour_at, bool alpha_channel) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, 32, alpha_channel ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    // An ASSERT leaves only this function, so the calling test carries on after a failure here.
    ASSERT_NE(s, nullptr) << SDL_GetError();
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const platform::Color3 c = colour_at(x, y);
            // The pitch is in bytes and may include padding, so it is divided by 4 to step in
            // whole pixels.
            pixels[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

void write_png(const std::filesystem::path& file, int w, int h, platform::Color3 colour) {
    write_png(file, w, h, [colour](int, int) { return colour; });
}

std::filesystem::path system_font() {
    for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                  "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}) {
        if (std::filesystem::exists(candidate)) return candidate;
    }
    // An empty path means no font was found; callers must test for it.
    return {};
}

Canvas::Canvas(int w, int h, platform::AssetCatalog& assets) : m_w(w), m_h(h) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    m_sdl = SDL_CreateSoftwareRenderer(m_surface);
    m_renderer = std::make_unique<platform::sdl::Renderer>(
        m_sdl, assets, platform::Size{static_cast<float>(w), static_cast<float>(h)});
}

// The reverse of construction: the wrapper uses the SDL renderer, which in turn draws into the
// surface.
Canvas::~Canvas() {
    m_renderer.reset();
    SDL_DestroyRenderer(m_sdl);
    SDL_FreeSurface(m_surface);
}

Rgb Canvas::at(float x, float y) const {
    const int column = static_cast<int>(x);
    // Design y grows upwards but rows grow downwards: in a canvas 100 high, y = 0 is row 99.
    const int row = m_h - 1 - static_cast<int>(y);
    // No real channel is negative, so a point outside the canvas matches no colour.
    if (column < 0 || column >= m_w || row < 0 || row >= m_h) return {-1, -1, -1};
    const auto* pixels = static_cast<const Uint32*>(m_surface->pixels);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixels[row * (m_surface->pitch / 4) + column], m_surface->format, &r, &g, &b);
    return {r, g, b};
}

void RenderTest::SetUp() {
    // The process id separates parallel runs, and the counter separates tests within one process.
    static std::atomic<int> counter{0};
    m_dir = std::filesystem::temp_directory_path() /
            ("frostmere-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_dir);
    platform::Context::Parts parts;
    parts.assets = std::make_unique<platform::AssetCatalog>(m_dir);
    parts.seed = 7;
    m_context = std::make_unique<platform::Context>(std::move(parts));
    platform::install_context(m_context.get());
    m_canvas = std::make_unique<Canvas>(kWidth, kHeight, m_context->assets());
}

void RenderTest::TearDown() {
    // Shutdown comes first, while the context is still installed and the canvas exists.
    m_context->director().shutdown();
    m_canvas.reset();
    // The global pointer does not own the context, so it is cleared before the context is
    // destroyed.
    platform::install_context(nullptr);
    m_context.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

}  // namespace render_test
