#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace client {

class ScreenClass;

// The screen registry as every other subsystem uses it (`bottomMenuManager`): screens are opened
// and closed by name only. The defaults are the stand-in used until the registry exists.
class Navigation {
public:
    virtual ~Navigation() = default;

    virtual void openMenu(const std::string& name, const nlohmann::json& data);
    virtual void closeMenu();
    virtual void openUniqueMenu(const std::string& name, const nlohmann::json& data);
    virtual void closeUniqueMenu();
    // The open menu while it is shown, else nullptr (the answers call its hooks).
    virtual ScreenClass* shownMenu();
    virtual ScreenClass* shownUniqueMenu();
    // The free chest from king level 2 on.
    virtual void createCasinoCoinObjects();
    // updateAllianceMenu({name, visible}): a badge or icon of the alliance button ("war").
    virtual void updateAllianceMenu(const nlohmann::json& options);
    // The switch from the town to the world map.
    virtual void toMapFromCastle();
    // Centres the world map on a cell, when the map exists.
    virtual void goToCell(int cellX, int cellY);
};

}  // namespace client
