#include "platform/sdl/draw_list.h"

#include <algorithm>

namespace platform::sdl {

namespace {

void play_copy(SDL_Renderer* renderer, const Copy& c) {
    SDL_SetTextureColorMod(c.texture, c.modulation[0], c.modulation[1], c.modulation[2]);
    SDL_SetTextureAlphaMod(c.texture, c.modulation[3]);
    SDL_SetTextureBlendMode(c.texture, c.blend);
    const SDL_Rect source{c.source[0], c.source[1], c.source[2], c.source[3]};
    const SDL_Rect* from = c.whole ? nullptr : &source;
    const SDL_FRect place{c.place[0], c.place[1], c.place[2], c.place[3]};
    if (c.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer, c.texture, from, &place);
    } else {
        SDL_RenderCopyExF(renderer, c.texture, from, &place, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(c.flip));
    }
}

void play_triangles(SDL_Renderer* renderer, const DrawList& list, const Triangles& t) {
    // Particles take the texture as it is: their colours are in the vertices.
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    SDL_SetTextureBlendMode(t.texture, t.blend);
    SDL_RenderGeometry(renderer, t.texture, list.vertices.data() + t.first_vertex,
                       static_cast<int>(t.vertex_count), list.indices.data() + t.first_index,
                       static_cast<int>(t.index_count));
    // The texture may be a picture that sprites draw too.
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
}

}  // namespace

std::size_t DrawList::leading_copies() const {
    const auto end = std::find_if(draws.begin(), draws.end(),
                                  [](const Draw& d) { return !std::holds_alternative<Copy>(d); });
    return static_cast<std::size_t>(end - draws.begin());
}

void play(SDL_Renderer* renderer, const DrawList& list, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < std::min(end, list.draws.size()); ++i) {
        if (const auto* copy = std::get_if<Copy>(&list.draws[i])) {
            play_copy(renderer, *copy);
        } else {
            play_triangles(renderer, list, std::get<Triangles>(list.draws[i]));
        }
    }
}

}  // namespace platform::sdl
