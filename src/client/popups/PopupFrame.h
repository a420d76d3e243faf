#pragma once
#include "client/popups/PopupClass.h"

namespace client {

// The nine-piece frame of the popups and full windows, under "images/popup/bg/", drawn by `kit` into
// `frame` from `left` across `width`: corners `borderScale` wide with their aspect, edges
// `borderScale` thick; the middle row's height comes from stretchPopupFrame. Each piece is kept in
// its member of `parts` and named after it.
void createPopupFrame(GameDesignClass& kit, PopupParts& parts, const engine::Handle<engine::Group>& frame,
                      double left, double width, double borderScale);
// Stretches the middle row to `height` and puts the bottom row under it; gives the frame's bottom.
double stretchPopupFrame(PopupParts& parts, double borderScale, double height);

}  // namespace client
