// Placing the screens' nodes in the 1024 x 768 design space: a design position in points, and a
// sprite placed with the design scale.
#pragma once

#include "platform/core/node.h"
#include "platform/core/types.h"
#include "screens/common/shared_design.h"

namespace platform {
class Sprite;
}

namespace screens {

// A design position in points: x by designScaleX, y by designScaleY.
inline platform::Vec2 to_points(platform::Vec2 place, float designScaleX, float designScaleY) {
    return {place.x * designScaleX, place.y * designScaleY};
}

// Creates a sprite of `image`, scales it (designScaleX, designScaleY), places it at the design
// position and adds it to `parent` with z 0. The scene graph owns it; the pointer is a view.
platform::Sprite* add_design_sprite(platform::Node& parent, const char* image, platform::Vec2 place,
                                    float designScaleX, float designScaleY);

// The same for a sprite centred on the visible area.
platform::Sprite* add_centred_sprite(platform::Node& parent, const char* image, platform::Size visible,
                                     float designScaleX, float designScaleY);

}  // namespace screens
