// The 1024 x 768 design space the screens are laid out in, and the few steps every screen
// repeats: building its scene, and placing a sprite at a design position with the design scale.
#pragma once

#include <memory>

#include "platform/core/layer.h"
#include "platform/core/types.h"

namespace platform {
class Sprite;
}

namespace screens {

inline constexpr float kDesignWidth = 1024.0f;
inline constexpr float kDesignHeight = 768.0f;

// A design position in points: x by designScaleX, y by designScaleY.
inline platform::Vec2 to_points(platform::Vec2 design, float designScaleX, float designScaleY) {
    return {design.x * designScaleX, design.y * designScaleY};
}

// Creates a sprite of `image`, scales it (designScaleX, designScaleY), places it at the design
// position and adds it to `parent` with z 0. The scene graph owns it; the pointer is a view.
platform::Sprite* add_design_sprite(platform::Node& parent, const char* image, platform::Vec2 design,
                                    float designScaleX, float designScaleY);

// The same for a sprite centred on the visible area.
platform::Sprite* add_centred_sprite(platform::Node& parent, const char* image, platform::Size visible,
                                     float designScaleX, float designScaleY);

// A new scene holding a fresh screen. The screen starts from its members' default values and
// runs its set-up at once; when the set-up fails there is no screen and the scene stays empty.
template <class Screen>
std::unique_ptr<platform::Scene> build_screen_scene() {
    auto scene = platform::Scene::create();
    auto screen = std::make_unique<Screen>();
    if (screen->setup()) scene->add_child(std::move(screen));
    return scene;
}

}  // namespace screens
