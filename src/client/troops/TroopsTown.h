#pragma once
// What the troops' screens take from the shared layers: the building menu base, the screen's
// measures and the player record; texts come through the one call, `translate`.
#include <string>

#include <nlohmann/json.hpp>

#include "client/Services.h"
#include "client/buildings/BuildingMenuClass.h"
#include "client/player/UserClass.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/ports/Town.h"
#include "client/shell/TranslateClass.h"

namespace client::troops {

// The town view, while it is the current view, puts its quest arrow back over its target building.
inline void placeTownQuestArrow() { services().port<Town>().showBuildingQuestsHelperArrow(); }

}  // namespace client::troops
