/*
 * Grows a box around points and other boxes. The edges start as inverted infinities, so the first
 * point included sets all four, and an untouched box counts as empty with size 0.
 */
#pragma once
#include <algorithm>
#include <limits>

#include "engine/display/Point.h"

namespace engine {

// An axis-aligned box; empty until a point is included.
struct Bounds {
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    static Bounds box(double left, double top, double right, double bottom) { return {left, top, right, bottom}; }

    // A box around one point is not empty: its edges are equal, so it has width 0 and still
    // contains that point.
    bool empty() const { return xMin > xMax || yMin > yMax; }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
    Point centre() const { return empty() ? Point{} : Point{(xMin + xMax) / 2, (yMin + yMax) / 2}; }
    bool contains(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }

    void include(double x, double y) {
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
    void include(const Bounds& other) {
        // Without this, the infinite edges of an empty box would be included as points and stretch
        // this one without limit.
        if (other.empty()) return;
        include(other.xMin, other.yMin);
        include(other.xMax, other.yMax);
    }
};

}  // namespace engine
