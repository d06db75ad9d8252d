/*
 * Finds a scene's screen name by scanning its direct children for a Layer.
 */
#include "platform/core/layer.h"

namespace platform {

std::string Scene::screen_name() const {
    for (const auto& child : children()) {
        if (const auto* layer = dynamic_cast<const Layer*>(child.get())) return layer->class_name();
    }
    return {};
}

}  // namespace platform
