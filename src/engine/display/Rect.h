/*
 * Adds nothing to Shape but the Rect node kind.
 */
#pragma once
#include "engine/display/Shape.h"

namespace engine {

class Rect : public Shape {
public:
    Rect(double width, double height) : Shape(NodeKind::Rect, width, height) {}
};

}  // namespace engine
