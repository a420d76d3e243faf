/*
 * Keeps device notifications in step with process records. Each record passed to add() cancels
 * what was pending under its type and id, then either schedules a new notification or, with no
 * time left, drops the entry.
 */
#include "client/hud/LocalNotificationManagerClass.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "client/Platform.h"
#include "client/player/GameIds.h"
#include "client/shell/Guard.h"
#include "engine/records/Records.h"
#include "engine/services/Notifications.h"

namespace client {

std::shared_ptr<LocalNotificationManagerClass> LocalNotificationManagerClass::create() {
    return std::make_shared<LocalNotificationManagerClass>(platform().notifications);
}

LocalNotificationManagerClass::LocalNotificationManagerClass(engine::Notifications* service) : service_(service) {
    // These keys are also the list of accepted types: add() ignores a record whose type has no
    // entry here.
    notifications["commonChest"] = nlohmann::json::object();
    for (int type = ids::process::first; type <= ids::process::last; ++type)
        notifications[std::to_string(type)] = nlohmann::json::object();
}

void LocalNotificationManagerClass::add(const nlohmann::json& record) {
    if (!record.is_object()) return;
    auto type = record.find("typeOfProgress");
    if (type == record.end() || !type->is_string() || !notifications.contains(type->get<std::string>())) return;
    guard("LocalNotificationManagerClass:add", [&] {
        nlohmann::json& ofType = notifications[type->get<std::string>()];
        // Records without an id share the key "null" within their type.
        const std::string key = record.contains("id") ? record["id"].dump() : "null";
        nlohmann::json& kept = ofType[key];
        // The title is taken from the first record of a key and stays until the entry is erased;
        // later titles are ignored.
        if (!kept.is_object() || kept.empty()) {
            auto title = record.find("title");
            kept = {{"title", title != record.end() && title->is_string() ? title->get<std::string>() : ""}};
        }
        // Cancelling before scheduling keeps one notification per key, and erasing the handle
        // means a failed schedule leaves no stale one behind.
        if (auto handle = kept.find("n"); handle != kept.end()) {
            if (service_) service_->cancel(handle->get<uint64_t>());
            kept.erase(handle);
        }
        const double endTime = engine::records::number(record.value("endTime", nlohmann::json(0)), 0);
        // A missing or zero endTime ends the entry. The erase invalidates `kept`, so nothing may
        // use it afterwards.
        if (endTime <= 0) {
            ofType.erase(key);
            return;
        }
        if (!service_) throw std::runtime_error("no notification service");
        engine::Notifications::LocalNotification notification;
        // endTime is used as a delay in whole seconds: 90.7 becomes 90.
        notification.afterSeconds = static_cast<int64_t>(endTime);
        notification.alert = kept["title"].get<std::string>();
        notification.badge = 1;
        notification.sound = "sounds/sounds/notification.mp3";
        kept["n"] = service_->scheduleLocal(notification);
    });
}

}  // namespace client
