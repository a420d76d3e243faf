// Counts the heap through a replaced global operator new: live bytes (as malloc hands them out, so
// a block's real cost), the peak, and the number of allocations. Include it in exactly one file of
// a benchmark program.
#pragma once
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace heap {
inline std::atomic<size_t> liveBytes{0};
inline std::atomic<size_t> peakBytes{0};
inline std::atomic<size_t> allocations{0};
}  // namespace heap

void* operator new(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    heap::allocations.fetch_add(1, std::memory_order_relaxed);
    const size_t live = heap::liveBytes += malloc_usable_size(block);
    size_t peak = heap::peakBytes.load();
    while (live > peak && !heap::peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}
// The blocks come from std::malloc in the operator new above.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    if (!block) return;
    heap::liveBytes -= malloc_usable_size(block);
    std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }
