// Draws the scene graph with an SDL 2D renderer: the running scene, or the transition in
// progress between two scenes. Shared by the desktop window and the headless `shot`.
//
// Points have y growing upwards; SDL's pixels grow downwards. The conversion happens in one
// place inside the renderer. The output may have more pixels than the visible size has points
// (a high-density window); the picture is scaled to fill it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/types.h"

struct SDL_Renderer;

namespace platform {
class AssetCatalog;
class Director;
class Node;
}  // namespace platform

namespace platform::sdl {

// Grid of the turn-off-tiles transition.
inline constexpr int kTileColumns = 12;
inline constexpr int kTileRows = 9;

// The order in which turn-off-tiles switches its tiles off: a permutation of 0 .. count-1 that
// depends on the seed alone, so a run and its replay look the same.
std::vector<int> tile_order(std::uint64_t seed, int count);

class Renderer {
public:
    // Both `renderer` and `assets` must outlive this object. `output_format` is the pixel format
    // of what the renderer draws into; 0 takes a software renderer's window format, else
    // ARGB8888 (a software renderer on a surface: give the surface's format).
    Renderer(SDL_Renderer* renderer, AssetCatalog& assets, Size visible_size,
             std::uint32_t output_format = 0);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void set_visible_size(Size size);

    // Clears the output and draws what the director shows now. Textures and text that the
    // current scenes no longer use are released when the scenes change.
    void draw(const Director& director);

    // Clears the output and draws one scene as it is (benchmarks, tests).
    void draw_scene(const Node& scene);

    // The bottom run of draws that stays the same from frame to frame is merged into one picture
    // per scene and drawn from there: the pixels are the same either way. On by default.
    void set_merging_still_draws(bool on);

    // What is held, for tests.
    std::size_t texture_count() const;
    bool holds_texture(const std::string& image) const;
    std::size_t text_count() const;
    // How many times a label's text has been rasterised since construction.
    std::size_t text_rasterisations() const;
    // How many draws of the scene are merged in its still picture now.
    std::size_t merged_draws(const Node& scene) const;
    // How many still pictures have been made since construction.
    std::size_t still_picture_rebuilds() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::sdl
