#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

// Access to records whose shape the server decides: an id may come as 7, 7.0 or "7", a number as
// text, an empty map as [], and any key may be missing. Two sets, named as such:
// - tolerant (idText, number, isSet, asMap, at): an absent or unusable value reads as a fallback;
// - strict (require…): the record must hold it, and anything else throws std::runtime_error naming
//   the field only, never the record (which may hold a password or a hash).
// A handler reads strictly what it cannot do without, tolerantly what the server may leave out.
namespace engine::records {

using Json = nlohmann::json;

// A shared, immutable null and empty object, returned where a value is absent.
const Json& nullJson();
const Json& emptyObject();

// An id as text whatever the wire sent: 7, 7.0 and "7" give "7", 7.5 gives "7.5"; absent, null,
// booleans and containers give "".
std::string idText(const Json& j);

// A number from a number or from numeric text (surrounding white space allowed); anything else,
// including non-finite values, gives the fallback.
double number(const Json& j, double fallback = 0);
// The same for text held outside a record (no record made for it).
double numberOfText(std::string_view text, double fallback = 0);

// "Is set": present, not null, not false, not 0, and not an empty text, list or map.
bool isSet(const Json& j);

// A map where the wire may send [] for an empty one: an object is returned as it is, anything else
// reads as an empty object.
const Json& asMap(const Json& j);
// The mutable form turns null or [] into {} in place, so entries can be added; any other non-map
// value is a fault of the record and throws.
Json& asMap(Json& j);

namespace detail {
template <class Key>
const Json* step(const Json* node, const Key& key) {
    if (node == nullptr) return nullptr;
    if constexpr (std::is_integral_v<Key>) {
        if (!node->is_array()) return nullptr;
        if constexpr (std::is_signed_v<Key>) {
            if (key < 0) return nullptr;
        }
        if (static_cast<std::size_t>(key) >= node->size()) return nullptr;
        return &(*node)[static_cast<std::size_t>(key)];
    } else {
        if (!node->is_object()) return nullptr;
        auto found = node->find(std::string_view(key));
        return found == node->end() ? nullptr : &*found;
    }
}
}  // namespace detail

// Nested lookup that tolerates absent keys and wrong kinds: at(user, "resources", "6", "value")
// is the value or the shared null. Text keys index maps, integers index lists.
template <class... Keys>
const Json& at(const Json& j, const Keys&... keys) {
    const Json* node = &j;
    ((node = detail::step(node, keys)), ...);
    return node == nullptr ? nullJson() : *node;
}

// A number printed the way the texts expect: integral values without a fraction (5, not 5.0),
// others in the shortest form that reads back the same (0.25, 1.5).
std::string numberText(double x);

// --- strict ---
// A field that must be present and not null; the mutable form is for writing into it.
const Json& requireField(const Json& j, std::string_view field);
Json& requireField(Json& j, std::string_view field);
// A number from a number or numeric text, of the value itself or of a required field.
double requireNumber(const Json& value);
double requireNumber(const Json& j, std::string_view field);
// Text, or a number turned into text by the rule of idText.
std::string requireText(const Json& j, std::string_view field);

struct ParseLimits {
    std::size_t maxBytes = 64 * 1024 * 1024;
    int maxDepth = 128;
};

// Parses without throwing. A text that is not JSON, larger than maxBytes or nested deeper than
// maxDepth gives nothing; `error`, when given, gets a short reason without any of the text.
std::optional<Json> parseJson(std::string_view text, const ParseLimits& limits = {},
                              std::string* error = nullptr);

// The text of a member inside a JSON object text, found without decoding it: memberText(answer,
// {"p", "globalData"}) is the span of `answer.p.globalData`. Nothing when the text is not an object
// down the path or a key on it is written with escapes. Of repeated keys the last counts, as in
// parseJson. The text must be valid JSON (one that parseJson accepted).
std::optional<std::string_view> memberText(std::string_view text, std::initializer_list<std::string_view> path);

}  // namespace engine::records
