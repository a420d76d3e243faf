// Counts the heap through a replaced global operator new: live bytes (as malloc hands them out, so
// a block's real cost), the peak, and the number of allocations. Include it in exactly one file of
// a benchmark program.
// With BENCH_ALLOCATION_SITES=1 in the environment, a benchmark that calls heap::traceSites(true)
// around its timed frames gets, at heap::printSites(), the call stacks those allocations came from
// (module+offset per frame, for addr2line -f -C -i -e <module>) with their counts.
#pragma once
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace heap {
inline std::atomic<size_t> liveBytes{0};
inline std::atomic<size_t> peakBytes{0};
inline std::atomic<size_t> allocations{0};

// --- allocation sites (single-threaded benchmarks; nothing here allocates) ---
constexpr int kSiteDepth = 14, kMaxSites = 512;
struct Site {
    void* frames[kSiteDepth];
    int depth;
    size_t count;
};
inline Site sites[kMaxSites];
inline int siteCount = 0;
inline size_t unrecordedSites = 0;
inline bool tracing = false;
inline bool insideTrace = false;

inline bool sitesWanted() {
    static const bool wanted = std::getenv("BENCH_ALLOCATION_SITES") != nullptr;
    return wanted;
}
// Starts (forgetting the sites so far) or stops recording; pauseSites keeps what was recorded.
inline void traceSites(bool on) {
    const bool wanted = sitesWanted();
    if (wanted && on) {
        insideTrace = true;  // backtrace() loads its unwinder on first use
        void* warm[2];
        backtrace(warm, 2);
        insideTrace = false;
    }
    if (on) siteCount = 0, unrecordedSites = 0;
    tracing = wanted && on;
}

inline void pauseSites(bool paused) { tracing = sitesWanted() && !paused; }

inline void noteSite() {
    if (!tracing || insideTrace) return;
    insideTrace = true;
    void* frames[kSiteDepth + 2];
    const int depth = backtrace(frames, kSiteDepth + 2) - 2;  // without noteSite and operator new
    void** own = frames + 2;
    bool found = false;
    for (int i = 0; i < siteCount && !found; ++i)
        if (sites[i].depth == depth && std::memcmp(sites[i].frames, own, sizeof(void*) * depth) == 0) {
            ++sites[i].count;
            found = true;
        }
    if (!found && siteCount < kMaxSites && depth > 0) {
        Site& site = sites[siteCount++];
        std::memcpy(site.frames, own, sizeof(void*) * depth);
        site.depth = depth;
        site.count = 1;
    } else if (!found) {
        ++unrecordedSites;
    }
    insideTrace = false;
}

// Most frequent first: "count" then one "module+0xoffset" line per frame.
inline void printSites(size_t frames) {
    if (!siteCount) return;
    tracing = false;
    for (int i = 0; i < siteCount; ++i)
        for (int j = i + 1; j < siteCount; ++j)
            if (sites[j].count > sites[i].count) std::swap(sites[i], sites[j]);
    std::fprintf(stderr, "allocation sites over %zu frames (%zu allocations not recorded):\n", frames,
                 unrecordedSites);
    for (int i = 0; i < siteCount; ++i) {
        std::fprintf(stderr, "%zu allocations (%.2f a frame)\n", sites[i].count,
                     double(sites[i].count) / double(frames ? frames : 1));
        for (int k = 0; k < sites[i].depth; ++k) {
            Dl_info info{};
            if (dladdr(sites[i].frames[k], &info) && info.dli_fname)
                std::fprintf(stderr, "  %s+0x%zx\n", info.dli_fname,
                             size_t(static_cast<char*>(sites[i].frames[k]) - static_cast<char*>(info.dli_fbase)) - 1);
        }
    }
}
}  // namespace heap

void* operator new(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    heap::allocations.fetch_add(1, std::memory_order_relaxed);
    heap::noteSite();
    const size_t live = heap::liveBytes += malloc_usable_size(block);
    size_t peak = heap::peakBytes.load();
    while (live > peak && !heap::peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}
// The nothrow form too (a stable sort's buffer): freed by the operator delete below, so it must come
// from the same place, also under a sanitizer that has its own.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
// The blocks come from std::malloc in the operator new above.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    if (!block) return;
    heap::liveBytes -= malloc_usable_size(block);
    std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }
