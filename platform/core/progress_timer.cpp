#include "platform/core/progress_timer.h"

#include <algorithm>

namespace platform {

ProgressTimer::ProgressTimer(std::unique_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {
    // Without a sprite the bar shows nothing; an empty image name reports the fault once.
    if (!m_sprite) m_sprite = std::make_unique<Sprite>("");
}

std::unique_ptr<ProgressTimer> ProgressTimer::create(std::unique_ptr<Sprite> sprite) {
    return std::make_unique<ProgressTimer>(std::move(sprite));
}

Size ProgressTimer::content_size() const { return m_sprite->content_size(); }

Rect ProgressTimer::visible_fraction() const {
    const float p = std::clamp(m_percentage, 0.0f, 100.0f) / 100.0f;
    // Along one axis: rate 1 shows p of the size, rate 0 all of it; the shown part sits at the
    // midpoint (0: from the low edge, 1: from the high edge, 0.5: from the centre).
    const auto axis = [p](float midpoint, float rate, float& lo, float& hi) {
        const float m = std::clamp(midpoint, 0.0f, 1.0f);
        const float r = std::clamp(rate, 0.0f, 1.0f);
        const float extent = 1.0f - r * (1.0f - p);
        lo = m * (1.0f - extent);
        hi = lo + extent;
    };
    Rect f;
    axis(m_midpoint.x, m_rate.x, f.min_x, f.max_x);
    axis(m_midpoint.y, m_rate.y, f.min_y, f.max_y);
    return f;
}

}  // namespace platform
