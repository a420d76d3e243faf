#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/records/Records.h"

namespace client {

// A number from a number or numeric text; anything else is a fault of the record and throws.
double numberOf(const nlohmann::json& value);
// A required field of a record, also for writing; throws naming the field only.
const nlohmann::json& fieldOf(const nlohmann::json& record, const std::string& name);
nlohmann::json& fieldOf(nlohmann::json& record, const std::string& name);

}  // namespace client
