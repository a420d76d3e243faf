/*
 * Shifts the box by its anchor: anchorX 0 on a width of 200 gives +100, which puts the left edge
 * at x.
 */
#include "engine/display/Container.h"

namespace engine {

Point Container::anchorOffset() const { return {(0.5 - anchorX) * width_, (0.5 - anchorY) * height_}; }

}  // namespace engine
