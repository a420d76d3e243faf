#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One laid-out line: its text and where it starts, relative to the top-left of the text's box.
struct TextLine {
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0;
};

// Text broken into lines for one font, size and box width. width is the widest line, height the
// lines' total height; the renderer rasterizes each line at (x, y) with `fontFile` at `pixelSize`.
struct TextLayout {
    std::vector<TextLine> lines;
    double width = 0;
    double height = 0;
    double lineHeight = 0;
    std::string fontFile;
    int pixelSize = 0;
    // True when no font could be opened and the metrics are estimated.
    bool estimated = false;
};

}  // namespace engine
