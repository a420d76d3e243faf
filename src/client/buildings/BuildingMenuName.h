#pragma once
#include <string>

#include "client/uikit/ScreenMakers.h"

namespace client {

// Whether the building keyed `key` in DATA.buildings is one of the resource buildings and storage,
// ids 2 to 7, the key compared as a number ("04" is 4).
bool isResourceBuilding(const std::string& key);
// The registry name of that building's menu: ids 2 to 7 are named with the number's text ("04" is
// "buildingMenu4"), all others with the key as it stands. The registry, the town's makers and
// whoever opens a building's menu all name it by this rule.
std::string buildingMenuName(const std::string& key);
// The folder that owns building `id`'s menu claims it from its install: the registry makes its menu
// by `maker`, not by the town's general building menus. A name claimed or added twice throws.
//   claimBuildingMenu("11", [] { return BuildingHospitalMenuClass::create(); });
void claimBuildingMenu(const std::string& id, ScreenMakers::Maker maker);

}  // namespace client
