#pragma once
#include <functional>

namespace engine {

// An easing maps the elapsed share of a transition (0..1) to the share of the change (0..1).
using Easing = std::function<double(double)>;

namespace easing {
double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double outExpo(double t);
double inOutSine(double t);
}  // namespace easing

}  // namespace engine
