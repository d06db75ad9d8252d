// The bottom run of a scene's draws that stay the same from frame to frame (a level's
// background and overlay, a menu's backdrop), merged once into a picture at output size. A
// frame then copies that picture instead of drawing the run again: in the software renderer the
// full-screen pictures, often scaled and blended, are most of what a frame costs.
//
// Change is found by comparing each frame's draws with what the picture was made of (texture,
// place, tint, opacity, blending, flip: everything that decides the pixels), so the scene graph
// needs no bookkeeping of its own and nothing that changes the picture can be missed. A draw
// joins the picture only once it has stayed the same for a while, so a node that moves every
// frame, or every few, is not merged and remade over and over.
//
// The picture is kept in two layers: the base, the run found still when the scene was first
// seen (the full-screen pictures), and the top, the base with the draws that settled later
// (buttons, labels). A label that changes in the top costs a copy of the base and a few small
// draws, not the full-screen pictures again.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class StillLayer {
public:
    // Fills the renderer's current target (width x height pixels in `format`) with black and
    // the list's draws, the still run through the merged picture. The pixels are those of
    // clearing and playing the whole list.
    void paint(SDL_Renderer* renderer, const DrawList& list, Uint32 format, int width, int height);

    // Drops the pictures and what is known of the last frames (the textures they show may be gone).
    void forget();

    // How many draws the picture holds now (0: none merged).
    std::size_t merged() const { return m_merged.size(); }
    // How many times a picture has been made or added to.
    std::size_t rebuilds() const { return m_rebuilds; }

private:
    void remember(const DrawList& list);
    std::size_t agreeing(const DrawList& list) const;
    void start_over(SDL_Renderer* renderer, const DrawList& list, std::size_t count);
    void top_from_base(SDL_Renderer* renderer, const DrawList& list, std::size_t count);
    void extend(SDL_Renderer* renderer, const DrawList& list, std::size_t count);
    SDL_Texture* picture(SDL_Renderer* renderer, TexturePtr& slot);

    Uint32 m_format = SDL_PIXELFORMAT_UNKNOWN;
    int m_width = 0;
    int m_height = 0;
    TexturePtr m_base;
    TexturePtr m_top;
    std::size_t m_base_count = 0;  // the first draws, those the base holds
    std::vector<Copy> m_merged;    // the draws merged: the base's, then the top's
    std::vector<Copy> m_previous;  // the last frame's leading copies
    // The shortest run that stayed the same from one frame to the next since the watch began.
    std::size_t m_steady = SIZE_MAX;
    int m_watched = 0;  // frames since the watch began
    std::size_t m_rebuilds = 0;
};

}  // namespace platform::sdl
