/*
 * Pure formulas of t, each mapping 0 to 0 and 1 to 1.
 */
#include "engine/loop/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return t * (2.0 - t); }
double inOutQuad(double t) { return t < 0.5 ? 2.0 * t * t : -1.0 + (4.0 - 2.0 * t) * t; }
// At t = 1 the power would still leave about 0.001, so the end is returned exactly.
double outExpo(double t) { return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t); }
double inOutSine(double t) { return -(std::cos(std::numbers::pi * t) - 1.0) / 2.0; }

}  // namespace engine::easing
