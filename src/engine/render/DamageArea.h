#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// The parts of a frame that must be drawn again: a few upright rectangles covering every rectangle
// added. Rectangles that overlap, or whose common box is hardly bigger than the two, become that
// box; past kMostRects the two whose box grows least are joined, so a frame never walks its scene
// more than that many times.
class DamageArea {
public:
    static constexpr size_t kMostRects = 12;

    void clear() { rects_.clear(); }
    void add(const SDL_Rect& rect);
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    // Pixels covered (the rectangles do not overlap once merged).
    uint64_t area() const;

private:
    void settle();
    void joinAt(size_t keep, size_t drop);
    std::vector<SDL_Rect> rects_;
};

}  // namespace engine
