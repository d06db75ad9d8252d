#include "platform/sdl/desktop_host.h"

#include <cstdio>

namespace platform::desktop {

int run(const Options&, const char*) {
    std::fprintf(stderr, "frostmere: the desktop window is not built yet; use --headless --script FILE\n");
    return 1;
}

}  // namespace platform::desktop
