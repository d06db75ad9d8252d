// Counts the frames the window presents, for the debug line the host writes when it closes:
// a script that measures the window from outside reads the frame rate of its last seconds
// there, beside the CPU time it reads from /proc.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

namespace platform::sdl {

class FrameTally {
public:
    using Clock = std::chrono::steady_clock;

    // How far back the closing line looks: a measuring window ends with the quit.
    static constexpr Clock::duration kRecentSpan = std::chrono::seconds(10);

    void presented(Clock::time_point at);

    std::int64_t total() const { return m_total; }
    // Frames presented in (now - kRecentSpan, now].
    std::int64_t recent(Clock::time_point now) const;

    // "N frames presented in T s; M in the last 10 s (F fps)".
    std::string summary(Clock::time_point began, Clock::time_point now) const;

private:
    std::int64_t m_total = 0;
    std::deque<Clock::time_point> m_recent;  // presents within kRecentSpan of the latest
};

}  // namespace platform::sdl
