// The GoldStore port's defaults: what services().port<GoldStore>() gives while no subsystem installed one.
#include "client/ports/GoldStore.h"

#include "client/Services.h"

namespace client {

void GoldStore::show() { reportMissing("PM:show"); }

}  // namespace client
