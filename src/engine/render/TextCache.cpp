/*
 * Turns laid-out texts into white textures and keeps them from frame to frame, one entry per text
 * address. Drawing calls get(), which rasterizes again only if the owner, layout version or pixel
 * size differs from the entry's, and stamps the entry with frame_. endFrame() then uses those
 * stamps to choose what to free, and moves frame_ on. bytes_ follows each texture made or
 * destroyed, so the size limit can be tested without a walk over the entries.
 */
#include "engine/render/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/display/FontLibrary.h"
#include "engine/display/Text.h"

namespace engine {

namespace {
// A text bigger than this in either direction is cut: no frame shows more.
constexpr int kMaxTextPixels = 4096;

// A text that is only off the screen (a map cell past the edge) comes back unchanged: its texture
// stays. One that was hidden or taken out of the tree gives its texture back.
bool stillShown(const Text& text) { return !text.isRemoved() && text.parent() && text.isShownInTree(); }
}  // namespace

TextCache::~TextCache() {
    for (auto& [text, entry] : entries_)
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
}

const CachedTexture& TextCache::get(const Text& text, FontLibrary& fonts) {
    Entry& entry = spareEntries_.at(entries_, &text);
    // The map is keyed by address, so a new text may find the entry of a dead one. The dead
    // owner's weak pointer locks to null and never equals this one.
    const auto owner = std::static_pointer_cast<const void>(text.shared_from_this());
    const int width = std::clamp(int(std::ceil(text.width())), 0, kMaxTextPixels);
    const int height = std::clamp(int(std::ceil(text.height())), 0, kMaxTextPixels);
    const bool same = entry.owner.lock() == owner && entry.layoutVersion == text.layoutVersion() &&
                      entry.width == width && entry.height == height;
    if (!same) {
        // Taken off before the entry is overwritten, since bytes() is worked out from the old
        // texture's size.
        bytes_ -= entry.texture.bytes();
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
        entry.owner = owner;
        entry.layoutVersion = text.layoutVersion();
        entry.width = width;
        entry.height = height;
        entry.texture = rasterize(text, fonts);
        bytes_ += entry.texture.bytes();
    }
    entry.lastDrawnFrame = frame_;
    return entry.texture;
}

CachedTexture TextCache::rasterize(const Text& text, FontLibrary& fonts) {
    const TextLayout& layout = text.layout();
    CachedTexture result;
    const int width = std::clamp(int(std::ceil(text.width())), 0, kMaxTextPixels);
    const int height = std::clamp(int(std::ceil(text.height())), 0, kMaxTextPixels);
    TTF_Font* font = fonts.font(text.font(), layout.pixelSize);
    // The null result is stored under the current layout version, so get() does not try again
    // until the layout or size changes.
    if (!font || width == 0 || height == 0) return result;
    ++rasterizations_;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return result;
    // Transparent white, not transparent black, so scaling that mixes neighbouring pixels brings
    // in no dark colour.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (const TextLine& line : layout.lines) {
        if (line.text.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.text.c_str(), white);
        if (!glyphs) continue;
        // Copied, not blended: over the transparent canvas a blend would darken the edges.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect at{int(std::lround(line.x)), int(std::lround(line.y)), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, canvas, &at);
        SDL_FreeSurface(glyphs);
    }
    // textureFrom frees the canvas.
    return textureFrom(renderer_, canvas);
}

void TextCache::endFrame() {
    // Zero drops nothing by age, as no frame number is below it.
    uint64_t oldestKept = 0;
    if (bytes_ > maxBytes_) {
        std::vector<std::pair<uint64_t, size_t>> ages;
        ages.reserve(entries_.size());
        for (const auto& [text, entry] : entries_) ages.emplace_back(entry.lastDrawnFrame, entry.texture.bytes());
        oldestKept = oldestFrameWithin(ages, bytes_, maxBytes_, frame_);
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        // The expiry test must come first: stillShown reads through the key, which is valid only
        // while the text lives. A hidden text last drawn in frame 10 goes at the end of frame 101,
        // when the gap first exceeds 90.
        if (entry.owner.expired() || entry.lastDrawnFrame < oldestKept ||
            (frame_ - entry.lastDrawnFrame > uint64_t(kKeepUndrawnFrames) && !stillShown(*it->first))) {
            bytes_ -= entry.texture.bytes();
            if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
            it = spareEntries_.erase(entries_, it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine
