#pragma once
#include <string>
#include <vector>

#include "engine/services/KeptNotifications.h"

namespace engine {

// Notifications a test inspects (the schedule, the badge, the chrome, every change in `events`)
// and drives: it hands out the push token and delivers pushes.
class TestNotifications final : public KeptNotifications {
public:
    using KeptNotifications::KeptNotifications;

    std::vector<std::string> events;

    void deliverToken(const std::string& token) {
        if (listener().onRegistration) listener().onRegistration(token);
    }
    void deliverRemote(const RemoteNotification& notification) {
        if (listener().onRemote) listener().onRemote(notification);
    }

protected:
    void note(const std::string& event) override { events.push_back(event); }
};

}  // namespace engine
