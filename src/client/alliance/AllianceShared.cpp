/*
 * Gives the alliance screens one way to the alliance part of the player record and to the popups,
 * toasts, header and navigation. The rank and membership readers go through allianceRecord, which
 * returns a live reference, so a write through it changes the player's own record. Without a
 * player record ownUserId gives an empty text, while ownRank and inAlliance throw.
 */
#include "client/alliance/AllianceShared.h"
#include "client/ports/AllianceNavigation.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/Toasts.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/loop/EventLoop.h"
#include "engine/records/Records.h"

namespace client::alliance {

namespace records = engine::records;
using nlohmann::json;

json& allianceRecord(UserClass& player) {
    json& record = player.fields["alliance"];
    // Anything but an object, null included, is replaced in the record itself, so callers can
    // index the result by key.
    if (!record.is_object()) record = json::object();
    return record;
}

json& allianceRecord() {
    if (!USER) throw std::runtime_error("there is no player record");
    return allianceRecord(*USER);
}

std::string ownUserId() { return USER ? records::idText(USER->userId) : std::string(); }

double ownRank() { return records::number(records::at(allianceRecord(), "userInfo", "rang")); }

bool inAlliance() { return records::isSet(records::at(allianceRecord(), "inAllianceFlag")); }

void okPopup(const std::string& title, const std::string& question) {
    PopupActions actions;
    actions.buttons["1"] = [] {};
    services().port<Popups>().showPopup(
        {{"mainTitle", title}, {"question", question}, {"buttons", {{"1", {{"title", translate("ok")}}}}}},
        std::move(actions));
}

void toast(const std::string& title, const std::string& desc, const std::string& icon) {
    services().port<Toasts>().create({{"title", title}, {"desc", desc}, {"icon", icon}});
}

void busyOverlay(bool shown) {
    if (L) L->loading(shown);
}

void reopenAllianceScreen() {
    services().port<Navigation>().closeMenu();
    services().port<AllianceNavigation>().allianceButtonListner();
}

void refreshHelpCounts() { services().port<Header>().updateAllianceHelpProcessButton(); }

// Each turn takes 8% off: 20 becomes 18.4, then about 16.9. It stops at 6 or less, even if the
// text still wraps.
void fitOnOneLine(const engine::Handle<engine::Text>& text) {
    auto shown = text.lock();
    if (!shown) return;
    while (shown->layout().lines.size() > 1 && shown->fontSize() > 6) shown->setFontSize(shown->fontSize() * 0.92);
}

// Entries that are not objects are dropped, and null or plain text gives an empty list.
std::vector<json> entriesOf(const json& p) {
    std::vector<json> list;
    if (p.is_array()) {
        for (const json& entry : p)
            if (entry.is_object()) list.push_back(entry);
    } else if (p.is_object()) {
        list.push_back(p);
    }
    return list;
}

}  // namespace client::alliance
