#pragma once
// What the troops' screens take from the town's building-menu layer: the building menu base, its
// layout sizes and texts, and the town view's quest arrow. Only this header reaches into town/, so
// the move of that layer to a shared folder changes nothing else here.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/town/BuildingMenuClass.h"
#include "client/town/FarmClass.h"
#include "client/town/TownLayout.h"
#include "client/town/TownTexts.h"

namespace client::troops {

using town::gameName;
using town::layout;
using town::playerRecord;
using town::text;

// The town view while it is the current view: its quest arrow goes back over its target building.
inline void placeTownQuestArrow() {
    auto farm = std::dynamic_pointer_cast<FarmClass>(farmManager);
    if (farm && !farm->isRemoved()) farm->showBuildingQuestsHelperArrow();
}

}  // namespace client::troops
