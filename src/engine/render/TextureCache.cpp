#include "engine/render/TextureCache.h"

#include <SDL_image.h>

namespace engine {

bool isOpaque(SDL_Surface* surface) {
    if (!surface || SDL_HasColorKey(surface)) return false;
    const SDL_PixelFormat* format = surface->format;
    if (format->palette) {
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
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return entry;
}

TextureCache::~TextureCache() { clear(); }

const CachedTexture& TextureCache::get(const std::string& path) {
    auto found = entries_.find(path);
    if (found == entries_.end()) {
        ++loads_;
        found = entries_.emplace(path, textureFrom(renderer_, path.empty() ? nullptr : IMG_Load(path.c_str()))).first;
    }
    found->second.lastDrawnFrame = frame_;
    return found->second;
}

void TextureCache::endFrame() {
    // A pass over the entries every 30 frames is enough to keep the cache to what is drawn.
    if (++frame_ % 30 == 0) dropUndrawnTextures(entries_, frame_, kKeepUndrawnFrames);
}

void TextureCache::clear() { destroyTextures(entries_); }

}  // namespace engine
