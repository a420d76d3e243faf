#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "client/ports/LocalNotifications.h"

namespace engine {
class Notifications;
}

namespace client {

// `localNotificationManager`: at most one pending device notification per process key. Ids are kept
// exactly as given, so "1" and 1 are two keys:
//   notifications = {"1": {"\"17\"": {title, n}}, "commonChest": {"1": {title, n}}, …}
// (the inner key is the id's JSON text, which tells the text "1" from the number 1).
class LocalNotificationManagerClass final : public LocalNotifications {
public:
    // Uses the platform's notification service; with none, nothing is ever scheduled.
    static std::shared_ptr<LocalNotificationManagerClass> create();
    explicit LocalNotificationManagerClass(engine::Notifications* service);

    void add(const nlohmann::json& record) override;

    nlohmann::json notifications = nlohmann::json::object();

private:
    engine::Notifications* service_;
};

}  // namespace client
