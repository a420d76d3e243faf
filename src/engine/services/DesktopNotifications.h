#pragma once
#include "engine/services/KeptNotifications.h"
#include "engine/services/Log.h"

namespace engine {

// The desktop has no notification centre: the schedule is kept and written to the log.
class DesktopNotifications final : public KeptNotifications {
public:
    using KeptNotifications::KeptNotifications;

protected:
    void note(const std::string& event) override { Log::info("notifications: {}", event); }
};

}  // namespace engine
