#include "engine/render/DamageArea.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
uint64_t areaOf(const SDL_Rect& r) { return uint64_t(std::max(0, r.w)) * uint64_t(std::max(0, r.h)); }

SDL_Rect boxOf(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Joining costs the pixels the common box adds to the two.
uint64_t growth(const SDL_Rect& a, const SDL_Rect& b) {
    const uint64_t joined = areaOf(boxOf(a, b)), apart = areaOf(a) + areaOf(b);
    return joined > apart ? joined - apart : 0;
}

// Two rectangles are drawn as their box when it is at most this much bigger than they are.
constexpr uint64_t kSlackPercent = 25;
}  // namespace

void DamageArea::add(const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    rects_.push_back(rect);
    settle();
    while (rects_.size() > kMostRects) {
        size_t bestI = 0, bestJ = 1;
        uint64_t best = std::numeric_limits<uint64_t>::max();
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j)
                if (const uint64_t g = growth(rects_[i], rects_[j]); g < best) best = g, bestI = i, bestJ = j;
        joinAt(bestI, bestJ);
        settle();
    }
}

// A joined box may reach others: join until none overlaps or is worth joining.
void DamageArea::settle() {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects_.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects_.size() && !joined; ++j) {
                const SDL_Rect &a = rects_[i], &b = rects_[j];
                if (overlap(a, b) || growth(a, b) * 100 <= (areaOf(a) + areaOf(b)) * kSlackPercent) {
                    joinAt(i, j);
                    joined = true;
                }
            }
    }
}

void DamageArea::joinAt(size_t keep, size_t drop) {
    rects_[keep] = boxOf(rects_[keep], rects_[drop]);
    rects_.erase(rects_.begin() + std::ptrdiff_t(drop));
}

uint64_t DamageArea::area() const {
    uint64_t total = 0;
    for (const SDL_Rect& r : rects_) total += areaOf(r);
    return total;
}

}  // namespace engine
