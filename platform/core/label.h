// A line of text in a TrueType font. The core does not rasterise fonts: the content size comes
// from the context's text measurer when a host installs one, else it is 0 x 0.
#pragma once

#include <memory>
#include <string>

#include "platform/core/node.h"

namespace platform {

class Label : public Node {
public:
    Label(std::string text, std::string font, float font_size);
    static std::unique_ptr<Label> create(std::string text, std::string font, float font_size);

    NodeKind kind() const override { return NodeKind::Label; }
    Size content_size() const override;

    void set_text(std::string text);
    const std::string& text() const { return m_text; }
    const std::string& font() const { return m_font; }
    float font_size() const { return m_font_size; }
    // Bumped on every text change, so a renderer can keep its rasterised text until it changes.
    unsigned revision() const { return m_revision; }

private:
    std::string m_text;
    std::string m_font;
    float m_font_size = 0.0f;
    unsigned m_revision = 0;
};

}  // namespace platform
