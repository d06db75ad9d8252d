#include "platform/sdl/shot.h"

namespace platform::sdl {

bool shot(const Director&, Size, const std::filesystem::path&, std::string& error) {
    error = "shot: the renderer is not built yet";
    return false;
}

}  // namespace platform::sdl
