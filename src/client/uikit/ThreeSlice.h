#pragma once
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace client {

// One layer of a panel: a top image, a centre strip and a bottom image, all `width` wide with their
// aspect kept, anchored at their top centre at `centreX` and stacked downward from `topY`. The strip
// (a one-pixel-tall picture) is stretched to the height it must fill.
struct ThreeSlice {
    engine::Handle<engine::Image> top, centre, bottom;

    // Pictures "<directory>topImage.png", "centerImage.png", "bottomImage.png"; throws when refused.
    static ThreeSlice make(engine::Group& group, const std::string& top, const std::string& centre,
                           const std::string& bottom, double width, double centreX, double topY, double alpha);
    // Stretches the strip and puts the bottom image right under it.
    void setStripHeight(double height);
    double topHeight() const;
    double bottomHeight() const;
    void setAlpha(double alpha);
};

}  // namespace client
