#pragma once
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace client {

// What a popup runs: the `func` of each numbered button ("1", "2", …) and the close button's `closeFunc`.
struct PopupActions {
    std::map<std::string, std::function<void()>> buttons;
    std::function<void()> closeFunc;
};

}  // namespace client
