#include "client/uikit/KitOptions.h"
#include "engine/records/Records.h"

#include "client/shell/GlobalHelpers.h"

namespace client {

double jsonNumber(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return engine::records::number(value);
}

std::string jsonText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return engine::records::numberText(value.get<double>());
    if (value.is_null()) return "";
    return value.dump();
}

bool KitOptions::has(const std::string& name) const {
    auto found = fields.find(name);
    return found != fields.end() && !found->is_null();
}

double KitOptions::number(const std::string& name, double fallback) const {
    return has(name) ? jsonNumber(fields.at(name)) : fallback;
}

std::string KitOptions::text(const std::string& name, const std::string& fallback) const {
    return has(name) ? jsonText(fields.at(name)) : fallback;
}

bool KitOptions::flag(const std::string& name) const {
    if (!has(name)) return false;
    const auto& value = fields.at(name);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    return true;
}

nlohmann::json& KitOptions::defaultTo(const std::string& name, nlohmann::json value) {
    if (!fields.is_object()) fields = nlohmann::json::object();
    if (!has(name)) fields[name] = std::move(value);
    return fields[name];
}

double KitOptions::defaultNumber(const std::string& name, double value) { return jsonNumber(defaultTo(name, value)); }

}  // namespace client
