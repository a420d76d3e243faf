#include "client/uikit/KitOptions.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

namespace client {

double jsonNumber(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        size_t used = 0;
        double number = std::stod(text, &used);  // throws on a text that holds no number
        if (used != text.size()) throw std::invalid_argument("not a number: " + text);
        return number;
    }
    throw std::invalid_argument("not a number: " + value.dump());
}

std::string jsonText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return fmt::format("{}", value.get<int64_t>());
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
            return fmt::format("{}", static_cast<int64_t>(number));
        return fmt::format("{}", number);
    }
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

double KitOptions::defaultNumber(const std::string& name, double value) {
    return jsonNumber(defaultTo(name, value));
}

}  // namespace client
