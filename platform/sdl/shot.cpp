/*
 * Renders what the director shows now into a memory surface and saves it as a PNG. Each failure
 * fills in the error text and returns false, and the handles free what was made so far.
 */
#include "platform/sdl/shot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/core/context.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

bool shot(const Director& director, Size size, const std::filesystem::path& file, std::string& error) {
    const int w = static_cast<int>(std::lround(size.width));
    const int h = static_cast<int>(std::lround(size.height));
    // Checked after rounding, so a size of 0.4 is refused as 0.
    if (w <= 0 || h <= 0) {
        error = "cannot render a picture of size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    // A surface and the software renderer: no window, no display, no video subsystem.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    // Draws straight into the surface's pixels, so the surface must outlive it.
    RendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
    if (!software) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return false;
    }
    {
        Renderer renderer(software.get(), context().assets(), size);
        renderer.draw(director);
        // Flushes queued drawing into the surface before it is saved.
        SDL_RenderPresent(software.get());
    }  // textures go before the renderer that made them
    software.reset();
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        error = file.string() + ": cannot write the picture: " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace platform::sdl
