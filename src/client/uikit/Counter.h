#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "client/uikit/KitGroup.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"

namespace client {

// A number badge: the badge picture with the value centred on it.
class Counter : public KitGroup {
public:
    nlohmann::json value = 0;
    engine::Handle<engine::Image> counterBg;
    engine::Handle<engine::Text> counterValue;

    void setValue(const nlohmann::json& v);
    // The value as a number; nothing when it cannot be read as one.
    std::optional<double> getValue() const;
};

}  // namespace client
