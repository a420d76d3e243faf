// The Shop port's defaults: what services().port<Shop>() gives while no subsystem installed one.
#include "client/ports/Shop.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"

namespace client {

void Shop::temporaryChestsUseFunction(const nlohmann::json&) { reportMissing("USER.temporaryChestsUseFunction"); }

}  // namespace client
