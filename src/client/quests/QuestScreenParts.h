#pragma once
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/LoadingClass.h"
#include "client/uikit/ScreenMeasures.h"

// What the folder's screens share besides the screen's measures (`W()`, `H()`, `textScale()`,
// `headerHeight()`, `indentBetweenDivs()`): the player record as the screens read it (an empty
// record while there is none).
namespace client::quests {

inline const nlohmann::json& player() {
    static const nlohmann::json none = nlohmann::json::object();
    return USER && USER->isPresent() ? USER->fields : none;
}

// A request to the server; with `busy` the busy overlay shows until its answer.
inline void send(const std::string& route, nlohmann::json p, bool busy = false) {
    if (busy && L) L->loading(true);
    if (networkManager) networkManager->send({{"route", route}, {"p", std::move(p)}});
}

}  // namespace client::quests
