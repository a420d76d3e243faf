#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyPhase { down, up };

// keyName is lower case ("back", "a", "enter", ...).
struct KeyEvent {
    std::string keyName;
    KeyPhase phase = KeyPhase::down;
};

using KeyListener = std::function<bool(const KeyEvent&)>;

// "down", "up": for logs and the tests' inject helpers; the named one throws for other texts.
const std::string& toString(KeyPhase phase);
KeyPhase keyPhaseNamed(std::string_view name);

}  // namespace engine
