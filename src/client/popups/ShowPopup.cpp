/*
 * Turns requests to open a popup into PopupOptions records and passes them to PopupClass::create.
 * The plain and choice popups are left to themselves once made, while a kept popup gives its
 * opener a handle that looks the popup up afresh on each call and does nothing once it is gone.
 * The full-window popups are chosen by comparing the class name with the known ones.
 * installPopupService has to run before the free showPopup, which finds the service through
 * services().
 */
#include "client/popups/ShowPopup.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"
#include "client/popups/BuildingsAndResearchesInfoFullWindowPopupClass.h"
#include "client/popups/GodsHelpInfoFullWindowPopupClass.h"
#include "client/popups/ItemsLevelsInfoFullWindowPopupClass.h"
#include "client/popups/LoyaltyAndTalantsPointsInfoFullWindowPopupClass.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupOptions.h"
#include "client/popups/UserPowerMenuClass.h"
#include "client/ports/Popups.h"
#include "client/shell/Guard.h"
#include "client/shell/ProgressBarClass.h"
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
        // Without a stencil, only the title and the question are passed on: `func` and the rest of
        // `data` are dropped.
        if (!stencil.empty()) {
            // The popup gets its own copy, so the caller's record may go away after the call.
            // Anything but an object becomes an empty record, because the stencils dereference
            // `data` without a null check.
            options.data = std::make_shared<nlohmann::json>(data.is_object() ? data : nlohmann::json::object());
            if (func) options.dataActions["func"] = std::move(func);
        }
        PopupClass::create(std::move(options));
    });
}

void PopupService::openChoicePopup(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                                   std::function<void(const nlohmann::json&)> func) {
    guard("openChoicePopup", [&] {
        PopupOptions options;
        options.mainTitle = title;
        options.stencil = stencil;
        // Set even for an empty stencil name, unlike in openPopup.
        options.data = std::make_shared<nlohmann::json>(data.is_object() ? data : nlohmann::json::object());
        // Goes into dataFunctions, not dataActions, because this callback takes a JSON argument.
        if (func) options.dataFunctions["func"] = std::move(func);
        PopupClass::create(std::move(options));
    });
}

namespace {
// The opener's hold on a popup: it never keeps the popup alive, the popup's root group does.
class KeptPopupClass : public KeptPopup {
public:
    explicit KeptPopupClass(std::weak_ptr<PopupClass> popup) : popup_(std::move(popup)) {}
    bool isOpen() const override {
        auto popup = popup_.lock();
        return popup && popup->isOpen();
    }
    void close() override {
        // Closing twice, or after the popup ended by its own button, does nothing.
        if (auto popup = popup_.lock(); popup && popup->isOpen()) popup->close();
    }
    bool transparent() const override {
        auto popup = popup_.lock();
        // A popup that is gone counts as not transparent.
        return popup && popup->bgAlpha == 0;
    }
    void rebuildBody() override {
        auto popup = popup_.lock();
        if (!popup || !popup->isOpen()) return;
        // The old body must be emptied first, or the new content would be drawn over it.
        RootClass::clearGroup(popup->body());
        popup->fillBody();
    }
    void setProgress(double current, double maximum) override {
        auto popup = popup_.lock();
        if (!popup || !popup->isOpen() || !popup->progress) return;
        popup->progress->currentValue = current;
        popup->progress->maxValue = maximum;
        // The bar takes a share: 30 of 120 gives 0.25. A maximum of 0 or less shows an empty bar
        // instead of dividing by zero.
        popup->progress->setValue(maximum > 0 ? current / maximum : 0);
    }

private:
    std::weak_ptr<PopupClass> popup_;
};
}  // namespace

std::shared_ptr<KeptPopup> PopupService::openKeptPopup(KeptPopupOptions given) {
    return guard("openKeptPopup", [&]() -> std::shared_ptr<KeptPopup> {
        PopupOptions options;
        options.mainTitle = given.mainTitle;
        options.stencil = given.stencil;
        options.bgAlpha = given.bgAlpha;
        options.question = given.question;
        options.closeFunc = std::move(given.closeFunc);
        // The opener's record is shared here, not copied as in openPopup; without one the popup
        // gets an empty record.
        options.data = given.data ? given.data : std::make_shared<nlohmann::json>(nlohmann::json::object());
        options.dataActions = std::move(given.dataActions);
        auto popup = PopupClass::create(std::move(options));
        // The opener gets null when no popup was made, so it must check the handle before using
        // it.
        if (!popup) return nullptr;
        return std::make_shared<KeptPopupClass>(popup);
    });
}

void PopupService::openFullWindowPopup(const std::string& className, const nlohmann::json& options) {
    guard("openFullWindowPopup", [&] {
        // The names must match exactly. Any other name opens nothing and ends in reportMissing.
        if (className == "BuildingsAndResearchesInfoFullWindowPopupClass")
            DefaultFullWindowPopupClass::open<BuildingsAndResearchesInfoFullWindowPopupClass>(options);
        else if (className == "GodsHelpInfoFullWindowPopupClass")
            DefaultFullWindowPopupClass::open<GodsHelpInfoFullWindowPopupClass>(options);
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
    services().install<Popups>(service);
}

void showPopup(const nlohmann::json& options, PopupActions actions) {
    services().port<Popups>().showPopup(options, std::move(actions));
}

}  // namespace client
