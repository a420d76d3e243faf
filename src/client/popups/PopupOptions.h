#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/link/PopupRequest.h"
#include "engine/display/Color.h"

namespace client {

// One numbered button of a plain popup. A null `title` shows the kit's "Default".
struct PopupButton {
    nlohmann::json title;
    std::function<void()> func;
    // A stencil's own look of its pair; plain popups leave these: frame 15, the kit's label colour
    // and size.
    std::optional<int> frame;
    std::optional<engine::Color> labelColor;
    std::optional<double> fontSize;
};

// The one argument of PopupClass::create; absent fields keep these defaults.
//   {mainTitle: "information", question: "...", buttons: {"1": {title: "ok"}}, bgAlpha: 0.4, stencil: ""}
struct PopupOptions {
    std::string mainTitle;
    std::string question;
    // Keyed "1", "2", … "n": button k is placed k-th from the left, whatever order the keys come in.
    std::map<std::string, PopupButton> buttons;
    std::function<void()> closeFunc;
    double bgAlpha = 0.4;
    engine::Color bgColor{1, 1, 1, 1};
    std::string stencil;
    // The stencil's input, shared with the caller: changes it makes later are seen when the body is
    // rebuilt. Null reads as an empty record.
    std::shared_ptr<nlohmann::json> data;
    // What belongs to `data` but JSON cannot hold, by field name: the gold question's `func`.
    std::map<std::string, std::function<void()>> dataActions;
    // The same for functions that take a record: the account actions' `func` gets {"type": action}.
    std::map<std::string, std::function<void(const nlohmann::json&)>> dataFunctions;

    // The option record as the server link writes it ({"mainTitle", "question", "buttons": {"1":
    // {"title"}}, "bgAlpha", "bgColor": [r, g, b], "stencil", "data"}) with the actions beside it.
    // Fields of other types than these are ignored.
    static PopupOptions fromRecord(const nlohmann::json& record, PopupActions actions = {});
};

}  // namespace client
