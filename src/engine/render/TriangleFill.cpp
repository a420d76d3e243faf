#include "engine/render/TriangleFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/PixelBlend.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
bool samePlace(const SDL_Vertex* vertices, int i, int j) {
    return vertices[i].position.x == vertices[j].position.x && vertices[i].position.y == vertices[j].position.y;
}

// SDL's software renderer reads a list two triangles at a time and fills a pair making an upright
// rectangle as one rectangle. A vertex at the place of one of the triangle before stands for it (the
// first that matches); the pair shares two vertices; the corner found top-left (first by the
// coordinates of the triangle's own vertices), the one found bottom-right and each triangle's third
// corner must line up as a rectangle's. A pair taken so starts the walk afresh, any other moves it on
// by one triangle. Whether the walk meets such a pair.
bool hasRectanglePair(const SDL_Vertex* vertices, int count) {
    int before[3] = {-1, -1, -1};
    auto standIn = [&](int k) {
        if (before[0] == -1) return k;
        for (int i : before)
            if (samePlace(vertices, i, k)) return i;
        return k;
    };
    auto at = [&](int k) { return vertices[k].position; };
    for (int first = 0; first + 2 < count; first += 3) {
        const int k[3] = {standIn(first), standIn(first + 1), standIn(first + 2)};
        if (before[0] == -1) {
            std::copy(k, k + 3, before);
            continue;
        }
        int shared = 0;
        for (int i : before) shared += i == k[0] || i == k[1] || i == k[2];
        if (shared == 2) {
            const SDL_FPoint p0 = at(k[0]), p1 = at(k[1]), p2 = at(k[2]);
            int topLeft, bottomRight;
            if (p0.x <= p1.x && p0.y <= p1.y)
                topLeft = p0.x <= p2.x && p0.y <= p2.y ? k[0] : k[2];
            else
                topLeft = p1.x <= p2.x && p1.y <= p2.y ? k[1] : k[2];
            if (p0.x >= p1.x && p0.y >= p1.y)
                bottomRight = p0.x >= p2.x && p0.y >= p2.y ? k[0] : k[2];
            else
                bottomRight = p1.x >= p2.x && p1.y >= p2.y ? k[1] : k[2];
            auto third = [&](const int* corners) {
                for (int i = 0; i < 2; ++i)
                    if (corners[i] != topLeft && corners[i] != bottomRight) return corners[i];
                return corners[2];
            };
            const SDL_FPoint a = at(topLeft), b = at(bottomRight);
            auto linesUp = [&](SDL_FPoint c) { return (a.x == c.x && b.y == c.y) || (a.y == c.y && b.x == c.x); };
            if (linesUp(at(third(k))) && linesUp(at(third(before)))) return true;
        }
        std::copy(k, k + 3, before);
    }
    return false;
}

// The renderer's vertices: whole pixels, doubled so a pixel's centre falls on a whole number.
struct Corner {
    int x, y;
};
Corner cornerOf(const SDL_FPoint& p) { return {int(p.x) * 2, int(p.y) * 2}; }

// An edge from a to b takes in a pixel whose centre lies on its inner side, or on it when it is a
// top or left edge of the triangle; with the corners in the order given, the inner side is where
// (b − a) × (p − a) is positive for a clockwise triangle on the screen, negative otherwise.
struct Edge {
    int64_t perRow, perColumn, atOrigin;  // the cross product's steps, and its value at pixel (0, 0)
    int64_t least;                        // the smallest value taken in
};
Edge edgeOf(Corner a, Corner b, bool clockwise) {
    const int64_t sign = clockwise ? 1 : -1;
    const int64_t dx = b.x - a.x, dy = b.y - a.y;
    const bool topOrLeft = clockwise ? (dy == 0 && dx > 0) || dy < 0 : (dy == 0 && dx < 0) || dy > 0;
    return Edge{sign * dx * 2, -sign * dy * 2, sign * (dx * (1 - a.y) - dy * (1 - a.x)), topOrLeft ? 0 : 1};
}

// An opaque run: plain stores, eight pixels at a time.
void writeRun(uint32_t* target, uint32_t colour, int count) {
    int i = 0;
#if defined(__x86_64__)
    const __m128i four = _mm_set1_epi32(int(colour));
    for (; i + 8 <= count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i + 4), four);
    }
#endif
    for (; i < count; ++i) target[i] = colour;
}

int64_t floorDiv(int64_t n, int64_t d) {  // d > 0
    const int64_t q = n / d;
    return n % d < 0 ? q - 1 : q;
}

// Fills one triangle into the pixels of `area` (already inside the clip) through `fillRun`.
template <typename FillRun>
uint64_t fillTriangle(Corner d0, Corner d1, Corner d2, const SDL_Rect& clip, FillRun&& fillRun) {
    const int64_t area = int64_t(d1.x - d0.x) * (d2.y - d0.y) - int64_t(d1.y - d0.y) * (d2.x - d0.x);
    if (area == 0) return 0;
    const int left = std::max(std::min({d0.x, d1.x, d2.x}) / 2, clip.x);
    const int right = std::min(std::max({d0.x, d1.x, d2.x}) / 2, clip.x + clip.w);  // past the last
    const int top = std::max(std::min({d0.y, d1.y, d2.y}) / 2, clip.y);
    const int bottom = std::min(std::max({d0.y, d1.y, d2.y}) / 2, clip.y + clip.h);
    if (right <= left || bottom <= top) return 0;
    const bool clockwise = area > 0;
    const Edge edges[3] = {edgeOf(d1, d2, clockwise), edgeOf(d2, d0, clockwise), edgeOf(d0, d1, clockwise)};
    uint64_t filled = 0;
    for (int y = top; y < bottom; ++y) {
        int64_t first = left, last = right - 1;
        for (const Edge& edge : edges) {
            // value + perColumn · x ≥ least
            const int64_t value = edge.atOrigin + edge.perRow * y, need = edge.least - value;
            if (edge.perColumn > 0)
                first = std::max(first, -floorDiv(-need, edge.perColumn));
            else if (edge.perColumn < 0)
                last = std::min(last, floorDiv(-need, -edge.perColumn));
            else if (need > 0)
                last = first - 1;
        }
        if (first > last) continue;
        fillRun(y, int(first), int(last - first + 1));
        filled += uint64_t(last - first + 1);
    }
    return filled;
}
}  // namespace

bool fillsAsSdl(const SDL_Vertex* vertices, int count) {
    if (count < 3 || count % 3 != 0) return false;
    const SDL_Color colour = vertices[0].color;
    for (int i = 0; i < count; ++i) {
        const SDL_Vertex& vertex = vertices[i];
        if (std::memcmp(&vertex.color, &colour, sizeof colour) != 0) return false;
        if (!(std::fabs(vertex.position.x) < kFillReach && std::fabs(vertex.position.y) < kFillReach)) return false;
    }
    return !hasRectanglePair(vertices, count);
}

uint64_t fillTriangles(const FillTarget& target, const SDL_Vertex* vertices, int count, bool blended) {
    const SDL_Color c = vertices[0].color;
    const uint32_t rgb = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    if (blended && c.a == 0) return 0;
    SDL_Rect clip;
    const SDL_Rect bounds{0, 0, target.w, target.h};
    if (!SDL_IntersectRect(&target.clip, &bounds, &clip)) return 0;
    auto* rows = reinterpret_cast<uint8_t*>(target.pixels);
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(rows + size_t(y) * size_t(target.pitch)); };
    // Blended, the triangle's temporary surface holds the colour with its alpha, copied over where
    // it is opaque; written, the output's format has no alpha.
    const uint32_t colour = blended ? uint32_t(c.a) << 24 | rgb : rgb;
    const bool blends = blended && c.a != 255;
    uint64_t filled = 0;
    for (int i = 0; i + 2 < count; i += 3) {
        const Corner d0 = cornerOf(vertices[i].position), d1 = cornerOf(vertices[i + 1].position),
                     d2 = cornerOf(vertices[i + 2].position);
        if (blends)
            filled += fillTriangle(d0, d1, d2, clip, [&](int y, int x, int n) { blendColour(row(y) + x, colour, n); });
        else
            filled += fillTriangle(d0, d1, d2, clip, [&](int y, int x, int n) { writeRun(row(y) + x, colour, n); });
    }
    return filled;
}

}  // namespace engine
