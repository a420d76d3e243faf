#pragma once
#include <cmath>

namespace engine {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Composed down the display tree to
// take an object's local coordinates to the render target's pixels.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    // The local frame of an object placed at (x, y), turned by `degrees` clockwise (y points down)
    // and scaled, relative to its parent.
    static Affine place(double x, double y, double degrees, double xScale, double yScale) {
        const double radians = degrees * M_PI / 180.0;
        const double cosine = std::cos(radians), sine = std::sin(radians);
        return {cosine * xScale, sine * xScale, -sine * yScale, cosine * yScale, x, y};
    }

    // this ∘ inner: first `inner`, then this.
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    double mapX(double x, double y) const { return a * x + c * y + tx; }
    double mapY(double x, double y) const { return b * x + d * y + ty; }
    double determinant() const { return a * d - b * c; }
    // How much a length grows on average (for line widths and curve resolution).
    double lengthScale() const { return std::sqrt(std::fabs(determinant())); }
    bool axisAligned() const { return std::fabs(b) < 1e-9 && std::fabs(c) < 1e-9; }
};

}  // namespace engine
