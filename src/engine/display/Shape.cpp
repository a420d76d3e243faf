/*
 * Centres the box on the local origin: 100 wide spans -50 to 50, and anchorX 0 shifts it by +50.
 */
#include "engine/display/Shape.h"

namespace engine {

Point Shape::anchorOffset() const { return {(0.5 - anchorX) * width(), (0.5 - anchorY) * height()}; }

Bounds Shape::localBounds() const {
    const double w = width(), h = height();
    return Bounds::box(-w / 2, -h / 2, w / 2, h / 2);
}

}  // namespace engine
