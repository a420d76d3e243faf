#pragma once
#include <SDL.h>

#include <cstdint>

namespace engine {

// XRGB8888 (SDL_PIXELFORMAT_RGB888) pixels to fill triangles into, and the clip that cuts them (in
// the same pixels; cut again by the pixels' bounds, an empty one draws nothing).
struct FillTarget {
    uint32_t* pixels;
    int pitch;  // bytes from one row to the next
    int w, h;
    SDL_Rect clip;
};

// Untextured triangles of one colour (three vertices each), filled pixel for pixel as SDL's software
// renderer fills what SDL_RenderGeometry hands it at a scale of one from the output's corner: each
// vertex cut to whole pixels, every pixel whose centre the edges take in (those on an edge only
// along a top or left one), per row the run between the edges. Blended, the colour goes over the
// run as SDL's blit of the triangle's temporary surface puts it (alpha 0 draws nothing); otherwise
// it is written, the unused byte cleared.
//
// Whether a list can be filled so: every vertex the same colour, within kFillReach of the corner (the
// software renderer's sums stay far from overflowing), a whole number of triangles, and no two
// running triangles that SDL's renderer takes for an upright rectangle (it fills those as one).
// Any other list is left to SDL as a whole.
constexpr float kFillReach = 4096;
bool fillsAsSdl(const SDL_Vertex* vertices, int count);
// The pixels it covered (counted once per triangle).
uint64_t fillTriangles(const FillTarget& target, const SDL_Vertex* vertices, int count, bool blended);

}  // namespace engine
