#include "client/player/RecordValues.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

namespace client {

std::string idTextOf(const nlohmann::json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.get<int64_t>());
    if (id.is_number()) {
        const double value = id.get<double>();
        if (std::floor(value) == value && std::abs(value) < 9e15) return std::to_string(static_cast<int64_t>(value));
        return fmt::format("{}", value);
    }
    throw std::runtime_error("an id is neither text nor a number: " + id.dump());
}

double numberOf(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        size_t used = 0;
        double parsed = 0;
        try {
            parsed = std::stod(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used > 0 && used == text.size()) return parsed;
    }
    throw std::runtime_error("not a number: " + value.dump());
}

const nlohmann::json& fieldOf(const nlohmann::json& record, const std::string& name) {
    if (!record.is_object()) throw std::runtime_error("no record where \"" + name + "\" was expected");
    auto found = record.find(name);
    if (found == record.end()) throw std::runtime_error("field \"" + name + "\" is missing");
    return *found;
}

nlohmann::json& fieldOf(nlohmann::json& record, const std::string& name) {
    return const_cast<nlohmann::json&>(fieldOf(static_cast<const nlohmann::json&>(record), name));
}

}  // namespace client
