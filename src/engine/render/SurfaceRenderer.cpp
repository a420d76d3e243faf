#include "engine/render/SurfaceRenderer.h"

#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "engine/render/SceneDrawer.h"

namespace engine {

SurfaceRenderer::SurfaceRenderer(int width, int height) {
    SceneDrawer::prepareSdl();
    // No alpha channel in the frame: blending onto it stays exact and a screenshot is opaque.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) throw std::runtime_error(std::string("SDL_CreateRGBSurfaceWithFormat: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("SDL_CreateSoftwareRenderer: ") + SDL_GetError());
    }
    drawer_ = std::make_unique<SceneDrawer>(renderer_, surface_->format->format);
    drawer_->setTargetKeepsPixels(true);  // the surface holds the last frame until the next is drawn over it
    drawer_->canvas().setOutputSurface(surface_);
}

SurfaceRenderer::~SurfaceRenderer() {
    drawer_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void SurfaceRenderer::renderFrame(const Stage& stage) {
    drawer_->draw(stage);
    SDL_RenderPresent(renderer_);
}

bool SurfaceRenderer::writeScreenshot(const std::string& path, std::string* error) {
    if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

SDL_Color SurfaceRenderer::pixel(int x, int y) const {
    SDL_Color colour{0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return colour;
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch;
    const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_GetRGB(value, surface_->format, &colour.r, &colour.g, &colour.b);
    colour.a = 255;
    return colour;
}

}  // namespace engine
