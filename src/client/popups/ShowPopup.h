#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/ports/Popups.h"

namespace client {

// The modal popup as every other subsystem opens it (services().port<Popups>()). Each call makes a
// PopupClass that lives on its own until one of its buttons or its close button ends it.
class PopupService : public Popups {
public:
    // The statistics window, made anew each time.
    void openUserPowerMenu(const nlohmann::json* profile) override;
    // From the server's option record and its actions (the record is converted once, here).
    void showPopup(const nlohmann::json& options, PopupActions actions) override;
    // Titled `title`: with no stencil the plain popup with `data`'s "question" and no buttons, else
    // the stencil with `data` and `func` as its "func".
    void openPopup(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                   std::function<void()> func) override;
    void openChoicePopup(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                         std::function<void(const nlohmann::json&)> func) override;
    // The information windows by class name: the level table, the quality levels, loyalty and talants.
    void openFullWindowPopup(const std::string& className, const nlohmann::json& options) override;
    // A popup its opener keeps (the world map's cell and army popups).
    std::shared_ptr<KeptPopup> openKeptPopup(KeptPopupOptions options) override;
};

// Installs the popup service in services().port<Popups>(); start-up calls it once the kit exists.
void installPopupService();

// The server link's binding until it reaches the popups through services() itself.
void showPopup(const nlohmann::json& options, PopupActions actions);

}  // namespace client
