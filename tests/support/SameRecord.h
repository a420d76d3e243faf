#pragma once
#include <cstring>

#include <nlohmann/json.hpp>

namespace support {

// Equal down to the kinds: nlohmann's == takes 0 (unsigned), -0 (integer) and 0.0 for one value and
// -0.0 for 0.0, where a decoder of records must give exactly what nlohmann's parse gives.
inline bool sameRecord(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !sameRecord(*x, *y)) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameRecord(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

}  // namespace support
