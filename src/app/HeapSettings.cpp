#include "app/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void keepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    // A fixed threshold also keeps the heap's trim threshold from rising with it.
    mallopt(M_MMAP_THRESHOLD, int(kOwnPagesFromBytes));
#endif
}

}  // namespace app
