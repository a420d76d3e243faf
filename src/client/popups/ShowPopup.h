#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/link/PopupRequest.h"

namespace client {

// The server link's way of opening a popup (the ShowPopup seam): a PopupClass from the option record
// and its actions. The popup lives on its own until one of its buttons or its close button ends it.
void showPopup(const nlohmann::json& options, PopupActions actions);

// The UI kit's way (its `openPopup` slot): a popup titled `title`; with no stencil the plain popup
// with `data`'s "question" and no buttons, else the stencil with `data` and `func` as its "func".
void openKitPopup(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                  std::function<void()> func);

// Installs openKitPopup in the kit's slot; start-up calls it once the popups exist.
void connectKitToPopups();

}  // namespace client
