/*
 * Brings a JSON colour list onto one scale in place and returns it as an opaque colour.
 */
#include "client/uikit/ColourRule.h"

#include <stdexcept>

#include "client/uikit/KitOptions.h"

namespace client {

engine::Color applyColourRule(nlohmann::json& components) {
    if (!components.is_array()) throw std::invalid_argument("a colour is a list of components");
    double values[3] = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i) {
        // The size is tested first; assigning past the end then lets the JSON array grow by that
        // element.
        if (i >= components.size() || components[i].is_null()) {
            components[i] = 0;
            continue;
        }
        values[i] = jsonNumber(components[i]);
        if (values[i] > 1) {
            values[i] /= 255;
            components[i] = values[i];
        }
    }
    return {values[0], values[1], values[2], 1};
}

}  // namespace client
