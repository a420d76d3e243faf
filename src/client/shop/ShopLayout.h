#pragma once
// What the shop's windows take besides the screen's measures (`W()`, `H()`, `textScale()`,
// `headerHeight()`, `indentBetweenDivs()` for the gap between cards): the player's record (empty
// before the login).
#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/records/Records.h"

namespace client::shop::layout {

inline const nlohmann::json& userFields() {
    return USER && USER->isPresent() ? USER->fields : engine::records::nullJson();
}

}  // namespace client::shop::layout
