#include "engine/render/WindowRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/Stage.h"
#include "engine/loop/EventLoop.h"
#include "engine/render/SceneDrawer.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// The window keeps the content's aspect and takes at most 90 % of the usable desktop.
SDL_Point windowSize(int contentWidth, int contentHeight) {
    SDL_Rect usable{0, 0, contentWidth, contentHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {contentWidth, contentHeight};
    const double fit = std::min({1.0, usable.w * 0.9 / contentWidth, usable.h * 0.9 / contentHeight});
    return {std::max(1, int(contentWidth * fit)), std::max(1, int(contentHeight * fit))};
}
}  // namespace

WindowRenderer::WindowRenderer(const std::string& title, int contentWidth, int contentHeight)
    : contentWidth_(contentWidth), contentHeight_(contentHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    SceneDrawer::prepareSdl();
    // The drawer's frames are copies and blends on the CPU, most of them of the few areas that changed
    // over the last frame: SDL's software renderer draws them straight into the window's own pixels,
    // which keep that frame, and the window's pixels go to the display as they are, not through a GL
    // texture (an upload and a GL frame at every present; without a GPU behind the driver that cost
    // twice the CPU of the frame itself). SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
    // environment still choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const SDL_Point size = windowSize(contentWidth, contentHeight);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        const std::string reason = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("SDL window: " + reason);
    }
    SDL_RenderSetLogicalSize(renderer_, contentWidth, contentHeight);
    drawer_ = std::make_unique<SceneDrawer>(renderer_, SDL_GetWindowPixelFormat(window_));
    // The software renderer draws into the window's own pixels, which hold the last frame until the
    // next one is drawn over it; a GL back buffer is undefined once presented.
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && std::string(info.name) == "software";
    drawer_->setTargetKeepsPixels(software_);
}

WindowRenderer::~WindowRenderer() {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::renderFrame(const Stage& stage) {
    // Away from activity a changed picture waits for the ambient rate, and a still one is looked at
    // no more often: the tree is not walked in between (two frames in three of a still town).
    const int64_t now = stage.loop().now();
    const bool lively = now - stage.loop().lastActivityMs() <= kLivelyMs;
    if (&stage == lastStage_ && !lively && now - lastLookedMs_ < kAmbientFrameMs) return;
    lastLookedMs_ = now;
    // A frame that would show what the window shows already is not drawn; once a second it is,
    // so a window the desktop uncovered or resized is painted again.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const uint64_t signature = drawer_->signatureOf(stage) ^ (uint64_t(uint32_t(outputWidth)) << 32 | uint32_t(outputHeight));
    if (&stage == lastStage_ && signature == lastSignature_ && ++framesSkipped_ < kRedrawEveryFrames &&
        now - lastDrawnMs_ < kRedrawEveryMs)
        return;
    if (&stage == lastStage_ && signature != lastSignature_ && !lively && now - lastDrawnMs_ < kAmbientFrameMs)
        return;  // drawn on a later frame: the signature kept is still the old one
    const bool repaint = &stage == lastStage_ && signature == lastSignature_;
    lastDrawnMs_ = now;
    framesSkipped_ = 0;
    lastSignature_ = signature;
    lastStage_ = &stage;
    findOutputSurface();
    drawer_->drawWalked(stage);
    ++framesDrawn_;
    present(repaint, outputWidth, outputHeight);
}

// The software renderer draws into the window's surface, which a resize makes anew: asked at every
// frame (the same one comes back while the size holds).
void WindowRenderer::findOutputSurface() {
    if (software_) drawer_->canvas().setOutputSurface(SDL_GetWindowSurface(window_));
}

// A frame drawn in its changed areas sends the display those areas only (the clouds' strip, not the
// town under it), and one whose changes show nowhere (motion under an opaque window) sends nothing;
// a whole frame, and the once-a-second paint of a still window, send the whole window.
void WindowRenderer::present(bool repaint, int outputWidth, int outputHeight) {
    const std::vector<SDL_Rect>& areas = drawer_->lastDamage().rects();
    if (!repaint && drawer_->lastFrameInPart()) {
        if (areas.empty()) return;
        SDL_RenderFlush(renderer_);
        if (SDL_UpdateWindowSurfaceRects(window_, areas.data(), int(areas.size())) == 0) {
            ++framesPresented_;
            pixelsPresented_ += drawer_->lastDamage().area();
            return;
        }
    }
    SDL_RenderPresent(renderer_);
    ++framesPresented_;
    pixelsPresented_ += uint64_t(outputWidth) * uint64_t(outputHeight);
    if (!firstPresented_) {
        // Read by bench/window-vs-bare.sh for the time from start to the first frame.
        firstPresented_ = true;
        Log::info("first frame presented");
    }
}

bool WindowRenderer::writeScreenshot(const std::string& path, std::string* error) {
    if (!lastStage_) {
        if (error) *error = "no frame drawn yet";
        return false;
    }
    findOutputSurface();
    drawer_->draw(*lastStage_);
    // The read covers the letterboxed viewport in output pixels. SDL keeps that viewport as floats
    // and hands back a truncated logical one, so a surface sized from logical size × scale can be
    // smaller than what it writes: read with scale 1 from a rectangle worked out from the real
    // output size, then put the logical size back.
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const double fit = std::min(double(outputWidth) / contentWidth_, double(outputHeight) / contentHeight_);
    SDL_Rect area;
    area.w = std::clamp(int(std::ceil(contentWidth_ * fit)), 1, std::max(1, outputWidth));
    area.h = std::clamp(int(std::ceil(contentHeight_ * fit)), 1, std::max(1, outputHeight));
    area.x = (outputWidth - area.w) / 2;
    area.y = (outputHeight - area.h) / 2;
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGB888);
    bool written = shot &&
                   SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0 &&
                   IMG_SavePNG(shot, path.c_str()) == 0;
    if (!written && error) *error = SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
    SDL_RenderSetLogicalSize(renderer_, contentWidth_, contentHeight_);
    return written;
}

}  // namespace engine
