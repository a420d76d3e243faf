#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemEventType { applicationStart, applicationSuspend, applicationResume, applicationExit };

struct SystemEvent {
    SystemEventType type = SystemEventType::applicationStart;
};

using SystemListener = std::function<bool(const SystemEvent&)>;

// "applicationStart", …: for logs and the tests' inject helpers; the named one throws for other texts.
const std::string& toString(SystemEventType type);
SystemEventType systemEventNamed(std::string_view name);

}  // namespace engine
