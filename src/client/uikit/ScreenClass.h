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
    // The king's level, experience or status changed (the king's profile, the royal workshop).
    virtual bool updateHeroInfo(const nlohmann::json& hero) { return false; }
    // A captive came, changed or went (the prison menu rebuilds its cells).
    virtual bool updateHeroInPrison() { return false; }
    // A speed-up list: whether it shows the process (type, id), compared as numbers.
    virtual bool showsProcess(double typeOfProgress, double id) { return false; }
    // A speed-up list: the free speed-up becomes available in `seconds` (its card counts down).
    virtual bool freeAcceleratorRetimed(double seconds) { return false; }
    // A speed-up list: its process came within the free speed-up's window.
    virtual bool enableFreeAccelerator() { return false; }
};

}  // namespace client
