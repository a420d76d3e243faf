/*
 * Turns a loosely typed JSON record and its separate callbacks into PopupOptions. Buttons are read
 * from the record first and the callbacks are then joined to them by key, so a title and its
 * function meet in one entry.
 */
#include "client/popups/PopupOptions.h"

#include "client/uikit/KitOptions.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;

PopupOptions PopupOptions::fromRecord(const nlohmann::json& record, PopupActions actions) {
    PopupOptions options;
    if (!record.is_object()) return options;
    const auto text = [&](const char* name) {
        const auto& value = records::at(record, name);
        // Numbers are accepted as text too; anything else gives an empty string.
        return value.is_string() || value.is_number() ? jsonText(value) : std::string();
    };
    options.mainTitle = text("mainTitle");
    options.question = text("question");
    options.stencil = text("stencil");
    for (const auto& [key, button] : records::asMap(records::at(record, "buttons")).items()) {
        PopupButton made;
        if (button.is_object() && button.contains("title")) made.title = button["title"];
        options.buttons[key] = std::move(made);
    }
    // An action without a button of its own in the record still gets one: the caller asked for it.
    for (auto& [key, func] : actions.buttons) options.buttons[key].func = std::move(func);
    options.closeFunc = std::move(actions.closeFunc);
    options.bgAlpha = records::number(records::at(record, "bgAlpha"), options.bgAlpha);
    // Three components are required; further ones are ignored and alpha stays 1.
    if (const auto& colour = records::at(record, "bgColor"); colour.is_array() && colour.size() >= 3)
        options.bgColor = {records::number(colour[0]), records::number(colour[1]), records::number(colour[2]), 1};
    // The record's data is copied into a new object, so later changes to the record do not reach
    // the popup.
    if (const auto& data = records::at(record, "data"); data.is_object())
        options.data = std::make_shared<nlohmann::json>(data);
    return options;
}

}  // namespace client
