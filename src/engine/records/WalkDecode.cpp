#include "engine/records/WalkDecode.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>

#include <fmt/format.h>
#include <simdjson.h>

namespace engine::records {

namespace {

using Json = nlohmann::json;
namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

// The walker stops at the first fault; the record is dropped then, so what it held is of no matter.
error_code valueInto(od::value value, Json& out);

error_code arrayInto(od::array array, Json& out) {
    out = Json::array();
    Json::array_t& items = *out.get_ptr<Json::array_t*>();
    for (auto element : array) {
        od::value value;
        if (const error_code e = element.get(value)) return e;
        items.emplace_back();
        if (const error_code e = valueInto(value, items.back())) return e;
    }
    return SUCCESS;
}

error_code objectInto(od::object object, Json& out) {
    out = Json::object();
    Json::object_t& members = *out.get_ptr<Json::object_t*>();
    for (auto member : object) {
        od::field field;
        if (const error_code e = std::move(member).get(field)) return e;
        std::string_view key;
        if (const error_code e = field.unescaped_key().get(key)) return e;
        // A repeated key is decoded over the earlier value: the last one counts, as in nlohmann's parse.
        auto place = members.try_emplace(members.end(), std::string(key));
        if (const error_code e = valueInto(field.value(), place->second)) return e;
    }
    return SUCCESS;
}

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isJsonNumber(std::string_view t) {
    size_t i = 0;
    auto digit = [&](size_t at) { return at < t.size() && t[at] >= '0' && t[at] <= '9'; };
    auto digits = [&] {
        while (digit(i)) ++i;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (!digit(i)) return false;
    if (t[i] == '0') ++i;
    else digits();
    if (i < t.size() && t[i] == '.') {
        if (!digit(++i)) return false;
        digits();
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digit(i)) return false;
        digits();
    }
    return i == t.size();
}

// Two kinds of number are read by strtod, as nlohmann reads them, not by simdjson: one with more
// than 19 digits before its exponent, which this simdjson's portable walker gets wrong
// (0.18901234567012345678901234 as 1.8e-07), and one whose exponent is too long for it
// (1e-4009223372036854775808), which strtod reads as 0 or as an overflow.
bool moreThan19Digits(std::string_view token) {
    int digits = 0;
    for (const char c : token) {
        if (c == 'e' || c == 'E') break;
        if (c >= '0' && c <= '9') ++digits;
    }
    return digits > 19;
}

bool readByStrtod(std::string_view token, double& out) {
    while (!token.empty() && isJsonSpace(token.back())) token.remove_suffix(1);
    if (!isJsonNumber(token)) return false;
    // In the C locale, whatever the process's: nlohmann too reads a '.' as the decimal point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string terminated(token);
    out = strtod_l(terminated.c_str(), nullptr, cLocale);
    return std::isfinite(out);
}

bool rawToken(od::value& value, std::string_view& token) {
    token = value.raw_json_token();
    return true;
}

// A scalar of a list or map.
template <class Scalar>
error_code scalarInto(Scalar& scalar, od::json_type type, Json& out) {
    switch (type) {
        case od::json_type::string: {
            std::string_view text;
            if (const error_code e = scalar.get_string().get(text)) return e;
            out = Json::string_t(text);
            return SUCCESS;
        }
        case od::json_type::number: {
            // nlohmann's kinds: an integer without a sign is unsigned, with one (even -0) signed, and
            // one outside 64 bits a float.
            std::string_view token;
            if (!rawToken(scalar, token)) return simdjson::NUMBER_ERROR;
            od::number_type kind;
            if (const error_code e = scalar.get_number_type().get(kind)) return e;
            if (kind == od::number_type::signed_integer) {
                int64_t integer;
                if (scalar.get_int64().get(integer) == SUCCESS) {
                    if (scalar.is_negative()) out = static_cast<Json::number_integer_t>(integer);
                    else out = static_cast<Json::number_unsigned_t>(integer);
                    return SUCCESS;
                }
            } else if (kind == od::number_type::unsigned_integer) {
                uint64_t integer;
                if (scalar.get_uint64().get(integer) == SUCCESS) {
                    out = static_cast<Json::number_unsigned_t>(integer);
                    return SUCCESS;
                }
            }
            double real;
            const error_code fault = scalar.get_double().get(real);
            if ((fault || moreThan19Digits(token)) && !readByStrtod(token, real))
                return fault ? fault : simdjson::NUMBER_ERROR;
            out = real;
            return SUCCESS;
        }
        case od::json_type::boolean: {
            bool truth;
            if (const error_code e = scalar.get_bool().get(truth)) return e;
            out = truth;
            return SUCCESS;
        }
        case od::json_type::null: {
            bool isNull;
            if (const error_code e = scalar.is_null().get(isNull)) return e;
            if (!isNull) return simdjson::N_ATOM_ERROR;
            out = nullptr;
            return SUCCESS;
        }
        default:
            return simdjson::INCORRECT_TYPE;
    }
}

error_code valueInto(od::value value, Json& out) {
    od::json_type type;
    if (const error_code e = value.type().get(type)) return e;
    if (type == od::json_type::array) {
        od::array array;
        if (const error_code e = value.get_array().get(array)) return e;
        return arrayInto(array, out);
    }
    if (type == od::json_type::object) {
        od::object object;
        if (const error_code e = value.get_object().get(object)) return e;
        return objectInto(object, out);
    }
    return scalarInto(value, type, out);
}

error_code documentInto(od::document& document, const simdjson::padded_string& text, Json& out) {
    od::json_type type;
    if (const error_code e = document.type().get(type)) return e;
    if (type == od::json_type::array || type == od::json_type::object) {
        if (type == od::json_type::array) {
            od::array array;
            if (const error_code e = document.get_array().get(array)) return e;
            if (const error_code e = arrayInto(array, out)) return e;
        } else {
            od::object object;
            if (const error_code e = document.get_object().get(object)) return e;
            if (const error_code e = objectInto(object, out)) return e;
        }
        // Past the last token means nothing follows the value.
        return document.current_location().error() == simdjson::OUT_OF_BOUNDS ? SUCCESS : simdjson::TRAILING_CONTENT;
    }
    // A text that is one scalar is a few bytes, and simdjson reads such a text from a copy cut short
    // (123456785679234567848 as 12345678567923456784) with its own rules for what may follow a
    // literal ("false!" accepted): nlohmann reads it itself.
    try {
        out = Json::parse(text.data(), text.data() + text.size());
        return SUCCESS;
    } catch (const Json::exception&) {
        return simdjson::TAPE_ERROR;
    }
}

}  // namespace

std::optional<Json> walkDecode(std::string_view text, std::string& error) {
    // nlohmann skips a byte order mark at the start.
    const size_t skipped = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    text.remove_prefix(skipped);
    // simdjson reads a literal that is the whole text from a copy of a few bytes with what follows
    // it, and refuses "true" followed by more white space than fits.
    while (!text.empty() && isJsonSpace(text.back())) text.remove_suffix(1);
    const simdjson::padded_string padded(text);
    // A parser of its own each time: its buffers grow with the text, and a kept one would hold the
    // login's tens of megabytes for good.
    od::parser parser;
    od::document document;
    if (const error_code fault = parser.iterate(padded).get(document)) {
        // A fault of the bytes themselves (bad UTF-8, a string never closed), found before any walk.
        error = fmt::format("JSON syntax error: {}", simdjson::error_message(fault));
        return std::nullopt;
    }
    Json out;
    const error_code fault = documentInto(document, padded, out);
    if (!fault) return out;
    const simdjson::simdjson_result<const char*> at = document.current_location();
    if (fault != simdjson::TRAILING_CONTENT && at.error() == SUCCESS)
        error = fmt::format("JSON syntax error at byte {}", skipped + (at.value_unsafe() - padded.data()) + 1);
    else
        error = fmt::format("JSON syntax error: {}", simdjson::error_message(fault));
    return std::nullopt;
}

}  // namespace engine::records
