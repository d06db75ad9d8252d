// Renders what the director shows now into a PNG file with the software renderer; needs no
// display. Used by the headless `shot` command.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/director.h"

namespace platform::sdl {

// Returns false and sets `error` (one line) when the picture could not be made or written.
bool shot(const Director& director, Size size, const std::filesystem::path& file, std::string& error);

}  // namespace platform::sdl
