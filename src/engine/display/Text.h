#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/FontLibrary.h"
#include "engine/display/Shape.h"
#include "engine/display/TextAlign.h"

namespace engine {

struct TextOptions {
    std::string text;
    std::string font;
    double fontSize = 14;
    double width = 0;   // box width; 0 is one line of the text's natural width
    double height = 0;  // box height; 0 is the height of the laid-out lines
    TextAlign align = TextAlign::Left;
};

// A text in a box. Its size is the box where one is given, else the measured text. The colour is
// the fill (white by default). The layout is kept until the text, font, size or box width change;
// layoutVersion() counts the changes, so a renderer can cache its texture by it.
class Text : public Shape {
public:
    Text(std::shared_ptr<FontLibrary> fonts, TextOptions options);

    const std::string& text() const { return options_.text; }
    void setText(const std::string& text);
    const std::string& font() const { return options_.font; }
    void setFont(const std::string& font);
    double fontSize() const { return options_.fontSize; }
    void setFontSize(double size);
    TextAlign align() const { return options_.align; }
    void setAlign(TextAlign align);
    double boxWidth() const { return options_.width; }
    double boxHeight() const { return options_.height; }
    // A new box width wraps the text again; setWidth()/setHeight() scale it like any object.
    void setBoxWidth(double value);
    void setBoxHeight(double value) { options_.height = value; }

    const TextLayout& layout() const;
    uint64_t layoutVersion() const { return version_; }

    double width() const override;
    double height() const override;
    void setWidth(double value) override { DisplayObject::setWidth(value); }
    void setHeight(double value) override { DisplayObject::setHeight(value); }

private:
    void invalidate();

    std::shared_ptr<FontLibrary> fonts_;
    TextOptions options_;
    mutable TextLayout layout_;
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 0;
};

}  // namespace engine
