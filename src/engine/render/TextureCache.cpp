#include "engine/render/TextureCache.h"

#include <SDL_image.h>

namespace engine {

TextureCache::~TextureCache() { clear(); }

const CachedTexture& TextureCache::get(const std::string& path) {
    auto found = entries_.find(path);
    if (found != entries_.end()) return found->second;
    ++loads_;
    CachedTexture entry;
    if (SDL_Surface* surface = path.empty() ? nullptr : IMG_Load(path.c_str())) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    return entries_.emplace(path, entry).first->second;
}

void TextureCache::clear() {
    for (auto& [path, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

}  // namespace engine
