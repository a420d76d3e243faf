#pragma once
#include <string>

namespace engine {

enum class TextAlign { Left, Center, Right };

// "left", "center", "right"; anything else is left.
inline TextAlign parseTextAlign(const std::string& name) {
    if (name == "center") return TextAlign::Center;
    if (name == "right") return TextAlign::Right;
    return TextAlign::Left;
}

}  // namespace engine
