#include "client/uikit/Tap.h"

#include "client/Services.h"
#include "client/ports/Sound.h"

namespace client::kit {

bool tapped(const engine::TouchEvent& event) {
    if (event.phase != engine::TouchPhase::ended) return false;
    services().port<Sound>().playSound("buttonClick");
    return true;
}

}  // namespace client::kit
