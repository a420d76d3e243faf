#pragma once
#include <map>
#include <memory>
#include <string>

namespace client {

class ScreenClass;

// The menu of one building id: the castle, alliance house, bell and resource buildings have their
// own, the others the base.
std::shared_ptr<ScreenClass> makeBuildingMenu(const std::string& id);
// One menu per key of DATA.buildings, named "buildingMenu" + id.
std::map<std::string, std::shared_ptr<ScreenClass>> makeBuildingMenus();
// Tells the screen registry how to make "buildingMenu" + id for every key of DATA.buildings; the
// town's session step calls it before the registry is made.
void addBuildingMenuMakers();

}  // namespace client
