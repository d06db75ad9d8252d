#include "platform/sdl/still_layer.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

// Frames a longer run must stay the same before the picture takes it in.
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

void copy_whole(SDL_Renderer* renderer, SDL_Texture* picture) {
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
}

// Draws [first, end) of the list into `target`, over `start` (a picture copied in first) or
// over black; the renderer's own target is kept.
bool draw_into(SDL_Renderer* renderer, SDL_Texture* target, SDL_Texture* start, const DrawList& list,
               std::size_t first, std::size_t end) {
    SDL_Texture* kept = SDL_GetRenderTarget(renderer);
    if (target == nullptr || SDL_SetRenderTarget(renderer, target) != 0) return false;
    if (start != nullptr) {
        copy_whole(renderer, start);
    } else if (first == 0) {
        clear_black(renderer);
    }
    play(renderer, list, first, end);
    SDL_SetRenderTarget(renderer, kept);
    return true;
}

}  // namespace

void StillLayer::remember(const DrawList& list) {
    m_previous.clear();
    for (std::size_t i = 0, n = list.leading_copies(); i < n; ++i)
        m_previous.push_back(std::get<Copy>(list.draws[i]));
}

// How many of the merged draws this frame draws alike, from the first.
std::size_t StillLayer::agreeing(const DrawList& list) const {
    const std::size_t n = std::min(m_merged.size(), list.leading_copies());
    std::size_t k = 0;
    while (k < n && std::get<Copy>(list.draws[k]) == m_merged[k]) ++k;
    return k;
}

void StillLayer::paint(SDL_Renderer* renderer, const DrawList& list, Uint32 format, int width, int height) {
    std::size_t same = 0;
    for (std::size_t n = std::min(list.leading_copies(), m_previous.size());
         same < n && std::get<Copy>(list.draws[same]) == m_previous[same];) {
        ++same;
    }
    remember(list);
    if (format != m_format || width != m_width || height != m_height) {
        forget();
        remember(list);
        m_format = format;
        m_width = width;
        m_height = height;
    }

    const std::size_t agree = agreeing(list);
    if (!m_merged.empty() && agree == m_merged.size()) {
        m_steady = std::min(m_steady, same);
        if (++m_watched >= kSettleFrames) {
            if (m_steady > m_merged.size()) extend(renderer, list, m_steady);
            m_watched = 0;
            m_steady = SIZE_MAX;
        }
    } else {
        // Something merged changed, or nothing is merged: keep what stayed the same since the
        // last frame, from the base when it still holds.
        m_watched = 0;
        m_steady = SIZE_MAX;
        const std::size_t keep = std::min(agree, same);
        if (m_base_count > 0 && keep >= m_base_count) {
            top_from_base(renderer, list, keep);
        } else if (worth_merging(list, same, width, height)) {
            start_over(renderer, list, same);
        } else {
            m_merged.clear();
            m_base_count = 0;
        }
    }

    if (m_merged.empty()) {
        clear_black(renderer);
        play(renderer, list);
        return;
    }
    copy_whole(renderer, m_merged.size() > m_base_count ? m_top.get() : m_base.get());
    play(renderer, list, m_merged.size());
}

SDL_Texture* StillLayer::picture(SDL_Renderer* renderer, TexturePtr& slot) {
    if (!slot) slot.reset(SDL_CreateTexture(renderer, m_format, SDL_TEXTUREACCESS_TARGET, m_width, m_height));
    return slot.get();
}

void StillLayer::start_over(SDL_Renderer* renderer, const DrawList& list, std::size_t count) {
    m_merged.clear();
    m_base_count = 0;
    if (!draw_into(renderer, picture(renderer, m_base), nullptr, list, 0, count))
        return;  // drawn plainly then
    m_merged.assign(m_previous.begin(), m_previous.begin() + static_cast<std::ptrdiff_t>(count));
    m_base_count = count;
    ++m_rebuilds;
}

void StillLayer::top_from_base(SDL_Renderer* renderer, const DrawList& list, std::size_t count) {
    m_merged.resize(m_base_count);
    if (count == m_base_count) return;
    if (!draw_into(renderer, picture(renderer, m_top), m_base.get(), list, m_base_count, count)) return;
    m_merged.assign(m_previous.begin(), m_previous.begin() + static_cast<std::ptrdiff_t>(count));
    ++m_rebuilds;
}

void StillLayer::extend(SDL_Renderer* renderer, const DrawList& list, std::size_t count) {
    const std::size_t from = m_merged.size();
    // The top starts as a copy of the base; once it holds more, it is drawn on.
    SDL_Texture* start = from == m_base_count ? m_base.get() : nullptr;
    if (!draw_into(renderer, picture(renderer, m_top), start, list, from, count)) return;
    m_merged.assign(m_previous.begin(), m_previous.begin() + static_cast<std::ptrdiff_t>(count));
    ++m_rebuilds;
}

void StillLayer::forget() {
    m_base.reset();
    m_top.reset();
    m_base_count = 0;
    m_merged.clear();
    m_previous.clear();
    m_watched = 0;
    m_steady = SIZE_MAX;
    m_format = SDL_PIXELFORMAT_UNKNOWN;
    m_width = m_height = 0;
}

}  // namespace platform::sdl
