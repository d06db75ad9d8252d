/*
 * Sizes a line of text by asking SDL_ttf for its extent in the requested font, which comes from a
 * font cache that lives as long as the measurer.
 */
#include "platform/sdl/text_measurer.h"

#include "platform/sdl/font_cache.h"

namespace platform::sdl {

namespace {

class TtfTextMeasurer final : public TextMeasurer {
public:
    explicit TtfTextMeasurer(AssetCatalog& assets) : m_fonts(assets) {}

    Size measure(const std::string& font, float size, const std::string& text) override {
        if (text.empty()) return {};
        TTF_Font* ttf = m_fonts.get(font, size);
        if (ttf == nullptr) return {};
        int w = 0;
        int h = 0;
        // SDL_ttf reports failure as non-zero; the size is then 0 x 0, just as for empty text.
        if (TTF_SizeUTF8(ttf, text.c_str(), &w, &h) != 0) return {};
        return {static_cast<float>(w), static_cast<float>(h)};
    }

private:
    FontCache m_fonts;
};

}  // namespace

std::unique_ptr<TextMeasurer> make_text_measurer(AssetCatalog& assets) {
    return std::make_unique<TtfTextMeasurer>(assets);
}

}  // namespace platform::sdl
