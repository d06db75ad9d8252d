// Every image file a scene can show, hidden nodes included: what the window decodes ahead
// before the scene enters, and what the renderer keeps textures of.
#pragma once

#include <set>
#include <string>

namespace platform {
class Node;
}

namespace platform::sdl {

std::set<std::string> images_of(const Node& scene);

}  // namespace platform::sdl
