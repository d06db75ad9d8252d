// The desktop host: the game in an SDL2 window. Mouse and touch screen become single touches,
// minimising the window sends the game to the background, and real time drives the frames.
#pragma once

#include <functional>

#include "platform/cli/options.h"

namespace platform::desktop {

// Seams for tests that drive a real window.
struct Hooks {
    // Called after every presented frame with the number of frames presented so far. A test
    // pushes input or a quit event from here; the host handles it on the next pass.
    std::function<void(int frames)> after_frame;
    // Called after every wait on the event queue while the window is hidden or minimised (no
    // frame is drawn then). A test shows the window again from here.
    std::function<void()> while_hidden;
};

// Runs the game in a window until it is closed or Escape is pressed; returns the process's
// exit status (0 on a clean quit, 1 when no window can be opened).
int run(const Options& options, const char* argv0);
int run(const Options& options, const char* argv0, const Hooks& hooks);

}  // namespace platform::desktop
