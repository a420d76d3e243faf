/*
 * Parses with a callback that watches nesting depth.
 */
#include "BoundedJson.h"

namespace standin {

nlohmann::json parseBounded(std::string_view text, int maxDepth) {
    bool tooDeep = false;
    auto parsed = nlohmann::json::parse(
        text,
        [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > maxDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    // The callback only drops values, so the refusal has to be returned explicitly.
    if (tooDeep) return nlohmann::json(nlohmann::json::value_t::discarded);
    return parsed;
}

}  // namespace standin
