#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/display/FontMapping.h"
#include "engine/display/TextAlign.h"
#include "engine/display/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opens fonts through SDL_ttf (no window needed) by name via the mapping, keeps them open per file
// and size, and lays out texts.
class FontLibrary {
public:
    explicit FontLibrary(FontMapping mapping = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const FontMapping& mapping() const { return mapping_; }
    // The open font for a name and a size in pixels, or nullptr when the file cannot be opened.
    TTF_Font* font(const std::string& fontName, int pixelSize);
    // Width in pixels of one line of UTF-8 text.
    double measure(const std::string& fontName, int pixelSize, const std::string& text);

    // Breaks on "\n" and, when boxWidth > 0, between words to fit the box (a word longer than the
    // box is broken between characters, never inside one). Lines are aligned within boxWidth, or
    // within the widest line when there is no box.
    TextLayout layout(const std::string& text, const std::string& fontName, double size, double boxWidth,
                      TextAlign align);
    // The same into a layout whose room is reused: a changed one-line text lays out without allocating.
    void layout(const std::string& text, const std::string& fontName, double size, double boxWidth, TextAlign align,
                TextLayout& into);

private:
    bool ready_ = false;
    TTF_Font* openFont(const std::string& fontName, int pixelSize);

    // The font file of a font name, looked up once.
    const std::string& fileOf(const std::string& fontName);

    FontMapping mapping_;
    std::map<std::string, std::string, std::less<>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // by file and size: each opened once
    // By the name as asked and size, so a lookup of a font used before builds no text.
    std::map<std::string, std::map<int, TTF_Font*>> byName_;
};

}  // namespace engine
