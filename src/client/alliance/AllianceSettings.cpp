// The member's settings list by rank, the alliance profile, conscription, leaving and disbanding.
#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// The comparison reads the record at the moment of the call, so an answer changes as soon as the
// stored leaderId does.
bool isLeader() {
    return alliance::sameId(alliance::ownUserId(), records::at(alliance::allianceRecord(), "leaderId"));
}

// A yes/no popup whose "yes" sends the player's own exit: leaving and disbanding send the same.
void confirmExit(const char* title, const char* question) {
    // The keys "1" and "2" tie each action to the button of the same key in the popup's record
    // below, so the two lists must stay in step.
    PopupActions actions;
    actions.buttons["1"] = [] {
        // Both ids are read when "yes" is pressed, not when the popup opens, so the request names
        // the alliance the record holds at that moment.
        sendToServer("allianceExit", {{"removeUserId", alliance::ownUserId()},
                                      {"allianceId", records::at(alliance::allianceRecord(), "allianceId")}});
    };
    // "No" has an action too, but an empty one: it sends nothing.
    actions.buttons["2"] = [] {};
    services().port<Popups>().showPopup({{"mainTitle", translate(title)},
                                  {"question", translate(question)},
                                  {"buttons", {{"1", {{"title", translate("yes")}}}, {"2", {{"title", translate("no")}}}}}},
                                 std::move(actions));
}
}  // namespace

// Builds the window, puts a scroll view under its header and hands the case records to
// createAllianceMenuCasesList, which fills the group inside the scroll. If the window or the
// scroll can't be made, it stops there and no cases are listed.
void AllianceMenuClass::createAllianceSettingsInterface() {
    guard("AllianceMenuClass:createAllianceSettingsInterface", [&] {
        allinceSettingsInterface = memberWindow("allinceSettingsInterface", textKey("allianceSettings"), {});
        if (!allinceSettingsInterface) return;
        allianceSettingsScroll = createScrollView({.left = 0, .top = headerHeight(), .width = W(),
                                                   .height = H() - headerHeight(), .hideBackground = true});
        if (!allianceSettingsScroll) return;
        allinceSettingsInterface->insert(allianceSettingsScroll);
        auto cases = stage().newGroup(nullptr);
        allianceSettingsScroll->insert(cases);
        // Each name must match a branch of settingsCaseTouched, since a name without one ends in
        // the "in developing" popup. The last case is chosen while the list is built: the leader
        // gets disbandAlliance, everyone else exitFromAlliance, and that stays until the list is
        // built again.
        const json casesArray = json::array({
            {{"name", "allianceSendViewInvites"}, {"rang", 3}, {"counter", 0}},
            {{"name", "viewProfile"}, {"rang", 1}},
            {{"name", "allianceConscription"}, {"rang", 4}},
            {{"name", "allianceChangeNameTag"}, {"rang", 4}},
            {{"name", "allianceChangeSloganDescription"}, {"rang", 4}},
            {{"name", "allianceChangeLogo"}, {"rang", 4}},
            {{"name", isLeader() ? "disbandAlliance" : "exitFromAlliance"}, {"rang", 1}},
        });
        createAllianceMenuCasesList(casesArray, cases, allianceSettingsScroll);
    });
}

// Runs the action for a case by its name, using the same texts as the list in
// createAllianceSettingsInterface. The profile is opened with a null summary, which makes
// showAllianceProfile fall back to the player's own alliance.
void AllianceMenuClass::settingsCaseTouched(const std::string& name) {
    if (name == "allianceSendViewInvites")
        createAllianceManagingInvitationsInterface("inviteUsers");
    else if (name == "viewProfile")
        showAllianceProfile(nullptr);
    else if (name == "allianceConscription")
        createAllianceConscriptionInterface();
    else if (name == "allianceChangeNameTag")
        createAllianceChangeNameTagInterface();
    else if (name == "allianceChangeSloganDescription")
        createAllianceChangeSloganDescriptionInterface();
    else if (name == "allianceChangeLogo")
        createAllianceChangeLogoInterface();
    else if (name == "exitFromAlliance")
        confirmExit("exitFromAlliance", "exitFromAllianceQuestion");
    else if (name == "disbandAlliance")
        confirmExit("disbandAlliance", "disbandAllianceQuestion");
    else
        inDevelopingPopup();
}

// Shows the alliance described by summary, or the player's own when summary is not an object. The
// card comes from stencilAllianceHeader; the buttons and the description are then placed relative
// to its height.
void AllianceMenuClass::showAllianceProfile(const json& summary) {
    guard("AllianceMenuClass:showAllianceProfile", [&] {
        allinceProfileInterface = memberWindow("allinceProfileInterface",
                textKey("alliance"), [this] { showInputs(); });
        if (!allinceProfileInterface) return;
        // Hidden only once the window exists, because the window's close callback is what shows
        // the inputs again. Hiding them before the check would leave them hidden if no window came
        // up.
        hideInputs();
        auto group = stage().newGroup(allinceProfileInterface.get());
        group->y = headerHeight();
        // This is a copy, so the profile is drawn from one fixed record even if the player's
        // record changes later.
        const json shown = summary.is_object() ? summary : alliance::allianceRecord();
        // The profile's card keeps its own running height; the list's underneath stays as it was.
        const double kept = contentHeight;
        contentHeight = 0;
        stencilAllianceHeader({.group = group, .id = "profile" + records::idText(records::at(shown, "allianceId")),
                               .summary = shown, .variant = CardVariant::profile});
        contentHeight = kept;
        // Everything below hangs on the card's height h. With W 1000 and h 400, the buttons sit at
        // y 344, the description's heading at 450 and its text starts at 520.
        const double h = stencilAllianceHeaderHeight, row = h * 0.86, w = W() * 0.24;
        // The button actions run long after this method has returned, so they capture copies of
        // the two ids instead of references into shown.
        const json allianceId = records::at(shown, "allianceId"), leaderId = records::at(shown, "leaderId");
        // Each button is 0.24 of the width and their centres are 0.25 apart, which leaves a gap of
        // 0.01 between neighbours; a wider button would overlap the next one.
        const auto button = [&](const char* key, double x, std::function<void()> action) {
            auto b = createButton(looks::actionButton(
                {.group = group, .x = x, .y = row, .scale = w, .scaleType = "x",
                 .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate(key),
                 .labelWidth = kLabelBox, .fontSize = labelSize(18), .onEvent = bound(kit::onTap(std::move(action)))}));
            if (b) b->name = key;
        };
        button("allianceCommentsButton", W() * 0.125, [this] { inDevelopingPopup(); });
        button("allianceMembersButton", W() * 0.375,
               [allianceId] { sendToServer("getAllianceMembers", {{"allianceId", allianceId}, {"buttonType", 1}}); });
        button("allianceStatisticsButton", W() * 0.625, [this] { inDevelopingPopup(); });
        // A leader who taps this on his own alliance gets no reaction, as the message would be
        // addressed to himself.
        button("messageLeaderButton", W() * 0.875, [leaderId] {
            if (alliance::sameId(leaderId, alliance::ownUserId())) return;
            services().port<Navigation>().openUniqueMenu("mailMenu", {{"addresseeId", records::idText(leaderId)}});
        });
        createImage({.group = group, .x = W() / 2, .y = h + W() * 0.05, .scale_x = W(), .scale_y = W() * 0.1,
                     .file = "images/alliance/interface/descriptionBg.png"});
        createTitle({.group = group, .x = W() / 2, .y = h + W() * 0.05, .color = kWhite,
                     .txt = translate("allianceDescription"), .txt_size = 26 * textScale()});
        const std::string description = records::idText(records::at(shown, "description"));
        // An alliance without a description keeps the heading and simply has no text under it.
        if (!description.empty())
            createTitle({.group = group, .x = W() / 2, .y = h + W() * 0.12, .anchor_y = 0, .color = kBlack,
                         .txt = description, .txt_size = 22 * textScale(), .width = W() * 0.9, .align = "center"});
    });
}

void AllianceMenuClass::createAllianceConscriptionInterface() {
    guard("AllianceMenuClass:createAllianceConscriptionInterface", [&] {
        allinceConscriptionInterface = memberWindow("allinceConscriptionInterface",
                textKey("allianceConscription"), {});
        if (!allinceConscriptionInterface) return;
        auto& window = allinceConscriptionInterface;
        createTitle({.group = window, .x = W() / 2, .y = headerHeight() + W() * 0.2, .color = kDarkBlue,
                     .txt = translate("allianceConscriptionQuestion"), .txt_size = 24 * textScale(), .width = W() * 0.8,
                     .align = "center"});
        createTitle({.group = window, .x = W() * 0.1, .y = headerHeight() + W() * 0.4, .anchor_x = 0, .color = kDarkBlue,
                     .txt = translate("allianceConscriptionActivate"), .txt_size = 26 * textScale(), .width = W() * 0.65});
        // The record holds access as a number, where 0 means off and anything else on, while the
        // request below sends the words "true" and "false". The two forms are not interchangeable.
        const bool on = alliance::wholeNumber(records::at(alliance::allianceRecord(), "access")) != 0;
        auto box = createCheckbox({.group = window, .x = W() * 0.85, .y = headerHeight() + W() * 0.4, .scale = W() * 0.08,
                                   .scaleType = "x", .isOn = on});
        if (!box) return;
        box->name = "conscriptionBox";
        // The callback keeps a handle and locks it at each release, so a release that arrives
        // after the box is gone sends nothing. The state sent is the one the box has at that
        // moment.
        engine::Handle<Checkbox> watched = box;
        box->onRelease = bound([watched](const engine::TouchEvent&) {
            auto shown = watched.lock();
            if (!shown) return;
            // Every tap sends its own request; the record follows the server's statistics event.
            sendToServer("allianceConscriptionChange",
                         {{"allianceId", records::at(alliance::allianceRecord(), "allianceId")},
                          {"access", shown->isOn ? "true" : "false"}});
        });
    });
}

}  // namespace client
