/*
 * Holds a line of text and measures it anew on each content_size() call, which needs an installed
 * context.
 */
#include "platform/core/label.h"

#include "platform/core/context.h"

namespace platform {

Label::Label(std::string text, std::string font, float font_size)
    : m_text(std::move(text)), m_font(std::move(font)), m_font_size(font_size) {}

std::unique_ptr<Label> Label::create(std::string text, std::string font, float font_size) {
    return std::make_unique<Label>(std::move(text), std::move(font), font_size);
}

Size Label::content_size() const {
    TextMeasurer* measurer = context().text_measurer();
    return measurer != nullptr ? measurer->measure(m_font, m_font_size, m_text) : Size{};
}

void Label::set_text(std::string text) {
    m_text = std::move(text);
    // Counts even when the new text equals the old, so renderers may redo identical text.
    ++m_revision;
}

}  // namespace platform
