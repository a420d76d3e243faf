/*
 * Keeps a text's options and measures them lazily. Setters that affect line breaking only mark the
 * layout stale, and layout() rebuilds it on the next request, so several changes in a row cost one
 * rebuild.
 */
#include "engine/display/Text.h"

namespace engine {

Text::Text(std::shared_ptr<FontLibrary> fonts, TextOptions options)
    : Shape(NodeKind::Text, 0, 0), fonts_(std::move(fonts)), options_(std::move(options)) {
    if (!fonts_) fonts_ = std::make_shared<FontLibrary>();
}

void Text::invalidate() { dirty_ = true; }

void Text::setText(const std::string& text) {
    if (text == options_.text) return;
    options_.text = text;
    invalidate();
}

void Text::setFont(const std::string& font) {
    if (font == options_.font) return;
    options_.font = font;
    invalidate();
}

void Text::setFontSize(double size) {
    if (size == options_.fontSize) return;
    options_.fontSize = size;
    invalidate();
}

void Text::setAlign(TextAlign align) {
    if (align == options_.align) return;
    options_.align = align;
    invalidate();
}

// The version moves here and not in the setters: after setText(), layoutVersion() still returns
// the old number until layout() has run, so call layout() first.
const TextLayout& Text::layout() const {
    if (dirty_) {
        fonts_->layout(options_.text, options_.font, options_.fontSize, options_.width, options_.align, layout_);
        dirty_ = false;
        ++version_;
    }
    return layout_;
}

// Without a box width this may itself trigger a rebuild.
double Text::width() const { return options_.width > 0 ? options_.width : layout().width; }

double Text::height() const { return options_.height > 0 ? options_.height : layout().height; }

void Text::setBoxWidth(double value) {
    if (value == options_.width) return;
    options_.width = value;
    invalidate();
}

}  // namespace engine
