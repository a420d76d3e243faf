/*
 * Normalises colours and converts loosely typed JSON values to numbers or text.
 */
#include "client/uikit/KitOptions.h"

#include <nlohmann/json.hpp>

#include "engine/records/Records.h"

namespace client {

Colour Colour::normalised() const {
    // Exactly 1 stays 1, full strength, while 2 becomes 2 / 255.
    auto rule = [](double component) { return component > 1 ? component / 255 : component; };
    return {rule(r), rule(g), rule(b)};
}

double jsonNumber(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return engine::records::number(value);
}

std::string jsonText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return engine::records::numberText(value.get<double>());
    if (value.is_null()) return "";
    // Booleans, arrays and objects end here as JSON source, such as "true".
    return value.dump();
}

}  // namespace client
