#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/TextureCache.h"

namespace engine {

class FontLibrary;

// Stand-ins for missing art, one texture per image path and size: a muted tile whose colour is
// fixed by the image's folder ("images/town/…" always looks the same) and a thin darker border; and,
// apart, one label per path with the file name in small text, which the drawer puts in the tile's
// corner at one size on screen however the picture is scaled (see SceneDrawer::drawPlaceholder). The
// tile is opaque, except for an overlay's (a cloud, a shadow, a glow: art that is mostly see-through),
// whose fill lets what lies under it show while its outline stays opaque.
// A tile not drawn for kKeepUndrawnFrames frames goes (a bar's fill is drawn at a new width every second),
// and past kMaxBytes the tiles drawn longest ago go at the end of the frame (a window growing in
// on a full-screen tile makes one at every size it passes); a path keeps its entry, so a tile
// scrolled out of view and back allocates no entry again.
class PlaceholderCache {
public:
    static constexpr uint64_t kKeepUndrawnFrames = 90;
    static constexpr size_t kMaxBytes = size_t(48) << 20;

    explicit PlaceholderCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PlaceholderCache();
    PlaceholderCache(const PlaceholderCache&) = delete;
    PlaceholderCache& operator=(const PlaceholderCache&) = delete;

    // Looking up a tile made before allocates nothing.
    const CachedTexture& get(const std::string& path, int width, int height, bool overlay = false);
    // The name label of a path (no texture for an empty name), made once and kept like a tile.
    const CachedTexture& name(const std::string& path, FontLibrary& fonts);
    // The tiles kept (labels not counted).
    size_t size() const;
    // The bytes the kept tiles take.
    size_t bytes() const { return bytes_; }
    // Once a frame, after drawing. The tiles given back go into `gone`.
    void endFrame(std::vector<SDL_Texture*>& gone);
    void clear();
    void setMaxBytes(size_t maxBytes) { maxBytes_ = maxBytes; }

    // The tile colour for a folder ("" for images at the top of the resources).
    static SDL_Color folderColour(const std::string& folder);

    // How opaque an overlay's fill is.
    static constexpr Uint8 kOverlayFillAlpha = 72;

private:
    struct Sized {
        int width, height;  // both -1 for the path's name label
        bool overlay;
        CachedTexture texture;
        bool label() const { return width < 0; }
    };
    CachedTexture make(const std::string& path, int width, int height, bool overlay) const;
    // Destroys the tiles last drawn before that frame, noting each in `gone`.
    void dropDrawnBefore(uint64_t oldestKept, std::vector<SDL_Texture*>& gone);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::vector<Sized>> entries_;  // by path, then by size
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    size_t maxBytes_ = kMaxBytes;
};

}  // namespace engine
