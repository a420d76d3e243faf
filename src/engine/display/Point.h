/*
 * A pair of doubles compared exactly, with no tolerance.
 */
#pragma once

namespace engine {

struct Point {
    double x = 0, y = 0;

    bool operator==(const Point&) const = default;
};

}  // namespace engine
