// The LocalNotifications port's defaults: what services().port<LocalNotifications>() gives while no subsystem installed one.
#include "client/ports/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"

namespace client {

void LocalNotifications::add(const nlohmann::json&) { reportMissing("localNotificationManager:add"); }

}  // namespace client
