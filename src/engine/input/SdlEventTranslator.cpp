/*
 * Filters SDL events through three flags (button held, minimised, quit asked) and injects what is
 * left into Input as touches, keys and system events. Pointer positions pass through the mapping
 * from setContentMapping(); until that is called, one pixel is one content unit. The result tells
 * whether the event was handled here, not whether a listener took it.
 */
#include "engine/input/SdlEventTranslator.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

void SdlEventTranslator::setContentMapping(double scaleX, double scaleY, double offsetX, double offsetY) {
    // contentX() and contentY() divide by the scales, so zero or less becomes 1. With scale 2 and
    // offset 50, pixel 250 maps to (250 - 50) / 2 = 100.
    scaleX_ = scaleX > 0 ? scaleX : 1;
    scaleY_ = scaleY > 0 ? scaleY : 1;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
}

namespace {
std::string keyName(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
    std::string name = SDL_GetKeyName(key);
    // Taken as unsigned char because std::tolower is undefined for negative values, which bytes of
    // non-ASCII key names can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
}  // namespace

bool SdlEventTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A second press while the button is held is ignored, so one touch never begins twice.
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) return false;
            mouseDown_ = true;
            input_.injectTouch(TouchPhase::began, contentX(event.button.x), contentY(event.button.y), kMouseTouchId);
            return true;
        case SDL_MOUSEMOTION:
            if (!mouseDown_) return false;
            input_.injectTouch(TouchPhase::moved, contentX(event.motion.x), contentY(event.motion.y), kMouseTouchId);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
            mouseDown_ = false;
            input_.injectTouch(TouchPhase::ended, contentX(event.button.x), contentY(event.button.y), kMouseTouchId);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats its down event; the repeats count as handled but reach no
            // listener.
            if (event.key.repeat) return true;
            input_.injectKey(keyName(event.key.keysym.sym), event.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                input_.injectSystem(SystemEventType::applicationSuspend);
                return true;
            }
            // SDL also reports a restore after a maximised window shrinks back, so resume is sent
            // only after a suspend.
            if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                minimised_ = false;
                input_.injectSystem(SystemEventType::applicationResume);
                return true;
            }
            return false;
        case SDL_QUIT:
            if (quitRequested_) return true;
            quitRequested_ = true;
            input_.injectSystem(SystemEventType::applicationExit);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
