#pragma once
#include <SDL.h>

#include <array>
#include <vector>

namespace engine {

// Splits a simple polygon (either winding, convex or not) into triangles by ear clipping; each
// entry holds three indices into `points`. A degenerate or self-crossing outline falls back to a fan.
std::vector<std::array<int, 3>> triangulate(const std::vector<SDL_FPoint>& points);

}  // namespace engine
