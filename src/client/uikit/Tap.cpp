/*
 * Decides when a touch on a control counts as a tap, with its click sound, and when it has moved
 * far enough to become a drag.
 */
#include "client/uikit/Tap.h"

#include <cmath>

#include "client/Services.h"
#include "client/ports/Sound.h"

namespace client::kit {

bool tapped(const engine::TouchEvent& event) {
    if (event.phase != engine::TouchPhase::ended) return false;
    services().port<Sound>().playSound("buttonClick");
    return true;
}

bool beyondHandOff(double startX, double startY, double x, double y) {
    return std::abs(x - startX) > handOffDistance || std::abs(y - startY) > handOffDistance;
}

}  // namespace client::kit
