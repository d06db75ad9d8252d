#include "platform/sdl/frame_pacer.h"

namespace platform::sdl {

FramePacer::FramePacer(int refresh_hz)
    : m_period(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refresh_hz > 0 ? refresh_hz : kFallbackRefreshHz)))) {}

FramePacer::Clock::time_point FramePacer::wake_time(Clock::time_point now) {
    if (!m_anchor) {
        m_anchor = now;
        return now;
    }
    const Clock::duration frame = now - *m_anchor;
    if (frame >= std::chrono::duration_cast<Clock::duration>(m_period * kPacedShare)) {
        m_anchor = now;
        return now;
    }
    *m_anchor += m_period;
    return *m_anchor;
}

}  // namespace platform::sdl
