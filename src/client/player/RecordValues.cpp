#include "client/player/RecordValues.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace client {

double numberOf(const nlohmann::json& value) {
    const double number = engine::records::number(value, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(number))
        throw std::runtime_error(std::string("a ") + value.type_name() + " where a number was expected");
    return number;
}

const nlohmann::json& fieldOf(const nlohmann::json& record, const std::string& name) {
    return engine::records::requireField(record, name);
}

nlohmann::json& fieldOf(nlohmann::json& record, const std::string& name) {
    return const_cast<nlohmann::json&>(engine::records::requireField(record, name));
}

}  // namespace client
