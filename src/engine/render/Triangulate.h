#pragma once
#include <SDL.h>

#include <array>
#include <vector>

namespace engine {

// Splits a simple polygon (either winding, convex or not) into triangles by ear clipping; each
// entry holds three indices into `points`. A degenerate or self-crossing outline falls back to a fan.
std::vector<std::array<int, 3>> triangulate(const std::vector<SDL_FPoint>& points);
// The same into `triangles`, with `remaining` as the working list: both keep their memory, so a
// frame that fills the same polygons again allocates nothing.
void triangulate(const std::vector<SDL_FPoint>& points, std::vector<std::array<int, 3>>& triangles,
                 std::vector<int>& remaining);

}  // namespace engine
