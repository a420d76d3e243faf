#pragma once

namespace client::town {

// The screen sizes the town and its menus are laid out from: CONSTANT's once it exists, else the
// same proportions of the configured screen.
struct Layout {
    double W, H, headerHeight, textScale, indentBetweenDivs;
};
Layout layout();

}  // namespace client::town
