#pragma once
#include <cstdint>

namespace engine {

// Blends a row of straight-alpha ARGB8888 pixels over a row of XRGB8888 (SDL_PIXELFORMAT_RGB888)
// pixels, bit for bit as SDL's software blit does for a texture drawn blended at full colour and
// alpha: a clear pixel leaves the target, an opaque one replaces it, any other gives each channel
// (s·a >> 8) + (d·(255 − a) >> 8), the unused byte weighing the source's by 255. SDL blends one pixel
// at a time; this does eight (or four without AVX2).
// Only where that blit is the one SDL takes (x86-64): elsewhere canBlendPixels() is false.
bool canBlendPixels();
void blendPixels(uint32_t* target, const uint32_t* source, int count);

// The same for a run of `count` pixels all of one colour (a filled shape's row): the source's
// share of each channel is worked out once.
void blendColour(uint32_t* target, uint32_t colour, int count);

// The same run blended as SDL's software renderer fills a translucent rectangle (its own blend, not
// the blit's): each channel (d·(255 − a)) / 255 + (c·a) / 255, each quotient truncated, and the
// unused byte cleared.
void fillColour(uint32_t* target, uint32_t colour, int count);

// For the tests that hold each width of the loops to SDL's pixels.
enum class BlendWidth { widest, four, one };
void blendPixels(uint32_t* target, const uint32_t* source, int count, BlendWidth width);
void blendColour(uint32_t* target, uint32_t colour, int count, BlendWidth width);
void fillColour(uint32_t* target, uint32_t colour, int count, BlendWidth width);

// Copies a row of ARGB8888 pixels onto a row of XRGB8888 ones as SDL's software blit writes an
// unblended copy: each pixel with its top byte cleared (SDL does one at a time; this eight or four).
void copyPixels(uint32_t* target, const uint32_t* source, int count);
void copyPixels(uint32_t* target, const uint32_t* source, int count, BlendWidth width);

}  // namespace engine
