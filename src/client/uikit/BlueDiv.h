#pragma once
#include "client/uikit/KitGroup.h"
#include "client/uikit/ThreeSlice.h"

namespace client {

// A two-layer panel: a light layer of the whole size and a dark one `_W` × 0.008 inside it on
// every side, with `contentGroup` on top for the caller's content.
class BlueDiv : public KitGroup {
public:
    engine::Handle<engine::Image> firstBackgroundTop, firstBackgroundCenter, firstBackgroundBottom;
    engine::Handle<engine::Image> secondBackgroundTop, secondBackgroundCenter, secondBackgroundBottom;
    engine::Handle<KitGroup> contentGroup;

    // n = 1 the light layer, n = 2 the dark one; other values change nothing.
    void hideBackGround(int n);
    // Back to full opacity (not to the opacity it was made with).
    void showBackGround(int n);

private:
    void setLayerAlpha(int n, double alpha);
};

}  // namespace client
