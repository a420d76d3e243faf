#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace client {

// {unitId, rule}: the unit types the unit is stronger (">") or weaker ("<") against, from `DATA`:
// the first level's defences sorted (descending for ">"), walked up to the unit's own type.
std::vector<std::string> getUnitsTypesRelation(const nlohmann::json& options);

}  // namespace client
