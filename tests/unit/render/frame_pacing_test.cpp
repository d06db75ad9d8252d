// The window's frame pacing on a made-up clock, its frame count, and which OpenGL renderers
// count as CPU rasterisers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/frame_tally.h"
#include "platform/sdl/renderer_choice.h"

namespace {

using platform::sdl::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Runs `frames` frames of a loop whose draw and present take `work`, and whose present also
// waits for the next refresh of a display at `display_hz` when that is above 0 (vsync).
// Returns the frames per second the loop made, and how often it slept.
struct LoopRun {
    double fps = 0.0;
    int sleeps = 0;
};
LoopRun run_loop(FramePacer& pacer, Clock::duration work, double display_hz, int frames) {
    Clock::time_point now{};
    const Clock::time_point began = now;
    LoopRun run;
    for (int i = 0; i < frames; ++i) {
        now += work;
        if (display_hz > 0) {
            const auto refresh =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / display_hz));
            now = began + ((now - began) / refresh + 1) * refresh;  // the next refresh
        }
        const Clock::time_point wake = pacer.wake_time(now);
        if (wake > now) ++run.sleeps;
        now = std::max(now, wake);
    }
    run.fps = frames / std::chrono::duration<double>(now - began).count();
    return run;
}

TEST(FramePacer, PresentsThatReturnAtOnceAreHeldToTheRefreshRate) {
    struct Case {
        int refresh_hz;
        double expected_fps;
    };
    for (const Case c : {Case{60, 60.0}, Case{0, 60.0}, Case{144, 144.0}, Case{30, 30.0}}) {
        FramePacer pacer(c.refresh_hz);
        const LoopRun run = run_loop(pacer, milliseconds(3), 0.0, 600);
        EXPECT_NEAR(run.fps, c.expected_fps, c.expected_fps * 0.005) << c.refresh_hz << " Hz";
    }
}

TEST(FramePacer, PresentsThatWaitForTheDisplayAreNotSleptOnTop) {
    // A display a little faster than it says (60.3 Hz shown as 60) and one exactly as said.
    for (const double display_hz : {60.0, 60.3}) {
        FramePacer pacer(60);
        const LoopRun run = run_loop(pacer, milliseconds(5), display_hz, 600);
        EXPECT_EQ(run.sleeps, 0) << display_hz;
        EXPECT_NEAR(run.fps, display_hz, 0.05) << display_hz;
    }
}

TEST(FramePacer, ASlowFrameIsNotMadeUpWithABurst) {
    FramePacer pacer(60);
    Clock::time_point now{};
    pacer.wake_time(now);
    now += milliseconds(40);  // a stall
    EXPECT_EQ(pacer.wake_time(now), now);
    now += milliseconds(2);
    EXPECT_EQ(pacer.wake_time(now), now - milliseconds(2) + pacer.period())
        << "a full period after the stall";
}

TEST(FramePacer, AfterARestartTheFirstFrameDoesNotWait) {
    FramePacer pacer(60);
    Clock::time_point now{};
    pacer.wake_time(now);
    now += milliseconds(1);
    pacer.restart();
    EXPECT_EQ(pacer.wake_time(now), now);
}

TEST(FrameTally, CountsAllFramesAndThoseOfTheLastTenSeconds) {
    platform::sdl::FrameTally tally;
    const Clock::time_point began{};
    // 30 s at 50 fps.
    for (int i = 1; i <= 1500; ++i) tally.presented(began + milliseconds(20 * i));
    const Clock::time_point end = began + std::chrono::seconds(30);
    EXPECT_EQ(tally.total(), 1500);
    EXPECT_EQ(tally.recent(end), 500);
    EXPECT_EQ(tally.summary(began, end), "1500 frames presented in 30.0 s; 500 in the last 10 s (50.0 fps)");
}

TEST(FrameTally, AShortRunIsRatedOverItsOwnLength) {
    platform::sdl::FrameTally tally;
    const Clock::time_point began{};
    for (int i = 1; i <= 120; ++i) tally.presented(began + microseconds(16666 * i));
    EXPECT_EQ(tally.summary(began, began + std::chrono::seconds(2)),
              "120 frames presented in 2.0 s; 120 in the last 10 s (60.0 fps)");
}

TEST(RendererChoice, OnlyCpuRasterisersAreDrawnInSoftware) {
    struct Case {
        const char* gl_renderer;
        bool cpu;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Gallium 0.4 on SWRAST", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::sdl::is_cpu_rasteriser(c.gl_renderer), c.cpu) << c.gl_renderer;
        EXPECT_EQ(platform::sdl::choice_for(c.gl_renderer).software, c.cpu) << c.gl_renderer;
    }
}

}  // namespace
