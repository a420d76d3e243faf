#pragma once
#include "engine/assets/ImageSource.h"

namespace engine {

// A mask image over a group: its luminance is the group's coverage. Placed in the group's
// coordinates with its centre at (x, y) and scaled by xScale/yScale.
struct GroupMask {
    ImageSource image;
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
};

}  // namespace engine
