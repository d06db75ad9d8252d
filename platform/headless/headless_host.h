// The headless host: runs a script on a virtual clock and writes the trace.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/cli/options.h"
#include "platform/core/touch.h"
#include "platform/headless/script.h"

namespace platform {
class Context;
}
namespace platform::sdl {
class ShotCamera;
}

namespace platform::headless {

// Carries out script commands on the virtual clock, for `run` and for tools that make their
// commands as they go (the monkey player). The game must be launched in `context` first.
class ScriptRunner {
public:
    ScriptRunner(Context& context, Size size);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void execute(const Command& command);
    // Frames run since launch (or stood still in the background): frame k is at k/60 s.
    std::int64_t frame() const { return m_frame; }
    // Shots that could not be made or written in full (each was reported as an `error`).
    int failed_shots() const { return m_failed_shots; }

private:
    void advance(std::int64_t frames);
    void shoot(const std::string& file);
    Touch touch_at(const Command& command) const;

    Context& m_context;
    Size m_size;
    std::int64_t m_frame = 0;
    std::unique_ptr<sdl::ShotCamera> m_camera;  // made at the first shot, kept for the others
    int m_failed_shots = 0;
};

// Exit statuses of a headless run.
inline constexpr int kRunCompleted = 0;
inline constexpr int kRunFailed = 1;  // a shot or the trace could not be written, or no game
inline constexpr int kBadRun = 2;     // bad argument or script: nothing ran, nothing written

// Reads and checks the whole script, then runs it; returns one of the statuses above.
int run(const Options& options, const char* argv0);

}  // namespace platform::headless
