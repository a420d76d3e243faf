#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SceneDrawer;

// The desktop renderer: an SDL window showing the stage's content size scaled to fit the screen
// (SDL's logical size, which also maps mouse positions back to content units).
class WindowRenderer final : public Renderer {
public:
    WindowRenderer(const std::string& title, int contentWidth, int contentHeight);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    void renderFrame(const Stage& stage) override;
    // Draws the last stage once more into the back buffer and reads it before anything is shown.
    bool writeScreenshot(const std::string& path, std::string* error = nullptr) override;
    int width() const override { return contentWidth_; }
    int height() const override { return contentHeight_; }

    SDL_Window* window() const { return window_; }
    // Frames drawn and presented (one that would repeat the last picture, or come sooner than
    // ambient motion alone needs, is skipped).
    uint64_t framesDrawn() const { return framesDrawn_; }
    // Frames sent to the display, and the window pixels they sent.
    uint64_t framesPresented() const { return framesPresented_; }
    uint64_t pixelsPresented() const { return pixelsPresented_; }
    SceneDrawer& drawer() { return *drawer_; }

private:
    void present(bool repaint, int outputWidth, int outputHeight);
    void findOutputSurface();

    int contentWidth_;
    int contentHeight_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneDrawer> drawer_;
    const Stage* lastStage_ = nullptr;
    bool firstPresented_ = false;
    bool software_ = false;
    static constexpr int kRedrawEveryFrames = 30;
    static constexpr int64_t kRedrawEveryMs = 1000;
    // While nothing but ambient motion changes the picture (clouds, a scrolling name) a frame is
    // shown at most this often (every third frame of 30 a second: 10 a second); within kLivelyMs of a
    // touch, a key, an answer or a non-ambient transition every changed frame is.
    static constexpr int64_t kAmbientFrameMs = 90;
    static constexpr int64_t kLivelyMs = 300;
    int64_t lastDrawnMs_ = 0;
    int64_t lastLookedMs_ = 0;  // the last frame whose tree was walked for its signature
    uint64_t lastSignature_ = 0;
    int framesSkipped_ = 0;
    uint64_t framesDrawn_ = 0;
    uint64_t framesPresented_ = 0;
    uint64_t pixelsPresented_ = 0;
};

}  // namespace engine
