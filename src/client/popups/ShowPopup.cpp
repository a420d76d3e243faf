#include "client/popups/ShowPopup.h"

#include "client/popups/PopupClass.h"
#include "client/popups/PopupOptions.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitOptions.h"
#include "client/uikit/KitSeams.h"

namespace client {

void showPopup(const nlohmann::json& options, PopupActions actions) {
    guard("showPopup", [&] { PopupClass::create(PopupOptions::fromRecord(options, std::move(actions))); });
}

void openKitPopup(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                  std::function<void()> func) {
    guard("openKitPopup", [&] {
        PopupOptions options;
        options.mainTitle = title;
        options.stencil = stencil;
        if (stencil.empty()) {
            if (data.is_object() && data.contains("question")) options.question = jsonText(data["question"]);
        } else {
            options.data = std::make_shared<nlohmann::json>(data.is_object() ? data : nlohmann::json::object());
            if (func) options.dataActions["func"] = std::move(func);
        }
        PopupClass::create(std::move(options));
    });
}

void connectKitToPopups() { kitSeams().openPopup = openKitPopup; }

}  // namespace client
