/*
 * Switches the panel's two background layers by opacity alone, so hiding one removes nothing and
 * leaves `contentGroup` as it is.
 */
#include "client/uikit/BlueDiv.h"

#include "client/shell/Guard.h"

namespace client {

void BlueDiv::hideBackGround(int n) {
    guard("GameDesignClass:createBlueDiv hideBackGround", [&] { setLayerAlpha(n, 0); });
}

void BlueDiv::showBackGround(int n) {
    guard("GameDesignClass:createBlueDiv showBackGround", [&] { setLayerAlpha(n, 1); });
}

void BlueDiv::setLayerAlpha(int n, double alpha) {
    if (n != 1 && n != 2) return;
    // Grouping the three handles lets one call change the whole layer, with no slice left behind.
    ThreeSlice layer = n == 1 ? ThreeSlice{firstBackgroundTop, firstBackgroundCenter, firstBackgroundBottom}
                              : ThreeSlice{secondBackgroundTop, secondBackgroundCenter, secondBackgroundBottom};
    layer.setAlpha(alpha);
}

}  // namespace client
