#include "platform/sdl/still_layer.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

// Frames a longer run must stay the same before the picture is made again to take it in.
constexpr int kSettleFrames = 30;
// A run is merged only when its draws cover the output at least this many times over: copying
// a full-screen picture costs about as much as the clear it replaces plus one full-screen draw.
constexpr double kWorthwhileCoverage = 1.0;

bool worth_merging(const DrawList& list, std::size_t count, int width, int height) {
    if (count == 0) return false;
    double covered = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const Copy& c = std::get<Copy>(list.draws[i]);
        covered += static_cast<double>(std::fabs(c.place[2])) * static_cast<double>(std::fabs(c.place[3]));
    }
    return covered >= kWorthwhileCoverage * static_cast<double>(width) * static_cast<double>(height);
}

void clear_black(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

}  // namespace

bool StillLayer::holds(const DrawList& list, Uint32 format, int width, int height) const {
    if (m_merged.empty() || !m_picture || m_format != format || m_width != width || m_height != height) {
        return false;
    }
    if (list.leading_copies() < m_merged.size()) return false;
    for (std::size_t i = 0; i < m_merged.size(); ++i) {
        if (!(std::get<Copy>(list.draws[i]) == m_merged[i])) return false;
    }
    return true;
}

void StillLayer::paint(SDL_Renderer* renderer, const DrawList& list, Uint32 format, int width, int height) {
    const std::size_t copies = list.leading_copies();
    std::size_t same = 0;
    while (same < copies && same < m_previous.size() &&
           std::get<Copy>(list.draws[same]) == m_previous[same]) {
        ++same;
    }
    m_previous.clear();
    for (std::size_t i = 0; i < copies; ++i) m_previous.push_back(std::get<Copy>(list.draws[i]));

    if (holds(list, format, width, height)) {
        m_steady = std::min(m_steady, same);
        if (++m_watched >= kSettleFrames) {
            if (m_steady > m_merged.size() && worth_merging(list, m_steady, width, height)) {
                merge(renderer, list, m_steady, format, width, height);
            }
            m_watched = 0;
            m_steady = SIZE_MAX;
        }
    } else {
        // Something merged changed, or nothing is: merge what stayed the same since last frame.
        m_merged.clear();
        m_watched = 0;
        m_steady = SIZE_MAX;
        if (worth_merging(list, same, width, height)) merge(renderer, list, same, format, width, height);
    }

    if (m_merged.empty()) {
        clear_black(renderer);
        play(renderer, list);
        return;
    }
    SDL_SetTextureBlendMode(m_picture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, m_picture.get(), nullptr, nullptr);
    play(renderer, list, m_merged.size());
}

void StillLayer::merge(SDL_Renderer* renderer, const DrawList& list, std::size_t count, Uint32 format,
                       int width, int height) {
    m_merged.clear();
    if (!m_picture || m_format != format || m_width != width || m_height != height) {
        m_picture.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
        m_format = format;
        m_width = width;
        m_height = height;
    }
    if (!m_picture) return;  // drawn plainly then
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, m_picture.get()) != 0) return;
    clear_black(renderer);
    play(renderer, list, 0, count);
    SDL_SetRenderTarget(renderer, target);
    m_merged.assign(m_previous.begin(), m_previous.begin() + static_cast<std::ptrdiff_t>(count));
    ++m_rebuilds;
}

void StillLayer::forget() {
    m_picture.reset();
    m_merged.clear();
    m_previous.clear();
    m_watched = 0;
    m_steady = SIZE_MAX;
}

}  // namespace platform::sdl
