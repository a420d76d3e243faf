#pragma once
#include <SDL.h>

#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class SceneDrawer;

// The headless renderer: SDL's software renderer drawing into a surface in memory, for tests and
// for machines without a display. The surface always holds the last frame, so a screenshot is the
// surface written as PNG.
class SurfaceRenderer final : public Renderer {
public:
    SurfaceRenderer(int width, int height);
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    void renderFrame(const Stage& stage) override;
    bool writeScreenshot(const std::string& path, std::string* error = nullptr) override;
    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }

    // The colour of one pixel of the last frame (opaque; outside the surface: transparent black).
    SDL_Color pixel(int x, int y) const;
    SceneDrawer& drawer() { return *drawer_; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SceneDrawer> drawer_;
};

}  // namespace engine
