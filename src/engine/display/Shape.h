#pragma once
#include "engine/display/DisplayObject.h"

namespace engine {

// A filled box-shaped object with an optional outline drawn over its edge.
class Shape : public DisplayObject {
public:
    // A float, so that it fills the padding at the end of the base (outlines are drawn in floats).
    float strokeWidth = 0;
    // Black until set; kept out of line, since few shapes have an outline.
    Color strokeColor() const {
        const Color* set = strokeColorIfSet();
        return set ? *set : Color{0, 0, 0, 1};
    }
    void setStrokeColor(double r, double g, double b, double a = 1) { setStrokeColorField({r, g, b, a}); }

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double value) override { width_ = value; }
    void setHeight(double value) override { height_ = value; }
    Bounds localBounds() const override;

protected:
    Shape(NodeKind kind, double width, double height) : DisplayObject(kind), width_(width), height_(height) {}
    Point anchorOffset() const override;

    double width_, height_;
};

}  // namespace engine
