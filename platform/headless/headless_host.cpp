#include "platform/headless/headless_host.h"

#include <cstdio>

namespace platform::headless {

int run(const Options&, const char*) {
    std::fprintf(stderr, "frostmere: the headless host is not built yet\n");
    return 1;
}

}  // namespace platform::headless
