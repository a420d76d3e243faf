#pragma once
#include <functional>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"

namespace client {

// What the popups reach of subsystems that are made at login: the session wires these when it makes
// them and empties them at tear-down. An empty function means the object behind it does not exist,
// and the popup goes on without it.
struct PopupSeams {
    // Display layer 3 of the session's layers, where popups go above everything made before them.
    std::function<engine::Handle<engine::Group>()> popupLayer;
};

PopupSeams& popupSeams();

}  // namespace client
