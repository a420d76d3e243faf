#pragma once
#include <cstddef>

namespace app {

// The pixels of a texture (SDL's software renderer and a GL driver without a GPU alike keep them in
// the process's heap) and other blocks of at least this many bytes get pages of their own, given
// back to the system when freed. glibc would
// otherwise raise this threshold to the size of each large block freed, after which the pixels of
// closed windows' textures stay in the heap as holes the resident size keeps, growing a step each
// time the holes do not fit what comes next.
constexpr std::size_t kOwnPagesFromBytes = std::size_t(128) << 10;

// Once at start, before the renderer is made. Does nothing where the C library has no such setting.
void keepLargeBlocksOutOfTheHeap();

}  // namespace app
