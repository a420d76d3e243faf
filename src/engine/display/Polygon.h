#pragma once
#include <vector>

#include "engine/display/Shape.h"

namespace engine {

// A filled polygon; it takes touches only inside its outline. The vertices are kept centred on
// their bounding box, whose size is the object's box (so anchors work as for rectangles).
class Polygon : public Shape {
public:
    // Vertices in any frame; only their shape matters.
    explicit Polygon(std::vector<Point> vertices);

    const std::vector<Point>& vertices() const { return vertices_; }
    void setWidth(double value) override;
    void setHeight(double value) override;
    bool containsLocal(double localX, double localY) const override;

private:
    std::vector<Point> vertices_;
};

}  // namespace engine
