#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/shell/TranslateClass.h"

namespace client::town {

// The text of `key` in the current language with its parameters; the key itself while there is no
// translator, and "" for a key the language lacks.
std::string text(std::string_view key, const TranslateClass::Params& params = {});
// A game record's name in the current language (its "<lang>_name" field), "" when it has none.
std::string gameName(const nlohmann::json& record);

}  // namespace client::town
