#pragma once
#include <functional>
#include <string>

namespace engine {

// type: "applicationStart", "applicationSuspend", "applicationResume" or "applicationExit".
struct SystemEvent {
    std::string type;
};

using SystemListener = std::function<bool(const SystemEvent&)>;

}  // namespace engine
