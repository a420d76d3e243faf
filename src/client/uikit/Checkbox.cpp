/*
 * Turns a touch into a toggle: the press captures the touch by its id, and its end gives the
 * capture back, flips the state, switches the sprite's sequence and only then reports, so the
 * callback already reads the new isOn.
 */
#include "client/uikit/Checkbox.h"

#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "client/Services.h"
#include "client/ports/Sound.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"

namespace client {

void Checkbox::setState(bool on) {
    guard("GameDesignClass:createCheckbox:setState", [&] {
        isOn = on;
        setSequence(on ? "on" : "off");
    });
}

bool Checkbox::touch(const engine::TouchEvent& received) {
    guard("GameDesignClass:createCheckbox:touch", [&] {
        auto& input = client::stage().input();
        const engine::TouchPhase phase = received.phase;
        if (phase == engine::TouchPhase::began) {
            input.setFocus(this, received.id);
        } else if (phase == engine::TouchPhase::ended) {
            services().port<Sound>().playSound("buttonClick");
            // Released before the callback runs, so the capture is gone even if onRelease throws
            // or removes the checkbox.
            input.releaseFocus(received.id);
            setState(!isOn);
            engine::TouchEvent event = received;
            event.target = this;
            if (onRelease) onRelease(event);
        } else if (phase == engine::TouchPhase::cancelled) {
            input.releaseFocus(received.id);
        }
    });
    return true;
}

}  // namespace client
