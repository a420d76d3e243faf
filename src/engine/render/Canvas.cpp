/*
 * Draws shapes, pictures and off-screen layers through an SDL renderer, and writes some pixels
 * straight into the output surface where its format allows. A frame opens with clear, clearTo or
 * beginPartialFrame, each of which runs beginFrame and so ages the kept copies and spare layer
 * textures. Fills and strokes build triangles in the shared scratch list for submit, while
 * drawTexture picks a path by the shape of the transform and may keep a scaled or turned copy.
 * Drawing is bounded by the top of the clip stack, and layers swap in a stack of their own until
 * endLayer hands the pixels back.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelBlend.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TriangleFill.h"
#include "engine/render/Triangulate.h"

namespace engine {

namespace {
// Reads points[0] before looking at count, so there must be at least one point; the callers check
// that or pass four corners. Points (2, 5) and (7, 1) give {2, 1, 5, 4}.
SDL_FRect boundsOf(const SDL_FPoint* points, size_t count) {
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

SDL_Vertex vertex(const SDL_FPoint& p, SDL_Color colour, float u = 0, float v = 0) {
    return SDL_Vertex{p, colour, SDL_FPoint{u, v}};
}

void pushTriangle(std::vector<SDL_Vertex>& out, const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
                  SDL_Color colour) {
    out.push_back(vertex(a, colour));
    out.push_back(vertex(b, colour));
    out.push_back(vertex(c, colour));
}

// The quad is cut along the diagonal from a to c, so the corners must come in order around its
// outline; in another order the two triangles would overlap and leave a gap.
void pushQuad(std::vector<SDL_Vertex>& out, const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
              const SDL_FPoint& d, SDL_Color colour) {
    pushTriangle(out, a, b, c, colour);
    pushTriangle(out, a, c, d, colour);
}

// Rendering onto a transparent layer leaves premultiplied colours; the layer's pixels are
// handed out with straight alpha, as every texture is drawn.
void unpremultiply(std::vector<uint32_t>& pixels) {
    for (auto& pixel : pixels) {
        const uint32_t alpha = pixel >> 24;
        // Alpha 0 would divide by zero below, and at 255 the division changes nothing.
        if (alpha == 0 || alpha == 255) continue;
        // A stored 64 at alpha 128 becomes 64 * 255 / 128 = 127. A channel that rounding left
        // above its alpha would pass 255 (130 at alpha 128 gives 258) and spill into the next
        // channel, hence the cap.
        auto channel = [&](int shift) { return std::min<uint32_t>(255, ((pixel >> shift) & 0xFF) * 255 / alpha); };
        pixel = (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
}
}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, uint32_t outputFormat) : renderer_(renderer), outputFormat_(outputFormat) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The bottom entry of the stack is the whole target. The drawing code calls clips_.back()
    // without a check, so the stack must not become empty while the canvas is drawing.
    clips_.push_back(SDL_Rect{0, 0, width(), height()});
    openClips_ = clips_;
    spareLayers_.reserve(kMostSpareLayers);
}

// Has to run while the renderer is still alive: SDL frees a renderer's textures along with it, and
// destroying them here afterwards would touch freed memory.
Canvas::~Canvas() {
    dropScaledCopies();
    if (pixelTexture_) SDL_DestroyTexture(pixelTexture_);
    for (auto& layer : layers_) SDL_DestroyTexture(layer.texture);
    for (auto& spare : spareLayers_) SDL_DestroyTexture(spare.texture);
}

namespace {
// The size drawing coordinates live in: the target texture's, else the logical size the window
// renderer set, else the output's pixels.
SDL_Point targetSize(SDL_Renderer* renderer) {
    SDL_Point size{0, 0};
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &size.x, &size.y);
        return size;
    }
    SDL_RenderGetLogicalSize(renderer, &size.x, &size.y);
    // SDL reports a logical size of 0 by 0 when none has been set, and the output's own pixels are
    // then the drawing coordinates.
    if (size.x == 0 || size.y == 0) SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    return size;
}
}  // namespace

int Canvas::width() const { return targetSize(renderer_).x; }

int Canvas::height() const { return targetSize(renderer_).y; }

void Canvas::beginFrame() {
    drawCalls_ = 0;
    // Starts at one full target's worth, as clear and clearTo write all of it: 800 by 600 counts
    // 1,920,000 bytes. A partial frame sets this back to zero.
    bytesWritten_ = uint64_t(width()) * height() * 4;
    // Both clean-ups run before the frame number moves on, so a copy or layer drawn in the frame
    // just finished still carries the current number and has age zero.
    dropUnusedScaledCopies();
    dropUnusedLayerTextures();
    ++frame_;
}

void Canvas::clear(SDL_Color colour) {
    beginFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(renderer_);
    // Replaces the whole stack, so a clip left pushed by the frame before does not carry over into
    // this one.
    clips_.assign(1, SDL_Rect{0, 0, width(), height()});
    openClips_ = clips_;
    applyClip();
}

SDL_Point Canvas::outputSize() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

// True when a drawing coordinate is exactly one output pixel: no target texture is set and no
// logical size stretches the picture. The direct pixel writes rest on this, since they use drawing
// coordinates as surface offsets.
bool Canvas::drawsOneToOne() const {
    const SDL_Point output = outputSize();
    return !SDL_GetRenderTarget(renderer_) && output.x == width() && output.y == height();
}

void Canvas::beginPartialFrame() {
    beginFrame();
    // Nothing has been written yet: restoreArea and clearArea count just the area each of them
    // repaints.
    bytesWritten_ = 0;
}

// Makes the area the bottom clip of a partial frame, cut to the target. On a target 800 wide, an
// area at x -10 and 30 wide becomes x 0, width 20; one wholly outside becomes empty, which
// applyClip handles.
void Canvas::startArea(const SDL_Rect& area) {
    const int left = std::max(0, area.x), top = std::max(0, area.y);
    const int right = std::min(width(), area.x + area.w), bottom = std::min(height(), area.y + area.h);
    clips_.assign(1, SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)});
    // The second stack starts from the whole target instead of the area, so it follows the clips
    // that are pushed later as they would be without the limit to the repainted area.
    openClips_.assign(1, SDL_Rect{0, 0, width(), height()});
    applyClip();
}

// The same rectangle serves as source and destination, so the picture must match the target pixel
// for pixel. The area stays in force as the clip afterwards, ready for the redraw on top.
void Canvas::restoreArea(SDL_Texture* picture, const SDL_Rect& area) {
    startArea(area);
    const SDL_Rect& part = clips_.back();
    if (part.w > 0 && part.h > 0) SDL_RenderCopy(renderer_, picture, &part, &part);
    countWrite(float(part.x), float(part.y), float(part.w), float(part.h));
}

void Canvas::clearArea(SDL_Color colour, const SDL_Rect& area) {
    startArea(area);
    const SDL_Rect& part = clips_.back();
    // Without blending, a colour with alpha below 255 replaces what was there instead of mixing
    // with it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The mode is recorded along with the renderer's change; otherwise setDrawColour could take
    // blending to be still on, skip its call, and draw the next translucent colour unblended.
    drawMode_ = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    if (part.w > 0 && part.h > 0) SDL_RenderFillRect(renderer_, &part);
    countWrite(float(part.x), float(part.y), float(part.w), float(part.h));
}

// Turns off the logical size, scale, viewport and clip so that one unit is one output pixel. The
// old logical size goes into two members, so calls must be paired with leaveOutputPixels and
// cannot be nested: a second call would save 0 by 0 over it.
void Canvas::enterOutputPixels() {
    SDL_RenderGetLogicalSize(renderer_, &logicalW_, &logicalH_);
    if (logicalW_ > 0 && logicalH_ > 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Canvas::leaveOutputPixels() {
    // The logical size returns before the clip does, because SDL scales a clip rectangle by the
    // scale in force at the moment it is set.
    if (logicalW_ > 0 && logicalH_ > 0) SDL_RenderSetLogicalSize(renderer_, logicalW_, logicalH_);
    applyClip();
}

// Reads the finished output into a texture that the caller owns and passes in again next time; it
// is made anew only when the output's size changes. On false the contents must not be used, though
// a texture may still have been left in `picture`.
bool Canvas::capture(SDL_Texture*& picture, int& w, int& h) {
    // With a layer open or a target texture set, the read would return that texture's pixels
    // instead of the output's.
    if (!layers_.empty() || SDL_GetRenderTarget(renderer_)) return false;
    const SDL_Point size = outputSize();
    if (size.x <= 0 || size.y <= 0) return false;
    if (picture && (w != size.x || h != size.y)) {
        SDL_DestroyTexture(picture);
        picture = nullptr;
    }
    if (!picture) {
        picture = SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
        if (!picture) return false;
        // Copying the picture back must replace what is there, whatever its alpha bytes hold.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        w = size.x;
        h = size.y;
    }
    void* pixels = nullptr;
    int pitch = 0;
    // The read goes straight into the locked memory, with no buffer in between. A streaming
    // texture's locked memory does not promise its old contents, so a failed read leaves nothing
    // to fall back on.
    if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return false;
    enterOutputPixels();
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, outputFormat_, pixels, pitch) == 0;
    leaveOutputPixels();
    // Unlocked whether or not the read worked, since a locked texture cannot be drawn from.
    SDL_UnlockTexture(picture);
    bytesWritten_ += uint64_t(w) * h * 4;
    return read;
}

void Canvas::clearTo(SDL_Texture* picture) {
    beginFrame();
    // The picture from capture has the output's size, so it is copied in output pixels; under a
    // logical size it would be scaled instead.
    enterOutputPixels();
    SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
    leaveOutputPixels();
    clips_.assign(1, SDL_Rect{0, 0, width(), height()});
    openClips_ = clips_;
    applyClip();
}

// Counts just the part inside the current clip. A rectangle at x 90, 20 wide and 10 high, under a
// clip that ends at x 100, counts 10 * 10 * 4 = 400 bytes. The clip must therefore be in place
// before the call.
void Canvas::countWrite(float x, float y, float w, float h) {
    const SDL_Rect& clip = clips_.back();
    const float left = std::max(x, float(clip.x)), top = std::max(y, float(clip.y));
    const float right = std::min(x + w, float(clip.x + clip.w)), bottom = std::min(y + h, float(clip.y + clip.h));
    if (right > left && bottom > top) bytesWritten_ += uint64_t((right - left) * (bottom - top)) * 4;
}

namespace {
// Rounds outward, so a pixel that the rectangle covers in part stays drawable: x 1.2 with width 2
// spans pixels 1 up to 4. The result lies inside `current`, and its size is zero, not negative,
// when the two do not meet.
SDL_Rect within(const SDL_Rect& current, const SDL_FRect& rect) {
    const int left = std::max(current.x, int(std::floor(rect.x)));
    const int top = std::max(current.y, int(std::floor(rect.y)));
    const int right = std::min(current.x + current.w, int(std::ceil(rect.x + rect.w)));
    const int bottom = std::min(current.y + current.h, int(std::ceil(rect.y + rect.h)));
    return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}
}  // namespace

// Both stacks grow together, so one popClip undoes one pushClip in each.
void Canvas::pushClip(const SDL_FRect& rect) {
    clips_.push_back(within(clips_.back(), rect));
    openClips_.push_back(within(openClips_.back(), rect));
    applyClip();
}

// The bottom entry stays even when there are more pops than pushes, which keeps clips_.back()
// valid.
void Canvas::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
    if (openClips_.size() > 1) openClips_.pop_back();
    applyClip();
}

void Canvas::applyClip() {
    const SDL_Rect& rect = clips_.back();
    // SDL treats an empty clip rectangle as "no clipping", so an empty clip is kept as a 1×1 clip
    // outside the target; the drawer also skips everything while the clip is empty.
    if (rect.w <= 0 || rect.h <= 0) {
        const SDL_Rect outside{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &outside);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Bounds that merely touch the clip's edge do not count as meeting it, but bounds of zero width or
// height inside the clip do, so a flat line is not lost here.
bool Canvas::intersectsClip(const SDL_FRect& bounds) const {
    const SDL_Rect& clip = clips_.back();
    if (clip.w <= 0 || clip.h <= 0) return false;
    return bounds.x < clip.x + clip.w && bounds.x + bounds.w > clip.x && bounds.y < clip.y + clip.h &&
           bounds.y + bounds.h > clip.y;
}

// Takes a plain triangle list, three vertices each. Untextured triangles are offered to
// fillTrianglesItself first and go to SDL if it declines. Both take the renderer's current blend
// mode for these, so setDrawColour has to come before this call.
void Canvas::submit(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) {
    if (vertices.empty()) return;
    if (texture || !fillTrianglesItself(vertices))
        SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), nullptr, 0);
    ++drawCalls_;
    double area = 0;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const SDL_FPoint &a = vertices[i].position, &b = vertices[i + 1].position, &c = vertices[i + 2].position;
        // Half the cross product of two edges is the triangle's area: (0, 0), (10, 0), (0, 10)
        // gives 50, counted as 200 bytes. Unlike countWrite, this takes no account of the clip.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    bytesWritten_ += uint64_t(area) * 4;
}

// True means the triangles are dealt with, which includes having nothing to show; false means no
// pixel was touched and SDL must draw them.
bool Canvas::fillTrianglesItself(const std::vector<SDL_Vertex>& vertices) {
    // SDL's software renderer blends each translucent triangle through a temporary surface of its
    // bounding box; the canvas fills the same pixels straight into the output's.
    SDL_Surface* output = fillsTriangles_ ? ownPixelsOutput() : nullptr;
    if (!output) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    // The mode and the transform are asked of the renderer itself, so that the fill follows what
    // SDL would have used for the same call.
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    if ((mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) || scaleX != 1 || scaleY != 1 || viewport.x != 0 ||
        viewport.y != 0 || !fillsAsSdl(vertices.data(), int(vertices.size())))
        return false;
    // The clip SDL holds, inside the viewport (a canvas's empty clip is a rectangle outside the output).
    FillTarget target{static_cast<uint32_t*>(output->pixels), output->pitch, output->w, output->h, viewport};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        // The clip and the viewport do not meet, so SDL would show nothing either: the work counts
        // as done.
        if (!SDL_IntersectRect(&viewport, &clip, &target.clip)) return true;
    }
    SDL_RenderFlush(renderer_);  // the draws queued before this one land first
    pixelsFilled_ += engine::fillTriangles(target, vertices.data(), int(vertices.size()), mode == SDL_BLENDMODE_BLEND);
    return true;
}

// Draws a fan from the first point, which covers the shape correctly only if it is convex. Five
// points give three triangles: 0-1-2, 0-2-3 and 0-3-4.
void Canvas::fillConvex(const std::vector<SDL_FPoint>& points, SDL_Color colour) {
    if (points.size() < 3 || colour.a == 0 || !intersectsClip(boundsOf(points.data(), points.size()))) return;
    scratch_.clear();
    for (size_t i = 1; i + 1 < points.size(); ++i) pushTriangle(scratch_, points[0], points[i], points[i + 1], colour);
    setDrawColour(colour);  // the blend mode the triangles take
    submit(scratch_);
}

void Canvas::setDrawColour(SDL_Color colour) {
    // An opaque colour blended gives what it gives written, at several times the cost.
    const SDL_BlendMode mode = colour.a == 255 && writesOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // drawMode_ mirrors the renderer's mode to save a call for each shape. Code that sets the
    // renderer's mode elsewhere has to update it too, as clearArea does.
    if (mode != drawMode_) SDL_SetRenderDrawBlendMode(renderer_, mode);
    drawMode_ = mode;
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
}

void Canvas::fillRect(const SDL_FRect& rect, SDL_Color colour) {
    if (colour.a == 0 || !intersectsClip(rect)) return;
    ++drawCalls_;
    // Counted before the path is chosen, so the totals are the same whether the canvas or SDL
    // fills the rectangle.
    countWrite(rect.x, rect.y, rect.w, rect.h);
    if (colour.a != 255 && blendRectItself(rect, colour)) return;
    setDrawColour(colour);
    SDL_RenderFillRectF(renderer_, &rect);
}

// Returns true when the fill is done or falls wholly outside the clip, and false to leave it to
// SDL. The size tests are written as negations so that a NaN fails them as well and is turned away
// before the casts to int.
bool Canvas::blendRectItself(const SDL_FRect& rect, SDL_Color colour) {
    SDL_Surface* output = fillsTriangles_ ? ownPixelsOutput() : nullptr;
    // SDL's software renderer fills the rectangle at its corner and size each truncated; one less
    // than a pixel across it widens, which is left to it.
    if (!output || !(rect.w >= 1) || !(rect.h >= 1) || !(std::fabs(rect.x) < kFillReach) ||
        !(std::fabs(rect.y) < kFillReach) || !(rect.w < kFillReach) || !(rect.h < kFillReach))
        return false;
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0) return false;
    const SDL_Rect& clip = clips_.back();
    // A rectangle at x 2.7 and 3.9 wide covers columns 2 to 4: the corner truncates to 2 and the
    // width to 3.
    const int x = int(rect.x), y = int(rect.y);
    // Zero and the output's size take part beside the clip, which keeps the row pointers below
    // inside the surface.
    const int left = std::max({x, clip.x, 0}), top = std::max({y, clip.y, 0});
    const int right = std::min({x + int(rect.w), clip.x + clip.w, output->w});
    const int bottom = std::min({y + int(rect.h), clip.y + clip.h, output->h});
    if (right <= left || bottom <= top) return true;
    SDL_RenderFlush(renderer_);  // what SDL queued before lands first
    const uint32_t argb = uint32_t(colour.a) << 24 | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b;
    // Rows are stepped in bytes because the pitch is a byte count and may be larger than the width
    // times four.
    auto* rows = static_cast<uint8_t*>(output->pixels);
    for (int row = top; row < bottom; ++row)
        fillColour(reinterpret_cast<uint32_t*>(rows + size_t(row) * output->pitch) + left, argb, right - left);
    pixelsFilled_ += uint64_t(right - left) * uint64_t(bottom - top);
    return true;
}

// For outlines that need not be convex. The triangulation gives triples of indices into `points`;
// its list and work space are members, so their memory is reused from one call to the next.
void Canvas::fillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color colour) {
    if (points.size() < 3 || colour.a == 0 || !intersectsClip(boundsOf(points.data(), points.size()))) return;
    scratch_.clear();
    triangulate(points, triangles_, remaining_);
    for (const auto& triangle : triangles_)
        pushTriangle(scratch_, points[triangle[0]], points[triangle[1]], points[triangle[2]], colour);
    setDrawColour(colour);  // the blend mode the triangles take
    submit(scratch_);
}

void Canvas::strokePath(const std::vector<SDL_FPoint>& points, float width, SDL_Color colour, bool closed) {
    if (points.size() < 2 || colour.a == 0) return;
    // Lines thinner than one unit are drawn one unit wide. The bounds are then widened by half the
    // width on each side, because the stroke reaches that far past its points.
    const float half = std::max(width, 1.0f) / 2;
    SDL_FRect bounds = boundsOf(points.data(), points.size());
    bounds = {bounds.x - half, bounds.y - half, bounds.w + 2 * half, bounds.h + 2 * half};
    if (!intersectsClip(bounds)) return;

    const size_t count = points.size();
    // Four points make three segments when open and four when closed; the modulo below joins the
    // last point back to the first.
    const size_t segments = closed ? count : count - 1;
    std::vector<SDL_FPoint>& normals = normals_;
    normals.resize(segments);
    for (size_t i = 0; i < segments; ++i) {
        const SDL_FPoint& p = points[i];
        const SDL_FPoint& q = points[(i + 1) % count];
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float length = std::hypot(dx, dy);
        // The normal is already scaled to half the width: from (0, 0) to (10, 0) at width 4 it is
        // (0, 2), and the quad runs from y 2 to y -2. Two equal points get a zero normal instead
        // of a division by zero, so their quad has no area.
        normals[i] = length > 0 ? SDL_FPoint{-dy / length * half, dx / length * half} : SDL_FPoint{0, 0};
    }
    auto offset = [](const SDL_FPoint& p, const SDL_FPoint& n, float sign) {
        return SDL_FPoint{p.x + sign * n.x, p.y + sign * n.y};
    };
    scratch_.clear();
    for (size_t i = 0; i < segments; ++i) {
        const SDL_FPoint& p = points[i];
        const SDL_FPoint& q = points[(i + 1) % count];
        const SDL_FPoint& n = normals[i];
        pushQuad(scratch_, offset(p, n, 1), offset(q, n, 1), offset(q, n, -1), offset(p, n, -1), colour);
    }
    // Bevel joins fill the wedge between consecutive segments on both sides.
    for (size_t i = closed ? 0 : 1; i < segments; ++i) {
        const SDL_FPoint& corner = points[i];
        // For the first corner of a closed path this wraps to the last segment. Adding `segments`
        // before subtracting keeps the unsigned index from going below zero. An open path starts
        // at 1, so its two ends get no join.
        const SDL_FPoint& before = normals[(i + segments - 1) % segments];
        const SDL_FPoint& after = normals[i];
        // A wedge is pushed on either side without testing which way the path bends, as the gap
        // may lie on either one.
        pushTriangle(scratch_, corner, offset(corner, before, 1), offset(corner, after, 1), colour);
        pushTriangle(scratch_, corner, offset(corner, before, -1), offset(corner, after, -1), colour);
    }
    setDrawColour(colour);  // the blend mode the triangles take
    submit(scratch_);
}

namespace {
// A turned picture far longer than the target reaches (a march line to a far cell, tens of
// thousands of pixels long) is cut along its length to the part that can show, on whole pixels of
// its source, so the cut part is stretched as it was. The software renderer scales the whole
// picture into a temporary surface and turns that into another the size of its turned box: for such
// a line that asks for gigabytes and fails, drawing nothing, after a frame's time of zeroed pages.
// `target` is the unturned rectangle, turned by `degrees` about its centre; false when no part shows.
bool cutToReach(SDL_Rect& source, SDL_FRect& target, double degrees, int outputW, int outputH) {
    const double length = target.w;
    // On an output of 800 by 600, a picture up to 1600 long passes through whole. An empty source
    // also returns here, which keeps the division by source.w below valid.
    if (length <= 2.0 * std::max(outputW, outputH) || source.w <= 0) return true;
    const double radians = degrees * M_PI / 180.0;
    const double dirX = std::cos(radians), dirY = std::sin(radians);
    const double centreX = target.x + target.w / 2.0, centreY = target.y + target.h / 2.0;
    // The stretch of the centre line, t from -length/2 to length/2, that passes within the
    // picture's thickness of the target.
    const double margin = target.h + 2.0;
    double from = -length / 2, to = length / 2;
    // Narrows from..to to the stretch where the line lies between `low` and `high` on one axis;
    // calling it for x and then y leaves the part inside both. A line parallel to the limits has
    // no crossing point, so it is kept whole, or marked empty by setting `from` beyond `to`.
    auto slab = [&](double centre, double dir, double low, double high) {
        if (std::fabs(dir) < 1e-12) {
            if (centre < low || centre > high) from = to + 1;
            return;
        }
        double t0 = (low - centre) / dir, t1 = (high - centre) / dir;
        if (t0 > t1) std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
    };
    slab(centreX, dirX, -margin, outputW + margin);
    slab(centreY, dirY, -margin, outputH + margin);
    if (from >= to) return false;
    const double perPixel = length / source.w;
    // With a length of 10000 over 100 source pixels, each covers 100. A stretch from -1234 to 1500
    // starts at 3766 / 100, rounded down to 37, and ends at 6500 / 100 = 65, so pixels 37 to 64
    // are kept.
    const int first = std::clamp(int(std::floor((from + length / 2) / perPixel)), 0, source.w);
    const int last = std::clamp(int(std::ceil((to + length / 2) / perPixel)), 0, source.w);
    if (last <= first) return false;
    const double partLength = (last - first) * perPixel;
    // How far the kept part's middle lies from the old one along the line. For pixels 37 to 65 at
    // 100 each it is 5100 - 5000 = 100. The part is turned about its own centre, so the centre
    // must move by this much along the turned direction.
    const double shift = (first + last) / 2.0 * perPixel - length / 2;
    const double partX = centreX + shift * dirX, partY = centreY + shift * dirY;
    source.x += first;
    source.w = last - first;
    target = SDL_FRect{float(partX - partLength / 2), float(partY - target.h / 2.0), float(partLength), target.h};
    return true;
}
}  // namespace

// Three paths by the transform: an upright one is a plain or flipped copy, one with perpendicular
// axes is a turned copy, and the rest become two textured triangles. Pictures marked as lasting
// may be drawn from kept copies, which are looked up by texture address. The texture's colour,
// alpha and blend mode are left changed afterwards.
void Canvas::drawTexture(SDL_Texture* texture, const SDL_Rect& source, const Transform2D& transform,
                         const SDL_FRect& local, SDL_Color modulate, TextureTraits traits) {
    if (!texture || modulate.a == 0 || local.w == 0 || local.h == 0) return;
    auto corner = [&](double localX, double localY) {
        const Point p = transform.map(localX, localY);
        return SDL_FPoint{float(p.x), float(p.y)};
    };
    // The corners go around the local rectangle from its origin, so 0 and 2 are opposite; the code
    // below takes the upright rectangle and the turned centre from that pair.
    const SDL_FPoint corners[4] = {corner(local.x, local.y), corner(local.x + local.w, local.y),
                                   corner(local.x + local.w, local.y + local.h), corner(local.x, local.y + local.h)};
    if (!intersectsClip(boundsOf(corners, 4))) return;
    SDL_SetTextureColorMod(texture, modulate.r, modulate.g, modulate.b);
    SDL_SetTextureAlphaMod(texture, modulate.a);
    // Blending an opaque picture at full alpha gives what a copy gives, at several times the cost.
    const bool copies = traits.opaque && modulate.a == 255;
    SDL_SetTextureBlendMode(texture, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++drawCalls_;

    const double a = transform.a, b = transform.b, c = transform.c, d = transform.d;
    if (isUpright(transform)) {
        const float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
        const SDL_FRect target{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
        // A negative scale and a negative local size each mirror the picture, and together they
        // cancel out, hence the test on the sign of the product.
        const int flip = (a * local.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d * local.h < 0 ? SDL_FLIP_VERTICAL : 0);
        // The software renderer places a copy at the truncated rectangle; so does a scaled copy.
        const SDL_Rect pixels{int(target.x), int(target.y), int(target.w), int(target.h)};
        countWrite(float(pixels.x), float(pixels.y), float(pixels.w), float(pixels.h));
        const bool scaled = pixels.w != source.w || pixels.h != source.h;
        if (flip == 0 && scaled && pixels.w > 0 && pixels.h > 0) {
            const bool reachesPast = pixels.x < 0 || pixels.y < 0 || pixels.x + pixels.w > width() ||
                                     pixels.y + pixels.h > height();
            ScaledCopy* copy =
                traits.lasting ? scaledCopy(texture, source, pixels.w, pixels.h, reachesPast) : nullptr;
            if (copy) {
                // This key must equal the one scaledCopy looked up with, because the copy's size
                // and byte count are worked out from it.
                drawKeptCopy(ScaledKey{texture, source.x, source.y, source.w, source.h, pixels.w, pixels.h}, *copy,
                             pixels, modulate, copies);
            } else {
                // No kept copy yet, as on the first frame at a new size, so the picture is scaled
                // directly this time.
                copyScaled(texture, source, pixels);
            }
            return;
        }
        // An unflipped picture gets here at its own size, or when a side truncates to zero pixels;
        // the latter still counts as scaled and goes to SDL unchanged.
        if (flip == 0) {
            if (!traits.lasting || scaled || !drawAtOwnSize(texture, source, pixels, modulate, copies))
                SDL_RenderCopyF(renderer_, texture, &source, &target);
        } else if (!traits.lasting ||
                 !drawTransformedCopy(texture, source, target, 0, SDL_RendererFlip(flip), modulate, copies))
            SDL_RenderCopyExF(renderer_, texture, &source, &target, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    const SDL_FRect turned = boundsOf(corners, 4);
    countWrite(turned.x, turned.y, turned.w, turned.h);
    const double xLength = std::hypot(a, b), yLength = std::hypot(c, d);
    // Compares the dot product of the two axes with their lengths, so the tolerance concerns the
    // angle between them and does not change with the scale. Negative local sizes go on to the
    // triangles, since the turned rectangle needs positive ones.
    const bool orthogonal = std::fabs(a * c + b * d) <= 1e-6 * xLength * yLength;
    if (orthogonal && local.w > 0 && local.h > 0) {
        // Rotation with scale (and perhaps a mirror): the one SDL_RenderCopyEx can express.
        const double degrees = std::atan2(b, a) * 180.0 / M_PI;
        const float w = float(xLength * local.w), h = float(yLength * local.h);
        const float centreX = (corners[0].x + corners[2].x) / 2, centreY = (corners[0].y + corners[2].y) / 2;
        SDL_FRect target{centreX - w / 2, centreY - h / 2, w, h};
        SDL_Rect part = source;
        if (!cutToReach(part, target, degrees, width(), height())) return;
        // The angle is taken from the x axis, so a mirrored map, whose determinant is negative,
        // shows up entirely on the y axis as a vertical flip. The cut made along the length
        // therefore still holds.
        const SDL_RendererFlip flip = transform.determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        if (!traits.lasting || !drawTransformedCopy(texture, part, target, degrees, flip, modulate, copies))
            SDL_RenderCopyExF(renderer_, texture, &part, &target, degrees, nullptr, flip);
        return;
    }
    // A skewed map (a rotated child of a non-uniformly scaled parent): two textured triangles.
    int textureW = 1, textureH = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
    // Geometry takes texture positions as fractions: source x 32 in a texture 128 wide is 0.25.
    const float u0 = float(source.x) / textureW, v0 = float(source.y) / textureH;
    const float u1 = float(source.x + source.w) / textureW, v1 = float(source.y + source.h) / textureH;
    const SDL_Color tint{modulate.r, modulate.g, modulate.b, modulate.a};
    scratch_.clear();
    scratch_.push_back(vertex(corners[0], tint, u0, v0));
    scratch_.push_back(vertex(corners[1], tint, u1, v0));
    scratch_.push_back(vertex(corners[2], tint, u1, v1));
    scratch_.push_back(vertex(corners[0], tint, u0, v0));
    scratch_.push_back(vertex(corners[2], tint, u1, v1));
    scratch_.push_back(vertex(corners[3], tint, u0, v1));
    // The tint is carried by the vertices here, so the texture's own colour and alpha are put back
    // to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), int(scratch_.size()), nullptr, 0);
}

size_t Canvas::ScaledKeyHash::operator()(const ScaledKey& key) const {
    size_t hash = std::hash<const void*>{}(key.texture);
    // Going through uint32_t stops a negative value from filling the upper half of the hash with
    // ones. The exact float size in a turned copy's key is not mixed in, so keys that differ only
    // there share a hash and depend on key equality.
    for (const int value : {key.x, key.y, key.w, key.h, key.targetW, key.targetH, key.flip})
        hash = hash * 1099511628211ull ^ size_t(uint32_t(value));
    hash = hash * 1099511628211ull ^ std::hash<double>{}(key.degrees);
    return hash;
}

size_t Canvas::scaledCopies() const {
    size_t count = 0;
    // An entry may only record that a size was seen, with no copy made yet; such entries are not
    // counted.
    for (const auto& [key, copy] : scaled_) count += copy.made() && !key.ownSize();
    return count;
}

size_t Canvas::ownSizeCopies() const {
    size_t count = 0;
    for (const auto& [key, copy] : scaled_) count += copy.made() && key.ownSize();
    return count;
}

void Canvas::dropScaledCopies() {
    for (auto& [key, copy] : scaled_) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        freePixels(copy);
    }
    scaled_.clear();
    scaledBytes_ = 0;
}

size_t Canvas::ScaledKey::bytes() const { return size_t(targetW) * size_t(targetH) * 4; }

// Removes entries while walking the map, so the iterator must come from the erase. The entry's
// textures, pixels and share of the byte total are released before it goes.
void Canvas::dropScaledCopiesIf(FunctionRef<bool(const ScaledKey&, const ScaledCopy&)> drop) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (!drop(it->first, it->second)) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        freePixels(it->second);
        scaledBytes_ -= it->second.bytes;
        it = spareScaled_.erase(scaled_, it);
    }
}

// Needed when textures are destroyed: keys hold bare addresses, and a new texture at an old
// address would be drawn from the old one's copy. The caller's list is sorted in place for the
// binary search.
void Canvas::dropScaledCopiesOf(std::vector<SDL_Texture*>& textures) {
    std::sort(textures.begin(), textures.end());
    dropScaledCopiesIf([&](const ScaledKey& key, const ScaledCopy&) {
        return std::binary_search(textures.begin(), textures.end(), key.texture);
    });
}

void Canvas::dropUnusedScaledCopies() {
    constexpr uint64_t kKeepUndrawnFrames = 30;
    // At frame 100, a copy last drawn in frame 70 stays and one from frame 69 goes. In the first
    // 30 frames the limit is zero, as the unsigned subtraction would wrap around.
    uint64_t oldestKept = frame_ > kKeepUndrawnFrames ? frame_ - kKeepUndrawnFrames : 0;
    if (scaledBytes_ > maxScaledBytes_) {
        std::vector<std::pair<uint64_t, size_t>> ages;
        ages.reserve(scaled_.size());
        for (const auto& [key, copy] : scaled_) ages.emplace_back(copy.lastFrame, copy.bytes);
        // Going over the byte budget can only move the limit later, so copies already too old by
        // the frame rule still go.
        oldestKept = std::max(oldestKept, oldestFrameWithin(ages, scaledBytes_, maxScaledBytes_, frame_));
    }
    dropScaledCopiesIf([&](const ScaledKey&, const ScaledCopy& copy) { return copy.lastFrame < oldestKept; });
}

// Makes a target texture and runs `draw` with it as the target. The result belongs to the caller
// and is null if it could not be created. The previous target, the clip and the source's mods are
// put back, so this can be used in the middle of drawTexture.
SDL_Texture* Canvas::makeCopy(SDL_Texture* texture, int w, int h, FunctionRef<void()> draw) {
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    bytesWritten_ += uint64_t(w) * h * 8;  // cleared, then drawn into
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A new target texture has undefined contents, so it is cleared to transparent. The draw
    // colour stays that way, which is why each fill sets its own.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The picture's own pixels, alpha and all: the draw that uses the copy applies the mods.
    Uint8 r = 255, g = 255, b = 255, alpha = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &alpha);
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // With blending on, translucent pixels would be mixed with the clear ground and their colours
    // darkened; without it they arrive unchanged.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    draw();
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderTarget(renderer_, previous);
    applyClip();
    return copy;
}

// Returns null when the caller should scale the picture itself. The entry is made on the first
// call even without a copy, because its frame stamp is how the next frame knows that this size was
// seen before.
Canvas::ScaledCopy* Canvas::scaledCopy(SDL_Texture* texture, const SDL_Rect& source, int w, int h, bool reachesPast) {
    const ScaledKey key{texture, source.x, source.y, source.w, source.h, w, h};
    ScaledCopy& copy = spareScaled_.at(scaled_, key);
    // A size seen in one frame only (a zoom in progress) is not worth a copy, unless the copy
    // reaches past the target: SDL would scale the whole picture into a temporary then anyway.
    const bool seenBefore = markDrawn(copy);
    if (!copy.made() && (seenBefore || reachesPast)) {
        copy.texture = makeCopy(texture, w, h, [&] {
            const SDL_Rect whole{0, 0, w, h};
            SDL_RenderCopy(renderer_, texture, &source, &whole);
        });
        recount(key, copy);
    }
    return copy.made() ? &copy : nullptr;
}

// Steady means drawn earlier in this frame or in the one before. At frame 10 a stamp of 9 or 10 is
// steady and 8 is not; 0 marks a new entry. It must be called before the copy is used, as it
// overwrites the stamp it tests.
bool Canvas::markDrawn(ScaledCopy& copy) const {
    copy.steady = copy.lastFrame + 1 >= frame_ && copy.lastFrame != 0;
    copy.lastFrame = frame_;
    return copy.steady;
}

// Has to follow a change to the texture or pixels of an entry that stays, or the total drifts from
// what is held. A 100 by 50 copy counts 20,000 bytes in one form and 40,000 when both are kept.
void Canvas::recount(const ScaledKey& key, ScaledCopy& copy) {
    const size_t bytes = (copy.texture ? key.bytes() : 0) + (copy.pixels ? key.bytes() : 0);
    scaledBytes_ = scaledBytes_ - copy.bytes + bytes;
    copy.bytes = bytes;
}

// Turns a copy held as a texture into plain memory that writePixels can read. On success the
// texture is gone and the pixels stand in for it; on failure the texture remains and the pixels
// are freed, so the entry can still be drawn by SDL.
bool Canvas::keepPixels(const ScaledKey& key, ScaledCopy& copy) {
    if (!copy.texture || !copy.steady) return false;
    copy.pixels = SDL_CreateRGBSurfaceWithFormat(0, key.targetW, key.targetH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy.pixels) return false;
    // Read while the output is the target (the canvas writes only outside layers); switching the
    // target lands the draws queued before.
    SDL_SetRenderTarget(renderer_, copy.texture);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy.pixels->pixels,
                                           copy.pixels->pitch) == 0;
    // Null is the right target to return to, as the callers get here only after ownPixelsOutput
    // has found no target texture set.
    SDL_SetRenderTarget(renderer_, nullptr);
    applyClip();
    if (read) copy.spans = static_cast<uint32_t*>(SDL_malloc(size_t(key.targetH) * 2 * sizeof(uint32_t)));
    if (!read || !copy.spans) {
        freePixels(copy);
        return false;
    }
    for (int y = 0; y < key.targetH; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(copy.pixels->pixels) +
                                                            size_t(y) * copy.pixels->pitch);
        int first = 0, end = key.targetW;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        // Each row stores its first pixel that is not clear and one past its last. Alphas 0, 0,
        // 255, 128, 0 give 2 and 4. A wholly clear row stores two equal numbers, and blending
        // skips it.
        copy.spans[2 * y] = uint32_t(first);
        copy.spans[2 * y + 1] = uint32_t(end);
    }
    SDL_DestroyTexture(copy.texture);
    copy.texture = nullptr;
    recount(key, copy);
    return true;
}

SDL_Texture* Canvas::copyTexture(const ScaledKey& key, ScaledCopy& copy) {
    // Also returns null when the entry holds neither form.
    if (copy.texture || !copy.pixels) return copy.texture;
    // Drawn by SDL again (faded, in a layer): kept from now on beside the pixels.
    copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.targetW,
                                     key.targetH);
    if (!copy.texture) return nullptr;
    SDL_UpdateTexture(copy.texture, nullptr, copy.pixels->pixels, copy.pixels->pitch);
    recount(key, copy);
    return copy.texture;
}

// Gives the output surface only when writing to it directly can stand in for SDL: no layer is
// open, pixels are 32 bits in the expected order, no locking is needed, and coordinates match
// pixels one to one. Null sends the caller back to SDL.
SDL_Surface* Canvas::ownPixelsOutput() const {
    if (!outputSurface_ || !canBlendPixels() || !layers_.empty()) return nullptr;
    SDL_Surface* output = outputSurface_;
    if (output->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(output) || !drawsOneToOne() ||
        output->w != width() || output->h != height())
        return nullptr;
    return output;
}

SDL_Surface* Canvas::writableOutput(SDL_Color modulate) const {
    // A mod takes another of SDL's blits, whose sums round otherwise.
    if (!writesKept_ || modulate.r != 255 || modulate.g != 255 || modulate.b != 255 || modulate.a != 255)
        return nullptr;
    return ownPixelsOutput();
}

// Both SDL calls accept null, and the pointers are cleared, so this works on an entry without
// pixels and can be repeated.
void Canvas::freePixels(ScaledCopy& copy) {
    SDL_FreeSurface(copy.pixels);
    SDL_free(copy.spans);
    copy.pixels = nullptr;
    copy.spans = nullptr;
}

// Copies or blends the kept pixels at `at`. The output must come from writableOutput, and the copy
// must have both its pixels and its row spans.
void Canvas::writePixels(SDL_Surface* output, const ScaledCopy& copy, const SDL_Rect& at, bool copies) {
    const SDL_Surface* pixels = copy.pixels;
    const int w = pixels->w, h = pixels->h;
    // What SDL's clip lets through: the canvas's clip, inside the output.
    const SDL_Rect& clip = clips_.back();
    const int left = std::max({at.x, clip.x, 0}), top = std::max({at.y, clip.y, 0});
    const int right = std::min({at.x + w, clip.x + clip.w, output->w});
    const int bottom = std::min({at.y + h, clip.y + clip.h, output->h});
    if (clip.w <= 0 || clip.h <= 0 || right <= left || bottom <= top) return;
    SDL_RenderFlush(renderer_);  // what SDL queued before lands first
    auto* rows = static_cast<uint8_t*>(output->pixels);
    uint64_t written = 0;
    for (int y = top; y < bottom; ++y) {
        // A copy writes its whole row; a blend leaves the clear pixels at the ends alone.
        const int first = copies ? left : std::max(left, at.x + int(copy.spans[2 * (y - at.y)]));
        const int end = copies ? right : std::min(right, at.x + int(copy.spans[2 * (y - at.y) + 1]));
        if (end <= first) continue;
        // The source starts as far into its row as the clip cut off: with at.x at -5 and the first
        // visible column 0, reading begins at the copy's pixel 5.
        uint32_t* into = reinterpret_cast<uint32_t*>(rows + size_t(y) * output->pitch) + first;
        const uint32_t* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                                 size_t(y - at.y) * pixels->pitch) +
                               (first - at.x);
        if (copies)
            copyPixels(into, from, end - first);
        else
            blendPixels(into, from, end - first);
        written += uint64_t(end - first);
    }
    (copies ? pixelsCopied_ : pixelsBlended_) += written;
}

// Draws an unscaled picture from kept pixels, and returns false when SDL should draw it instead.
// The first sighting only leaves a stamp; the pixels are made once the picture is seen again in
// the same frame or the next.
bool Canvas::drawAtOwnSize(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& at, SDL_Color modulate,
                           bool copies) {
    if (source.w <= 0 || source.h <= 0) return false;
    SDL_Surface* output = writableOutput(modulate);
    Uint32 format = 0;
    // SDL's blit of another format writes other bytes.
    if (!output || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const ScaledKey key{texture, source.x, source.y, source.w, source.h, source.w, source.h};
    ScaledCopy& copy = spareScaled_.at(scaled_, key);
    markDrawn(copy);
    if (!copy.pixels) {
        if (!copy.steady) return false;
        // The picture's part through a target texture, read back (a lasting texture is not one).
        copy.texture = makeCopy(texture, source.w, source.h, [&] {
            const SDL_Rect whole{0, 0, source.w, source.h};
            SDL_RenderCopy(renderer_, texture, &source, &whole);
        });
        if (!keepPixels(key, copy)) {
            // The entry goes back to holding nothing. This texture had not yet been added to the
            // byte total, so there is nothing to subtract.
            if (copy.texture) SDL_DestroyTexture(copy.texture);
            copy.texture = nullptr;
            return false;
        }
    }
    writePixels(output, copy, at, copies);
    return true;
}

void Canvas::drawKeptCopy(const ScaledKey& key, ScaledCopy& copy, const SDL_Rect& at, SDL_Color modulate,
                          bool copies) {
    // Pixels are made at this point if the output can take them and the copy is steady. Otherwise
    // the draw falls through to the texture, which copyTexture rebuilds from the pixels if needed.
    if (SDL_Surface* output = writableOutput(modulate); output && (copy.pixels || keepPixels(key, copy))) {
        writePixels(output, copy, at, copies);
        return;
    }
    SDL_Texture* texture = copyTexture(key, copy);
    if (!texture) return;
    // The copy was made with neutral mods, so the tint and fade of this particular draw are
    // applied here.
    SDL_SetTextureColorMod(texture, modulate.r, modulate.g, modulate.b);
    SDL_SetTextureAlphaMod(texture, modulate.a);
    SDL_SetTextureBlendMode(texture, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect whole{0, 0, key.targetW, key.targetH};
    SDL_RenderCopy(renderer_, texture, &whole, &at);
}

// Keeps a turned or flipped picture as it comes out of SDL, so later frames need only a plain
// copy. It returns false until the same picture, size, angle and flip have been seen before, and
// the caller then draws it directly.
bool Canvas::drawTransformedCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double degrees,
                                 SDL_RendererFlip flip, SDL_Color modulate, bool copies) {
    const bool turned = degrees != 0;
    if (!keepsTransformed_) return false;
    // SDL places the copy at the truncated rectangle and turns it about the exact one's centre; the
    // copy of a turned one has room for any angle around the rectangle, at a whole-pixel offset.
    const int w = int(target.w), h = int(target.h);
    if (w <= 0 || h <= 0) return false;
    // The diagonal is the longest a turned rectangle can reach, with a few pixels to spare. A 30
    // by 40 picture gets a side of 50 + 4 = 54, and sits in it at offsets 12 and 7.
    const int side = turned ? int(std::ceil(std::hypot(target.w, target.h))) + 4 : 0;
    const int copyW = turned ? side : w, copyH = turned ? side : h;
    const int offsetX = turned ? (side - w) / 2 : 0, offsetY = turned ? (side - h) / 2 : 0;
    // A turned copy's square side is rounded up, so different sizes can share it; the exact width
    // and height are in the key to keep them apart.
    const ScaledKey key{texture, source.x, source.y, source.w, source.h, copyW, copyH, int(flip), degrees,
                        turned ? target.w : 0.0f, turned ? target.h : 0.0f};
    ScaledCopy& copy = spareScaled_.at(scaled_, key);
    const bool seenBefore = markDrawn(copy);
    if (!copy.made() && seenBefore) {
        copy.texture = makeCopy(texture, copyW, copyH, [&] {
            const SDL_FRect at{float(offsetX), float(offsetY), target.w, target.h};
            SDL_RenderCopyExF(renderer_, texture, &source, &at, degrees, nullptr, flip);
        });
        recount(key, copy);
    }
    if (!copy.made()) return false;
    // A turned copy's room around the picture is clear: blended, it leaves what lies there, as SDL
    // leaves what lies outside a turned opaque picture (its pixels inside are opaque either way).
    const SDL_Rect at{int(target.x) - offsetX, int(target.y) - offsetY, copyW, copyH};
    drawKeptCopy(key, copy, at, modulate, copies && !turned);
    return true;
}

void Canvas::copyScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target) {
    // SDL scales a copy that reaches past the surface into a temporary of the whole size first:
    // hand it only the part inside, with the matching part of the source.
    const int surfaceW = width(), surfaceH = height();
    const int left = std::max(target.x, 0), top = std::max(target.y, 0);
    const int right = std::min(target.x + target.w, surfaceW), bottom = std::min(target.y + target.h, surfaceH);
    if (right <= left || bottom <= top) return;
    if (left == target.x && top == target.y && right == target.x + target.w && bottom == target.y + target.h) {
        SDL_RenderCopy(renderer_, texture, &source, &target);
        return;
    }
    const double scaleX = double(source.w) / target.w, scaleY = double(source.h) / target.h;
    // Rounds outward to whole source pixels. A source 100 wide drawn 400 wide at x -50 on a
    // surface of 200 has scale 0.25: the start is 12.5, down to 12, and the end 62.5, up to 63.
    // Those 51 pixels land at x -2 with width 204, which still covers 0 to 200.
    const int sourceLeft = source.x + int(std::floor((left - target.x) * scaleX));
    const int sourceTop = source.y + int(std::floor((top - target.y) * scaleY));
    const int sourceRight = source.x + int(std::ceil((right - target.x) * scaleX));
    const int sourceBottom = source.y + int(std::ceil((bottom - target.y) * scaleY));
    // At least one source pixel is kept, so the cut part is not an empty rectangle.
    const SDL_Rect part{sourceLeft, sourceTop, std::max(1, std::min(sourceRight, source.x + source.w) - sourceLeft),
                        std::max(1, std::min(sourceBottom, source.y + source.h) - sourceTop)};
    // The cut source covers whole source pixels: its target is widened to match, then clipped.
    const SDL_Rect cut{target.x + int(std::lround((part.x - source.x) / scaleX)),
                       target.y + int(std::lround((part.y - source.y) / scaleY)), int(std::lround(part.w / scaleX)),
                       int(std::lround(part.h / scaleY))};
    SDL_RenderCopy(renderer_, texture, &part, &cut);
}

// Sends drawing to a clear off-screen texture until the matching endLayer. Layers can be nested:
// each remembers the target and clips it replaced, and coordinates inside start at 0, 0.
void Canvas::beginLayer(int w, int h) {
    w = std::max(w, 1), h = std::max(h, 1);
    // A layer of a size drawn lately takes that one's texture: a composite made again every frame
    // (a scrolling name) would otherwise have its pixels made, zeroed and given back each time.
    SDL_Texture* texture = nullptr;
    // Only an exact match will do, because the layer is read back and returned at its texture's
    // full size.
    for (auto it = spareLayers_.begin(); it != spareLayers_.end(); ++it)
        if (it->w == w && it->h == h) {
            texture = it->texture;
            spareLayers_.erase(it);
            break;
        }
    if (!texture) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        ++layerTexturesMade_;
    }
    // The layer keeps the outer clips and draws with the spare stack: no clip stack is copied.
    layers_.push_back(Layer{texture, SDL_GetRenderTarget(renderer_), std::move(spareClips_), std::move(spareOpenClips_)});
    // After the swap the layer holds the outer clips, and the canvas has the spare stack's memory,
    // whose old contents are replaced by the assign calls below.
    layers_.back().previousClips.swap(clips_);
    layers_.back().previousOpenClips.swap(openClips_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A reused texture still shows what its last layer drew, so it has to be cleared just like a
    // new one.
    SDL_RenderClear(renderer_);
    bytesWritten_ += uint64_t(std::max(w, 1)) * std::max(h, 1) * 4;
    // endLayer takes the layer's size from this bottom entry, so it must keep the full size until
    // then; pushClip and popClip leave it alone.
    clips_.assign(1, SDL_Rect{0, 0, std::max(w, 1), std::max(h, 1)});
    openClips_.assign(1, clips_.front());
    applyClip();
}

// Closes the innermost layer and gives its pixels row by row with no padding. With no layer open
// the result is empty.
void Canvas::endLayer(std::vector<uint32_t>& pixels) {
    pixels.clear();
    if (layers_.empty()) return;
    Layer layer = std::move(layers_.back());
    layers_.pop_back();
    const int w = clips_.front().w, h = clips_.front().h;
    pixels.resize(size_t(w) * h);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The read must come before the target is switched back, as SDL reads from whichever target is
    // set.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    SDL_SetRenderTarget(renderer_, layer.previousTarget);
    keepLayerTexture(layer.texture, w, h);
    clips_.swap(layer.previousClips);
    // The swap has put the inner stack into `layer`; its memory becomes the spare for the next
    // beginLayer.
    spareClips_ = std::move(layer.previousClips);
    openClips_.swap(layer.previousOpenClips);
    spareOpenClips_ = std::move(layer.previousOpenClips);
    applyClip();
    unpremultiply(pixels);
}

void Canvas::keepLayerTexture(SDL_Texture* texture, int w, int h) {
    if (!texture) return;
    // New entries go to the back, so the front is the one that was given back longest ago, and it
    // makes room when the list is full.
    if (spareLayers_.size() >= kMostSpareLayers) {
        SDL_DestroyTexture(spareLayers_.front().texture);
        spareLayers_.erase(spareLayers_.begin());
    }
    spareLayers_.push_back({texture, w, h, frame_});
}

void Canvas::dropUnusedLayerTextures() {
    std::erase_if(spareLayers_, [&](const SpareLayer& spare) {
        // Written as a sum because frame_ minus the limit would wrap around in the first frames.
        if (spare.lastFrame + kSpareLayerFrames >= frame_) return false;
        SDL_DestroyTexture(spare.texture);
        return true;
    });
}

void Canvas::drawPixels(const std::vector<uint32_t>& pixels, int x, int y, int w, int h) {
    // The upload reads w * h pixels from the vector, so a shorter one is refused instead of being
    // read past its end.
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * h) return;
    // One texture is kept for the last size drawn, so repeated calls at one size only upload,
    // while a change of size makes a new texture.
    if (!pixelTexture_ || pixelTextureW_ != w || pixelTextureH_ != h) {
        if (pixelTexture_) SDL_DestroyTexture(pixelTexture_);
        pixelTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        SDL_SetTextureBlendMode(pixelTexture_, SDL_BLENDMODE_BLEND);
        pixelTextureW_ = w;
        pixelTextureH_ = h;
    }
    SDL_UpdateTexture(pixelTexture_, nullptr, pixels.data(), w * 4);
    const SDL_Rect target{x, y, w, h};
    SDL_RenderCopy(renderer_, pixelTexture_, nullptr, &target);
    ++drawCalls_;
    // The upload writes all the pixels, and the draw then writes those inside the clip, so the two
    // are counted separately.
    bytesWritten_ += uint64_t(w) * h * 4;
    countWrite(float(x), float(y), float(w), float(h));
}

// The caller owns the texture and must destroy it; null means a bad size, too few pixels or a
// failed creation. Rows are taken as tightly packed, four bytes a pixel.
SDL_Texture* Canvas::makeTexture(const std::vector<uint32_t>& pixels, int w, int h) {
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * h) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    return texture;
}

// Draws the whole texture with whatever colour, alpha and blend mode it already carries. It does
// not skip a target outside the clip: SDL cuts that off, and the call still counts as a draw.
void Canvas::drawTextureAt(SDL_Texture* texture, const SDL_Rect& target) {
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
    ++drawCalls_;
    countWrite(float(target.x), float(target.y), float(target.w), float(target.h));
}

}  // namespace engine
