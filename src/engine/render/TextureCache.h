#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;  // null when the file could not be read
    int width = 0;
    int height = 0;
    // Every pixel has alpha 255: the texture is copied without blending unless it is drawn faded.
    bool opaque = false;
    uint64_t lastDrawnFrame = 0;  // for the caches that let go of what is no longer drawn

    // What the texture's pixels take (four bytes each, in the driver's memory).
    size_t bytes() const { return texture ? size_t(width) * size_t(height) * 4 : 0; }
};

// For a cache holding more than `maxBytes`: the oldest last-drawn frame it keeps, so that dropping
// every texture drawn before it brings the cache within `maxBytes`, the textures drawn longest ago
// going first. A texture drawn in `frame` (the current one) always stays. `ages` holds each
// texture's last drawn frame and bytes (it is sorted here).
uint64_t oldestFrameWithin(std::vector<std::pair<uint64_t, size_t>>& ages, size_t bytes, size_t maxBytes,
                           uint64_t frame);

// Whether every pixel of the surface is opaque (no alpha channel and no colour key, or alpha 255
// everywhere).
bool isOpaque(SDL_Surface* surface);

// A texture of the surface's pixels, which it frees, blending unless all of them are opaque; an
// empty entry when there is none.
CachedTexture textureFrom(SDL_Renderer* renderer, SDL_Surface* surface);

// Destroys the textures of a cache's entries and empties it.
template <class Entries>
void destroyTextures(Entries& entries) {
    for (auto& [key, entry] : entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries.clear();
}

// Destroys the textures of the entries last drawn before `oldestKept` and forgets them, noting each
// in `gone`; gives back the bytes freed.
template <class Entries>
size_t dropTexturesDrawnBefore(Entries& entries, uint64_t oldestKept, std::vector<SDL_Texture*>& gone) {
    size_t freed = 0;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.lastDrawnFrame >= oldestKept) {
            ++it;
            continue;
        }
        freed += it->second.bytes();
        if (it->second.texture) {
            gone.push_back(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
        }
        it = entries.erase(it);
    }
    return freed;
}

// Image files decoded once per renderer and kept as textures, keyed by their resolved path, while they
// are drawn: a file not drawn for kKeepUndrawnFrames frames (a closed menu's art) gives its texture
// back, and past kMaxBytes the files drawn longest ago go at the end of the frame. A file that fails
// to load is remembered as missing the same while, so a frame never retries the disk.
class TextureCache {
public:
    static constexpr uint64_t kKeepUndrawnFrames = 300;
    static constexpr size_t kMaxBytes = size_t(96) << 20;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const CachedTexture& get(const std::string& path);
    // Once a frame, after drawing. The textures given back go into `gone` (copies made of them must
    // go too: a new texture may take a freed one's address).
    void endFrame(std::vector<SDL_Texture*>& gone);
    size_t size() const { return entries_.size(); }
    // The bytes the kept textures take.
    size_t bytes() const { return bytes_; }
    int loads() const { return loads_; }
    void clear();
    void setMaxBytes(size_t maxBytes) { maxBytes_ = maxBytes; }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, CachedTexture> entries_;
    int loads_ = 0;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    size_t maxBytes_ = kMaxBytes;
};

}  // namespace engine
