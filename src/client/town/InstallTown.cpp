#include "client/town/InstallTown.h"

#include "client/Globals.h"
#include "client/buildings/BuildingMenuClass.h"
#include "client/hud/BottomMenuClass.h"
#include "client/shell/Guard.h"
#include "client/town/BuildingAllianceHouseMenuClass.h"
#include "client/town/BuildingBellMenu.h"
#include "client/town/BuildingCastleMenuClass.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;

std::shared_ptr<ScreenClass> makeBuildingMenu(const std::string& id) {
    if (id == "1") return BuildingCastleMenuClass::create();
    if (id == "13") return BuildingAllianceHouseMenuClass::create();
    if (id == "14") return BuildingBellMenu::create();
    if (id >= "2" && id <= "7" && id.size() == 1) return BuildingResourcesMenuClass::create(id);
    return BuildingMenuClass::create(id);
}

std::map<std::string, std::shared_ptr<ScreenClass>> makeBuildingMenus() {
    std::map<std::string, std::shared_ptr<ScreenClass>> menus;
    for (const auto& [id, building] : records::asMap(records::at(DATA, "buildings")).items())
        if (auto menu = makeBuildingMenu(id)) menus["buildingMenu" + id] = menu;
    return menus;
}

void addBuildingMenuMakers() {
    guard("BuildingMenuClass:addBuildingMenuMakers", [] {
        for (const auto& [id, building] : records::asMap(records::at(DATA, "buildings")).items()) {
            const std::string name = "buildingMenu" + id;
            if (!screenMakers().find(name)) screenMakers().add(name, [id = id] { return makeBuildingMenu(id); });
        }
    });
}

}  // namespace client
