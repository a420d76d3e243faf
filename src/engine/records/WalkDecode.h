#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::records {

// Decodes `text` straight into the record, walking the bytes once with no document in between:
// the same values, of the same kinds (an integer, an unsigned, a float), as nlohmann::json::parse
// gives, and a refusal wherever that parse throws. No limit is checked here (parseJson does that).
// A refusal sets `error` to a short reason that quotes none of the text.
std::optional<nlohmann::json> walkDecode(std::string_view text, std::string& error);

}  // namespace engine::records
