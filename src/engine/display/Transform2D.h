#pragma once
#include <cmath>

#include "engine/display/Bounds.h"
#include "engine/display/Point.h"

namespace engine {

// x' = a·x + c·y + tx, y' = b·x + d·y + ty. Rotation is clockwise on screen (y points down).
struct Transform2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform2D translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    // Placed at (x, y), turned by `degrees` and scaled, in that order from the outside in.
    static Transform2D place(double x, double y, double degrees, double xScale, double yScale) {
        if (degrees == 0) return {xScale, 0, 0, yScale, x, y};
        const double radians = degrees * M_PI / 180.0;
        const double cosine = std::cos(radians), sine = std::sin(radians);
        return {cosine * xScale, sine * xScale, -sine * yScale, cosine * yScale, x, y};
    }

    // this ∘ inner: first `inner`, then this.
    Transform2D operator*(const Transform2D& inner) const {
        return {a * inner.a + c * inner.b,         b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,         b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    Point map(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    double determinant() const { return a * d - b * c; }
    bool invertible() const { return std::fabs(determinant()) > 1e-12; }

    // Undoes map(); a collapsed transform (a scale of 0) maps everything to the origin.
    Point unmap(double x, double y) const {
        const double det = determinant();
        if (std::fabs(det) <= 1e-12) return {};
        const double px = x - tx, py = y - ty;
        return {(d * px - c * py) / det, (a * py - b * px) / det};
    }

    // The axis-aligned box around the mapped corners of `local`.
    Bounds mapBounds(const Bounds& local) const {
        Bounds out;
        if (local.empty()) return out;
        for (const Point& p : {map(local.xMin, local.yMin), map(local.xMax, local.yMin), map(local.xMin, local.yMax),
                               map(local.xMax, local.yMax)})
            out.include(p.x, p.y);
        return out;
    }
};

}  // namespace engine
