#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace client {

// Ids as text whatever the wire sent: 57, 57.0 and "57" are all "57".
std::string idTextOf(const nlohmann::json& id);
// A number from a number or numeric text; anything else throws.
double numberOf(const nlohmann::json& value);
// The field of a record, throwing when the record or the field is absent.
const nlohmann::json& fieldOf(const nlohmann::json& record, const std::string& name);
nlohmann::json& fieldOf(nlohmann::json& record, const std::string& name);

}  // namespace client
