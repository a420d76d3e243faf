/*
 * Makes flat tiles coloured by folder, and small name labels, and keeps them as textures under the
 * path they were asked for. get and name return a stored entry or make one, and stamp it with the
 * current frame_. endFrame belongs after a frame's drawing: it picks what to destroy by those
 * stamps and moves frame_ on. bytes_ grows where an entry is added and shrinks in dropDrawnBefore,
 * which does the destroying for endFrame and clear.
 */
#include "engine/render/PlaceholderCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/display/FontLibrary.h"

namespace engine {

namespace {
constexpr int kNamePixels = 10;
constexpr int kMaxSide = 2048;  // a placeholder bigger than this is stretched from this size

// FNV-1a: the same folder gives the same colour in every run and on every machine.
uint32_t stableHash(const std::string& text) {
    uint32_t hash = 2166136261u;
    // Reading bytes as unsigned char keeps those above 127 from being sign-extended, which would
    // make the hash depend on the platform's char.
    for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

Uint32 mapped(const SDL_Surface* surface, SDL_Color colour) {
    return SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a);
}
}  // namespace

// Must run while the renderer still exists, since SDL_DestroyRenderer frees its textures itself.
PlaceholderCache::~PlaceholderCache() { clear(); }

SDL_Color PlaceholderCache::folderColour(const std::string& folder) {
    // A hue from the folder, at low saturation and middle value: muted, never white or black.
    const double hue = (stableHash(folder) % 360) / 60.0;
    const double saturation = 0.35, value = 0.72;
    const double chroma = value * saturation;
    // A hash giving 90 degrees makes hue 1.5, chroma 0.252 and second 0.126; with the base of
    // 0.468 added, the colour is (151, 184, 119).
    const double second = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(hue)) {
        case 0: r = chroma, g = second; break;
        case 1: r = second, g = chroma; break;
        case 2: g = chroma, b = second; break;
        case 3: g = second, b = chroma; break;
        case 4: r = second, b = chroma; break;
        default: r = chroma, b = second; break;
    }
    const double base = value - chroma;
    auto byte = [](double v) { return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return {byte(r + base), byte(g + base), byte(b + base), 255};
}

size_t PlaceholderCache::size() const {
    size_t count = 0;
    for (const auto& [path, sizes] : entries_)
        count += size_t(std::count_if(sizes.begin(), sizes.end(), [](const Sized& sized) { return !sized.label(); }));
    return count;
}

const CachedTexture& PlaceholderCache::get(const std::string& path, int width, int height, bool overlay) {
    // Clamping before the search lets widths of 3000 and 2048 share one entry, and turns zero or
    // negative sizes into 1.
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    auto found = entries_.find(path);
    if (found == entries_.end()) found = entries_.emplace(path, std::vector<Sized>{}).first;
    for (Sized& sized : found->second)
        if (sized.width == width && sized.height == height && sized.overlay == overlay) {
            sized.texture.lastDrawnFrame = frame_;
            return sized.texture;
        }
    // The result is stored even when make returns an empty texture, so a failed tile is not tried
    // again until its entry is dropped. The returned reference points into this list, and a later
    // addition for the same path may move it.
    found->second.push_back(Sized{width, height, overlay, make(path, width, height, overlay)});
    found->second.back().texture.lastDrawnFrame = frame_;
    bytes_ += found->second.back().texture.bytes();
    return found->second.back().texture;
}

const CachedTexture& PlaceholderCache::name(const std::string& path, FontLibrary& fonts) {
    auto found = entries_.find(path);
    if (found == entries_.end()) found = entries_.emplace(path, std::vector<Sized>{}).first;
    for (Sized& sized : found->second)
        if (sized.label()) {
            sized.texture.lastDrawnFrame = frame_;
            return sized.texture;
        }
    CachedTexture label;
    const size_t slash = path.find_last_of('/');
    // "art/trees/oak.png" is labelled "oak.png". A path ending in a slash leaves no text, and an
    // empty label is stored for it.
    const std::string text = slash == std::string::npos ? path : path.substr(slash + 1);
    if (TTF_Font* font = text.empty() ? nullptr : fonts.font("", kNamePixels))
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{20, 20, 20, 255}))
            label = textureFrom(renderer_, glyphs);
    // Sizes of -1 can never match a request in get, which clamps to at least 1.
    found->second.push_back(Sized{-1, -1, false, label});
    found->second.back().texture.lastDrawnFrame = frame_;
    bytes_ += found->second.back().texture.bytes();
    return found->second.back().texture;
}

CachedTexture PlaceholderCache::make(const std::string& path, int width, int height, bool overlay) const {
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!tile) return {};
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    SDL_Color fill = folderColour(folder);
    const SDL_Color border{Uint8(fill.r * 0.55), Uint8(fill.g * 0.55), Uint8(fill.b * 0.55), 255};
    SDL_FillRect(tile, nullptr, mapped(tile, border));
    // An overlay's outline is two pixels wide, so it reads over busy ground.
    const int inset = overlay ? 2 : 1;
    if (overlay) fill.a = kOverlayFillAlpha;
    // A tile too small for an inside stays all border: an overlay 4 wide does, while one 5 wide
    // gets a single column of fill. SDL_FillRect does not blend, so an overlay's inside takes the
    // fill's alpha as it is.
    if (width > 2 * inset && height > 2 * inset) {
        const SDL_Rect inside{inset, inset, width - 2 * inset, height - 2 * inset};
        SDL_FillRect(tile, &inside, mapped(tile, fill));
    }
    return textureFrom(renderer_, tile);
}

void PlaceholderCache::endFrame(std::vector<SDL_Texture*>& gone) {
    if (bytes_ > maxBytes_) {
        std::vector<std::pair<uint64_t, size_t>> ages;
        for (const auto& [path, sizes] : entries_)
            for (const Sized& sized : sizes) ages.emplace_back(sized.texture.lastDrawnFrame, sized.texture.bytes());
        dropDrawnBefore(oldestFrameWithin(ages, bytes_, maxBytes_, frame_), gone);
    }
    // The second test keeps the subtraction from going below zero during the first frames.
    if (++frame_ % 30 == 0 && frame_ > kKeepUndrawnFrames) dropDrawnBefore(frame_ - kKeepUndrawnFrames, gone);
}

// An entry stamped exactly oldestKept stays. The pointers put in gone are already destroyed on
// return, so they serve to find and forget other references, not to draw.
void PlaceholderCache::dropDrawnBefore(uint64_t oldestKept, std::vector<SDL_Texture*>& gone) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto& sizes = it->second;
        std::erase_if(sizes, [&](Sized& sized) {
            if (sized.texture.lastDrawnFrame >= oldestKept) return false;
            bytes_ -= sized.texture.bytes();
            if (sized.texture.texture) {
                gone.push_back(sized.texture.texture);
                SDL_DestroyTexture(sized.texture.texture);
            }
            return true;
        });
        ++it;  // an emptied path keeps its entry and room: the paths are the game's fixed set of art
    }
}

void PlaceholderCache::clear() {
    std::vector<SDL_Texture*> gone;
    // Frame stamps lie below UINT64_MAX, so all entries go; the list of destroyed textures is
    // discarded here.
    dropDrawnBefore(UINT64_MAX, gone);
}

}  // namespace engine
