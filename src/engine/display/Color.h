#pragma once

namespace engine {

// Components from 0 to 1; a fill on shapes, a tint (multiplied in) on images and texts. Stored as
// floats, which is finer than the 8-bit channels drawn and halves the colour every object carries;
// made from doubles as before: fill = {r, g, b, a}.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(double red, double green, double blue, double alphaValue = 1)
        : r(float(red)), g(float(green)), b(float(blue)), a(float(alphaValue)) {}

    bool operator==(const Color&) const = default;
};

}  // namespace engine
