#pragma once
#include "engine/display/Group.h"

namespace client {

// The groups the kit builds. A plain group ignores its anchors; once the placement rule has placed
// one of these (`anchorChildren`), its anchor applies to its children's extent as one block, so a
// button anchored at its top centre has the top centre of its picture and label at (x, y), however
// its content changes later.
class KitGroup : public engine::Group {
public:
    bool anchorChildren = false;
    // The help arrow over this control, when one points at it.
    engine::Handle<engine::DisplayObject> arrow;

    // Empties the group for refilling: every child removed, from the last to the first.
    void clear();

protected:
    engine::Point anchorOffset() const override;
};

}  // namespace client
