#pragma once
#include <nlohmann/json.hpp>

#include "client/uikit/GameDesignClass.h"

namespace client {

// The base of every menu, unique menu and full window: made hidden once at login, registered by
// name, then shown and hidden through the screen registry only.
class ScreenClass : public GameDesignClass {
public:
    virtual void show(const nlohmann::json& data) {}
    virtual void hide() {}
    bool showFlag = false;

    // --- the open-menu callbacks the server's answers call on the open screen ---------------------
    // Each returns true when this screen offers it; the base offers none.

    // The king's profile re-checks the login answer's `loginUnique` while it is open.
    virtual bool checkLoginUnique(nlohmann::json& p) { return false; }
};

}  // namespace client
