// What one frame of a scene draws, in order, written down before anything is drawn: the
// renderer compares it with the previous frame's to find the draws that stay the same, and
// plays it onto the output. Rectangles are in output pixels, y downwards.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace platform::sdl {

// One textured rectangle: a picture, a progress bar's part of one, or a line of text.
struct Copy {
    SDL_Texture* texture = nullptr;
    // Tells apart pictures that came to share one texture address: the texture's own serial
    // where it can be remade in place (text), 0 for an image file's texture.
    std::uint64_t content = 0;
    bool whole = true;                  // the whole texture, else `source`
    std::array<int, 4> source{};        // x, y, w, h in texture pixels
    std::array<float, 4> place{};       // x, y, w, h in output pixels
    std::array<Uint8, 4> modulation{};  // tint r, g, b and alpha
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int flip = SDL_FLIP_NONE;

    bool operator==(const Copy&) const = default;
};

// A batch of textured triangles (the particles of one system): never the same twice.
struct Triangles {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::size_t first_vertex = 0;
    std::size_t vertex_count = 0;
    std::size_t first_index = 0;
    std::size_t index_count = 0;
};

using Draw = std::variant<Copy, Triangles>;

struct DrawList {
    std::vector<Draw> draws;
    std::vector<SDL_Vertex> vertices;  // of every Triangles draw
    std::vector<int> indices;          // relative to each draw's first vertex

    void clear() {
        draws.clear();
        vertices.clear();
        indices.clear();
    }
    // How many draws from the start are copies.
    std::size_t leading_copies() const;
};

// Plays the draws [first, end) onto the renderer's current target; `end` is clamped to the
// list's length.
void play(SDL_Renderer* renderer, const DrawList& list, std::size_t first = 0, std::size_t end = SIZE_MAX);

}  // namespace platform::sdl
