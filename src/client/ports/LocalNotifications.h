#pragma once
#include <nlohmann/json.hpp>

namespace client {

// The device's local notifications as others schedule them (`localNotificationManager`).
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // {typeOfProgress, id, endTime, title}: one pending notification per key; endTime ≤ 0 cancels.
    virtual void add(const nlohmann::json& record);
};

}  // namespace client
