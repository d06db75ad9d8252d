// The desktop host: the game in an SDL2 window.
#pragma once

#include "platform/cli/options.h"

namespace platform::desktop {

// Runs the game in a window until it is closed; returns the process's exit status.
int run(const Options& options, const char* argv0);

}  // namespace platform::desktop
