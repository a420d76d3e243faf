#pragma once
#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/display/Transform2D.h"
#include "engine/render/FunctionRef.h"
#include "engine/loop/SpareNodes.h"

namespace engine {

// Whether the map keeps rectangles upright (no turn or skew), so SDL's rectangles can express it.
inline bool isUpright(const Transform2D& transform) {
    return std::fabs(transform.b) < 1e-9 && std::fabs(transform.c) < 1e-9;
}

// What the canvas may assume of a texture it draws.
struct TextureTraits {
    // Every pixel is opaque: copied without blending while it is drawn at full alpha.
    bool opaque = false;
    // The texture lives until its cache is emptied (decoded pictures, placeholder tiles): a copy of
    // it scaled to the size it is drawn at may be kept.
    bool lasting = false;
};

// Drawing primitives on an SDL renderer, all in target pixels: filled shapes and thick lines as
// triangles (SDL_RenderGeometry), textures under any affine map, a clip stack, and offscreen
// layers for masked groups. The scene drawer turns display objects into these calls.
class Canvas {
public:
    // The output's pixel format makes a kept picture of it a plain copy both ways.
    explicit Canvas(SDL_Renderer* renderer, uint32_t outputFormat = SDL_PIXELFORMAT_ARGB8888);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // Size of the current target (the frame, or the open layer).
    int width() const;
    int height() const;

    void clear(SDL_Color colour);
    // Starts a frame from a picture of the whole output kept by capture() instead of a cleared one.
    void clearTo(SDL_Texture* picture);
    // Copies what the output shows now, every pixel of it, into `picture` (made or made again at
    // the output's size, which goes into w and h). Only outside a layer.
    bool capture(SDL_Texture*& picture, int& w, int& h);
    // The output's size in its own pixels (the window's, not the logical size drawing uses).
    SDL_Point outputSize() const;
    // Whether drawing coordinates are the output's own pixels (no logical size scales them).
    bool drawsOneToOne() const;

    // --- frames that draw only what changed --------------------------------------------------------
    // Starts a frame over what the target still shows from the last one. Each part drawn again
    // begins with restoreArea() or clearArea(), which make that area the clip everything is cut to.
    void beginPartialFrame();
    // Copies `area` of a picture kept by capture() back, one to one (only while drawsOneToOne()).
    void restoreArea(SDL_Texture* picture, const SDL_Rect& area);
    void clearArea(SDL_Color colour, const SDL_Rect& area);

    // --- clipping: rectangles in target pixels, each one intersected with the one below -----------
    void pushClip(const SDL_FRect& rect);
    void popClip();
    const SDL_Rect& clip() const { return clips_.back(); }
    // The clip as it would be in a frame drawn whole: the containers' clips without the area a
    // partial frame draws. What is drawn offscreen and then copied is cut to this one, so it comes
    // out the same wherever the area's edge runs.
    const SDL_Rect& openClip() const { return openClips_.back(); }
    bool clipEmpty() const { return clips_.back().w <= 0 || clips_.back().h <= 0; }
    bool intersectsClip(const SDL_FRect& bounds) const;

    // --- shapes: an opaque colour is written, a translucent one blended ---------------------------
    void fillConvex(const std::vector<SDL_FPoint>& points, SDL_Color colour);
    // An upright rectangle: SDL's rectangle fill, much cheaper than triangles in software; an opaque
    // colour is written without blending.
    void fillRect(const SDL_FRect& rect, SDL_Color colour);
    // Any simple polygon, convex or not (ear clipping).
    void fillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color colour);
    // A polyline of the given width in pixels as quads with bevelled joins.
    void strokePath(const std::vector<SDL_FPoint>& points, float width, SDL_Color colour, bool closed);

    // --- textures -------------------------------------------------------------------------------
    // Draws `source` of the texture onto the local rectangle `local` mapped by `transform`, its
    // colours and alpha multiplied by `modulate`.
    // A lasting texture drawn upright at another size in two frames running (or reaching past the
    // target) is drawn from then on from a copy at that size (made once, dropped when not drawn for
    // a second, or when the copies take more than kMaxScaledBytes, those drawn longest ago first),
    // so no frame scales the whole picture again; any other scaled draw reaching past the target is
    // cut to the part inside it.
    void drawTexture(SDL_Texture* texture, const SDL_Rect& source, const Transform2D& transform, const SDL_FRect& local,
                     SDL_Color modulate, TextureTraits traits = {});
    // Mirrored or turned lasting pictures (a mirrored army, a turned march line) are drawn the same
    // way from a copy made once, kept and dropped with the scaled ones; off, every draw turns them.
    void setKeepsTransformedCopies(bool keeps) { keepsTransformed_ = keeps; }
    // Off, an opaque colour is blended as a translucent one (the same pixels, for the checks that
    // compare the two).
    void setWritesOpaqueFills(bool writes) { writesOpaque_ = writes; }
    // Gives back every scaled copy (when the textures they copy are destroyed), or those of the
    // textures listed (sorted here).
    void dropScaledCopies();
    void dropScaledCopiesOf(std::vector<SDL_Texture*>& textures);
    size_t scaledCopies() const;
    // The pictures at their own size whose pixels are kept (see setOutputSurface).
    size_t ownSizeCopies() const;
    // The bytes the scaled copies take.
    size_t scaledBytes() const { return scaledBytes_; }
    static constexpr size_t kMaxScaledBytes = size_t(48) << 20;
    void setMaxScaledBytes(size_t maxBytes) { maxScaledBytes_ = maxBytes; }

    // --- the output's own pixels ------------------------------------------------------------------
    // The surface the renderer draws the output into (the window's under the software renderer, the
    // headless one). A kept copy drawn at full colour one to one onto the output, and a lasting
    // ARGB8888 texture drawn so at its own size in its second frame running, are then written by the
    // canvas straight into those pixels from the copy's pixels in memory (read back once), bit for bit
    // as SDL's blit (which works one pixel at a time): copied with the top byte cleared when opaque,
    // else blended. The drifting clouds and the town's tiles are most of an idle frame's pixel work.
    void setOutputSurface(SDL_Surface* surface) { outputSurface_ = surface; }
    // Off, SDL draws every copy (the same pixels, for the checks that compare).
    void setWritesKeptCopies(bool writes) { writesKept_ = writes; }
    // The pixels the canvas blended, and copied, itself since it was made.
    uint64_t pixelsBlended() const { return pixelsBlended_; }
    uint64_t pixelsCopied() const { return pixelsCopied_; }
    // A shape of one colour drawn onto the output under the same conditions is filled by the canvas
    // too, pixel for pixel as SDL fills its triangles (each translucent one through a temporary
    // surface of its box) and its translucent rectangles (by their own blend: a lesson's touch
    // blocker at alpha 0.01 over the whole screen is blended into every area an idle frame draws).
    // Off, SDL fills every shape.
    void setFillsTriangles(bool fills) { fillsTriangles_ = fills; }
    // The pixels of the triangles the canvas filled itself since it was made.
    uint64_t pixelsFilled() const { return pixelsFilled_; }

    // --- layers ---------------------------------------------------------------------------------
    // Drawing goes to a fresh transparent w × h target until endLayer(), which returns its pixels
    // (ARGB8888, straight alpha) and switches back to the previous target and clip.
    void beginLayer(int w, int h);
    bool inLayer() const { return !layers_.empty(); }
    // The pixels go into `pixels`, whose memory is reused.
    void endLayer(std::vector<uint32_t>& pixels);
    // Draws ARGB8888 straight-alpha pixels at (x, y) one to one.
    void drawPixels(const std::vector<uint32_t>& pixels, int x, int y, int w, int h);
    // A texture of such pixels to keep (the caller destroys it), and drawing one at a target rectangle.
    SDL_Texture* makeTexture(const std::vector<uint32_t>& pixels, int w, int h);
    void drawTextureAt(SDL_Texture* texture, const SDL_Rect& target);

    // How many SDL draw calls were queued since the last clear() (for the benchmark's picture), and
    // about how many bytes of pixels they write (each call's target area inside the clip).
    uint64_t drawCalls() const { return drawCalls_; }
    uint64_t bytesWritten() const { return bytesWritten_; }
    // How many layer textures were made (a layer of a size drawn lately takes a kept one).
    uint64_t layerTexturesMade() const { return layerTexturesMade_; }

private:
    struct Layer {
        SDL_Texture* texture;
        SDL_Texture* previousTarget;
        std::vector<SDL_Rect> previousClips;
        std::vector<SDL_Rect> previousOpenClips;
    };
    // A lasting texture's part at one size on the target; a mirrored or turned one also by its
    // mirror, its angle and its exact size (the turn's centre), its copy's size then room enough for
    // any angle.
    struct ScaledKey {
        SDL_Texture* texture;
        int x, y, w, h;  // the part of the texture
        int targetW, targetH;
        int flip = 0;
        double degrees = 0;
        float exactW = 0, exactH = 0;
        bool operator==(const ScaledKey&) const = default;
        size_t bytes() const;  // the copy's
        // A picture's part at its own size: pixels the canvas writes itself.
        bool ownSize() const { return targetW == w && targetH == h && flip == 0 && degrees == 0; }
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& key) const;
    };
    // Made in the second frame running it is asked for: a texture, or its pixels (an ARGB8888
    // surface) once the canvas writes it into the output itself, or both when SDL draws it again.
    // A picture's copy at its own size holds pixels only (SDL draws the picture itself).
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        // Each row's first pixel that is not clear and the one past its last (a turned line's copy
        // is a square of mostly clear pixels): what a blend of the row reads. SDL's heap, as the pixels.
        uint32_t* spans = nullptr;
        size_t bytes = 0;  // what the texture and the pixels take
        uint64_t lastFrame = 0;
        bool steady = false;  // asked for in the frame before too
        bool made() const { return texture || pixels; }
    };
    void applyClip();
    void beginFrame();
    void startArea(const SDL_Rect& area);
    // Switches off the logical size, so what follows reads and writes output pixels one to one.
    void enterOutputPixels();
    void leaveOutputPixels();
    void countWrite(float x, float y, float w, float h);
    // The draw colour, and the blend mode it needs (none for an opaque colour).
    void setDrawColour(SDL_Color colour);
    // Copies `source` of the texture onto the integer target rectangle, scaled; the part outside
    // the target surface is cut off first.
    void copyScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target);
    ScaledCopy* scaledCopy(SDL_Texture* texture, const SDL_Rect& source, int w, int h, bool reachesPast);
    // Draws a kept w × h copy one to one at `at` under the mods, copied or blended.
    void drawKeptCopy(const ScaledKey& key, ScaledCopy& copy, const SDL_Rect& at, SDL_Color modulate, bool copies);
    // The output's surface when the canvas may write a draw under `modulate` into it itself; null when
    // SDL must (a mod, a layer, a scaled output, another pixel format, no CPU path).
    SDL_Surface* writableOutput(SDL_Color modulate) const;
    // The output's surface when the canvas may write into it itself at all (no layer, one to one,
    // RGB888, a processor with the CPU path); null otherwise.
    SDL_Surface* ownPixelsOutput() const;
    // Notes that the copy is drawn this frame; whether it was drawn in the frame before too.
    bool markDrawn(ScaledCopy& copy) const;
    // Writes w × h pixels one to one at `at` into the output, cut by the clip: copied (the top byte
    // cleared) or blended, as SDL's blit writes them.
    void writePixels(SDL_Surface* output, const ScaledCopy& copy, const SDL_Rect& at, bool copies);
    static void freePixels(ScaledCopy& copy);
    // Draws an unfaded lasting texture's `source` at its own size at `at` from its pixels, kept from
    // its second frame running; false while SDL draws it.
    bool drawAtOwnSize(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& at, SDL_Color modulate,
                       bool copies);
    // Reads the copy's texture back into its pixels, and gives the texture back (a copy asked for
    // in one frame only, a glide's, is left to SDL).
    bool keepPixels(const ScaledKey& key, ScaledCopy& copy);
    // The copy's texture, made again from its pixels if it was given back.
    SDL_Texture* copyTexture(const ScaledKey& key, ScaledCopy& copy);
    // Counts what the copy takes now in the copies' bytes.
    void recount(const ScaledKey& key, ScaledCopy& copy);
    // Draws a mirrored or turned lasting picture from a copy made once, in its second frame
    // running (SDL's software renderer turns the picture into a fresh surface at every draw);
    // false while there is no copy (the caller draws it as SDL would).
    bool drawTransformedCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double degrees,
                             SDL_RendererFlip flip, SDL_Color modulate, bool copies);
    // A cleared w × h target texture into which `draw` puts the texture's own pixels (its mods and
    // blend mode are put back after).
    SDL_Texture* makeCopy(SDL_Texture* texture, int w, int h, FunctionRef<void()> draw);
    void dropUnusedScaledCopies();
    // The texture of a layer just read back, kept for the next layer of its size; those not taken
    // for kSpareLayerFrames frames are given back.
    void keepLayerTexture(SDL_Texture* texture, int w, int h);
    void dropUnusedLayerTextures();
    void dropScaledCopiesIf(FunctionRef<bool(const ScaledKey&, const ScaledCopy&)> drop);
    void submit(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture = nullptr);
    // Fills untextured triangles into the output's pixels itself; false when SDL must.
    bool fillTrianglesItself(const std::vector<SDL_Vertex>& vertices);
    // Blends a translucent upright rectangle into the output's pixels itself; false when SDL must.
    bool blendRectItself(const SDL_FRect& rect, SDL_Color colour);

    SDL_Renderer* renderer_;
    uint32_t outputFormat_;
    SDL_BlendMode drawMode_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Rect> openClips_;
    std::vector<SDL_Rect> spareClips_, spareOpenClips_;  // a layer's clip stacks, kept for the next layer
    std::vector<Layer> layers_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_FPoint> normals_;
    std::vector<std::array<int, 3>> triangles_;  // a polygon's ears, and its corners left to clip
    std::vector<int> remaining_;
    struct SpareLayer {
        SDL_Texture* texture;
        int w, h;
        uint64_t lastFrame;
    };
    static constexpr size_t kMostSpareLayers = 8;
    static constexpr uint64_t kSpareLayerFrames = 30;
    std::vector<SpareLayer> spareLayers_;
    uint64_t layerTexturesMade_ = 0;
    SDL_Texture* pixelTexture_ = nullptr;
    int pixelTextureW_ = 0, pixelTextureH_ = 0;
    uint64_t drawCalls_ = 0;
    uint64_t bytesWritten_ = 0;
    uint64_t frame_ = 0;
    int logicalW_ = 0, logicalH_ = 0;  // kept while output pixels are drawn
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> scaled_;
    size_t scaledBytes_ = 0;
    size_t maxScaledBytes_ = kMaxScaledBytes;
    bool keepsTransformed_ = true;
    bool writesOpaque_ = true;
    SDL_Surface* outputSurface_ = nullptr;
    bool writesKept_ = true;
    uint64_t pixelsBlended_ = 0, pixelsCopied_ = 0;
    bool fillsTriangles_ = true;
    uint64_t pixelsFilled_ = 0;
    // A place that scrolls out of view and back takes a kept node for its copy (a glide asks for a
    // new visible part of each picture it moves every frame, and keeps each for 30 frames).
    SpareNodes<std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash>, 1024> spareScaled_;
};

}  // namespace engine
