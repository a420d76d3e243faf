#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/render/TextureCache.h"

namespace engine {

class FontLibrary;

// Stand-ins for missing art, one texture per image path and size: a muted tile whose colour is
// fixed by the image's folder ("images/town/…" always looks the same), a thin darker border, and
// the file name in small text when it fits. The name is drawn once, when the texture is made. A tile
// not drawn for kKeepUndrawnFrames frames goes (a bar's fill is drawn at a new width every second).
class PlaceholderCache {
public:
    static constexpr uint64_t kKeepUndrawnFrames = 90;

    explicit PlaceholderCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PlaceholderCache();
    PlaceholderCache(const PlaceholderCache&) = delete;
    PlaceholderCache& operator=(const PlaceholderCache&) = delete;

    // fonts may be null (then the tile has no name).
    const CachedTexture& get(const std::string& path, int width, int height, FontLibrary* fonts);
    // Once a frame, after drawing.
    void endFrame();
    size_t size() const { return entries_.size(); }
    void clear();

    // The tile colour for a folder ("" for images at the top of the resources).
    static SDL_Color folderColour(const std::string& folder);

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, CachedTexture> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
