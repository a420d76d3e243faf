#pragma once
// The measures the shop's windows lay out by: the screen's content size, the text scale of a
// 640-wide design, the header's height and the gap between cards (the constants once made,
// else their share of the width), and the player's record (empty before the login).
#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "engine/records/Records.h"

namespace client::shop::layout {

inline double W() { return config_data._W; }
inline double H() { return config_data._H; }
inline double textScale() { return W() / 640; }
inline double headerHeight() { return CONSTANT ? CONSTANT->headerHeight : W() * 0.121; }
inline double gap() { return CONSTANT ? CONSTANT->indentBetweenDivs : W() * 0.02; }
inline const nlohmann::json& userFields() {
    return USER && USER->isPresent() ? USER->fields : engine::records::nullJson();
}

}  // namespace client::shop::layout
