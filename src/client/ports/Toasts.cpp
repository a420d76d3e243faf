// The Toasts port's defaults: what services().port<Toasts>() gives while no subsystem installed one.
#include "client/ports/Toasts.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"

namespace client {

void Toasts::create(const nlohmann::json&) { reportMissing("NManager:create"); }

}  // namespace client
