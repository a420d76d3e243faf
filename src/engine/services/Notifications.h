#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/records/Records.h"

namespace engine {

// The phone's notification services and its system chrome: local notifications, the application
// badge, push registration and delivery, the status bar and the idle timer.
class Notifications {
public:
    using NotificationId = uint64_t;  // 0 is none

    struct LocalNotification {
        int64_t afterSeconds = 0;
        std::string alert;
        int badge = 0;
        std::string sound;  // resource path; empty for the default sound
    };

    struct RemoteNotification {
        std::string alert;
        records::Json data = records::Json::object();  // the payload's custom fields
    };

    struct Listener {
        std::function<void(const std::string& token)> onRegistration;  // the push token arrived
        std::function<void(const RemoteNotification&)> onRemote;         // a push while running
    };

    virtual ~Notifications() = default;

    virtual NotificationId scheduleLocal(const LocalNotification& notification) = 0;
    virtual void cancel(NotificationId id) = 0;
    virtual void cancelAll() = 0;

    virtual void setBadge(int number) = 0;
    virtual int badge() const = 0;

    // Asks for a push token; it comes later through the listener's onRegistration (or never where
    // no push service exists).
    virtual void registerForRemote() = 0;
    virtual void setListener(Listener listener) = 0;

    virtual void setStatusBarVisible(bool visible) = 0;
    virtual bool statusBarVisible() const = 0;
    // With the idle timer off the screen does not dim by itself.
    virtual void setIdleTimerEnabled(bool enabled) = 0;
    virtual bool idleTimerEnabled() const = 0;
};

}  // namespace engine
