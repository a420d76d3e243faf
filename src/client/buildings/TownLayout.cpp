/*
 * Supplies the town's current measures and player record, with fallbacks while CONSTANT or USER
 * does not exist.
 */
#include "client/buildings/TownLayout.h"

#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/ScreenMeasures.h"

namespace client::town {

Layout layout() {
    return {W(), H(), headerHeight(), textScale(), CONSTANT ? CONSTANT->indentBetweenDivs : W() * 0.01};
}

const nlohmann::json& playerRecord() {
    // Static, so the returned reference stays valid after the call.
    static const nlohmann::json empty = nlohmann::json::object();
    return USER ? USER->fields : empty;
}

}  // namespace client::town
