#pragma once
#include <nlohmann/json.hpp>

namespace client::town {

// The screen sizes the town and its menus are laid out from: CONSTANT's once it exists, else the
// same proportions of the configured screen.
struct Layout {
    double W, H, headerHeight, textScale, indentBetweenDivs;
};
Layout layout();

// USER's server-filled record, or an empty record while there is no player.
const nlohmann::json& playerRecord();

}  // namespace client::town
