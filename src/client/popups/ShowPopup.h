#pragma once
#include <nlohmann/json.hpp>

#include "client/link/PopupRequest.h"

namespace client {

// The server link's way of opening a popup (the ShowPopup seam): a PopupClass from the option record
// and its actions. The popup lives on its own until one of its buttons or its close button ends it.
void showPopup(const nlohmann::json& options, PopupActions actions);

}  // namespace client
