#pragma once
#include "engine/display/Text.h"

namespace client {

// Two ways to keep a translated or server-given text inside a fixed frame.

// A caption wider than `width` (in its parent's units) is scaled down to that width, keeping its
// proportions; one that fits keeps its size (the bar's buttons, the panel's row buttons, the king's level).
inline void fitTextWidth(engine::Text& text, double width) {
    const double natural = text.width();
    const double scale = natural > width && natural > 0 && width > 0 ? width / natural : 1;
    text.xScale = text.yScale = scale;
}

// A one-line text wider than `room` is set one point smaller at a time until it fits or reaches
// `smallest` (titles in the building menus), so it stays sharp where scaling would blur it.
inline void shrinkFontToFit(engine::Text& text, double room, double smallest) {
    while (text.width() > room && text.fontSize() > smallest) text.setFontSize(text.fontSize() - 1);
}

}  // namespace client
