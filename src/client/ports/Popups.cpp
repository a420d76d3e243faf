// The Popups port's defaults: what services().port<Popups>() gives while no subsystem installed one.
#include "client/ports/Popups.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"

namespace client {

// Turns requests for popups into reports and shows nothing. The callbacks passed in are dropped
// when the call returns without having run, so work that waits for a button or a choice does not
// go on.
void Popups::showPopup(const nlohmann::json&, PopupActions) { reportMissing("PopupClass"); }
void Popups::openPopup(const std::string&, const std::string& stencil, const nlohmann::json&,
                       std::function<void()>) {
    reportMissing("PopupClass(" + stencil + ")");
}
void Popups::openChoicePopup(const std::string&, const std::string& stencil, const nlohmann::json&,
                             std::function<void(const nlohmann::json&)>) {
    reportMissing("PopupClass(" + stencil + ")");
}
void Popups::openFullWindowPopup(const std::string& className, const nlohmann::json&) { reportMissing(className); }
void Popups::openUserPowerMenu(const nlohmann::json*) { reportMissing("UserPowerMenuClass"); }
// The options are taken by value, so the opener's record loses only this copy's reference; nullptr
// means there is no popup to close or rebuild.
std::shared_ptr<KeptPopup> Popups::openKeptPopup(KeptPopupOptions options) {
    reportMissing("PopupClass:" + options.stencil);
    return nullptr;
}

}  // namespace client
