#pragma once
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/display/Transform2D.h"

namespace engine {

// Whether the map keeps rectangles upright (no turn or skew), so SDL's rectangles can express it.
inline bool isUpright(const Transform2D& transform) {
    return std::fabs(transform.b) < 1e-9 && std::fabs(transform.c) < 1e-9;
}

// Drawing primitives on an SDL renderer, all in target pixels: filled shapes and thick lines as
// triangles (SDL_RenderGeometry), textures under any affine map, a clip stack, and offscreen
// layers for masked groups. The scene drawer turns display objects into these calls.
class Canvas {
public:
    explicit Canvas(SDL_Renderer* renderer);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // Size of the current target (the frame, or the open layer).
    int width() const;
    int height() const;

    void clear(SDL_Color colour);

    // --- clipping: rectangles in target pixels, each one intersected with the one below -----------
    void pushClip(const SDL_FRect& rect);
    void popClip();
    const SDL_Rect& clip() const { return clips_.back(); }
    bool clipEmpty() const { return clips_.back().w <= 0 || clips_.back().h <= 0; }
    bool intersectsClip(const SDL_FRect& bounds) const;

    // --- shapes ---------------------------------------------------------------------------------
    void fillConvex(const std::vector<SDL_FPoint>& points, SDL_Color colour);
    // An upright rectangle: SDL's rectangle fill, much cheaper than triangles in software.
    void fillRect(const SDL_FRect& rect, SDL_Color colour);
    // Any simple polygon, convex or not (ear clipping).
    void fillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color colour);
    // A polyline of the given width in pixels as quads with bevelled joins.
    void strokePath(const std::vector<SDL_FPoint>& points, float width, SDL_Color colour, bool closed);

    // --- textures -------------------------------------------------------------------------------
    // Draws `source` of the texture onto the local rectangle `local` mapped by `transform`, its
    // colours and alpha multiplied by `modulate`.
    void drawTexture(SDL_Texture* texture, const SDL_Rect& source, const Transform2D& transform, const SDL_FRect& local,
                     SDL_Color modulate);

    // --- layers ---------------------------------------------------------------------------------
    // Drawing goes to a fresh transparent w × h target until endLayer(), which returns its pixels
    // (ARGB8888, straight alpha) and switches back to the previous target and clip.
    void beginLayer(int w, int h);
    std::vector<uint32_t> endLayer();
    // Draws ARGB8888 straight-alpha pixels at (x, y) one to one.
    void drawPixels(const std::vector<uint32_t>& pixels, int x, int y, int w, int h);
    // A texture of such pixels to keep (the caller destroys it), and drawing one at a target rectangle.
    SDL_Texture* makeTexture(const std::vector<uint32_t>& pixels, int w, int h);
    void drawTextureAt(SDL_Texture* texture, const SDL_Rect& target);

    // How many SDL draw calls were queued since the last clear() (for the benchmark's picture).
    uint64_t drawCalls() const { return drawCalls_; }

private:
    struct Layer {
        SDL_Texture* texture;
        SDL_Texture* previousTarget;
        std::vector<SDL_Rect> previousClips;
    };
    void applyClip();
    void submit(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture = nullptr);

    SDL_Renderer* renderer_;
    std::vector<SDL_Rect> clips_;
    std::vector<Layer> layers_;
    std::vector<SDL_Vertex> scratch_;
    SDL_Texture* pixelTexture_ = nullptr;
    int pixelTextureW_ = 0, pixelTextureH_ = 0;
    uint64_t drawCalls_ = 0;
};

}  // namespace engine
