/*
 * Keeps the value as the JSON it was given, shows it as text and turns it into a number only when
 * asked.
 */
#include "client/uikit/Counter.h"

#include <cmath>

#include "client/shell/Guard.h"
#include "client/uikit/KitOptions.h"
#include "engine/records/Records.h"

namespace client {

void Counter::setValue(const nlohmann::json& v) {
    guard("GameDesignClass:createCounter:setValue", [&] {
        // Stored before the text is looked up, so getValue answers even without a text object.
        value = v;
        if (auto* text = counterValue.get()) {
            text->setText(jsonText(v));
            text->x = 0;
        }
    });
}

std::optional<double> Counter::getValue() const {
    return guard("GameDesignClass:createCounter:getValue", [&]() -> std::optional<double> {
        // NaN marks an unreadable value, since 0 is a valid count.
        const double number = engine::records::number(value, std::nan(""));
        return std::isnan(number) ? std::nullopt : std::optional<double>(number);
    });
}

}  // namespace client
