/*
 * Calls textScale() each time, so no scaled size is stored.
 */
#include "client/uikit/KitLooks.h"

#include "client/uikit/ScreenMeasures.h"

namespace client::looks {

double TextLook::operator()() const {
    return design * textScale();
}

}  // namespace client::looks
