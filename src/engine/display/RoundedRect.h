#pragma once
#include <algorithm>

#include "engine/display/Shape.h"

namespace engine {

class RoundedRect : public Shape {
public:
    RoundedRect(double width, double height, double cornerRadius)
        : Shape(NodeKind::RoundedRect, width, height), cornerRadius(cornerRadius) {}

    double cornerRadius;
    // The radius the renderer uses: never more than half the shorter side.
    double effectiveRadius() const { return std::clamp(cornerRadius, 0.0, std::min(width_, height_) / 2); }
};

}  // namespace engine
