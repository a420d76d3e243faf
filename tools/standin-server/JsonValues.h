#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace standin {

// A number from a number, a flag or numeric text; anything else is 0.
inline double number(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        try {
            return std::stod(value.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

// A field of a record, or null when the record is none or lacks it.
inline const nlohmann::json& at(const nlohmann::json& record, const std::string& key) {
    static const nlohmann::json none;
    if (!record.is_object()) return none;
    auto found = record.find(key);
    return found == record.end() ? none : *found;
}

}  // namespace standin
