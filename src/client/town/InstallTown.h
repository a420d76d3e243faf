#pragma once
#include <map>
#include <memory>
#include <string>

namespace client {

class ScreenClass;

// Adds what the town brings: the session step that makes the town view, the menu of every building
// no other folder claimed, the construction and crystal answers, and the Town port.
void installTown();

// The menu of one building id: the castle, alliance house, bell and resource buildings have their
// own, the others the base.
std::shared_ptr<ScreenClass> makeBuildingMenu(const std::string& id);
// One menu per key of DATA.buildings, named buildingMenuName(id).
std::map<std::string, std::shared_ptr<ScreenClass>> makeBuildingMenus();

}  // namespace client
