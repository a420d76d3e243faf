#pragma once
#include "engine/display/Group.h"

namespace engine {

// A group that clips its children to its width × height box. Its children's origin is the centre
// of the box, and the anchor places the box (and with it the children) relative to (x, y).
class Container : public Group {
public:
    Container(double width, double height) : Group(NodeKind::Container), width_(width), height_(height) {}

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double value) override { width_ = value; }
    void setHeight(double value) override { height_ = value; }
    // The clip box; children outside it are neither drawn nor touched.
    Bounds localBounds() const override { return Bounds::box(-width_ / 2, -height_ / 2, width_ / 2, height_ / 2); }
    bool containsLocal(double localX, double localY) const override { return localBounds().contains(localX, localY); }

protected:
    Point anchorOffset() const override;

private:
    double width_, height_;
};

}  // namespace engine
