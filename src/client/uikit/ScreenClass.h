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
    // A construction finished ({buildingId, level, userBuildingId, slotId}); building menus refresh.
    virtual bool buildUpgradeBuildingResponseListner(nlohmann::json& p) { return false; }
    // A training or treatment ended (its answer record); unit screens refresh.
    virtual bool endProgressListner(nlohmann::json& p) { return false; }
    // Allied units were sent home ({userUnitsIds}); the alliance house redraws its reinforcements.
    virtual bool removeHelpUnits(const nlohmann::json& p) { return false; }
    // The speed-up list: true while it shows the process (type, id), both compared as numbers.
    virtual bool showsProcess(double typeOfProgress, double id) const { return false; }
};

}  // namespace client
