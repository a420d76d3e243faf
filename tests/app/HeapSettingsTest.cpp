#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define BRENVALE_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENVALE_OWN_ALLOCATOR 1
#endif
#endif

namespace app {
namespace {

// A closed window's texture pixels go back to the system when freed, the second and third time
// too: glibc would raise its threshold to the first freed block's size and keep the next ones in the
// heap, where they leave holes the resident size keeps.
TEST(HeapSettings, LargeBlocksFreedGoBackToTheSystemEveryTime) {
#if defined(BRENVALE_OWN_ALLOCATOR)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's";
#elif defined(__GLIBC__)
    keepLargeBlocksOutOfTheHeap();
    void* (*volatile allocate)(std::size_t) = std::malloc;  // not folded away with its free
    constexpr std::size_t kPixels = 640 * 1136 * 4;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::size_t before = mallinfo2().hblkhd;
        void* pixels = allocate(kPixels);
        ASSERT_NE(pixels, nullptr);
        std::memset(pixels, 1, kPixels);
        EXPECT_GE(mallinfo2().hblkhd, before + kPixels) << "pages of its own";
        std::free(pixels);
        EXPECT_EQ(mallinfo2().hblkhd, before) << "given back";
    }
#else
    GTEST_SKIP() << "no such setting in this C library";
#endif
}

}  // namespace
}  // namespace app
