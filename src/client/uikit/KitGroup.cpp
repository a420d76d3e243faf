/*
 * Empties a group and shifts its content so that the anchor falls on the group's position.
 */
#include "client/uikit/KitGroup.h"

#include "client/shell/Guard.h"

namespace client {

void KitGroup::clear() {
    guard("GameDesignClass:createGroup:clear", [&] {
        while (numChildren() > 0) {
            auto last = child(numChildren() - 1);
            if (!last) break;
            last->removeSelf();
        }
    });
}

engine::Point KitGroup::anchorOffset() const {
    if (!anchorChildren) return {};
    const engine::Bounds bounds = localBounds();
    if (bounds.empty()) return {};
    // Children spanning x 10 to 110 with anchorX 0.5 shift by -(10 + 50) = -60.
    return {-(bounds.xMin + anchorX * bounds.width()), -(bounds.yMin + anchorY * bounds.height())};
}

}  // namespace client
