// The capped JSON parse on any bytes, checked against nlohmann's own parse of them, then every tolerant
// accessor on every value of what it returns.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "../support/SameRecord.h"
#include "engine/records/Records.h"
#include "support/JsonMutator.h"

// Mostly byte mutations, now and then a structural one (deeper nests, odd values in valid JSON).
FUZZ_JSON_MUTATOR(1, 6)

namespace records = engine::records;
using records::Json;

namespace {

void checkMutableMap(const Json& j) {
    if (j.size() > 4) return;  // copying every large subtree would make the walk quadratic
    Json copy = j;
    try {
        Json& mutableMap = records::asMap(copy);
        if (!mutableMap.is_object()) std::abort();
    } catch (const std::exception&) {
        // Only a value that is neither a map, null nor an empty list may refuse.
        if (j.is_object() || j.is_null() || (j.is_array() && j.empty())) std::abort();
    }
}

// `depth` counts the lists and maps around j.
void touch(const Json& j, int depth, int maxDepth) {
    (void)records::idText(j);
    const double n = records::number(j, -1);
    (void)records::numberText(n);
    (void)records::isSet(j);
    const Json& map = records::asMap(j);
    if (!map.is_object()) std::abort();
    (void)records::at(j, "a", 0, "b");
    (void)records::at(j, 0, 1);
    (void)records::at(j, std::string(), -1);
    try {
        (void)records::requireText(j, "id");
        (void)records::requireNumber(j, "value");
    } catch (const std::runtime_error&) {
    }
    checkMutableMap(j);
    if (!j.is_structured()) return;
    if (depth + 1 > maxDepth) std::abort();  // deeper than the cap let through
    for (const auto& item : j.items()) {
        (void)records::number(item.key(), 0);
        touch(item.value(), depth + 1, maxDepth);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the caps, so the limits themselves are crossed both ways: the fixtures nest
    // 3 to 5 deep.
    records::ParseLimits limits;
    limits.maxDepth = 1 + data[0] % 8;
    limits.maxBytes = (data[0] & 0x80) ? size : 1 + size / 2;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    auto parsed = records::parseJson(text, limits, &error);
    std::optional<Json> reference;
    if (text.find('\0') == std::string_view::npos) {  // nlohmann would stop at it
        try {
            reference = Json::parse(text);
        } catch (const Json::exception&) {
        }
    }
    if (!parsed) {
        if (error.empty()) std::abort();  // every refusal says why
        // Within the caps, only what nlohmann refuses is refused.
        if (reference && error.find("exceeds") == std::string::npos) std::abort();
        return 0;
    }
    if (!reference || !support::sameRecord(*parsed, *reference)) std::abort();
    if (text.size() > limits.maxBytes) std::abort();
    touch(*parsed, 0, limits.maxDepth);
    // A number printed by numberText reads back as the same number.
    if (parsed->is_number()) {
        const double x = parsed->get<double>();
        if (std::isfinite(x) && records::number(Json(records::numberText(x)), NAN) != x) std::abort();
    }
    return 0;
}
