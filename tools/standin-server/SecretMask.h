#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace standin {

// What the server writes to its log passes through here: the values of secret fields are replaced,
// wherever they sit in the record, and texts lose every known password and session token they quote.
nlohmann::json maskSecrets(const nlohmann::json& value);
std::string scrubSecrets(std::string text, const std::vector<std::string>& secrets);

// A request body as one log line: secrets masked, cut to a readable length.
std::string describeBody(const nlohmann::json& body, const std::vector<std::string>& secrets);

}  // namespace standin
