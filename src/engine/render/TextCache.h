#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/loop/SpareNodes.h"
#include "engine/render/TextureCache.h"

namespace engine {

class FontLibrary;
class Text;

// One texture per text object, rasterized (SDL_ttf, white, so the colour is a texture tint) only
// when the text's layout changed: its text, font, size or box. Textures of texts that are gone are
// freed at the end of a frame, and so are those of texts not drawn for a while unless they are
// still shown in the tree (merely off the screen). Past kMaxBytes the textures drawn longest ago go
// at the end of the frame, off-screen ones too (they are rasterized again when they come back).
class TextCache {
public:
    static constexpr int kKeepUndrawnFrames = 90;
    static constexpr size_t kMaxBytes = size_t(32) << 20;

    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of the text as laid out now; null texture when it has no visible glyphs.
    const CachedTexture& get(const Text& text, FontLibrary& fonts);
    void endFrame();

    // How many times a text was turned into pixels (for tests and the benchmark).
    uint64_t rasterizations() const { return rasterizations_; }
    size_t size() const { return entries_.size(); }
    // The bytes the kept textures take.
    size_t bytes() const { return bytes_; }
    void setMaxBytes(size_t maxBytes) { maxBytes_ = maxBytes; }

private:
    struct Entry {
        std::weak_ptr<const void> owner;  // the text object, to tell a reused address from it
        uint64_t layoutVersion = 0;
        int width = 0, height = 0;
        uint64_t lastDrawnFrame = 0;
        CachedTexture texture;
    };
    CachedTexture rasterize(const Text& text, FontLibrary& fonts);

    SDL_Renderer* renderer_;
    std::unordered_map<const Text*, Entry> entries_;
    // A text hidden for a while and shown again (a row's second description) takes a kept node.
    SpareNodes<std::unordered_map<const Text*, Entry>, 256> spareEntries_;
    uint64_t frame_ = 0;
    uint64_t rasterizations_ = 0;
    size_t bytes_ = 0;
    size_t maxBytes_ = kMaxBytes;
};

}  // namespace engine
