#pragma once
#include <nlohmann/json.hpp>

#include "engine/display/Color.h"

namespace client {

// The kit's colour rule for a list {r, g, b}: each component is judged by itself; an absent one is
// 0, one above 1 is on the 0–255 scale and is divided by 255, one from 0 to 1 stays. The values are
// written back into the list, so a list used again is already on the 0–1 scale. A fourth
// component is ignored (the colour is opaque).
//   [182, 185, 229] -> [0.714, 0.725, 0.898]    [0.5] -> [0.5, 0, 0]    [255, 1, 0] -> [1, 1, 0]
engine::Color applyColourRule(nlohmann::json& components);

}  // namespace client
