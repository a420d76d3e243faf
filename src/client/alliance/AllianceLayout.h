#pragma once
// The measures the alliance screens lay out by: the screen's content size, the text scale of a
// 640-wide design and the header's height (the constants once made, else their share of the width).
#include "client/Globals.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/KitOptions.h"

namespace client::alliance::layout {

inline double W() { return config_data._W; }
inline double H() { return config_data._H; }
inline double textScale() { return W() / 640; }
inline double headerHeight() { return CONSTANT ? CONSTANT->headerHeight : W() * 0.121; }
// A label's box inside a button of the 220-unit action frame, in the button's own units (the
// button is scaled with its label), so a long text wraps inside instead of running out.
inline constexpr double kLabelBox = 196;
inline constexpr Colour kDarkBlue{0.09, 0.156, 0.258};
inline constexpr Colour kLightBlue{0.55, 0.75, 0.95};
inline constexpr Colour kWhite{1, 1, 1};
inline constexpr Colour kBlack{0, 0, 0};

}  // namespace client::alliance::layout
