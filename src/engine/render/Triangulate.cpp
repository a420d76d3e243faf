/*
 * Cuts an outline into index triples by removing one convex corner at a time until three points
 * are left. The returning overload only supplies fresh lists to the other. Fewer than three
 * points, or an area of almost zero, leave the list empty.
 */
#include "engine/render/Triangulate.h"

#include <cmath>

namespace engine {

namespace {
// Twice the signed area of o, p, q, zero when they lie on one line: (0,0), (1,0), (0,1) give 1,
// and swapping the last two gives -1.
double cross(const SDL_FPoint& o, const SDL_FPoint& p, const SDL_FPoint& q) {
    return double(p.x - o.x) * (q.y - o.y) - double(p.y - o.y) * (q.x - o.x);
}

// Only mixed signs put p outside, so either winding works and a point on an edge counts as inside.
bool insideTriangle(const SDL_FPoint& p, const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNegative && hasPositive);
}

// Starts the list over, since the fan covers the whole outline and ears already clipped would
// overlap it. Five points give {0,1,2}, {0,2,3}, {0,3,4}.
void fan(int count, std::vector<std::array<int, 3>>& triangles) {
    triangles.clear();
    for (int i = 1; i + 1 < count; ++i) triangles.push_back({0, i, i + 1});
}
}  // namespace

std::vector<std::array<int, 3>> triangulate(const std::vector<SDL_FPoint>& points) {
    std::vector<std::array<int, 3>> triangles;
    std::vector<int> remaining;
    triangulate(points, triangles, remaining);
    return triangles;
}

void triangulate(const std::vector<SDL_FPoint>& points, std::vector<std::array<int, 3>>& triangles,
                 std::vector<int>& remaining) {
    triangles.clear();
    const int count = int(points.size());
    if (count < 3) return;
    double area = 0;
    for (int i = 0; i < count; ++i) {
        const auto& p = points[i];
        const auto& q = points[(i + 1) % count];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    if (std::fabs(area) < 1e-9) return;
    // Multiplied into each corner's cross product, this makes convex corners positive whichever
    // way the outline runs.
    const double winding = area > 0 ? 1.0 : -1.0;

    remaining.resize(count);
    for (int i = 0; i < count; ++i) remaining[i] = i;
    int guard = count * count;
    while (remaining.size() > 3 && guard-- > 0) {
        const int n = int(remaining.size());
        bool clipped = false;
        for (int i = 0; i < n; ++i) {
            const int ia = remaining[(i + n - 1) % n], ib = remaining[i], ic = remaining[(i + 1) % n];
            const auto &a = points[ia], &b = points[ib], &c = points[ic];
            if (cross(a, b, c) * winding <= 0) continue;  // reflex corner: not an ear
            bool empty = true;
            for (int j : remaining) {
                if (j == ia || j == ib || j == ic) continue;
                if (insideTriangle(points[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.push_back({ia, ib, ic});
            // Makes n and the loop's indices stale, hence the break and a new scan from the start.
            remaining.erase(remaining.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) return fan(count, triangles);
    }
    if (remaining.size() == 3) triangles.push_back({remaining[0], remaining[1], remaining[2]});
}

}  // namespace engine
