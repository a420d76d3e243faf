#pragma once

namespace engine {

// Components from 0 to 1; a fill on shapes, a tint (multiplied in) on images and texts.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    bool operator==(const Color&) const = default;
};

}  // namespace engine
