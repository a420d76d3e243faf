/*
 * Stacks three images into a panel whose middle stretches while its ends keep their proportions.
 * make() creates the pieces in the given group and leaves the strip at height 0; setStripHeight()
 * then stretches the middle and moves the bottom piece to stay against it.
 */
#include "client/uikit/ThreeSlice.h"

#include <algorithm>

#include "client/uikit/KitImages.h"

namespace client {

namespace {
double shownHeight(const engine::Handle<engine::Image>& image) { return image ? image->height() * image->yScale : 0; }
}  // namespace

ThreeSlice ThreeSlice::make(engine::Group& group, const std::string& top, const std::string& centre,
                            const std::string& bottom, double width, double centreX, double topY, double alpha) {
    ThreeSlice layer;
    engine::Handle<engine::Image>* pieces[] = {&layer.top, &layer.centre, &layer.bottom};
    const std::string* paths[] = {&top, &centre, &bottom};
    for (int i = 0; i < 3; ++i) {
        auto image = newKitImage(&group, *paths[i]);
        const double natural = image->width();
        // One factor for both axes fits the width: a picture 200 wide shown at 300 is scaled by
        // 1.5.
        image->xScale = image->yScale = natural > 0 ? width / natural : 1;
        image->anchorY = 0;
        image->x = centreX;
        image->alpha = alpha;
        *pieces[i] = image;
    }
    layer.top->y = topY;
    layer.centre->y = topY + shownHeight(layer.top);
    layer.setStripHeight(0);
    return layer;
}

void ThreeSlice::setStripHeight(double height) {
    if (!centre) return;
    const double natural = centre->height();
    // Only the vertical scale changes: a strip of 50 from a picture 20 high gives 2.5. Negative
    // heights count as 0.
    centre->yScale = natural > 0 ? std::max(0.0, height) / natural : 0;
    if (bottom) bottom->y = centre->y + shownHeight(centre);
}

double ThreeSlice::topHeight() const { return shownHeight(top); }
double ThreeSlice::bottomHeight() const { return shownHeight(bottom); }

void ThreeSlice::setAlpha(double alpha) {
    for (auto* piece : {&top, &centre, &bottom})
        if (auto* image = piece->get()) image->alpha = alpha;
}

}  // namespace client
