/*
 * Gives the kit its sizes, read anew at each call. Until CONSTANT exists they are worked out from
 * the screen's width, so a value taken early may differ from a later one.
 */
#include "client/uikit/ScreenMeasures.h"

#include "client/Globals.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/ImageSheet.h"

namespace client {

double W() { return config_data._W; }
double H() { return config_data._H; }
// The fallback gives 1 at a width of 640 and 1.5 at 960.
double textScale() { return CONSTANT ? CONSTANT->textScale : W() / 640; }
double headerHeight() { return CONSTANT ? CONSTANT->headerHeight : W() * 0.121; }
double indentBetweenDivs() { return CONSTANT ? CONSTANT->indentBetweenDivs : W() * 0.01; }
Measures measures() { return {W(), H(), headerHeight(), textScale(), indentBetweenDivs()}; }
double labelSize(const looks::TextLook& look) { return look.design; }
// A share of 0.5 of a frame 200 wide gives 100; a missing sheet or frame gives 0, so callers must
// not divide by the result.
double pictureShare(double share, int frame) {
    const auto* sheet = CONSTANT ? CONSTANT->buttonsImageSheet1.get() : nullptr;
    return sheet && sheet->hasFrame(frame) ? share * sheet->frame(frame).width : 0;
}

}  // namespace client
