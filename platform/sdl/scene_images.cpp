#include "platform/sdl/scene_images.h"

#include "platform/core/menu.h"
#include "platform/core/node.h"
#include "platform/core/progress_timer.h"
#include "platform/core/sprite.h"
#include "platform/particles/particle_system.h"

namespace platform::sdl {

namespace {

void collect(const Node& node, std::set<std::string>& images) {
    switch (node.kind()) {
        case NodeKind::Sprite:
            images.insert(static_cast<const Sprite&>(node).image());
            break;
        case NodeKind::Button: {
            const auto& item = static_cast<const MenuItemImage&>(node);
            images.insert(item.normal_image());
            images.insert(item.pressed_image());
            break;
        }
        case NodeKind::Progress:
            images.insert(static_cast<const ProgressTimer&>(node).sprite().image());
            break;
        case NodeKind::Particles: {
            const auto& texture = static_cast<const ParticleSystem&>(node).definition().texture;
            if (!texture.empty()) images.insert(texture);
            break;
        }
        default:
            break;
    }
    for (const auto& child : node.children()) collect(*child, images);
}

}  // namespace

std::set<std::string> images_of(const Node& scene) {
    std::set<std::string> images;
    collect(scene, images);
    return images;
}

}  // namespace platform::sdl
