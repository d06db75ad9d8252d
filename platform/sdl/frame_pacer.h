// Keeps the window's loop at the display's refresh whatever the renderer's vsync flag says.
// Some renderers report vsync and still return from present at once (SDL's software renderer,
// OpenGL on a virtual display), which would spin a core at hundreds of frames a second; a
// present that really waits for the display needs no help and gets none.
#pragma once

#include <chrono>
#include <optional>

namespace platform::sdl {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Used when the display does not say its refresh rate.
    static constexpr int kFallbackRefreshHz = 60;
    // A frame at least this share of a period long is taken as paced already (by vsync or by
    // its own cost): sleeping on top of a present that waited for the display would make the
    // loop slip past the next refresh whenever the display runs a little faster than it says.
    static constexpr double kPacedShare = 0.9;

    // refresh_hz <= 0: not known.
    explicit FramePacer(int refresh_hz);

    Clock::duration period() const { return m_period; }

    // After a present that returned at `now`: the moment to sleep until before the next frame
    // (`now` itself when there is nothing to wait for).
    Clock::time_point wake_time(Clock::time_point now);

    // The loop was idle (a hidden window): the next frame is not measured against the last.
    void restart() { m_anchor.reset(); }

private:
    Clock::duration m_period;
    // Where the current frame began: the end of the last sleep as planned, so the sleep's own
    // overshoot does not add up frame after frame.
    std::optional<Clock::time_point> m_anchor;
};

}  // namespace platform::sdl
