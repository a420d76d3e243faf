#include "client/uikit/KitLooks.h"

#include "client/Globals.h"
#include "client/shell/ConstantClass.h"

namespace client::looks {

double TextLook::operator()() const {
    // CONSTANT's textScale is _W / 640 too; until it exists the same proportion of the screen.
    return design * (CONSTANT ? CONSTANT->textScale : config_data._W / 640);
}

}  // namespace client::looks
