#pragma once
#include <utility>

#include "client/uikit/KitOptions.h"
#include "engine/input/TouchEvent.h"

namespace client::kit {

// A kit button acts when the touch ends on it, after the click sound. Every other phase is false,
// and makes no sound:
//   if (!kit::tapped(event)) return;
bool tapped(const engine::TouchEvent& event);

// A button's `onEvent` that runs `action` once the touch ends on it, after the click sound:
//   .onEvent = bound(kit::onTap([this] { fillUpdateBuildingWindow(nullptr); }))
template <class Action>
TouchCallback onTap(Action action) {
    return [action = std::move(action)](const engine::TouchEvent& event) {
        if (tapped(event)) action();
    };
}

// A touch that began on a control lying on something that scrolls (the town, a list) goes to what
// scrolls once the finger moved more than 10 units from where it started, either way.
inline constexpr double handOffDistance = 10;
bool beyondHandOff(double startX, double startY, double x, double y);

}  // namespace client::kit
