#include "screens/common/design_space.h"

#include "platform/core/sprite.h"

namespace screens {

platform::Sprite* add_design_sprite(platform::Node& parent, const char* image, platform::Vec2 place,
                                    float designScaleX, float designScaleY) {
    auto sprite = platform::Sprite::create(image);
    sprite->set_scale(designScaleX, designScaleY);
    sprite->set_position(to_points(place, designScaleX, designScaleY));
    return parent.add_child(std::move(sprite));
}

platform::Sprite* add_centred_sprite(platform::Node& parent, const char* image, platform::Size visible,
                                     float designScaleX, float designScaleY) {
    auto sprite = platform::Sprite::create(image);
    sprite->set_scale(designScaleX, designScaleY);
    sprite->set_position({visible.width / 2, visible.height / 2});
    return parent.add_child(std::move(sprite));
}

}  // namespace screens
