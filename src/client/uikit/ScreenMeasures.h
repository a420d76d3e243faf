#pragma once

// The screen's measures every screen lays out by, in one place. Sizes and positions are shares of
// the usable screen `W()` × `H()`; the layout is designed for a width of 640, so a text's size is its
// size on that design times `textScale()`. The constants' values once CONSTANT exists, else the same
// shares of the configured screen (a screen built before the constants still lays out the same).
//
// A button's label is the exception: the kit button scales its picture and label together, so its
// `fontSize` (and its label's shift and box) is in the units of the button's own picture and is never
// multiplied by `textScale()` or by a share of the screen (that would shrink it twice on a narrow
// screen). `labelSize` names that unit:
//   createButton({.group = row, .sheet = sheet, .title = translate("buy"), .fontSize = labelSize(26)});
namespace client {

namespace looks {
struct TextLook;
}

double W();             // the usable screen width, `_W`
double H();             // the usable screen height, `_H`
double textScale();     // `_W` / 640: the factor of every text size of the 640-wide design
double headerHeight();  // `_W` × 0.121: the height of the window frame's header band
double indentBetweenDivs();  // `_W` × 0.01: the gap between two panels of a window

// The same measures at once, for a builder that reads several of them (`screen.W`, `screen.textScale`).
struct Measures {
    double W, H, headerHeight, textScale, indentBetweenDivs;
};
Measures measures();

// A button label's size in the units of its picture: the size the 640-wide design gives it, as it is.
constexpr double labelSize(double pictureUnits) { return pictureUnits; }
// The label size of a shared text look: its size on the design, unscaled.
double labelSize(const looks::TextLook& look);
// A share of the width of the button sheet's picture `frame`, in that picture's units: a label's box
// or shift given so keeps its place on the picture at any button size (a share of the button's width
// on the screen would shrink it on a narrow screen). 0 (the label's natural size) without the sheet.
//   createButton({.defaultFrame = 5, .labelWidth = pictureShare(0.62, 5), .labelX = -pictureShare(0.16, 5)});
double pictureShare(double share, int frame);

}  // namespace client
