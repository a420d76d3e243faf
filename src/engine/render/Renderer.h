#pragma once
#include <string>

namespace engine {

class Stage;

// Draws the display tree once a frame. The application picks the window renderer on the desktop
// and the surface renderer when it runs headless; tests use the surface renderer.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the whole stage as one frame and shows it.
    virtual void renderFrame(const Stage& stage) = 0;
    // Writes the last frame as PNG. False when it could not be written; `error` then says why.
    virtual bool writeScreenshot(const std::string& path, std::string* error = nullptr) = 0;
    // Size of the drawing area in content units (the stage's coordinates).
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace engine
