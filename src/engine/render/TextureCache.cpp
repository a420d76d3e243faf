#include "engine/render/TextureCache.h"

#include <SDL_image.h>

namespace engine {

CachedTexture textureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    CachedTexture entry;
    if (!surface) return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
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
