#include "engine/records/Records.h"
#include "client/uikit/Counter.h"

#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitOptions.h"

namespace client {

void Counter::setValue(const nlohmann::json& v) {
    guard("GameDesignClass:createCounter:setValue", [&] {
        value = v;
        if (auto* text = counterValue.get()) {
            text->setText(jsonText(v));
            text->x = 0;
        }
    });
}

std::optional<double> Counter::getValue() const {
    return guard("GameDesignClass:createCounter:getValue", [&]() -> std::optional<double> {
        try {
            return engine::records::number(value);
        } catch (const std::invalid_argument&) {
            return std::nullopt;
        }
    });
}

}  // namespace client
