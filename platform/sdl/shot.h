// Renders what the director shows now into a PNG file with the software renderer; needs no
// display. Used by the headless `shot` command.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/director.h"

namespace platform {
class AssetCatalog;
}

namespace platform::sdl {

// Takes the shots of one run. The renderer and the textures it has loaded are kept from one
// shot to the next, so only the first shot of a scene pays for decoding its images.
class ShotCamera {
public:
    // `assets` must outlive the camera.
    ShotCamera(AssetCatalog& assets, Size size);
    ~ShotCamera();
    ShotCamera(const ShotCamera&) = delete;
    ShotCamera& operator=(const ShotCamera&) = delete;

    // Returns false and sets `error` (one line) when the picture could not be made or written
    // in full; a file left cut short by a failed write is emptied.
    bool shoot(const Director& director, const std::filesystem::path& file, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// One shot with a camera of its own.
bool shot(const Director& director, Size size, const std::filesystem::path& file, std::string& error);

}  // namespace platform::sdl
