#pragma once
#include <nlohmann/json.hpp>

namespace client {

// The local notifications as others use them (`localNotificationManager`).
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // {typeOfProgress, id, endTime (seconds from now; 0 or less cancels), title}: one per key.
    virtual void add(const nlohmann::json& notification);
};

}  // namespace client
