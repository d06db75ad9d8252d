// The headless host: runs a script on a virtual clock and writes the trace.
#pragma once

#include "platform/cli/options.h"

namespace platform::headless {

// Reads and checks the whole script, then runs it; returns the exit status (0 when the script
// ran to its end, 2 for a bad script or argument).
int run(const Options& options, const char* argv0);

}  // namespace platform::headless
