#pragma once
#include <SDL_events.h>

#include "engine/input/Input.h"

namespace engine {

// Turns the desktop's SDL events into the phone's: the left mouse button is one finger, Escape is
// "back", minimise and restore are suspend and resume, closing the window is "applicationExit".
// The application's poller feeds it every event it takes from SDL.
class SdlEventTranslator {
public:
    static constexpr TouchId kMouseTouchId = 1;

    explicit SdlEventTranslator(Input& input) : input_(input) {}

    // Window pixels -> content units: content = (pixel - offset) / scale.
    void setContentMapping(double scaleX, double scaleY, double offsetX = 0, double offsetY = 0);

    // Returns whether the event was one of ours.
    bool translate(const SDL_Event& event);
    // Set once the window was closed (after "applicationExit" was delivered).
    bool quitRequested() const { return quitRequested_; }

private:
    double contentX(int pixelX) const { return (pixelX - offsetX_) / scaleX_; }
    double contentY(int pixelY) const { return (pixelY - offsetY_) / scaleY_; }

    Input& input_;
    double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
    bool mouseDown_ = false;
    bool minimised_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
