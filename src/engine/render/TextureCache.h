#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

struct CachedTexture {
    SDL_Texture* texture = nullptr;  // null when the file could not be read
    int width = 0;
    int height = 0;
    // Every pixel has alpha 255: the texture is copied without blending unless it is drawn faded.
    bool opaque = false;
    uint64_t lastDrawnFrame = 0;  // for the caches that let go of what is no longer drawn
};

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

// Destroys the textures of the entries not drawn in the last `keepFrames` frames and forgets them.
template <class Entries>
void dropUndrawnTextures(Entries& entries, uint64_t frame, uint64_t keepFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.lastDrawnFrame + keepFrames >= frame) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = entries.erase(it);
    }
}

// Image files decoded once per renderer and kept as textures, keyed by their resolved path, while they
// are drawn: a file not drawn for kKeepUndrawnFrames frames (a closed menu's art) gives its texture
// back. A file that fails to load is remembered as missing the same while, so a frame never retries
// the disk.
class TextureCache {
public:
    static constexpr uint64_t kKeepUndrawnFrames = 300;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const CachedTexture& get(const std::string& path);
    // Once a frame, after drawing.
    void endFrame();
    size_t size() const { return entries_.size(); }
    int loads() const { return loads_; }
    void clear();

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, CachedTexture> entries_;
    int loads_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
