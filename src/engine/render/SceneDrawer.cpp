#include "engine/render/SceneDrawer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "engine/display/Stage.h"

namespace engine {

namespace {
SDL_Color toSdl(const Color& colour, double alpha) {
    auto channel = [](double value) { return Uint8(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return SDL_Color{channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a * alpha)};
}

SDL_FRect toRect(const Bounds& bounds) {
    if (bounds.empty()) return {0, 0, 0, 0};
    return {float(bounds.xMin), float(bounds.yMin), float(bounds.width()), float(bounds.height())};
}

SDL_FPoint mapPoint(const Transform2D& transform, double x, double y) {
    const Point p = transform.map(x, y);
    return {float(p.x), float(p.y)};
}

// The outline of a rounded box, clockwise, with enough points per corner for its size on screen.
void roundedOutline(const Bounds& box, double radius, double screenScale, std::vector<Point>& outline) {
    outline.clear();
    if (radius <= 0) {
        outline = {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
        return;
    }
    const int steps = std::clamp(int(radius * screenScale / 2), 2, 16);
    const struct {
        double cx, cy, startDegrees;
    } corners[4] = {{box.xMax - radius, box.yMin + radius, -90},
                    {box.xMax - radius, box.yMax - radius, 0},
                    {box.xMin + radius, box.yMax - radius, 90},
                    {box.xMin + radius, box.yMin + radius, 180}};
    for (const auto& corner : corners)
        for (int i = 0; i <= steps; ++i) {
            const double radians = (corner.startDegrees + 90.0 * i / steps) * M_PI / 180.0;
            outline.push_back({corner.cx + radius * std::cos(radians), corner.cy + radius * std::sin(radians)});
        }
}

const SDL_Color kOpaqueWhite{255, 255, 255, 255};

// Asks for the memory at `p` ahead of its use (GCC drops its own builtin here).
inline void fetchEarly(const void* p) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}

double lengthScale(const Transform2D& transform) { return std::sqrt(std::fabs(transform.determinant())); }

// Whether the sprite is drawn from its sheet's frame; else it is its placeholder tile, the same
// whatever the frame (missing art, or a frame the sheet lacks).
bool drawsSheetFrame(const Sprite& sprite) {
    return !sprite.sheet()->source().placeholder && sprite.sheet()->hasFrame(sprite.sheetFrame());
}

// Folds what a subtree draws into one number: a masked group's composite is kept while it stays the
// same. Every value the drawing reads goes in (placement through localTransform(), so subclasses'
// own offsets count too).
struct Signature {
    uint64_t value = 1469598103934665603ull;
    void add(uint64_t v) { value = (value ^ v) * 1099511628211ull + (value >> 29); }
    void add(double v) { add(std::bit_cast<uint64_t>(v)); }
    void add(const void* p) { add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    void add(const std::string& text) { add(uint64_t(std::hash<std::string>{}(text))); }
    void add(const Color& c) {
        add(c.r), add(c.g), add(c.b), add(c.a);
    }
    void add(const Transform2D& t) {
        add(t.a), add(t.b), add(t.c), add(t.d), add(t.tx), add(t.ty);
    }
    void add(const Bounds& b) {
        add(b.xMin), add(b.yMin), add(b.xMax), add(b.yMax);
    }
    void add(const std::vector<Point>& points) {
        add(uint64_t(points.size()));
        for (const Point& p : points) add(p.x), add(p.y);
    }
};

void addMask(Signature& signature, const GroupMask& mask) {
    signature.add(mask.x), signature.add(mask.y), signature.add(mask.xScale), signature.add(mask.yScale);
    signature.add(mask.image.file.native());
    signature.add(uint64_t(mask.image.placeholder));
    signature.add(uint64_t(mask.image.width) << 32 | uint32_t(mask.image.height));
}

// What of an object may reach the screen, by its own values: nothing (hidden, removed, at alpha 0,
// a group without children), itself, or its children.
enum class Shows : uint8_t { Nothing, Itself, Children };

// The values of one object, without its children, and what of it may show. Of an object that
// shows nothing only that much is read (its flags, its alpha, a group's count of children): its
// values are read again once it may show. A showing object's placement and its box (but a plain
// group's) come out on the way.
Shows addOwn(Signature& signature, const DisplayObject& node, Transform2D& local, Bounds& box) {
    signature.add(uint64_t(node.kind()));
    signature.add(uint64_t(node.isVisible) << 1 | uint64_t(node.isRemoved()));
    if (!node.isVisible || node.isRemoved()) return Shows::Nothing;
    signature.add(node.alpha);
    if (!(node.alpha > 0)) return Shows::Nothing;
    const bool isGroup = node.kind() == NodeKind::Group || node.kind() == NodeKind::Container;
    if (isGroup) {
        const size_t children = static_cast<const Group&>(node).numChildren();
        signature.add(uint64_t(children));
        if (children == 0) return Shows::Nothing;  // whatever its placement
    }
    local = node.localTransform();
    signature.add(local);
    if (node.kind() != NodeKind::Group) {
        box = node.localBounds();
        signature.add(node.fill);  // a group's fill tints nothing
    }
    switch (node.kind()) {
        case NodeKind::Group:
        case NodeKind::Container: {
            const auto& group = static_cast<const Group&>(node);
            if (node.kind() == NodeKind::Container) signature.add(box);
            if (const GroupMask* mask = group.mask()) addMask(signature, *mask);
            return Shows::Children;
        }
        case NodeKind::Image: {
            const auto& image = static_cast<const Image&>(node);
            const SheetFrame frame = image.sourceRect();
            signature.add(image.sourceKey());
            signature.add(box);
            signature.add(uint64_t(frame.x) << 32 | uint32_t(frame.y));
            signature.add(uint64_t(frame.width) << 32 | uint32_t(frame.height));
            break;
        }
        case NodeKind::Sprite: {
            const auto& sprite = static_cast<const Sprite&>(node);
            signature.add(sprite.sheet().get());
            // A sprite playing over its placeholder changes nothing on the screen.
            signature.add(drawsSheetFrame(sprite) ? uint64_t(sprite.sheetFrame()) : ~uint64_t(0));
            signature.add(box);
            break;
        }
        case NodeKind::Text:
            signature.add(&node);
            signature.add(static_cast<const Text&>(node).layoutVersion());
            signature.add(box);
            break;
        case NodeKind::Rect:
        case NodeKind::RoundedRect:
        case NodeKind::Polygon: {
            const auto& shape = static_cast<const Shape&>(node);
            signature.add(box);
            signature.add(shape.strokeWidth);
            signature.add(shape.strokeColor());
            if (node.kind() == NodeKind::RoundedRect)
                signature.add(static_cast<const RoundedRect&>(node).effectiveRadius());
            if (node.kind() == NodeKind::Polygon) signature.add(static_cast<const Polygon&>(node).vertices());
            break;
        }
        case NodeKind::Line: {
            const auto& line = static_cast<const Line&>(node);
            signature.add(line.points());
            signature.add(line.strokeWidth);
            signature.add(line.strokeColor);
            break;
        }
    }
    return Shows::Itself;
}

// Mask coverage is the mask's luminance times its alpha; it scales the content's alpha.
void applyMask(std::vector<uint32_t>& content, const std::vector<uint32_t>& mask) {
    for (size_t i = 0; i < content.size() && i < mask.size(); ++i) {
        const uint32_t m = mask[i];
        const uint32_t luminance = (((m >> 16) & 0xFF) * 54 + ((m >> 8) & 0xFF) * 183 + (m & 0xFF) * 19) >> 8;
        const uint32_t coverage = luminance * (m >> 24) / 255;
        const uint32_t alpha = (content[i] >> 24) * coverage / 255;
        content[i] = (alpha << 24) | (content[i] & 0x00FFFFFF);
    }
}
}  // namespace

void SceneDrawer::prepareSdl() {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (!TTF_WasInit()) TTF_Init();
}

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, uint32_t outputFormat)
    : canvas_(renderer, outputFormat), textures_(renderer), texts_(renderer), placeholders_(renderer) {
    goneTextures_.reserve(256);  // the textures the caches give back in one frame, without growing in play
    spareCoverages_.reserve(kMostSpareCoverages);
}

SceneDrawer::~SceneDrawer() {
    ++frame_;
    lastWholeFrame_ = 0;
    dropUnusedComposites();
    if (snapshot_.picture) SDL_DestroyTexture(snapshot_.picture);
}

void SceneDrawer::draw(const Stage& stage) {
    // The walk a renderer made for its signature may have chosen the candidate; this one finds the
    // prefixes (and records when no renderer walked).
    const Walk found = walk(stage, !recordedSinceDraw_);
    drawFound(stage, found);
}

void SceneDrawer::drawWalked(const Stage& stage) {
    if (!recordedSinceDraw_ || !lastWalkServes_) return draw(stage);
    drawFound(stage, lastWalk_);
}

void SceneDrawer::drawFound(const Stage& stage, const Walk& found) {
    recordedSinceDraw_ = false;
    lastWalkServes_ = false;
    stats_ = {};
    ++frame_;
    fonts_ = stage.fonts().get();
    const SDL_Point output = canvas_.outputSize();
    const bool holds = snapshot_.valid && snapshot_.w == output.x && snapshot_.h == output.y &&
                       found.foundSnapshot && found.atSnapshot == snapshot_.prefix;
    const bool moved = found.foundCandidate && candidate_ != snapshot_.path;
    findHidden();  // and this frame's prints
    lastFrameInPart_ = false;
    // Drawn in parts from the kept picture while it holds, else from the background; the next whole
    // frame takes a picture anew. Only one to one: under a logical size every copy is scaled, and SDL
    // samples a scaled copy cut by an area's edge a little differently from the whole one.
    if (keepsPixels_ && canvas_.drawsOneToOne() && sinceWholeFrame_ + 1 < kWholeFrameEvery && findDamage(output)) {
        ++sinceWholeFrame_;
        lastFrameInPart_ = true;
        drawInPart(stage, holds && !moved);
    } else if (holds && !moved && ++sinceWholeFrame_ < kWholeFrameEvery) {
        canvas_.clearTo(snapshot_.picture);
        stats_.drawn = snapshot_.drawn;
        ++framesResumed_;
        const Along along{snapshot_.path, 0, true, nullptr};
        drawObject(0, Transform2D{}, 1.0, &along);
    } else {
        sinceWholeFrame_ = 0;
        if (!holds) snapshot_.valid = false;
        canvas_.clear(background_);
        bool taken = false;
        const Along along{candidate_, 0, false, &taken};
        const bool take = found.foundCandidate && (!holds || moved);
        // What goes into the picture is drawn even under a later opaque picture: that may move away.
        skipHidden_ = !take;  // until the place of the picture
        drawObject(0, Transform2D{}, 1.0, take ? &along : nullptr);
        skipHidden_ = true;
        if (take) {
            snapshot_.valid = taken;
            snapshot_.path = candidate_;
            snapshot_.prefix = found.atCandidate;
        }
        lastWholeFrame_ = frame_;
    }
    if (keepsPixels_) {
        std::swap(prints_, lastPrints_);
        lastHidden_.assign(hidden_.begin(), hidden_.end());
        lastPrintsValid_ = true;
        lastOutput_ = output;
        lastBackground_ = background_;
    }
    dropUnusedComposites();
    texts_.endFrame();
    goneTextures_.clear();
    textures_.endFrame(goneTextures_);
    placeholders_.endFrame(goneTextures_);
    if (!goneTextures_.empty()) canvas_.dropScaledCopiesOf(goneTextures_);
}

uint64_t SceneDrawer::signatureOf(const Stage& stage) {
    lastWalk_ = walk(stage, true);
    return lastWalk_.signature;
}

void SceneDrawer::setTargetKeepsPixels(bool keeps) {
    keepsPixels_ = keeps;
    lastPrintsValid_ = false;
}

namespace {
// Drawing may reach a pixel past an object's bounds (rounding, a glyph's edge): areas grow by this.
constexpr double kDamageMargin = 2;
// Past this many changed objects the frame is drawn whole rather than worked out in parts.
constexpr size_t kMostChangedPrints = 64;

// The whole pixels `bounds`, grown by `margin`, covers inside `clip`.
SDL_Rect cut(const SDL_Rect& clip, const Bounds& bounds, double margin = 0) {
    if (bounds.empty()) return {0, 0, 0, 0};
    const int left = std::max(clip.x, int(std::floor(bounds.xMin - margin)));
    const int top = std::max(clip.y, int(std::floor(bounds.yMin - margin)));
    const int right = std::min(clip.x + clip.w, int(std::ceil(bounds.xMax + margin)));
    const int bottom = std::min(clip.y + clip.h, int(std::ceil(bounds.yMax + margin)));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// How far a line's or an outline's stroke reaches past the object's box on screen (`kind` is the
// node's, from its record: a picture or a text is not read for it).
double strokeReach(NodeKind kind, const DisplayObject& node, const Transform2D& transform) {
    switch (kind) {
        case NodeKind::Line:
            return static_cast<const Line&>(node).strokeWidth * lengthScale(transform);
        case NodeKind::Rect:
        case NodeKind::RoundedRect:
        case NodeKind::Polygon:
            return static_cast<const Shape&>(node).strokeWidth * lengthScale(transform);
        default:
            return 0;
    }
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

bool SceneDrawer::placeShown(const Seen& seen, const Transform2D& parent, double parentAlpha, double& alpha,
                             Transform2D& transform) const {
    if (!seen.shows) return false;  // its record holds no more
    alpha = parentAlpha * std::clamp(double(seen.alpha), 0.0, 1.0);
    if (alpha <= 0) return false;
    transform = parent * placedOf(seen).local;
    return true;
}

bool SceneDrawer::findDamage(const SDL_Point& output) {
    damage_.clear();
    const SDL_Color& was = lastBackground_;
    if (!lastPrintsValid_ || output.x != lastOutput_.x || output.y != lastOutput_.y || was.r != background_.r ||
        was.g != background_.g || was.b != background_.b || was.a != background_.a)
        return false;
    // The leaves of both frames side by side in paint order. One that came (shown, added, moved onto
    // the screen) or went changes only the pixels of its own area, where the others are drawn again
    // over it in their order; the rest keep their order, so where none of them changed either the
    // pixels are the same. A swap of two is one going and coming back in its new place.
    const size_t count = prints_.size(), lastCount = lastPrints_.size();
    size_t changed = 0;
    for (size_t i = 0, j = 0; i < count || j < lastCount;) {
        if (i < count && j < lastCount && prints_[i].node == lastPrints_[j].node) {
            const Print &now = prints_[i++], &before = lastPrints_[j++];
            if (now.look == before.look && sameRect(now.area, before.area)) continue;
            // Under opaque pictures in both frames it showed neither time (clouds drifting under a
            // window): what covers it brings its own damage when it moves or changes.
            if (isHidden(*now.node) && std::binary_search(lastHidden_.begin(), lastHidden_.end(), before.node))
                continue;
            damage_.add(before.area);
            damage_.add(now.area);
        } else if (j < lastCount && (i == count || (j + 1 < lastCount && lastPrints_[j + 1].node == prints_[i].node))) {
            damage_.add(lastPrints_[j++].area);  // went
        } else if (i < count && (j == lastCount || (i + 1 < count && prints_[i + 1].node == lastPrints_[j].node))) {
            damage_.add(prints_[i++].area);  // came
        } else {
            damage_.add(lastPrints_[j++].area);  // one in the place of the other
            damage_.add(prints_[i++].area);
        }
        if (++changed > kMostChangedPrints) return false;
    }
    // Past half the frame the parts cost more than the whole.
    return damage_.area() * 2 <= uint64_t(canvas_.width()) * uint64_t(canvas_.height());
}

// Each area starts from the kept picture when there is one (else from the background) and gets
// everything drawn over it again, cut to the area; the rest of the target keeps the last frame.
void SceneDrawer::drawInPart(const Stage& stage, bool resume) {
    ++framesInPart_;
    if (resume) ++framesResumed_;
    canvas_.beginPartialFrame();
    for (const SDL_Rect& area : damage_.rects()) {
        if (resume) {
            canvas_.restoreArea(snapshot_.picture, area);
            const Along along{snapshot_.path, 0, true, nullptr};
            drawObject(0, Transform2D{}, 1.0, &along);
        } else {
            canvas_.clearArea(background_, area);
            drawObject(0, Transform2D{}, 1.0);
        }
    }
}

SceneDrawer::Walk SceneDrawer::walk(const Stage& stage, bool record) {
    ++walks_;
    lastWalkServes_ = false;
    Walk found;
    Signature signature;
    signature.add(uint64_t(background_.r) << 24 | uint64_t(background_.g) << 16 | uint64_t(background_.b) << 8 |
                  background_.a);
    running_ = signature.value;
    walked_ = 0;
    changeFound_ = false;
    walkPath_.clear();
    seenCount_ = 0;
    placedCount_ = 0;
    walkNode(stage.root(), found, snapshot_.valid && !snapshot_.path.empty(), !candidate_.empty(), record);
    found.signature = running_;
    if (!record) return found;
    lastWalkServes_ = true;
    marks_.resize(walked_);
    if (changeFound_) {
        // The earliest first difference of the last walks, once it came twice: what lies before it
        // holds still, though things after it move (clouds) or change now and then (a building's
        // animation, later in the town, then takes the place of the clouds).
        if (++walksSinceEarliest_ > kChangeWindow || firstChange_ < earliest_ || earliest_.empty()) {
            earliest_ = firstChange_;
            earliestSeen_ = 1;
            walksSinceEarliest_ = 0;
        } else if (firstChange_ == earliest_) {
            ++earliestSeen_;
            walksSinceEarliest_ = 0;
        }
        if (earliestSeen_ >= 2 && candidate_ != earliest_) {
            candidate_ = earliest_;
            found.foundCandidate = false;  // its prefix is found by the next walk
            lastWalkServes_ = false;
        }
    }
    recordedSinceDraw_ = true;
    return found;
}

void SceneDrawer::walkNode(const DisplayObject& node, Walk& found, bool onSnapshot, bool onCandidate, bool record) {
    const size_t depth = walkPath_.size();
    if (onSnapshot && depth == snapshot_.path.size()) {
        found.atSnapshot = running_;
        found.foundSnapshot = true;
        onSnapshot = false;
    }
    if (onCandidate && depth == candidate_.size()) {
        found.atCandidate = running_;
        found.foundCandidate = true;
        onCandidate = false;
    }
    const uint32_t at = seenCount_++;
    {
        // Written over field by field: clearing a record first costs as much as filling it.
        if (at == seen_.size()) seen_.emplace_back();
        Seen& seen = seen_[at];
        seen.node = &node;
        Signature own;
        // Filled in the next free Placed, which stays its own only when it shows.
        if (placedCount_ == placed_.size()) placed_.emplace_back();
        Placed& placed = placed_[placedCount_];
        const Shows shows = addOwn(own, node, placed.local, placed.box);
        seen.descends = shows == Shows::Children;
        seen.shows = shows != Shows::Nothing;
        seen.placed = seen.shows ? placedCount_++ : kNone;
        seen.own = own.value;
        seen.kind = node.kind();
        seen.alpha = node.alpha;
        seen.previous = seen.lastChild = kNone;
        seen.reachFound = false;
        const Group* group = seen.descends ? static_cast<const Group*>(&node) : nullptr;
        seen.masked = group && group->hasMask();
        seen.children = group ? uint32_t(group->numChildren()) : 0;
        seen.end = at + 1;
    }
    Signature signature{running_};
    signature.add(seen_[at].own);
    running_ = signature.value;
    const bool descend = seen_[at].descends;
    if (record) {
        const size_t index = walked_;
        if (!changeFound_ && (index >= marks_.size() || marks_[index] != running_)) {
            changeFound_ = true;
            firstChange_ = walkPath_;
        }
        if (index < marks_.size())
            marks_[index] = running_;
        else
            marks_.push_back(running_);
    }
    ++walked_;
    if (!descend) return;
    const auto& children = static_cast<const Group&>(node).children();
    uint32_t previous = kNone;
    // The objects lie apart on the heap and a window's frames come far enough apart for other work to
    // push them out of the caches: asking for the next siblings early overlaps their fetches.
    constexpr size_t kAhead = 12;
    auto fetch = [](const DisplayObject& object) {
        // The alpha, the flags after it and a group's count after them: all an unseen object is read
        // for, on one cache line or two.
        const char* read = reinterpret_cast<const char*>(&object.alpha);
        fetchEarly(read);
        fetchEarly(read + 11);
    };
    const auto last = children.end();
    auto ahead = children.begin();
    for (size_t i = 0; i < kAhead && ahead != last; ++i, ++ahead) fetch(**ahead);
    size_t i = 0;
    for (auto it = children.begin(); it != last; ++it, ++i) {
        if (ahead != last) fetch(**ahead++);
        walkPath_.push_back(uint32_t(i));
        const uint32_t child = seenCount_;
        walkNode(**it, found, onSnapshot && snapshot_.path[depth] == i, onCandidate && candidate_[depth] == i, record);
        seen_[child].previous = previous;
        previous = child;
        walkPath_.pop_back();
    }
    seen_[at].lastChild = previous;
    seen_[at].end = seenCount_;
}

uint32_t SceneDrawer::childRecord(uint32_t at, size_t ordinal) const {
    uint32_t child = at + 1;
    for (size_t i = 0; i < ordinal; ++i) child = seen_[child].end;
    return child;
}

// Every area of a frame resumes along the same path through the same records: each step's record
// is found once a frame (the map's pool of cells is a long row of siblings).
uint32_t SceneDrawer::resumeRecord(uint32_t group, const Along& along) {
    if (resumeRecordsFrame_ != frame_) {
        resumeRecords_.assign(along.path.size(), kNone);
        resumeRecordsFrame_ = frame_;
    }
    if (along.depth >= resumeRecords_.size()) return childRecord(group, along.path[along.depth]);
    uint32_t& record = resumeRecords_[along.depth];
    if (record == kNone) record = childRecord(group, along.path[along.depth]);
    return record;
}

// Composites of groups not drawn this frame (removed, hidden, off screen) give their textures back;
// those last drawn by the last whole frame stay, as the kept picture may hold them.
void SceneDrawer::dropUnusedComposites() {
    for (auto it = composites_.begin(); it != composites_.end();) {
        if (it->second.lastFrame == frame_ || it->second.lastFrame == lastWholeFrame_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        if (it->second.coverage.capacity() > 0 && spareCoverages_.size() < kMostSpareCoverages)
            spareCoverages_.push_back(std::move(it->second.coverage));
        it = spareComposites_.erase(composites_, it);
    }
}

void SceneDrawer::drawChildren(uint32_t group, const Transform2D& transform, double alpha, const Along* along) {
    const uint32_t end = seen_[group].end;
    const size_t count = seen_[group].children;
    const size_t at = along ? along->path[along->depth] : count;
    if (!along || at >= count) {
        for (uint32_t child = firstSeenChild(group, transform, alpha).record; child < end; child = seen_[child].end)
            drawObject(child, transform, alpha);
        return;
    }
    const bool last = along->depth + 1 == along->path.size();
    const Along deeper{along->path, along->depth + 1, along->resume, along->taken};
    if (along->resume) {  // what lies before `at` is in the picture the frame started from
        size_t i = at;
        for (uint32_t child = resumeRecord(group, *along); child < end; child = seen_[child].end, ++i)
            drawObject(child, transform, alpha, i == at && !last ? &deeper : nullptr);
        return;
    }
    // Taking the picture: nothing before `at` may be left out for what a later child covers, since
    // the later child may move away while the picture is still used.
    ChildAt first = firstSeenChild(group, transform, alpha);
    if (first.ordinal >= at) first = {0, group + 1};
    size_t i = first.ordinal;
    for (uint32_t child = first.record; child < end; child = seen_[child].end, ++i) {
        if (i == at && last) {
            *along->taken = worthKeeping() && canvas_.capture(snapshot_.picture, snapshot_.w, snapshot_.h);
            snapshot_.drawn = stats_.drawn;
            skipHidden_ = true;  // what follows is not in the picture
        }
        drawObject(child, transform, alpha, i == at && !last ? &deeper : nullptr);
    }
}

// Children painted over, clip and all, by a later opaque picture of the same group are not drawn.
SceneDrawer::ChildAt SceneDrawer::firstSeenChild(uint32_t group, const Transform2D& transform, double alpha) {
    const ChildAt first{0, group + 1};
    if (alpha < 1 || canvas_.clipEmpty()) return first;
    size_t i = seen_[group].children;
    for (uint32_t child = seen_[group].lastChild; i-- > 1; child = seen_[child].previous)
        if (seen_[child].kind == NodeKind::Image && coversClip(seen_[child], transform)) return {i, child};
    return first;
}

bool SceneDrawer::coversClip(const Seen& seen, const Transform2D& parent) {
    if (!seen.shows || seen.alpha < 1) return false;
    const auto& image = static_cast<const Image&>(*seen.node);
    if (image.fill.a < 1) return false;
    const Transform2D transform = parent * placedOf(seen).local;
    if (!isUpright(transform)) return false;
    const ImageSource& source = image.source();
    const bool opaque = image.isPlaceholder() || source.placeholder ? !source.overlay
                                                                    : textures_.get(source.file.native()).opaque;
    if (!opaque) return false;
    // The pixels the copy covers: the software renderer truncates the target rectangle.
    const Bounds onScreen = transform.mapBounds(placedOf(seen).box);
    if (onScreen.empty()) return false;
    const int left = int(float(onScreen.xMin)), top = int(float(onScreen.yMin));
    const int right = left + int(float(onScreen.width())), bottom = top + int(float(onScreen.height()));
    const SDL_Rect& clip = canvas_.clip();
    return left <= clip.x && top <= clip.y && right >= clip.x + clip.w && bottom >= clip.y + clip.h;
}

bool SceneDrawer::drawsOpaque(const Image& image, const Transform2D& transform, double alpha) {
    if (alpha < 1 || image.fill.a < 1 || !isUpright(transform)) return false;
    const ImageSource& source = image.source();
    return image.isPlaceholder() || source.placeholder ? !source.overlay : textures_.get(source.file.native()).opaque;
}

// A plain upright box filled with an opaque colour is one fill without blending (its outline, drawn
// over it, changes nothing of what it hides).
bool SceneDrawer::fillsOpaque(NodeKind kind, const DisplayObject& node, const Transform2D& transform,
                              double alpha) const {
    if (!fillsHide_ || (kind != NodeKind::Rect && kind != NodeKind::RoundedRect)) return false;
    if (kind == NodeKind::RoundedRect && static_cast<const RoundedRect&>(node).effectiveRadius() > 0) return false;
    return isUpright(transform) && toSdl(node.fill, alpha).a == 255;
}

// The software renderer truncates a copy's target rectangle, and a rectangle fill's.
SDL_Rect SceneDrawer::copiedPixels(const Transform2D& transform, const Bounds& box) {
    const Bounds onScreen = transform.mapBounds(box);
    if (onScreen.empty()) return {0, 0, 0, 0};
    return {int(float(onScreen.xMin)), int(float(onScreen.yMin)), int(float(onScreen.width())),
            int(float(onScreen.height()))};
}

namespace {
// At most this many opaque pictures are kept to hide what lies under them (the biggest matter).
constexpr size_t kMostOccluders = 16;
SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}
// The smallest rectangle holding both (an empty one holds nothing).
SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}
}  // namespace

// Walking the leaves back from the last painted, a leaf whose pixels the opaque copies after it
// cover together is hidden. Leaves drawn through a layer (a masked group, a turned container) hide
// nothing, since their pixels reach the frame faded by the mask, and are not hidden either: the
// layer's composite is kept while its own content stays the same.
void SceneDrawer::findHidden() {
    leaves_.clear();
    occluders_.clear();
    hidden_.clear();
    prints_.clear();
    collectLeaves(0, Transform2D{}, 1.0, 0, SDL_Rect{0, 0, canvas_.width(), canvas_.height()}, false);
    for (size_t i = leaves_.size(); i-- > 0;) {
        const Leaf& leaf = leaves_[i];
        if (!leaf.layered && !occluders_.empty() && coveredByOccluders(leaf.area)) {
            hidden_.push_back(leaf.node);
            continue;
        }
        if (!leaf.opaque) continue;
        if (occluders_.size() < kMostOccluders) {
            occluders_.push_back(leaf.area);
            continue;
        }
        auto smallest = std::min_element(occluders_.begin(), occluders_.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
            return uint64_t(a.w) * a.h < uint64_t(b.w) * b.h;
        });
        if (uint64_t(smallest->w) * smallest->h < uint64_t(leaf.area.w) * leaf.area.h) *smallest = leaf.area;
    }
    std::sort(hidden_.begin(), hidden_.end());
}

// Follows drawObject's rules for what is shown and where (containers and masks cut what lies inside
// them), without drawing; over a target that keeps its pixels each leaf also leaves its print.
SDL_Rect SceneDrawer::collectLeaves(uint32_t at, const Transform2D& parent, double parentAlpha, uint64_t context,
                                    const SDL_Rect& clip, bool throughLayer) {
    const Seen& seen = seen_[at];
    double alpha = 0;
    Transform2D transform;
    if (!placeShown(seen, parent, parentAlpha, alpha, transform)) return {0, 0, 0, 0};
    Signature look{context};
    look.add(seen.own);
    if (seen.descends) {
        SDL_Rect inner = clip;
        bool layered = throughLayer || seen.masked;
        if (seen.kind == NodeKind::Container) {
            inner = cut(inner, transform.mapBounds(placedOf(seen).box));
            layered = layered || !isUpright(transform);
        }
        if (seen.masked) inner = cut(inner, transform.mapBounds(static_cast<const Group&>(*seen.node).maskBounds()));
        SDL_Rect reach{0, 0, 0, 0};
        if (inner.w > 0 && inner.h > 0)
            for (uint32_t child = at + 1; child < seen.end; child = seen_[child].end)
                if (seen_[child].shows)  // most of a pool of pieces does not
                    reach = join(reach, collectLeaves(child, transform, alpha, look.value, inner, layered));
        placed_[seen.placed].reach = reach;
        seen_[at].reachFound = true;
        return reach;
    }
    const DisplayObject& node = *seen.node;  // read below only where its record is not enough
    const Bounds& box = placedOf(seen).box;
    const Bounds onScreen = transform.mapBounds(box);
    const double reach = strokeReach(seen.kind, node, transform);
    if (keepsPixels_)
        if (const SDL_Rect printed = cut(clip, onScreen, kDamageMargin + reach); printed.w > 0 && printed.h > 0)
            prints_.push_back({&node, look.value, printed});
    const SDL_Rect area = cut(clip, onScreen, 1 + reach);  // any pixel the leaf may touch
    if (area.w <= 0 || area.h <= 0) return {0, 0, 0, 0};
    if (!throughLayer && isUpright(transform) &&
        (seen.kind == NodeKind::Image ? drawsOpaque(static_cast<const Image&>(node), transform, alpha)
                                      : fillsOpaque(seen.kind, node, transform, alpha))) {
        const SDL_Rect written = meet(clip, copiedPixels(transform, box));
        if (written.w > 0 && written.h > 0) {
            leaves_.push_back({&node, written, true, false});
            return area;
        }
    }
    leaves_.push_back({&node, area, false, throughLayer});
    return area;
}

// Only on the output itself (a layer's clip is in the layer's pixels), never on the way to the
// place of a picture being taken, and never for a masked group, whose composite is kept while it is
// drawn.
bool SceneDrawer::outOfReach(const Seen& group, const Along* along) const {
    if (!skipsOutOfReach_ || (along && !along->resume) || canvas_.inLayer() || group.masked || !group.reachFound)
        return false;
    const SDL_Rect common = meet(placedOf(group).reach, canvas_.clip());
    return common.w <= 0 || common.h <= 0;
}

// Cuts the rectangle by each opaque copy in turn; hidden once nothing is left (or too many
// pieces to follow: then it is drawn).
bool SceneDrawer::coveredByOccluders(const SDL_Rect& rect) {
    pieces_.assign(1, rect);
    for (const SDL_Rect& cover : occluders_) {
        piecesLeft_.clear();
        for (const SDL_Rect& piece : pieces_) {
            const SDL_Rect common = meet(piece, cover);
            if (common.w <= 0 || common.h <= 0) {
                piecesLeft_.push_back(piece);
                continue;
            }
            const int right = piece.x + piece.w, bottom = piece.y + piece.h;
            if (common.y > piece.y) piecesLeft_.push_back({piece.x, piece.y, piece.w, common.y - piece.y});
            if (common.y + common.h < bottom)
                piecesLeft_.push_back({piece.x, common.y + common.h, piece.w, bottom - common.y - common.h});
            if (common.x > piece.x) piecesLeft_.push_back({piece.x, common.y, common.x - piece.x, common.h});
            if (common.x + common.w < right)
                piecesLeft_.push_back({common.x + common.w, common.y, right - common.x - common.w, common.h});
        }
        pieces_.swap(piecesLeft_);
        if (pieces_.empty()) return true;
        if (pieces_.size() > 32) return false;
    }
    return pieces_.empty();
}

bool SceneDrawer::isHidden(const DisplayObject& node) const {
    return std::binary_search(hidden_.begin(), hidden_.end(), &node);
}

// Starting from the picture costs a copy of the whole frame: worth it once what came before wrote
// more than that over the cleared frame.
bool SceneDrawer::worthKeeping() const {
    const uint64_t frameBytes = uint64_t(canvas_.width()) * canvas_.height() * 4;
    return canvas_.bytesWritten() >= 2 * frameBytes;
}

void SceneDrawer::drawObject(uint32_t at, const Transform2D& parent, double parentAlpha, const Along* along) {
    ++stats_.visited;
    const Seen& seen = seen_[at];
    double alpha = 0;
    Transform2D transform;
    if (!placeShown(seen, parent, parentAlpha, alpha, transform)) return;

    if (seen.descends) {
        if (outOfReach(seen, along)) return;
        if (seen.kind != NodeKind::Container) {
            drawGroupContent(at, transform, alpha, along);
            return;
        }
        const Bounds box = placedOf(seen).box;
        if (isUpright(transform)) {
            canvas_.pushClip(toRect(transform.mapBounds(box)));
            if (!canvas_.clipEmpty()) drawGroupContent(at, transform, alpha, along);
            canvas_.popClip();
            return;
        }
        // A turned container: SDL clips to upright rectangles only, so its box becomes a mask.
        drawThroughCoverage(
            transform.mapBounds(box), transform,
            [&](const Transform2D& inLayer) { drawGroupContent(at, inLayer, alpha); },
            [&](const Transform2D& inLayer) { canvas_.fillConvex(mappedBox(inLayer, box), kOpaqueWhite); });
        return;
    }

    const DisplayObject& node = *seen.node;
    const Bounds box = placedOf(seen).box;
    Bounds onScreen = transform.mapBounds(box);
    if (node.kind() == NodeKind::Line) {
        const double margin = static_cast<const Line&>(node).strokeWidth * lengthScale(transform);
        onScreen =
            Bounds::box(onScreen.xMin - margin, onScreen.yMin - margin, onScreen.xMax + margin, onScreen.yMax + margin);
    }
    if (!canvas_.intersectsClip(toRect(onScreen))) return;
    if (skipHidden_ && isHidden(node)) return;
    ++stats_.drawn;

    switch (node.kind()) {
        case NodeKind::Image: {
            const auto& image = static_cast<const Image&>(node);
            if (image.isPlaceholder())
                drawPlaceholder(image.source(), box, transform, alpha);
            else
                drawPicture(image.source(), image.sourceRect(), node, transform, alpha);
            break;
        }
        case NodeKind::Sprite: {
            const auto& sprite = static_cast<const Sprite&>(node);
            if (drawsSheetFrame(sprite))
                drawPicture(sprite.sheet()->source(), sprite.sourceRect(), node, transform, alpha);
            else
                drawPlaceholder(sprite.sheet()->source(), box, transform, alpha);
            break;
        }
        case NodeKind::Text:
            drawText(node, transform, alpha);
            break;
        case NodeKind::Rect:
        case NodeKind::RoundedRect: {
            const double radius =
                node.kind() == NodeKind::RoundedRect ? static_cast<const RoundedRect&>(node).effectiveRadius() : 0;
            // A plain upright box (most of a screen) is one fill; its outline is built only when stroked.
            const bool plainBox = radius <= 0 && isUpright(transform);
            if (plainBox) canvas_.fillRect(toRect(onScreen), toSdl(node.fill, alpha));
            if (plainBox && static_cast<const Shape&>(node).strokeWidth <= 0) break;
            roundedOutline(box, radius, lengthScale(transform), outline_);
            const auto& outline = mapped(transform, outline_);
            if (!plainBox) canvas_.fillConvex(outline, toSdl(node.fill, alpha));
            drawShapeOutline(node, outline, transform, alpha);
            break;
        }
        case NodeKind::Polygon: {
            const auto& outline = mapped(transform, static_cast<const Polygon&>(node).vertices());
            canvas_.fillPolygon(outline, toSdl(node.fill, alpha));
            drawShapeOutline(node, outline, transform, alpha);
            break;
        }
        case NodeKind::Line: {
            const auto& line = static_cast<const Line&>(node);
            canvas_.strokePath(mapped(transform, line.points()), float(line.strokeWidth * lengthScale(transform)),
                               toSdl(line.strokeColor, alpha), false);
            break;
        }
        case NodeKind::Group:
        case NodeKind::Container:
            break;
    }
}

const std::vector<SDL_FPoint>& SceneDrawer::mappedBox(const Transform2D& transform, const Bounds& box) {
    roundedOutline(box, 0, 1, outline_);
    return mapped(transform, outline_);
}

const std::vector<SDL_FPoint>& SceneDrawer::mapped(const Transform2D& transform, const std::vector<Point>& points) {
    mapped_.clear();
    for (const Point& p : points) mapped_.push_back(mapPoint(transform, p.x, p.y));
    return mapped_;
}

void SceneDrawer::drawShapeOutline(const DisplayObject& node, const std::vector<SDL_FPoint>& outline,
                                   const Transform2D& transform, double alpha) {
    const auto& shape = static_cast<const Shape&>(node);
    if (shape.strokeWidth <= 0) return;
    canvas_.strokePath(outline, float(shape.strokeWidth * lengthScale(transform)), toSdl(shape.strokeColor(), alpha),
                       true);
}

void SceneDrawer::drawPicture(const ImageSource& source, const SheetFrame& frame, const DisplayObject& node,
                              const Transform2D& transform, double alpha) {
    const CachedTexture& texture = textures_.get(source.file.native());  // no copy of the path per draw
    const Bounds box = node.localBounds();
    if (!texture.texture) {
        drawPlaceholder(source, box, transform, alpha);
        return;
    }
    const SDL_Rect whole{0, 0, texture.width, texture.height};
    const SDL_Rect part =
        frame.width > 0 && frame.height > 0 ? SDL_Rect{frame.x, frame.y, frame.width, frame.height} : whole;
    canvas_.drawTexture(texture.texture, part, transform, toRect(box), toSdl(node.fill, alpha),
                        {.opaque = texture.opaque, .lasting = true});
}

// Missing art stays visible and keeps its size: a tile coloured by its folder, named by its file.
void SceneDrawer::drawPlaceholder(const ImageSource& source, const Bounds& box, const Transform2D& transform,
                                  double alpha) {
    if (box.empty()) return;
    // Made at the object's own size (its natural size unless it was given one).
    const CachedTexture& tile = placeholders_.get(source.path, int(std::ceil(box.width())),
                                                  int(std::ceil(box.height())), source.overlay);
    if (!tile.texture) return;
    canvas_.drawTexture(tile.texture, SDL_Rect{0, 0, tile.width, tile.height}, transform, toRect(box),
                        toSdl(Color{1, 1, 1, 1}, alpha), {.opaque = tile.opaque, .lasting = true});
    // The name: small, at one size on screen, in the top-left corner, and only where the tile leaves it
    // clear of the middle, where a screen centres its texts on a picture. A piece stretched much more
    // one way than the other (a 9-slice edge) goes unnamed.
    if (!fonts_) return;
    const double stretchX = std::hypot(transform.a, transform.b), stretchY = std::hypot(transform.c, transform.d);
    if (!(stretchX < 1.5 * stretchY && stretchY < 1.5 * stretchX)) return;
    const Bounds shown = transform.mapBounds(box);
    const CachedTexture& label = placeholders_.name(source.path, *fonts_);
    if (!label.texture || label.width + 2 * kNameInset > shown.width() ||
        kNameRoom * label.height > shown.height())
        return;
    canvas_.drawTexture(label.texture, SDL_Rect{0, 0, label.width, label.height},
                        Transform2D::translation(std::round(shown.xMin) + kNameInset, std::round(shown.yMin) + kNameInset),
                        SDL_FRect{0, 0, float(label.width), float(label.height)}, toSdl(Color{1, 1, 1, 1}, alpha),
                        {.lasting = true});
}

void SceneDrawer::drawText(const DisplayObject& node, const Transform2D& transform, double alpha) {
    if (!fonts_) return;
    const auto& text = static_cast<const Text&>(node);
    const CachedTexture& texture = texts_.get(text, *fonts_);
    if (!texture.texture) return;
    const Bounds box = text.localBounds();
    const SDL_FRect local{float(box.xMin), float(box.yMin), float(texture.width), float(texture.height)};
    canvas_.drawTexture(texture.texture, SDL_Rect{0, 0, texture.width, texture.height}, transform, local,
                        toSdl(text.fill, alpha));
}

void SceneDrawer::drawGroupContent(uint32_t at, const Transform2D& transform, double alpha, const Along* along) {
    if (!seen_[at].masked) {
        drawChildren(at, transform, alpha, along);
        return;
    }
    const auto& group = static_cast<const Group&>(*seen_[at].node);
    // A path through a masked group (or a turned container) reaches no picture: the frame is drawn
    // whole and none is taken.
    const GroupMask& mask = *group.mask();
    // Compositing reads pixels back and masks them on the CPU: done again only when something the
    // picture depends on changed (the subtree, the mask, the placement, the alpha or the clip).
    Signature signature;
    signature.add(transform);
    signature.add(alpha);
    const SDL_Rect& clip = canvas_.openClip();
    signature.add(uint64_t(uint32_t(clip.x)) << 32 | uint32_t(clip.y));
    signature.add(uint64_t(uint32_t(clip.w)) << 32 | uint32_t(clip.h));
    for (uint32_t inside = at; inside < seen_[at].end; ++inside) signature.add(seen_[inside].own);
    Composite& kept = spareComposites_.at(composites_, &group);
    kept.lastFrame = frame_;
    if (kept.texture && kept.signature == signature.value) {
        canvas_.drawTextureAt(kept.texture, kept.area);
        return;
    }
    kept.signature = signature.value;
    Signature coverageKey;
    coverageKey.add(transform);
    addMask(coverageKey, mask);
    const double maskW = mask.image.width, maskH = mask.image.height;
    const Bounds maskBox = Bounds::box(-maskW / 2, -maskH / 2, maskW / 2, maskH / 2);
    drawThroughCoverage(
        transform.mapBounds(group.maskBounds()), transform,
        [&](const Transform2D& inLayer) { drawChildren(at, inLayer, alpha); },
        [&](const Transform2D& inLayer) {
            const Transform2D maskTransform = inLayer * Transform2D::place(mask.x, mask.y, 0, mask.xScale, mask.yScale);
            const CachedTexture texture =
                mask.image.placeholder ? CachedTexture{} : textures_.get(mask.image.file.native());
            if (texture.texture)
                canvas_.drawTexture(texture.texture, SDL_Rect{0, 0, texture.width, texture.height}, maskTransform,
                                    toRect(maskBox), kOpaqueWhite);
            else  // missing mask art covers its whole box, so the content stays visible inside it
                canvas_.fillConvex(mappedBox(maskTransform, maskBox), kOpaqueWhite);
        },
        &kept, coverageKey.value);
}

// Draws `content` into an offscreen layer over `screen` (cut to the clip), scales its alpha by
// the luminance of what `coverage` paints into a second layer, and puts the result on the frame.
void SceneDrawer::drawThroughCoverage(const Bounds& screen, const Transform2D& transform,
                                      FunctionRef<void(const Transform2D&)> content,
                                      FunctionRef<void(const Transform2D&)> coverage, Composite* keep,
                                      uint64_t coverageKey) {
    auto dropKept = [&] {
        if (keep && keep->texture) SDL_DestroyTexture(keep->texture);
        if (keep) keep->texture = nullptr;
    };
    if (screen.empty() || canvas_.clipEmpty()) return dropKept();
    const SDL_Rect& clip = canvas_.openClip();
    const int left = std::max(clip.x, int(std::floor(screen.xMin)));
    const int top = std::max(clip.y, int(std::floor(screen.yMin)));
    const int right = std::min(clip.x + clip.w, int(std::ceil(screen.xMax)));
    const int bottom = std::min(clip.y + clip.h, int(std::ceil(screen.yMax)));
    if (right <= left || bottom <= top) return dropKept();
    const int w = right - left, h = bottom - top;
    const Transform2D inLayer = Transform2D::translation(-left, -top) * transform;

    canvas_.beginLayer(w, h);
    content(inLayer);
    canvas_.endLayer(layerPixels_);
    Signature coverageOf{coverageKey};
    coverageOf.add(uint64_t(uint32_t(left)) << 32 | uint32_t(top));
    coverageOf.add(uint64_t(uint32_t(w)) << 32 | uint32_t(h));
    const bool coverageKept = keep && keep->coverageKey == coverageOf.value && keep->coverage.size() == size_t(w) * h;
    if (!coverageKept) {
        if (keep && keep->coverage.capacity() == 0 && !spareCoverages_.empty()) {
            keep->coverage = std::move(spareCoverages_.back());
            spareCoverages_.pop_back();
        }
        canvas_.beginLayer(w, h);
        coverage(inLayer);
        canvas_.endLayer(keep ? keep->coverage : coverPixels_);
        if (keep) keep->coverageKey = coverageOf.value;
    }
    std::vector<uint32_t>& pixels = layerPixels_;
    applyMask(pixels, keep ? keep->coverage : coverPixels_);
    ++compositions_;
    if (keep) {
        // A composite of the same size is written over: a scrolling name makes one every frame.
        if (keep->texture && (keep->area.w != w || keep->area.h != h)) dropKept();
        if (keep->texture)
            SDL_UpdateTexture(keep->texture, nullptr, pixels.data(), w * 4);
        else
            keep->texture = canvas_.makeTexture(pixels, w, h);
        keep->area = SDL_Rect{left, top, w, h};
        if (keep->texture) {
            canvas_.drawTextureAt(keep->texture, keep->area);
            return;
        }
    }
    canvas_.drawPixels(pixels, left, top, w, h);
}

}  // namespace engine
