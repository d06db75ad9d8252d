// The text measurer of both hosts: sizes a line of text with the font it will be drawn in, so
// that a label's content size (and its bounding box) is the same in a window and headless.
// Needs no display.
#pragma once

#include <memory>

#include "platform/core/context.h"

namespace platform {
class AssetCatalog;
}

namespace platform::sdl {

// Fonts are opened from `assets`, which must outlive the measurer.
std::unique_ptr<TextMeasurer> make_text_measurer(AssetCatalog& assets);

}  // namespace platform::sdl
