/*
 * Loads image files into textures on first use and lets go of those no longer drawn; the surface
 * and age helpers also serve other caches. get() stamps an entry with frame_, and endFrame()
 * compares the stamps with a cutoff, first for the byte limit and then for age.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>

namespace engine {

bool isOpaque(SDL_Surface* surface) {
    if (!surface || SDL_HasColorKey(surface)) return false;
    const SDL_PixelFormat* format = surface->format;
    if (format->palette) {
        // One translucent palette colour is enough to say no, even if no pixel uses it.
        for (int i = 0; i < format->palette->ncolors; ++i)
            if (format->palette->colors[i].a != 255) return false;
        return true;
    }
    if (format->Amask == 0) return true;
    if (format->BytesPerPixel != 4) return false;  // no such decoder output here: blend to be safe
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

CachedTexture textureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    CachedTexture entry;
    if (!surface) return entry;
    entry.opaque = isOpaque(surface);
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The size is read before the surface is freed. It stays set if the texture could not be made,
    // but bytes() is then 0.
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return entry;
}

uint64_t oldestFrameWithin(std::vector<std::pair<uint64_t, size_t>>& ages, size_t bytes, size_t maxBytes,
                           uint64_t frame) {
    std::sort(ages.begin(), ages.end());
    size_t next = 0;
    while (bytes > maxBytes && next < ages.size() && ages[next].first < frame) {
        const uint64_t dropped = ages[next].first;
        // Textures of one frame go together, because the caller can cut only between frames. With
        // (frame 1, 10 bytes), (1, 20), (5, 30), a total of 60 and a limit of 40, both from frame
        // 1 go and 5 is returned.
        for (; next < ages.size() && ages[next].first == dropped; ++next) bytes -= ages[next].second;
    }
    return next < ages.size() ? std::min(ages[next].first, frame) : frame;
}

TextureCache::~TextureCache() { clear(); }

const CachedTexture& TextureCache::get(const std::string& path) {
    auto found = entries_.find(path);
    if (found == entries_.end()) {
        ++loads_;
        // An empty path or failed load is stored too, with a null texture and 0 bytes.
        found = entries_.emplace(path, textureFrom(renderer_, path.empty() ? nullptr : IMG_Load(path.c_str()))).first;
        bytes_ += found->second.bytes();
    }
    found->second.lastDrawnFrame = frame_;
    return found->second;
}

void TextureCache::endFrame(std::vector<SDL_Texture*>& gone) {
    // Runs before frame_ moves on, so textures drawn in this frame still carry its number and
    // stay.
    if (bytes_ > maxBytes_) {
        std::vector<std::pair<uint64_t, size_t>> ages;
        ages.reserve(entries_.size());
        for (const auto& [path, entry] : entries_) ages.emplace_back(entry.lastDrawnFrame, entry.bytes());
        bytes_ -= dropTexturesDrawnBefore(entries_, oldestFrameWithin(ages, bytes_, maxBytes_, frame_), gone);
    }
    // A pass over the entries every 30 frames is enough to keep the cache to what is drawn.
    if (++frame_ % 30 == 0 && frame_ > kKeepUndrawnFrames)
        bytes_ -= dropTexturesDrawnBefore(entries_, frame_ - kKeepUndrawnFrames, gone);
}

// Only the entries and their byte count are reset; loads_ and frame_ keep counting.
void TextureCache::clear() {
    destroyTextures(entries_);
    bytes_ = 0;
}

}  // namespace engine
