#pragma once
#include "engine/display/Text.h"

namespace client {

// A caption wider than `width` (in its parent's units) is scaled down to that width, keeping its
// proportions; one that fits keeps its size. Used where a translated text must stay inside a fixed
// frame (the bar's buttons, the panel's row buttons).
inline void fitTextWidth(engine::Text& text, double width) {
    const double natural = text.width();
    const double scale = natural > width && natural > 0 && width > 0 ? width / natural : 1;
    text.xScale = text.yScale = scale;
}

}  // namespace client
