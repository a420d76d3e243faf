#include "client/popups/ShowPopup.h"

#include "client/popups/PopupClass.h"
#include "client/popups/PopupOptions.h"
#include "client/shell/Guard.h"

namespace client {

void showPopup(const nlohmann::json& options, PopupActions actions) {
    guard("showPopup", [&] { PopupClass::create(PopupOptions::fromRecord(options, std::move(actions))); });
}

}  // namespace client
