#pragma once
#include <nlohmann/json_fwd.hpp>

#include "client/uikit/GameDesignClass.h"

namespace client {

// The base of every menu, unique menu and full window: made once (at login, or where the shell
// makes it) and hidden, registered by name, then shown and hidden through the screen registry:
//
//   class ShopMenu : public ScreenClass {
//   public:
//       ShopMenu() { madeHidden(build()); }            // its group, hidden until the first show
//       void show(const nlohmann::json& data) override { ScreenClass::show(data); fill(data); }
//       bool updateItemCount(nlohmann::json& p) override { redrawCount(p); return true; }
//       engine::Handle<KitButton> buyButton;            // controls others reach are typed members
//   };
//
// An answer handler calls a hook on the open screen; a screen that does not offer it returns false
// and nothing happens:
//   if (auto* menu = services().navigation->shownMenu()) menu->useItemListner(p);
class ScreenClass : public GameDesignClass {
public:
    // Shows the screen's group with `data` ({} when there is none); sets showFlag.
    virtual void show(const nlohmann::json& data);
    // Hides the screen's group; clears showFlag. The screen stays made.
    virtual void hide();
    bool showFlag = false;

    // --- the open-menu callbacks the server's answers call on the open screen ---------------------
    // Each returns true when this screen offers it; the base offers none. A callback the answers
    // call without an argument has none here.

    // {itemType, itemId, count}: the shop's item count changed.
    virtual bool updateItemCount(nlohmann::json& p) { return false; }
    virtual bool allianceUpdateItemCount(nlohmann::json& p) { return false; }
    // An item was used: null, or {checkCrystal} from the crystal answers. Also on the unique menu.
    virtual bool useItemListner(nlohmann::json& p) { return false; }
    // A process ended: the end answer's record (a unit batch, a research, …).
    virtual bool endProgressListner(nlohmann::json& p) { return false; }
    // {type, id}: a process started.
    virtual bool startProgressListner(nlohmann::json& p) { return false; }
    // The completion answer of a building's construction or upgrade.
    virtual bool buildUpgradeBuildingResponseListner(nlohmann::json& p) { return false; }
    virtual bool dailyAllianceUpdateListner() { return false; }
    virtual bool updateGodsHelpInterface(nlohmann::json& p) { return false; }
    // A king status record, or {heroLevel, exp}.
    virtual bool updateHeroInfo(nlohmann::json& p) { return false; }
    virtual bool updateHeroInPrison() { return false; }
    // {heroId}, {login}, or null when nothing changed.
    virtual bool updateHeroLoginAvatar(nlohmann::json& p) { return false; }
    virtual bool getEmpireQuestsQueue(nlohmann::json& p) { return false; }
    // The king's profile re-checks the login answer's `loginUnique` while it is open.
    virtual bool checkLoginUnique(nlohmann::json& p) { return false; }
    // Allied units were sent home ({userUnitsIds}); the alliance house redraws its reinforcements.
    virtual bool removeHelpUnits(const nlohmann::json& p) { return false; }
    // A speed-up list: whether it shows the process (type, id), compared as numbers.
    virtual bool showsProcess(double typeOfProgress, double id) { return false; }
    // A speed-up list: the free speed-up becomes available in `seconds` (its card counts down).
    virtual bool freeAcceleratorRetimed(double seconds) { return false; }
    // A speed-up list: its process came within the free speed-up's window.
    virtual bool enableFreeAccelerator() { return false; }
    // The alliance menu: one "allianceGiveHelpProcess" for every member process not yet helped.
    virtual bool giveProcessHelpToAll() { return false; }
    // The alliance menu: {count, name}: the badge of its main-menu case `name`.
    virtual bool updateAllianceMenuCounter(const nlohmann::json& p) { return false; }

protected:
    // Takes `group` as the screen's interface and hides it: every screen is made hidden, once.
    void madeHidden(const engine::Handle<engine::Group>& group);
};

}  // namespace client
