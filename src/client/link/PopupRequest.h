#pragma once
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace client {

// What a popup runs: the `func` of each numbered button ("1", "2", …) and the close button's `closeFunc`.
struct PopupActions {
    std::map<std::string, std::function<void()>> buttons;
    std::function<void()> closeFunc;
};

// Opens a popup from its option record ({mainTitle, question, buttons: {"1": {title}}, …}).
using ShowPopup = std::function<void(const nlohmann::json& options, PopupActions actions)>;

}  // namespace client
