/*
 * Stores a polyline relative to its starting point and grows its box by half the stroke width on
 * each side.
 */
#include "engine/display/Line.h"

namespace engine {

Line::Line(double x1, double y1, double x2, double y2)
    : DisplayObject(NodeKind::Line), originX_(x1), originY_(y1), points_{{0, 0}, {x2 - x1, y2 - y1}} {
    x = x1;
    y = y1;
}

// The origin stays as constructed, even if x or y change later: starting at (10, 20), append(15,
// 20) stores (5, 0).
void Line::append(double px, double py) { points_.push_back({px - originX_, py - originY_}); }

Bounds Line::localBounds() const {
    Bounds bounds;
    for (const Point& p : points_) bounds.include(p.x, p.y);
    const double half = strokeWidth / 2;
    if (bounds.empty()) return bounds;
    return Bounds::box(bounds.xMin - half, bounds.yMin - half, bounds.xMax + half, bounds.yMax + half);
}

}  // namespace engine
