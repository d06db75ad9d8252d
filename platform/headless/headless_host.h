// The headless host: runs a script on a virtual clock and writes the trace.
#pragma once

#include <cstdint>

#include "platform/cli/options.h"
#include "platform/core/touch.h"
#include "platform/headless/script.h"

namespace platform {
class Context;
}

namespace platform::headless {

// Carries out script commands on the virtual clock, for `run` and for tools that make their
// commands as they go (the monkey player). The game must be launched in `context` first.
class ScriptRunner {
public:
    ScriptRunner(Context& context, Size size) : m_context(context), m_size(size) {}

    void run(const Script& script);
    void execute(const Command& command);
    // Frames run since launch (or stood still in the background): frame k is at k/60 s.
    std::int64_t frame() const { return m_frame; }

private:
    void advance(std::int64_t frames);
    Touch touch_at(const Command& command) const;

    Context& m_context;
    Size m_size;
    std::int64_t m_frame = 0;
};

// Reads and checks the whole script, then runs it; returns the exit status (0 when the script
// ran to its end, 2 for a bad script or argument).
int run(const Options& options, const char* argv0);

}  // namespace platform::headless
