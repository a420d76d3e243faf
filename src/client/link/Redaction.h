#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

// The field names whose values never reach a log or an error report: "password", "verifyHash", and a
// store purchase's "transaction" and "receipt".
bool isSecretField(std::string_view key);

// The JSON text of a record for the debug log, with the value of every field named above (at any
// depth) shown as "***".
std::string debugDump(const nlohmann::json& record);

// A failure text that quotes one of the given secrets is replaced whole by a fixed message.
std::string withoutSecrets(std::string_view text, const std::vector<std::string_view>& secrets);

}  // namespace client
