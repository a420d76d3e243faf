#include "client/popups/ShowPopup.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"
#include "client/popups/BuildingsAndResearchesInfoFullWindowPopupClass.h"
#include "client/popups/ItemsLevelsInfoFullWindowPopupClass.h"
#include "client/popups/LoyaltyAndTalantsPointsInfoFullWindowPopupClass.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupOptions.h"
#include "client/popups/UserPowerMenuClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitOptions.h"

namespace client {

void PopupService::openUserPowerMenu(const nlohmann::json* profile) { UserPowerMenuClass::create(profile); }

void PopupService::showPopup(const nlohmann::json& options, PopupActions actions) {
    guard("showPopup", [&] { PopupClass::create(PopupOptions::fromRecord(options, std::move(actions))); });
}

void PopupService::openPopup(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                             std::function<void()> func) {
    guard("openPopup", [&] {
        PopupOptions options;
        options.mainTitle = title;
        options.stencil = stencil;
        // Stencils such as "opm" show the question above their own body.
        if (data.is_object() && data.contains("question")) options.question = jsonText(data["question"]);
        if (!stencil.empty()) {
            options.data = std::make_shared<nlohmann::json>(data.is_object() ? data : nlohmann::json::object());
            if (func) options.dataActions["func"] = std::move(func);
        }
        PopupClass::create(std::move(options));
    });
}

void PopupService::openFullWindowPopup(const std::string& className, const nlohmann::json& options) {
    guard("openFullWindowPopup", [&] {
        if (className == "BuildingsAndResearchesInfoFullWindowPopupClass")
            DefaultFullWindowPopupClass::open<BuildingsAndResearchesInfoFullWindowPopupClass>(options);
        else if (className == "ItemsLevelsInfoFullWindowPopupClass")
            DefaultFullWindowPopupClass::open<ItemsLevelsInfoFullWindowPopupClass>(options);
        else if (className == "LoyaltyAndTalantsPointsInfoFullWindowPopupClass")
            DefaultFullWindowPopupClass::open<LoyaltyAndTalantsPointsInfoFullWindowPopupClass>(options);
        else
            reportMissing(className);
    });
}

void installPopupService() {
    // Stateless, so one object serves the whole process; the slot holds it weakly.
    static const auto service = std::make_shared<PopupService>();
    services().popups.install(service);
}

void showPopup(const nlohmann::json& options, PopupActions actions) {
    services().popups->showPopup(options, std::move(actions));
}

}  // namespace client
