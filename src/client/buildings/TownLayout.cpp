#include "client/buildings/TownLayout.h"

#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"

namespace client::town {

Layout layout() {
    const double W = config_data._W, H = config_data._H;
    if (CONSTANT) return {W, H, CONSTANT->headerHeight, CONSTANT->textScale, CONSTANT->indentBetweenDivs};
    return {W, H, W * 0.121, W / 640, W * 0.01};
}

const nlohmann::json& playerRecord() {
    static const nlohmann::json empty = nlohmann::json::object();
    return USER ? USER->fields : empty;
}

}  // namespace client::town
