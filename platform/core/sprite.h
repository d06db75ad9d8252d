// A node that shows one image file. Its content size is the image's pixel size, read from the
// file's header; a missing or unreadable image is reported once and gives a 0 x 0 sprite.
#pragma once

#include <memory>
#include <string>

#include "platform/core/node.h"

namespace platform {

class Sprite : public Node {
public:
    explicit Sprite(std::string image);
    static std::unique_ptr<Sprite> create(std::string image);

    NodeKind kind() const override { return NodeKind::Sprite; }
    Size content_size() const override { return m_size; }

    // Swaps the image shown (and with it the content size). Frame animations use it too.
    void set_image(std::string image);
    // The asset path exactly as the game named it.
    const std::string& image() const { return m_image; }

private:
    std::string m_image;
    Size m_size{};
};

}  // namespace platform
