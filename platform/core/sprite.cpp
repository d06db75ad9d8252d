/*
 * Keeps an image path and its size in step: constructor and set_image both look the size up, so
 * content_size returns a stored value.
 */
#include "platform/core/sprite.h"

#include "platform/core/context.h"

namespace platform {

Sprite::Sprite(std::string image)
    : m_image(std::move(image)), m_size(context().assets().image_size(m_image)) {}

std::unique_ptr<Sprite> Sprite::create(std::string image) {
    return std::make_unique<Sprite>(std::move(image));
}

void Sprite::set_image(std::string image) {
    m_image = std::move(image);
    m_size = context().assets().image_size(m_image);
}

}  // namespace platform
