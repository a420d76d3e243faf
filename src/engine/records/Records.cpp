#include "engine/records/Records.h"
#include "engine/records/Bounded.h"
#include "engine/records/WalkDecode.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine::records {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::optional<double> numberFromText(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

const Json& nullJson() {
    static const Json value;
    return value;
}

const Json& emptyObject() {
    static const Json value = Json::object();
    return value;
}

std::string idText(const Json& j) {
    if (j.is_number_integer()) return j.is_number_unsigned() ? std::to_string(j.get<uint64_t>())
                                                             : std::to_string(j.get<int64_t>());
    if (j.is_number_float()) return numberText(j.get<double>());
    if (j.is_string()) return j.get<std::string>();
    return {};
}

double number(const Json& j, double fallback) {
    if (j.is_number()) {
        double value = j.get<double>();
        return std::isfinite(value) ? value : fallback;
    }
    if (j.is_string()) return numberFromText(j.get_ref<const std::string&>()).value_or(fallback);
    return fallback;
}

double numberOfText(std::string_view text, double fallback) { return numberFromText(text).value_or(fallback); }

bool isSet(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded: return false;
        case Json::value_t::boolean: return j.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return j.get<double>() != 0;
        case Json::value_t::string: return !j.get_ref<const std::string&>().empty();
        case Json::value_t::array:
        case Json::value_t::object:
        case Json::value_t::binary: return !j.empty();
    }
    return false;
}

const Json& asMap(const Json& j) { return j.is_object() ? j : emptyObject(); }

Json& asMap(Json& j) {
    if (j.is_object()) return j;
    if (j.is_null() || (j.is_array() && j.empty())) {
        j = Json::object();
        return j;
    }
    throw std::runtime_error("a map was expected");
}

std::string numberText(double x) {
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15) {
        return std::to_string(static_cast<long long>(x));
    }
    return fmt::format("{}", x);
}

const Json& requireField(const Json& j, std::string_view field) {
    const Json& value = at(j, field);
    if (value.is_null()) throw std::runtime_error(fmt::format("required field missing: {}", quoted(field)));
    return value;
}

Json& requireField(Json& j, std::string_view field) {
    return const_cast<Json&>(requireField(static_cast<const Json&>(j), field));
}

double requireNumber(const Json& value) {
    const double result = number(value, NAN);
    if (std::isnan(result)) throw std::runtime_error(fmt::format("a {} where a number was expected", value.type_name()));
    return result;
}

double requireNumber(const Json& j, std::string_view field) {
    const Json& value = requireField(j, field);
    double result = number(value, NAN);
    if (std::isnan(result)) throw std::runtime_error(fmt::format("required field is not a number: {}", quoted(field)));
    return result;
}

std::string requireText(const Json& j, std::string_view field) {
    const Json& value = requireField(j, field);
    if (!value.is_string() && !value.is_number()) {
        throw std::runtime_error(fmt::format("required field is not text: {}", quoted(field)));
    }
    return idText(value);
}

namespace {
// The deepest nesting of arrays and objects, found by one pass over the text before it is parsed:
// far cheaper than a parser callback on every value. Brackets inside strings do not count; for a
// text that is no JSON the parser reports the fault itself.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

std::optional<Json> parseJson(std::string_view text, const ParseLimits& limits, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<Json> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes) {
        return fail(fmt::format("JSON text of {} bytes exceeds the limit of {}", text.size(), limits.maxBytes));
    }
    const int depth = nestingDepth(text);
    if (depth > limits.maxDepth)
        return fail(fmt::format("JSON nesting exceeds the depth of {}", limits.maxDepth));
    // The parser takes a NUL byte for the end of its input, so "123\0garbage" would pass as 123.
    // A NUL is never valid JSON (not even inside a string), so any input holding one is refused.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return fail(fmt::format("JSON syntax error at byte {}", nul + 1));
    // The walk recurses once per level; deeper than the default cap, nlohmann's own parse (which
    // keeps its levels on the heap) decodes instead, to the same record.
    if (depth <= ParseLimits{}.maxDepth) {
        std::string reason;
        std::optional<Json> decoded = walkDecode(text, reason);
        if (!decoded) return fail(std::move(reason));
        return decoded;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann's own message quotes the text near the fault; keep only the position.
        return fail(fmt::format("JSON syntax error at byte {}", e.byte));
    } catch (const Json::exception&) {
        return fail("JSON text could not be decoded");
    }
}

namespace {
size_t skipSpace(std::string_view text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    return at;
}

// The end of the string that opens at `at` (one past its closing quote); npos when it never closes.
size_t skipString(std::string_view text, size_t at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// The end of the value that starts at `at`; npos when the text ends first.
size_t skipValue(std::string_view text, size_t at) {
    if (at >= text.size()) return std::string_view::npos;
    if (text[at] == '"') return skipString(text, at);
    if (text[at] != '{' && text[at] != '[') {
        while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' && text[at] != ' ' &&
               text[at] != '\t' && text[at] != '\n' && text[at] != '\r')
            ++at;
        return at;
    }
    int depth = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            at = skipString(text, at);
            if (at == std::string_view::npos) return at;
            --at;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// The value of `key` in the object that opens at `at`, as a span.
std::optional<std::string_view> memberOf(std::string_view text, size_t at, std::string_view key) {
    at = skipSpace(text, at);
    if (at >= text.size() || text[at] != '{') return std::nullopt;
    std::optional<std::string_view> found;
    at = skipSpace(text, at + 1);
    while (at < text.size() && text[at] == '"') {
        const size_t keyEnd = skipString(text, at);
        if (keyEnd == std::string_view::npos) return std::nullopt;
        const std::string_view name = text.substr(at + 1, keyEnd - at - 2);
        at = skipSpace(text, keyEnd);
        if (at >= text.size() || text[at] != ':') return std::nullopt;
        const size_t valueStart = skipSpace(text, at + 1);
        const size_t valueEnd = skipValue(text, valueStart);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        if (name.find('\\') != std::string_view::npos) return std::nullopt;  // an escaped key: decode instead
        if (name == key) found = text.substr(valueStart, valueEnd - valueStart);
        at = skipSpace(text, valueEnd);
        if (at < text.size() && text[at] == ',') at = skipSpace(text, at + 1);
    }
    return found;
}
}  // namespace

std::optional<std::string_view> memberText(std::string_view text, std::initializer_list<std::string_view> path) {
    std::optional<std::string_view> span = text;
    for (const std::string_view key : path) {
        span = memberOf(*span, 0, key);
        if (!span) return std::nullopt;
    }
    return span;
}

}  // namespace engine::records
