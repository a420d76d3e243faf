#pragma once
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

// An open polyline. Its points are in its own coordinates, the first at the origin, so (x, y) is
// where the line starts; anchors do not apply.
class Line : public DisplayObject {
public:
    // From (x1, y1) to (x2, y2) in the parent's coordinates; sets x, y to the first point.
    Line(double x1, double y1, double x2, double y2);

    double strokeWidth = 1;
    Color strokeColor{1, 1, 1, 1};
    void setStrokeColor(double r, double g, double b, double a = 1) { strokeColor = {r, g, b, a}; }

    // Appends a point given in the parent's coordinates relative to the line's origin, like the first two.
    void append(double px, double py);
    const std::vector<Point>& points() const { return points_; }

    Bounds localBounds() const override;

private:
    double originX_, originY_;
    std::vector<Point> points_;
};

}  // namespace engine
