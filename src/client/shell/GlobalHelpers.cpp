#include "client/shell/GlobalHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <numbers>
#include <stdexcept>

#include <fmt/core.h>

#include "client/link/Redaction.h"
#include "client/shell/Guard.h"
#include "engine/records/Records.h"
#include "engine/records/Bounded.h"
#include "engine/services/Log.h"

namespace client {

using nlohmann::json;

namespace {

bool isTable(const json& t) { return t.is_object() || t.is_array(); }

// A number, or a text holding one; a guarded helper reports anything else as its failure.
double readNumber(const json& value) {
    const double number = engine::records::number(value, std::nan(""));
    if (std::isnan(number)) throw std::invalid_argument(fmt::format("not a number ({})", value.type_name()));
    return number;
}

void requireTable(const json& t, const char* what) {
    if (!isTable(t)) throw std::invalid_argument(fmt::format("{}: not a table ({})", what, t.type_name()));
}

bool isUtf8Continuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// A character is one byte 0x00-0x7F, or a lead byte 0xC2-0xF4 with the continuation bytes after it.
bool startsCharacter(unsigned char byte) { return byte <= 0x7F || (byte >= 0xC2 && byte <= 0xF4); }

// The UTF-8 characters of a text, each as its bytes; bytes that start no character are skipped.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t position = 0;
    while (position < text.size()) {
        if (!startsCharacter(static_cast<unsigned char>(text[position]))) {
            ++position;
            continue;
        }
        std::size_t end = position + 1;
        while (end < text.size() && isUtf8Continuation(static_cast<unsigned char>(text[end]))) ++end;
        result.push_back(text.substr(position, end - position));
        position = end;
    }
    return result;
}

std::string twoDigits(int64_t value) { return fmt::format("{:02}", value); }

// Natural key order: texts by their bytes, numbers by value. Mixed kinds cannot be ordered.
bool keyBefore(const json& first, const json& second) {
    if (first.is_string() && second.is_string())
        return first.get_ref<const std::string&>() < second.get_ref<const std::string&>();
    if (first.is_number() && second.is_number()) return first.get<double>() < second.get<double>();
    throw std::invalid_argument("keys of different kinds cannot be ordered");
}

std::vector<json> keysOf(const json& t) {
    std::vector<json> keys;
    if (t.is_object()) {
        for (const auto& item : t.items()) keys.emplace_back(item.key());
    } else {
        // A list is keyed 1, 2, 3 as the game's tables are, so a walk over a list or over the same
        // entries keyed "1", "2", "3" yields the same keys.
        for (std::size_t position = 1; position <= t.size(); ++position) keys.emplace_back(position);
    }
    return keys;
}

const json& nullValue() {
    static const json absent;
    return absent;
}

// Beyond this a duration or time stamp no longer fits the whole seconds it is counted in.
constexpr double largestSeconds = 9e15;

double checkedSeconds(double seconds) {
    if (std::fabs(seconds) > largestSeconds)
        throw std::out_of_range(fmt::format("{} seconds is out of range", seconds));
    return seconds;
}

std::string dumpScalar(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

void dumpEntries(const json& table, const std::string& indent, std::vector<std::string>& lines) {
    for (const auto& [key, value] : Sort(table)) {
        const std::string keyText = key.is_string() ? key.get<std::string>() : key.dump();
        const std::string entry = indent + "[" + keyText + "] => ";
        if (isSecretField(keyText)) {
            lines.push_back(entry + "***");
        } else if (isTable(value)) {
            lines.push_back(entry + "{");
            dumpEntries(value, indent + "    ", lines);
            lines.push_back(indent + "}");
        } else {
            lines.push_back(entry + dumpScalar(value));
        }
    }
}

}  // namespace

TableWalk::Entry TableWalk::at(std::size_t position) const {
    const json& key = keys_.at(position);
    if (table_->is_object()) {
        const std::string text =
            key.is_string() ? key.get<std::string>() : engine::records::numberText(key.get<double>());
        auto found = table_->find(text);
        return {key, found == table_->end() ? nullValue() : *found};
    }
    if (table_->is_array() && key.is_number()) {
        const double index = key.get<double>() - 1;
        if (index >= 0 && index < static_cast<double>(table_->size()) && index == std::floor(index))
            return {key, (*table_)[static_cast<std::size_t>(index)]};
    }
    return {key, nullValue()};
}

namespace table {

ShallowCopy clone(json& t) { return ShallowCopy(t); }

std::size_t objectSize(const json& t) { return isTable(t) ? t.size() : 0; }

bool inArray(const json& t, const json& v) {
    requireTable(t, "table.inArray");
    for (const auto& value : t) {
        if (isTable(value) || isTable(v)) {
            if (&value == &v) return true;
        } else if (value == v) {
            return true;
        }
    }
    return false;
}

ShallowCopy::ShallowCopy(json& source) : source_(&source) {
    requireTable(source, "table.clone");
    if (source.is_object()) {
        for (auto& [key, value] : source.items())
            entries_.emplace(key, isTable(value) ? std::nullopt : std::optional<json>(value));
    } else {
        for (std::size_t position = 0; position < source.size(); ++position)
            entries_.emplace(std::to_string(position + 1),
                             isTable(source[position]) ? std::nullopt : std::optional<json>(source[position]));
    }
}

json* ShallowCopy::sharedEntry(const std::string& key) {
    json* found = nullptr;
    if (source_->is_object()) {
        auto at = source_->find(key);
        if (at != source_->end()) found = &*at;
    } else if (source_->is_array()) {
        const double position = engine::records::number(json(key), 0);
        if (position >= 1 && position <= static_cast<double>(source_->size()) && position == std::floor(position))
            found = &(*source_)[static_cast<std::size_t>(position) - 1];
    }
    return found != nullptr && isTable(*found) ? found : nullptr;
}

json& ShallowCopy::operator[](const std::string& key) {
    auto& entry = entries_[key];
    if (entry) return *entry;
    if (json* shared = sharedEntry(key)) return *shared;
    // The source no longer holds a table there: the copy keeps a value of its own.
    return entry.emplace();
}

std::vector<std::string> ShallowCopy::keys() const {
    std::vector<std::string> result;
    for (const auto& [key, value] : entries_) result.push_back(key);
    return result;
}

}  // namespace table



namespace string {

std::string timeFormat(const json& seconds) {
    return guard("string.timeFormat", [&]() -> std::string {
        // Any number is a time: beyond a hundred years the text shows a hundred years.
        const double t = readNumber(seconds);
        if (t <= 0) return "00:00";
        const int64_t whole = engine::records::wholeSeconds(t);
        const int64_t days = whole / 86400;
        const int64_t hours = whole % 86400 / 3600;
        const int64_t minutes = whole % 3600 / 60;
        const std::string minutesAndSeconds = twoDigits(minutes) + ":" + twoDigits(whole % 60);
        if (days > 0) return twoDigits(days) + ":" + twoDigits(hours) + ":" + minutesAndSeconds;
        if (hours > 0) return twoDigits(hours) + ":" + minutesAndSeconds;
        return minutesAndSeconds;
    });
}

std::string numberFormat(const json& number) {
    // Differs on purpose from a plain floor(q * 10^p): round() first corrects the product's floating-point
    // error, so 1150 gives "1.15K" and not "1.14K" (1.15 * 100 is 114.999...).
    return guard("string.numberFormat", [&]() -> std::string {
        const double v = std::floor(readNumber(number));
        const char* suffix = nullptr;
        double q = 0;
        if (v >= 1000000) {
            q = v / 1000000;
            suffix = "M";
        } else if (v >= 1000) {
            q = v / 1000;
            suffix = "K";
        } else {
            return engine::records::numberText(v);
        }
        const int decimals = q >= 100 ? 1 : 2;
        return fmt::format("{:.{}f}{}", client::round(q, decimals), decimals, suffix);
    });
}

std::size_t length(std::string_view text) {
    return guard("string.length", [&] {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
            const auto value = static_cast<unsigned char>(byte);
            return value < 0x80 || value > 0xC1;
        }));
    });
}

std::string cut(std::string_view text, long long n, bool rest) {
    return guard("string.cut", [&] {
        const auto parts = characters(text);
        const auto count = static_cast<long long>(parts.size());
        std::string result;
        if (rest) {
            const auto skip = static_cast<std::size_t>(std::clamp<long long>(n, 0, count));
            for (std::size_t index = skip; index < parts.size(); ++index) result += parts[index];
        } else {
            const auto keep = static_cast<std::size_t>(std::clamp<long long>(n, 1, std::max(count, 1LL)));
            for (std::size_t index = 0; index < keep && index < parts.size(); ++index) result += parts[index];
        }
        return result;
    });
}

std::string trim(std::string_view text) {
    return guard("string.trim", [&] {
        constexpr std::string_view whiteSpace = " \t\n\r\v\f";
        const auto first = text.find_first_not_of(whiteSpace);
        if (first == std::string_view::npos) return std::string();
        const auto last = text.find_last_not_of(whiteSpace);
        return std::string(text.substr(first, last - first + 1));
    });
}

}  // namespace string

std::string getDate(const json& timeStamp) {
    return guard("getDate", [&] {
        const auto shown = static_cast<std::time_t>(std::floor(checkedSeconds(readNumber(timeStamp)))) + 3600;
        std::tm local{};
        if (localtime_r(&shown, &local) == nullptr) throw std::runtime_error("time stamp out of range");
        return fmt::format("{}/{}/{} {:02}:{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                           local.tm_hour, local.tm_min);
    });
}

double round(double x, int d) {
    const double scale = std::pow(10.0, d);
    double units = std::floor(x * scale);
    // x * scale is itself rounded: 2.3 * 100 comes out as 229.999..., 0.99999999999999994 * 100 as 100.
    // Step to the multiple whose quotient is still at or below x, so 2.3 cut to 2 decimals stays 2.30.
    if ((units + 1) / scale <= x) units += 1;
    if (units / scale > x) units -= 1;
    return units / scale;
}

std::string return_bytes(std::string_view text) { return fmt::format("{:06}", text.size()); }

TableWalk Sort(const json& t) {
    requireTable(t, "Sort");
    auto keys = keysOf(t);
    std::sort(keys.begin(), keys.end(), keyBefore);
    return TableWalk(t, std::move(keys));
}

TableWalk SortAsNum(const json& t) {
    requireTable(t, "SortAsNum");
    std::vector<json> keys;
    for (const json& key : keysOf(t)) {
        try {
            const double number = readNumber(key);
            // A whole number too large for an integer stays a double (its conversion would be undefined).
            const bool whole = number == std::floor(number) && std::fabs(number) < 9e18;
            keys.emplace_back(whole ? json(static_cast<int64_t>(number)) : json(number));
        } catch (const std::invalid_argument&) {
            // not a number: left out of the walk
        }
    }
    std::sort(keys.begin(), keys.end(), keyBefore);
    return TableWalk(t, std::move(keys));
}

TableWalk sortObject(const json& t, const EntryOrder& before) {
    requireTable(t, "sortObject");
    TableWalk unordered(t, keysOf(t));
    std::vector<std::size_t> order(unordered.size());
    for (std::size_t index = 0; index < order.size(); ++index) order[index] = index;
    // stable_sort stays inside the range even when a screen's comparator says true for equal entries.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t first, std::size_t second) {
        const auto a = unordered.at(first);
        const auto b = unordered.at(second);
        return before ? before(a, b) : keyBefore(a.key, b.key);
    });
    std::vector<json> keys;
    keys.reserve(order.size());
    for (std::size_t index : order) keys.push_back(unordered.keys()[index]);
    return TableWalk(t, std::move(keys));
}

double calculateAngle(double a, double b) {
    return std::acos(std::fabs(a) / std::fabs(b)) * 180 / std::numbers::pi;
}

void print_r(const json& value) {
    if (!isTable(value)) {
        engine::Log::debug("{}", dumpScalar(value));
        return;
    }
    std::vector<std::string> lines{"{"};
    dumpEntries(value, "  ", lines);
    lines.emplace_back("}");
    for (const auto& line : lines) engine::Log::debug("{}", line);
}

}  // namespace client
