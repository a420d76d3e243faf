#pragma once
#include <functional>
#include <string>

namespace engine {

// keyName is lower case ("back", "a", "enter", ...); phase is "down" or "up".
struct KeyEvent {
    std::string keyName;
    std::string phase;
};

using KeyListener = std::function<bool(const KeyEvent&)>;

}  // namespace engine
