#pragma once
#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/WindowRenderer.h"

// A window on SDL's offscreen video driver, else its dummy one: never a real window from the suite.
inline std::unique_ptr<engine::WindowRenderer> openTestWindow(int contentWidth, int contentHeight,
                                                              std::string& failure) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        try {
            return std::make_unique<engine::WindowRenderer>("Brenvale", contentWidth, contentHeight);
        } catch (const std::exception& error) {
            failure += std::string(driver) + ": " + error.what() + "; ";
        }
    }
    return nullptr;
}
