#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/display/Bounds.h"
#include "engine/display/Transform2D.h"
#include "engine/loop/SpareNodes.h"
#include "engine/render/Canvas.h"
#include "engine/render/DamageArea.h"
#include "engine/render/FunctionRef.h"
#include "engine/render/PlaceholderCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

class DisplayObject;
class FontLibrary;
class Group;
class Image;
class Stage;
enum class NodeKind : uint8_t;
struct Color;
struct ImageSource;
struct SheetFrame;

// Walks the display tree in paint order and draws every object kind on a canvas: transforms and
// alpha compose down the tree, containers clip (a turned one, and a masked group, through an
// offscreen layer whose alpha the box or the mask's luminance scales), and
// what lies outside the clip is skipped before any pixel work (texts are not even rasterized).
class SceneDrawer {
public:
    struct FrameStats {
        uint64_t visited = 0;  // objects walked
        uint64_t drawn = 0;    // leaves that reached the canvas (those in a kept picture too)
    };

    // Once per process before any SDL renderer is made: batching for the software renderer and
    // SDL_ttf for the texts.
    static void prepareSdl();

    explicit SceneDrawer(SDL_Renderer* renderer, uint32_t outputFormat = SDL_PIXELFORMAT_ARGB8888);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    void draw(const Stage& stage);
    // The same, right after signatureOf(stage) with the tree unchanged since: that walk's findings
    // and its records of the objects (which point at them) serve the frame, which walks the tree no more.
    void drawWalked(const Stage& stage);
    // What a frame of the stage would show, as one number: equal numbers draw the same picture.
    // It also notes where the tree first changed since the last time, for draw().
    uint64_t signatureOf(const Stage& stage);
    void setBackground(SDL_Color colour) { background_ = colour; }
    // Whether the target still shows the last frame when the next one starts (a window's own pixels
    // under the software renderer, a surface). Then a frame draws again only where something changed
    // since the frame before: the areas the changed objects covered then and cover now.
    void setTargetKeepsPixels(bool keeps);

    // For the checks and benchmarks that compare: mirrored and turned pictures turned at every draw,
    // every copy drawn and every shape filled by SDL, opaque fills blended as translucent ones and hiding nothing (only opaque pictures do), every
    // group walked wherever its leaves reach. The same pixels either way.
    void setDrawsPlainly(bool plainly) {
        canvas_.setKeepsTransformedCopies(!plainly);
        canvas_.setWritesOpaqueFills(!plainly);
        canvas_.setWritesKeptCopies(!plainly);
        canvas_.setFillsTriangles(!plainly);
        fillsHide_ = !plainly;
        skipsOutOfReach_ = !plainly;
    }
    Canvas& canvas() { return canvas_; }
    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }
    PlaceholderCache& placeholders() { return placeholders_; }
    const FrameStats& lastFrame() const { return stats_; }
    // How many times the whole tree was walked for a signature or a frame's prefixes.
    uint64_t walks() const { return walks_; }
    // How many times a masked group was composited anew, and how many composites are kept.
    uint64_t compositions() const { return compositions_; }
    size_t keptComposites() const { return composites_.size(); }
    // How many frames started from the kept picture of their unchanged first part.
    uint64_t framesResumed() const { return framesResumed_; }
    // How many frames drew only the areas that changed, and those areas in the last such frame.
    uint64_t framesInPart() const { return framesInPart_; }
    const DamageArea& lastDamage() const { return damage_; }
    // Whether the last frame drew only lastDamage() (maybe nothing), the rest of the target as it was.
    bool lastFrameInPart() const { return lastFrameInPart_; }
    // A frame in this many draws is drawn whole, so what the kept picture stands for stays in the
    // caches (the shortest keep is a scaled copy's 30 frames).
    static constexpr int kWholeFrameEvery = 20;

private:
    // A masked group's last composite, drawn again while nothing it depends on changed.
    struct Composite {
        uint64_t signature = 0;
        SDL_Texture* texture = nullptr;
        SDL_Rect area{};
        uint64_t lastFrame = 0;
        // The mask's coverage of the last composite, used again while the mask, its placement and
        // the layer's area stay (a marquee's text moves under a still mask every frame).
        std::vector<uint32_t> coverage;
        uint64_t coverageKey = 0;
    };
    // The frame as it stood just before the first object that changed (the still town under moving
    // clouds): the next frames start from it while nothing before that object changed.
    struct Snapshot {
        SDL_Texture* picture = nullptr;  // the whole output, in its own pixels
        int w = 0, h = 0;
        std::vector<uint32_t> path;  // child indices from the root down to that object
        uint64_t prefix = 0;         // the signature of everything before it in paint order
        uint64_t drawn = 0;          // the leaves drawn before it
        bool valid = false;
    };
    // A path a draw follows: resuming after the snapshot, or taking it.
    struct Along {
        const std::vector<uint32_t>& path;
        size_t depth;
        bool resume;
        bool* taken;
    };
    // What one walk of the tree found; the prefixes are the signatures just before the object at
    // the snapshot's path and at the candidate path (0: no such object).
    struct Walk {
        uint64_t signature = 0;
        uint64_t atSnapshot = 0, atCandidate = 0;
        bool foundSnapshot = false, foundCandidate = false;
    };
    // Where one shown leaf lands on screen and what it looks like there (its own values and those of
    // every group above it, in one number).
    struct Print {
        const DisplayObject* node;
        uint64_t look;
        SDL_Rect area;
    };
    // What the last walk read of one object, in paint order (one that shows nothing, hidden, at alpha
    // 0 or an empty group, as its root alone, with no placement, box or own values beyond that): the frame's
    // leaves and its drawing read these, not the objects scattered over the heap, so a frame reads
    // each object once (a pool of thousands of mostly unseen pieces costs one pass, not three). Every
    // pass steps over these records, which hold what it reads of each (48 bytes); the placement and
    // box of an object that shows, which only the passes that place it read, lie apart in a Placed.
    struct Seen {
        const DisplayObject* node;
        uint64_t own;       // its own values as one number, without its children
        uint32_t end;       // one past its subtree
        uint32_t previous;  // the sibling painted before it (kNone for the first)
        uint32_t lastChild;
        uint32_t children;
        uint32_t placed;  // its Placed, when it shows
        float alpha;
        NodeKind kind;
        bool shows;       // may put a pixel on the screen: visible, not removed, above alpha 0, not an empty group
        bool descends;    // such a group, whose children follow
        bool masked;
        bool reachFound;  // the leaves' walk met it this frame
    };
    struct Placed {
        Transform2D local;  // its placement in the parent
        Bounds box;         // its own box; not of a plain group
        SDL_Rect reach;     // a showing group's: the pixels its leaves may touch this frame
    };
    const Placed& placedOf(const Seen& seen) const { return placed_[seen.placed]; }
    static constexpr uint32_t kNone = UINT32_MAX;
    // The record of the child at `ordinal` of the group recorded at `at`.
    uint32_t childRecord(uint32_t at, size_t ordinal) const;
    // The record of the child a resumed frame's path goes through in `group`, at `along`'s depth.
    uint32_t resumeRecord(uint32_t group, const Along& along);
    Walk walk(const Stage& stage, bool record);
    void drawFound(const Stage& stage, const Walk& found);
    // What changed since the last frame drawn, into damage_; false when the frame must be drawn whole.
    bool findDamage(const SDL_Point& output);
    void drawInPart(const Stage& stage, bool resume);
    bool worthKeeping() const;
    void walkNode(const DisplayObject& node, Walk& found, bool onSnapshot, bool onCandidate, bool record);
    void dropUnusedComposites();
    // `at` is the object's record of the walk that started the frame.
    void drawObject(uint32_t at, const Transform2D& parent, double parentAlpha, const Along* along = nullptr);
    void drawChildren(uint32_t at, const Transform2D& transform, double alpha, const Along* along = nullptr);
    // The first child worth drawing, by its place among the children and its record.
    struct ChildAt {
        size_t ordinal;
        uint32_t record;
    };
    ChildAt firstSeenChild(uint32_t at, const Transform2D& transform, double alpha);
    bool coversClip(const Seen& image, const Transform2D& parent);
    // Whether the object shows under its parent; then its alpha and its map to the screen.
    bool placeShown(const Seen& seen, const Transform2D& parent, double parentAlpha, double& alpha,
                    Transform2D& transform) const;
    // Whether the image is drawn as an opaque copy, and the pixels that copy writes.
    bool drawsOpaque(const Image& image, const Transform2D& transform, double alpha);
    bool fillsOpaque(NodeKind kind, const DisplayObject& node, const Transform2D& transform, double alpha) const;
    static SDL_Rect copiedPixels(const Transform2D& transform, const Bounds& box);
    // Notes the leaves wholly under later opaque pictures anywhere in the tree (hidden_), and the
    // frame's prints.
    void findHidden();
    // Returns the pixels the subtree's leaves may touch (their union), noted in each group's record.
    SDL_Rect collectLeaves(uint32_t at, const Transform2D& parent, double parentAlpha, uint64_t context,
                           const SDL_Rect& clip, bool throughLayer);
    // Whether nothing of the group can touch the clip being drawn, so it is not walked.
    bool outOfReach(const Seen& group, const Along* along) const;
    bool coveredByOccluders(const SDL_Rect& rect);
    bool isHidden(const DisplayObject& node) const;
    // The children, through the group's mask when it has one.
    void drawGroupContent(uint32_t at, const Transform2D& transform, double alpha, const Along* along = nullptr);
    // With `keep`, the result is also kept there as a texture, and the coverage while
    // `coverageKey` (what it depends on beside the layer's area) stays the same.
    void drawThroughCoverage(const Bounds& screen, const Transform2D& transform,
                             FunctionRef<void(const Transform2D&)> content,
                             FunctionRef<void(const Transform2D&)> coverage, Composite* keep = nullptr,
                             uint64_t coverageKey = 0);
    void drawPicture(const ImageSource& source, const SheetFrame& frame, const DisplayObject& node,
                     const Transform2D& transform, double alpha);
    void drawPlaceholder(const ImageSource& source, const Bounds& box, const Transform2D& transform, double alpha);
    // A placeholder's name label sits this many pixels inside the tile's corner, and only on a tile at
    // least kNameRoom labels high (a button's centred label stays clear of it).
    static constexpr double kNameInset = 2;
    static constexpr int kNameRoom = 5;
    void drawText(const DisplayObject& node, const Transform2D& transform, double alpha);
    void drawShapeOutline(const DisplayObject& node, const std::vector<SDL_FPoint>& outline,
                          const Transform2D& transform, double alpha);
    // The outline of a shape on screen, in a buffer reused from frame to frame.
    const std::vector<SDL_FPoint>& mapped(const Transform2D& transform, const std::vector<Point>& points);
    const std::vector<SDL_FPoint>& mappedBox(const Transform2D& transform, const Bounds& box);

    Canvas canvas_;
    TextureCache textures_;
    TextCache texts_;
    PlaceholderCache placeholders_;
    FontLibrary* fonts_ = nullptr;
    SDL_Color background_{0, 0, 0, 255};
    FrameStats stats_;
    uint64_t frame_ = 0;
    uint64_t compositions_ = 0;
    std::unordered_map<const Group*, Composite> composites_;
    std::vector<SDL_Texture*> goneTextures_;  // the caches' textures given back this frame
    // A group left out of a frame that drew only the changed areas, and drawn again, takes a kept node.
    SpareNodes<std::unordered_map<const Group*, Composite>, 256> spareComposites_;
    Snapshot snapshot_;
    uint64_t framesResumed_ = 0;
    bool keepsPixels_ = false;
    std::vector<Print> prints_, lastPrints_;  // this frame's and the last drawn frame's, paint order
    bool lastPrintsValid_ = false;
    SDL_Point lastOutput_{};
    SDL_Color lastBackground_{};
    DamageArea damage_;
    uint64_t framesInPart_ = 0;
    bool lastFrameInPart_ = false;
    // The leaves of this frame in paint order with the pixels they may touch, and whether each is an
    // opaque copy over all of them; the opaque ones met walking back, and the leaves they hide
    // (sorted). Buffers reused from frame to frame.
    struct Leaf {
        const DisplayObject* node;
        SDL_Rect area;
        bool opaque;
        bool layered;  // drawn into a kept composite, which must hold it whatever covers it now
    };
    std::vector<Leaf> leaves_;
    std::vector<SDL_Rect> occluders_, pieces_, piecesLeft_;
    std::vector<const DisplayObject*> hidden_, lastHidden_;  // sorted; the last drawn frame's beside this one's
    std::vector<Seen> seen_;  // the last walk's (the first seenCount_), reused from frame to frame
    std::vector<Placed> placed_;  // the last walk's (the first placedCount_), the same
    std::vector<uint32_t> resumeRecords_;  // resumeRecord's, by depth, for the frame resumeRecordsFrame_
    uint64_t resumeRecordsFrame_ = 0;
    uint32_t seenCount_ = 0;
    uint32_t placedCount_ = 0;
    bool skipHidden_ = true;
    bool fillsHide_ = true;
    bool skipsOutOfReach_ = true;
    uint64_t lastWholeFrame_ = 0;
    int sinceWholeFrame_ = 0;
    // The walks' running signature after each object's own values (paint order), the path being
    // walked, where the last recording walk first differed from the one before, the earliest such
    // place of the last walks that changed, and the candidate: where the next snapshot is taken.
    static constexpr int kChangeWindow = 90;  // walks that changed something (3 s at 30 a second)
    std::vector<uint64_t> marks_;
    size_t walked_ = 0;
    uint64_t running_ = 0;
    std::vector<uint32_t> walkPath_, firstChange_, earliest_, candidate_;
    int earliestSeen_ = 0, walksSinceEarliest_ = 0;
    bool changeFound_ = false;
    bool recordedSinceDraw_ = false;
    uint64_t walks_ = 0;
    // The last signature's walk, and whether a frame may start from it (not when it moved the
    // candidate, whose prefix only the next walk finds).
    Walk lastWalk_;
    bool lastWalkServes_ = false;
    // Buffers reused from frame to frame: a shape's outline, and a composite's two layers.
    std::vector<Point> outline_;
    std::vector<SDL_FPoint> mapped_;
    std::vector<uint32_t> layerPixels_, coverPixels_;
    // The coverage buffers of composites given back, for the next composites made (a group left
    // out of a frame drawn in part and drawn again makes its composite anew: the panel's rows), as
    // many as the composites' kept nodes.
    static constexpr size_t kMostSpareCoverages = 256;
    std::vector<std::vector<uint32_t>> spareCoverages_;
};

}  // namespace engine
