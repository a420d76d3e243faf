/*
 * Recentres the given vertices on their bounding box, then keeps them in step with width_ and
 * height_ by scaling them on each resize. Hit tests run on these same local vertices.
 */
#include "engine/display/Polygon.h"

namespace engine {

namespace {
Bounds extent(const std::vector<Point>& points) {
    Bounds bounds;
    for (const Point& p : points) bounds.include(p.x, p.y);
    return bounds;
}
}  // namespace

Polygon::Polygon(std::vector<Point> vertices) : Shape(NodeKind::Polygon, 0, 0), vertices_(std::move(vertices)) {
    const Bounds bounds = extent(vertices_);
    const Point centre = bounds.centre();
    for (Point& p : vertices_) p = {p.x - centre.x, p.y - centre.y};
    width_ = bounds.width();
    height_ = bounds.height();
}

void Polygon::setWidth(double value) {
    // A zero width has no ratio to scale by, so the vertices stay as they are and only width_
    // changes.
    if (width_ > 0)
        for (Point& p : vertices_) p.x *= value / width_;
    width_ = value;
}

void Polygon::setHeight(double value) {
    if (height_ > 0)
        for (Point& p : vertices_) p.y *= value / height_;
    height_ = value;
}

// Even-odd rule: a ray to the right crosses the outline an odd number of times from inside.
bool Polygon::containsLocal(double localX, double localY) const {
    bool inside = false;
    const size_t n = vertices_.size();
    // j trails i, starting at the last vertex to close the outline. With no vertices n - 1 wraps,
    // but the body never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = vertices_[i];
        const Point& b = vertices_[j];
        if ((a.y > localY) != (b.y > localY) && localX < (b.x - a.x) * (localY - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace engine
