#include "platform/sdl/frame_tally.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform::sdl {

void FrameTally::presented(Clock::time_point at) {
    ++m_total;
    m_recent.push_back(at);
    while (!m_recent.empty() && m_recent.front() <= at - kRecentSpan) m_recent.pop_front();
}

std::int64_t FrameTally::recent(Clock::time_point now) const {
    const auto first = std::upper_bound(m_recent.begin(), m_recent.end(), now - kRecentSpan);
    const auto last = std::upper_bound(m_recent.begin(), m_recent.end(), now);
    return static_cast<std::int64_t>(last - first);
}

std::string FrameTally::summary(Clock::time_point began, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - began).count();
    const double span = std::chrono::duration<double>(kRecentSpan).count();
    const std::int64_t last = recent(now);
    return format("%lld frames presented in %.1f s; %lld in the last %.0f s (%.1f fps)",
                  static_cast<long long>(m_total), seconds, static_cast<long long>(last), span,
                  static_cast<double>(last) / std::min(span, std::max(seconds, 1e-9)));
}

}  // namespace platform::sdl
