#pragma once
// The alliance screens' shared looks; they lay out by the screen's measures (`W()`, `H()`,
// `textScale()`, `headerHeight()`, `labelSize()`).
#include "client/Globals.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/KitOptions.h"
#include "client/uikit/ScreenMeasures.h"

namespace client::alliance::layout {

// A label's box inside a button of the 220-unit action frame, in the button's own units (the
// button is scaled with its label), so a long text wraps inside instead of running out.
inline constexpr double kLabelBox = 196;
inline constexpr Colour kDarkBlue{0.09, 0.156, 0.258};
inline constexpr Colour kLightBlue{0.55, 0.75, 0.95};
inline constexpr Colour kWhite{1, 1, 1};
inline constexpr Colour kBlack{0, 0, 0};

}  // namespace client::alliance::layout
