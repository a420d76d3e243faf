// The non-member's list of alliances (pages in power order, the search, "more") and his requests
// and received invitations.
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// Takes the focus from whichever text field holds it. A platform without a keyboard object makes
// this a no-op, so callers need no test of their own.
void dismissKeyboard() {
    if (platform().keyboard) platform().keyboard->clear();
}
}  // namespace


// A search field over a list, left of its button, with its mirror; kept in `inputs` under `key`.
void AllianceMenuClass::searchField(const engine::Handle<engine::Group>& group, double y, const std::string& placeholder,
                                    const std::string& name, const std::string& key,
                                    std::function<void(const engine::TextFieldEvent&)> listener) {
    // The placeholder is passed as a translation key and translated here, so callers give the key
    // and not finished text.
    InputOptions options{.group = group, .x = W() * 0.36, .y = y, .width = W() * 0.66, .retranslator = true,
                         .placeholder = translate(placeholder)};
    options.txt_size = 26 * textScale();
    options.listener = bound(std::move(listener));
    TextInput input = createInput(options);
    // The field goes into `root`, although the options name `group`, so it is not among the
    // group's children. Code that wants it later has to go through `inputs`.
    if (auto field = input.field.lock()) {
        field->name = name;
        root->insert(field);
    }
    // The entry is stored even when the field could not be locked, and it replaces an earlier one
    // under the same key. Users of `inputs` therefore test the field and the mirror separately
    // before touching them.
    inputs[key] = input;
}

// First half of opening the tab: it makes the empty scroll view and asks for the list. Nothing is
// drawn until the answer reaches allianceListAnswer, which calls createAllianceListTab. The busy
// overlay raised here is taken down at the end of fillAllianceList.
void AllianceMenuClass::getAllianceListTab() {
    guard("AllianceMenuClass:getAllianceListTab", [&] {
        alliance::busyOverlay(true);
        // Set before the request goes out, because the answer is checked against this name and
        // dropped if another tab is current by then.
        currentTab = "allianceList";
        if (innerDark) innerDark->isVisible = false;
        const double searchRow = W() * 0.15;
        // The view starts under the search row and leaves 0.239 of the width free outside it. With
        // W() 640 and H() 960 the row takes 96, the rest 152.96, and the list is 711.04 high.
        listScroll = createScrollView({.left = 0, .top = searchRow, .width = W(),
                                       .height = H() - W() * 0.239 - searchRow, .hideBackground = true});
        if (listScroll) tabContentGroup->insert(listScroll);
        // The request is recorded before it is sent; allianceListAnswer accepts an answer only if
        // this tracker says it was awaited.
        listRequests_.sent();
        // A body without flags asks for the plain first page; the search, its cancelling and
        // further pages each add a flag of their own.
        sendToServer("getAllianceList", json::object());
    });
}

// Second half of opening the tab: it builds the search row above the list and then draws the
// entries of the answer. The row belongs to the tab's group and not to the list, so refilling the
// list leaves the typed text alone.
void AllianceMenuClass::createAllianceListTab(const json& p) {
    guard("AllianceMenuClass:createAllianceListTab", [&] {
        // The player may have changed tabs while the answer was on its way, and without the scroll
        // view the list has nowhere to go.
        if (currentTab != "allianceList" || !listScroll) return;
        listGroup = stage().newGroup(nullptr);
        listScroll->insert(listGroup);
        const double rowY = W() * 0.075;
        searchField(tabContentGroup, rowY, "inputSearchPlaceholder", "allianceSearchField", "search",
                    [this](const engine::TextFieldEvent& event) {
                        // The listener runs long after the guard around this method has ended, so
                        // it needs a guard of its own. The button callbacks below do the same.
                        guard("AllianceMenuClass:allianceSearchInputListener", [&] { allianceSearchInputListener(event); });
                    });
        auto cancel = createButton(looks::actionButton(
            {.group = tabContentGroup, .x = W() * 0.85, .y = rowY, .scale = W() * 0.26, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("cancel"),
             .labelWidth = kLabelBox, .fontSize = labelSize(24), .onEvent = bound(kit::onTap([this] {
                 guard("AllianceMenuClass:searchCancel", [&] {
                     // Indexing creates an empty entry if the key is missing, which is why the
                     // field and the mirror are each tested before use.
                     auto& search = inputs["search"];
                     if (auto field = search.textField()) field->setText("");
                     if (search.retranslator) search.retranslator->setText("");
                     dismissKeyboard();
                     // Forgotten even if no request follows, so that the "more" button stops
                     // adding the old search text to its pages.
                     searchRequest.reset();
                     // The fields are emptied in any case, but the server is asked again only if a
                     // search was sent or the last answer was a search result or a further page.
                     // After a plain first page the list on the screen is already the right one.
                     if (!allianceSearchCancelFlag) return;
                     listRequests_.sent();
                     // The list starts over, so a page still awaited belongs to the one being
                     // replaced.
                     moreRequests_.forget();
                     sendToServer("getAllianceList", {{"searchCancelFlag", true}});
                 });
             }))}));
        if (cancel) cancel->name = "allianceSearchCancel";
        fillAllianceList(p);
    });
}

// Searches while the player types: each edit that is long enough sends a new request, and the
// latest one replaces those before it. There is no separate search button; ending or submitting
// only closes the keyboard and hides the mirror.
void AllianceMenuClass::allianceSearchInputListener(const engine::TextFieldEvent& event) {
    auto& search = inputs["search"];
    if (event.phase == "editing") {
        if (search.retranslator) search.retranslator->setText(event.text);
        // Texts of one or two characters are not searched: "ab" stops here and "abc" is sent. The
        // mirror was updated just before, so it shows short texts as well.
        if (string::length(event.text) <= 2) return;
        // Kept beyond this request because each further page must carry the same text to continue
        // the same search.
        searchRequest = event.text;
        allianceSearchCancelFlag = true;
        listRequests_.sent();
        moreRequests_.forget();
        sendToServer("getAllianceList", {{"searchFlag", true}, {"searchRequest", event.text}});
    } else if (event.phase == "ended" || event.phase == "submitted") {
        dismissKeyboard();
        if (search.retranslator) search.retranslator->hide();
    }
}

// Entry point for every answer to getAllianceList. It first settles whether the answer is still
// wanted, then either builds the whole tab or refills the list already there.
void AllianceMenuClass::allianceListAnswer(const json& p) {
    guard("AllianceMenuClass:allianceListAnswer", [&] {
        // Further pages and whole lists are tracked apart, so this flag decides which tracker the
        // answer is checked against.
        const bool more = records::isSet(records::at(p, "moreFlag"));
        // Only the answer of the request in force counts: a page of a search since replaced, or of a
        // list since left, is dropped, and a page is never appended twice.
        if (!(more ? moreRequests_ : listRequests_).answered()) return;
        // Tested after the tracker, so the answer is counted as received even when the tab has
        // been left.
        if (currentTab != "allianceList") return;
        // Answers to a search or to its cancelling go straight to the filling, since the tab that
        // sent them is already built. Only a plain answer with no list group yet builds the tab.
        const bool replacing = records::isSet(records::at(p, "searchFlag")) ||
                               records::isSet(records::at(p, "searchCancelFlag"));
        if (more || replacing)
            fillAllianceList(p);
        else if (!listGroup)
            createAllianceListTab(p);
        else
            fillAllianceList(p);
    });
}

// Draws one answer in one of two ways: without moreFlag the old cards go and the list starts again
// at the top, with it the entries are appended under those already drawn. contentHeight and
// moreStartPosition carry the state from one page to the next.
void AllianceMenuClass::fillAllianceList(const json& p) {
    guard("AllianceMenuClass:fillAllianceList", [&] {
        if (!listGroup || !listScroll) return;
        const bool more = records::isSet(records::at(p, "moreFlag"));
        // Tells the cancel button whether there is something to undo. It becomes true after a
        // search or a further page, and false after a plain list or a cancelled search.
        allianceSearchCancelFlag = more || records::isSet(records::at(p, "searchFlag"));
        if (!more) {
            // The transitions are stopped before the group is cleared, while the cards they belong
            // to still exist.
            cancelSloganTransitions();
            sloganTransitions.clear();
            clearGroup(listGroup);
            // Only the entries of the list's cards are dropped; the map holds other parts of the
            // menu too. "allianceBg17" starts with a listed prefix and goes,
            // "menuCaseIconallianceWar" does not and stays. erase returns the next valid iterator,
            // so the loop must not advance after it.
            for (auto it = objects.begin(); it != objects.end();)
                it = it->first.rfind("allianceBg", 0) == 0 || it->first.rfind("allianceEnterButton", 0) == 0
                         ? objects.erase(it)
                         : std::next(it);
            // The button was a child of the cleared group. Its handle is emptied so that the code
            // below makes a new one.
            moreAlliancesButton = {};
            moreStartPosition = 0;
            contentHeight = 0;
        }
        // Only this answer's entries are passed in, so cards of earlier pages keep their places.
        const auto entries = alliance::byPower(records::at(p, "allianceList"));
        if (!entries.empty()) {
            for (const json& entry : entries)
                stencilAllianceHeader({.group = listGroup, .id = records::idText(records::at(entry, "allianceId")),
                                       .summary = entry, .variant = CardVariant::list});
            if (!records::isSet(records::at(p, "allianceEnd"))) {
                // Counts the entries received so far and is sent as the start of the next page.
                // After pages of 20 and 15 entries the next request starts at 35.
                moreStartPosition += static_cast<double>(entries.size());
                // Made once per list; later pages only move the same button further down, which is
                // why its y is set outside this block.
                if (!moreAlliancesButton) {
                    moreAlliancesButton = createButton(looks::actionButton(
                        {.group = listGroup, .x = W() / 2, .scale = W() * 0.5, .scaleType = "x",
                         .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("more"),
                         .labelWidth = kLabelBox, .fontSize = labelSize(26),
                         .onEvent = bound([this](const engine::TouchEvent& event) {
                             guard("AllianceMenuClass:moreAlliances", [&] {
                                 // The scroll view gets the touch first, so a drag that begins on
                                 // the button scrolls the list and does not ask for a page.
                                 if (listScroll && listScroll->handOverWhenDragged(event)) return;
                                 if (!kit::tapped(event)) return;
                                 dismissKeyboard();
                                 // One page at a time: a second press before its answer sends nothing.
                                 if (moreRequests_.inFlight()) return;
                                 json body{{"moreFlag", true}, {"startPosition", moreStartPosition}};
                                 // Present only while a search is in force; without it the page
                                 // would be requested as one of the plain list.
                                 if (searchRequest) body["searchRequest"] = *searchRequest;
                                 moreRequests_.sent();
                                 sendToServer("getAllianceList", body);
                             });
                         })}));
                    if (moreAlliancesButton) moreAlliancesButton->name = "moreAlliances";
                }
                // The button sits in the middle of a strip 0.16 of the width high, the same strip
                // added to the scroll height below. With W() 640 and cards down to 2000 it stands
                // at 2051.2 and the content ends at 2102.4.
                if (moreAlliancesButton) moreAlliancesButton->y = contentHeight + W() * 0.08;
            } else if (moreAlliancesButton) {
                // The server has announced the last page, so there is nothing more to ask for.
                moreAlliancesButton->removeSelf();
                moreAlliancesButton = {};
            }
            // Only a new list jumps to the top; an appended page leaves the player where he was
            // reading.
            if (!more) listScroll->scrollToPosition({.y = 0, .time = 400});
        } else if (!more) {
            // Shown only when a new list is empty. An empty further page adds no text and leaves
            // the earlier cards standing.
            auto text = createTitle({.group = listGroup, .x = W() / 2, .y = W() * 0.1, .color = kDarkBlue,
                                     .txt = translate("notFound"), .txt_size = 28 * textScale()});
            if (text) text->name = "notFound";
        }
        // Set last, when both the cards' height and the presence of the button are settled.
        listScroll->setScrollHeight(contentHeight + (moreAlliancesButton ? W() * 0.16 : 0));
        alliance::busyOverlay(false);
    });
}

// Marks an alliance in the list as applied to: its enter button gives way to a text at the same
// spot, without redrawing the list.
void AllianceMenuClass::updateAllianceListTab(const json& p) {
    guard("AllianceMenuClass:updateAllianceListTab", [&] {
        const std::string id = records::idText(records::at(p, "allianceId"));
        auto card = objects.find("allianceBg" + id);
        auto button = objects.find("allianceEnterButton" + id);
        // Both entries are dropped when the list is refilled, so an answer about an alliance no
        // longer shown changes nothing.
        if (card == objects.end() || button == objects.end()) return;
        auto group = card->second.as<engine::Group>();
        auto old = button->second.lock();
        if (!group || !old) return;
        // Read before the button is removed, since the text takes over its place.
        const double x = old->x, y = old->y;
        old->removeSelf();
        // With the entry gone, a second answer for the same alliance stops at the test above and
        // adds no second text.
        objects.erase(button);
        createTitle({.group = group, .x = x, .y = y, .color = kLightBlue, .txt = translate("inviteCreated"),
                     .txt_size = 24 * textScale(), .width = W() * 0.25, .align = "center"});
    });
}

// Draws the requests and invitations from the alliance record already held, with no request to the
// server. Both lists are built at once into two groups of one scroll view, and the two buttons
// only switch which group is visible.
void AllianceMenuClass::fillAllianceInvitesTab() {
    guard("AllianceMenuClass:fillAllianceInvitesTab", [&] {
        if (innerDark) innerDark->isVisible = true;
        // Both heights must start at 0: after the loop a height still at 0 means that the list got
        // no card.
        contentHeightMy = contentHeightMe = 0;
        sloganTransitions.clear();
        currentTab = "allianceInvites";
        currentInvitesTab = "My";
        const double buttonRow = W() * 0.15;
        invitesScroll = createScrollView({.left = 0, .top = buttonRow, .width = W(),
                                          .height = H() - W() * 0.239 - buttonRow, .hideBackground = true});
        if (!invitesScroll) return;
        tabContentGroup->insert(invitesScroll);
        invitesMyGroup = stage().newGroup(nullptr);
        invitesMeGroup = stage().newGroup(nullptr);
        invitesScroll->insert(invitesMyGroup);
        invitesScroll->insert(invitesMeGroup);
        invitesMeGroup->isVisible = false;
        // Makes one of the two switching buttons. The list's name is captured by value because the
        // tap comes after this method has returned.
        const auto listButton = [&](const char* key, double x, const std::string& list) {
            auto b = createButton(looks::actionButton(
                {.group = tabContentGroup, .x = x, .y = buttonRow / 2, .scale = W() * 0.45, .scaleType = "x",
                 .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate(key),
                 .labelWidth = kLabelBox, .fontSize = labelSize(24), .onEvent = bound(kit::onTap([this, list] {
                     if (currentInvitesTab == list) return;
                     currentInvitesTab = list;
                     if (invitesMyGroup) invitesMyGroup->isVisible = list == "My";
                     if (invitesMeGroup) invitesMeGroup->isVisible = list == "Me";
                     // The lists share one scroll view but differ in length, so the scroll height
                     // has to follow the visible one.
                     if (invitesScroll)
                         invitesScroll->setScrollHeight(list == "My" ? contentHeightMy : contentHeightMe);
                 }))}));
            if (b) b->name = key;
        };
        listButton("allianceInvitesMy", W() * 0.26, "My");
        listButton("allianceInvitesMe", W() * 0.74, "Me");
        const std::string me = alliance::ownUserId();
        const json& invites = records::at(alliance::allianceRecord(), "invites");
        // A record without an invites object skips the loop, and both lists then show their "none"
        // text.
        if (invites.is_object())
            for (const auto& [id, invite] : invites.items()) {
                // An entry the player created himself is his own request and goes under "My"; one
                // created by somebody else is an invitation to him and goes under "Me".
                const bool mine = alliance::sameId(records::at(invite, "userCreatorId"), me);
                stencilAllianceHeader({.group = mine ? invitesMyGroup : invitesMeGroup, .id = id, .summary = invite,
                                       .heightSuffix = mine ? "My" : "Me",
                                       .userCreatorId = records::at(invite, "userCreatorId"),
                                       .variant = CardVariant::invite});
            }
        // An empty list gets its text even while hidden, so switching to it later needs no
        // drawing.
        if (contentHeightMy == 0)
            createTitle({.group = invitesMyGroup, .x = W() / 2, .y = W() * 0.1, .color = kDarkBlue,
                         .txt = translate("noInvitesMy"), .txt_size = 24 * textScale(), .width = W() * 0.9,
                         .align = "center"});
        if (contentHeightMe == 0)
            createTitle({.group = invitesMeGroup, .x = W() / 2, .y = W() * 0.1, .color = kDarkBlue,
                         .txt = translate("noInvitesMe"), .txt_size = 24 * textScale(), .width = W() * 0.9,
                         .align = "center"});
        // Matches the list shown first, the player's own requests.
        invitesScroll->setScrollHeight(contentHeightMy);
    });
}

}  // namespace client
