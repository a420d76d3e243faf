#pragma once
#include <functional>
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/input/TouchEvent.h"

namespace client {

// The kit's checkbox: a sprite of a two-frame sheet (64 × 64 frames side by side) showing "off"
// (frame 1) or "on" (frame 2). A touch that ends on it toggles it and then calls onRelease with the
// checkbox as the event's target.
class Checkbox : public engine::Sprite {
public:
    using Sprite::Sprite;

    bool isOn = false;
    std::function<void(const engine::TouchEvent&)> onRelease;

    // Shows the state; no callback.
    void setState(bool on);
    // The touch listener: "began" captures the touch, the end toggles; a cancelled touch (the
    // system took it) toggles nothing but gives the capture back. Takes every phase.
    bool touch(const engine::TouchEvent& event);
};

}  // namespace client
