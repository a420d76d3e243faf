#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// Where each shown group's leaves reach on the screen in one frame, by the group's address: open
// addressing over entries stamped with their frame, so a new frame empties it without touching it
// and a steady frame allocates nothing (it grows only with the tree).
class ReachTable {
public:
    void beginFrame(uint64_t frame) {
        frame_ = frame + 1;  // an entry never written holds 0
        used_ = 0;
    }
    void put(const void* key, const SDL_Rect& area) {
        if ((used_ + 1) * 2 > entries_.size()) grow();
        Entry& entry = slot(key);
        if (entry.frame != frame_) ++used_;
        entry = {key, frame_, area};
    }
    // nullptr when the group was not met this frame.
    const SDL_Rect* find(const void* key) const {
        if (entries_.empty()) return nullptr;
        const Entry& entry = const_cast<ReachTable*>(this)->slot(key);
        return entry.frame == frame_ ? &entry.area : nullptr;
    }

private:
    struct Entry {
        const void* key = nullptr;
        uint64_t frame = 0;
        SDL_Rect area{};
    };
    Entry& slot(const void* key) {
        const size_t mask = entries_.size() - 1;
        size_t at = size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
        while (entries_[at].frame == frame_ && entries_[at].key != key) at = (at + 1) & mask;
        return entries_[at];
    }
    void grow() {
        std::vector<Entry> old(entries_.empty() ? 512 : entries_.size() * 2);
        old.swap(entries_);
        used_ = 0;
        for (const Entry& entry : old)
            if (entry.frame == frame_) put(entry.key, entry.area);
    }
    std::vector<Entry> entries_;
    size_t used_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
