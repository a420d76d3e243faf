// The invitation window: players found by name to invite, the join requests (candidates) to accept
// or turn down, and the invitations sent to withdraw, each list paged by "more".
#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// Ties together the three names one tab goes by, which differ: "candidateTab" is titled with the
// key "candidates", and its pages carry the tab "candidate".
struct InvitationTab {
    const char* name;  // currentTab
    const char* title;
    const char* wire;  // the `tab` of its pages
};
// Tabs are handed to createTabs in this order. openInvitationTab and invitationPage spell out the
// same names themselves, so a new or renamed tab has to be changed there too.
constexpr InvitationTab kTabs[] = {{"inviteUsersTab", "invite", "users"},
                                   {"candidateTab", "candidates", "candidate"},
                                   {"invitedUsersTab", "invitedUsers", "invited"}};

// Copies the entries of an array or of an object into rows sorted by id. Entries that are not
// objects are left out, and a value of another kind gives no rows, which the caller shows as
// "notFound".
std::vector<json> byId(const json& users) {
    std::vector<json> rows;
    if (users.is_array() || users.is_object())
        for (const json& u : users)
            if (u.is_object()) rows.push_back(u);
    // Ids are compared as numbers, so 9 comes before 10, where text would put "10" first. The
    // stable sort leaves rows with equal ids in the order they came.
    std::stable_sort(rows.begin(), rows.end(), [](const json& a, const json& b) {
        return records::number(records::at(a, "id")) < records::number(records::at(b, "id"));
    });
    return rows;
}
}  // namespace

// Builds the frame, the tab bar and an empty content group, then opens the first tab. Switching
// tabs refills that content group and leaves the frame and the bar alone.
void AllianceMenuClass::createAllianceManagingInvitationsInterface(const std::string& tab) {
    guard("AllianceMenuClass:createAllianceManagingInvitationsInterface", [&] {
        contentHeight = 0;
        // Lists kept from an earlier opening are thrown away, so this one asks the server again
        // instead of showing old entries.
        invitations_ = {};
        allinceManagingInvitationsInterface = memberWindow("allinceManagingInvitationsInterface",
                textKey("allianceSendViewInvites"), [this] {
            clearInAllianceTabGroup();
            invitations_ = {};
        });
        auto window = allinceManagingInvitationsInterface;
        if (!window) return;
        const double tabHeight = W() * 0.12, top = headerHeight();
        std::vector<TabSpec> specs;
        for (const auto& t : kTabs) specs.push_back({t.name, t.title});
        invitationTabs_ = createTabs(window, top, tabHeight, specs, [this](const std::string& name) {
            // Clearing must come first: it empties the content group and resets currentTab, so in
            // the other order it would wipe the tab just opened.
            clearInAllianceTabGroup();
            openInvitationTab(name);
        });
        invitationContent_ = stage().newGroup(window.get());
        invitationContent_->y = top + tabHeight;
        // Any value other than "candidate" opens the search tab.
        openInvitationTab(tab == "candidate" ? "candidateTab" : "inviteUsersTab");
    });
}

// Draws one tab into the content group and clears nothing itself, so callers that replace a tab
// run clearInAllianceTabGroup first. The search tab gets an input row and an empty result; the
// other two are filled from the kept list or ask the server for a first page.
void AllianceMenuClass::openInvitationTab(const std::string& name) {
    currentTab = name;
    markTab(invitationTabs_, name);
    contentHeight = 0;
    // What is left under the header and the tab bar. The 0.12 is the tabHeight of
    // createAllianceManagingInvitationsInterface, and the two have to change together.
    const double areaHeight = H() - headerHeight() - W() * 0.12;
    double listTop = 0;
    if (name == "inviteUsersTab") {
        // While this flag is up, a search may be sent. Pressing search lowers it and an event from
        // the field raises it, so pressing again without touching the field sends nothing.
        inviteUsersSearchFlag = true;
        const double row = W() * 0.15;
        InputOptions options{.group = invitationContent_, .x = W() * 0.36, .y = row / 2, .width = W() * 0.66,
                             .retranslator = true, .placeholder = translate("inviteUsersSearchPlaceholder")};
        options.txt_size = 26 * textScale();
        options.listener = bound([this](const engine::TextFieldEvent& event) {
            guard("AllianceMenuClass:inviteUsersSearchInputListener", [&] {
                auto& search = inputs["inviteUsers"];
                if (event.phase == "editing") {
                    // The retranslator shows the text while it is being typed and is hidden when
                    // typing ends.
                    if (search.retranslator) search.retranslator->setText(event.text);
                    searchRequest = event.text;
                    inviteUsersSearchFlag = true;
                } else if (event.phase == "ended" || event.phase == "submitted") {
                    if (search.retranslator) search.retranslator->hide();
                    // An empty text at the end keeps the last request. One emptied while editing
                    // has already been stored as empty, and the search button refuses that.
                    if (!event.text.empty()) searchRequest = event.text;
                    inviteUsersSearchFlag = true;
                    if (platform().keyboard) platform().keyboard->clear();
                }
            });
        });
        TextInput input = createInput(options);
        if (auto field = input.field.lock()) {
            field->name = "inviteUsersSearchField";
            // The field goes into root and not into the tab's group, so clearing that group does
            // not remove it; clearInAllianceTabGroup calls removeInputs as well.
            root->insert(field);
        }
        inputs["inviteUsers"] = input;
        auto search = createButton(looks::actionButton(
            {.group = invitationContent_, .x = W() * 0.85, .y = row / 2, .scale = W() * 0.26, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("search"),
             .labelWidth = kLabelBox, .fontSize = 24 * textScale(), .onEvent = bound(kit::onTap([this] {
                 if (platform().keyboard) platform().keyboard->clear();
                 if (!searchRequest || searchRequest->empty() || !inviteUsersSearchFlag) return;
                 inviteUsersSearchFlag = false;
                 // Forgetting first lets go of a page still on its way for the former search, so
                 // that its late answer is not drawn under the new one; sent() then notes the new
                 // request.
                 invitations_.usersPages.forget();
                 invitations_.usersPages.sent();
                 sendToServer("getUsersList", {{"searchFlag", true}, {"login", *searchRequest}, {"tab", "users"}});
             }))}));
        if (search) search->name = "searchUsers";
        // The list starts below the input row. With W at 1000 that is 150, and the scroll view
        // loses the same 150 in height.
        listTop = row;
    }
    invitationScroll_ = createScrollView({.left = 0, .top = listTop, .width = W(), .height = areaHeight - listTop,
                                          .hideBackground = true});
    if (!invitationScroll_) return;
    invitationContent_->insert(invitationScroll_);
    invitationGroup = stage().newGroup(nullptr);
    invitationScroll_->insert(invitationGroup);
    // Search results are not kept, so this tab starts with "notFound" until a search is answered;
    // the first page clears that text away.
    if (name == "inviteUsersTab") {
        createTitle({.group = invitationGroup, .x = W() / 2, .y = W() * 0.1, .color = kDarkBlue,
                     .txt = translate("notFound"), .txt_size = 26 * textScale()});
        return;
    }
    // The search tab has returned by now, so a name other than "candidateTab" means the sent
    // invitations.
    const bool candidates = name == "candidateTab";
    auto& kept = candidates ? invitations_.candidates : invitations_.invited;
    const std::string wire = candidates ? "candidate" : "invited";
    // A kept list with entries is drawn from what is kept, its more button at the list's length;
    // only an empty one asks the server for its first page.
    if (!kept.users.empty()) {
        // Without moreFlag this counts as a first page, so the group is cleared and the start
        // position becomes the number of kept entries drawn: with 30 kept, "more" asks from 30.
        fillInvitationUsersTab({{"users", kept.users}, {"tab", wire},
                                {"allianceId", records::at(alliance::allianceRecord(), "allianceId")}});
        return;
    }
    (candidates ? invitations_.candidatePages : invitations_.invitedPages).sent();
    // The request is noted as sent beforehand because invitationPage drops a page that matches no
    // request.
    sendToServer("getAllianceCandidates",
                 {{"allianceId", records::at(alliance::allianceRecord(), "allianceId")}, {"tab", wire}});
}

// Draws one page of users. Without moreFlag the list starts over; with it, the rows go below those
// already there. The "more" button is created once and then moved down as the list grows.
void AllianceMenuClass::fillInvitationUsersTab(const json& p) {
    guard("AllianceMenuClass:fillInvitationUsersTab", [&] {
        if (!invitationGroup || !invitationScroll_) return;
        const bool more = records::isSet(records::at(p, "moreFlag"));
        const std::string wire = records::idText(records::at(p, "tab"));
        if (!more) {
            clearGroup(invitationGroup);
            invitationMore_ = {};
            invitationMoreStart_ = 0;
            contentHeight = 0;
        }
        // The sorting covers this page alone; rows of earlier pages are not moved.
        const auto rows = byId(records::at(p, "users"));
        if (rows.empty()) {
            // An empty further page says nothing under a list that has rows; the text appears just
            // for a first page or when nothing has been drawn yet.
            if (!more || contentHeight == 0)
                createTitle({.group = invitationGroup, .x = W() / 2, .y = contentHeight + W() * 0.1, .color = kDarkBlue,
                             .txt = translate("notFound"), .txt_size = 26 * textScale()});
        }
        for (const json& row : rows)
            stencilUserHeader(row, {.group = invitationGroup, .scroll = invitationScroll_, .candidatesFlag = true});
        // The last page takes the button away. An empty page without usersEnd leaves the button
        // and the start position as they were.
        if (records::isSet(records::at(p, "usersEnd"))) {
            if (invitationMore_) invitationMore_->removeSelf();
            invitationMore_ = {};
        } else if (!rows.empty()) {
            // Counts the rows drawn so far, which is where the next page starts: pages of 20 and
            // 15 rows give 35. The button reads it when pressed, so one button serves all later
            // pages.
            invitationMoreStart_ += static_cast<double>(rows.size());
            if (!invitationMore_) {
                // A copy, because the handler runs long after p is gone; it needs the allianceId
                // from it.
                json page = p;
                invitationMore_ = createButton(looks::actionButton(
                    {.group = invitationGroup, .x = W() / 2, .scale = CONSTANT ? CONSTANT->longButtonScale : W() * 0.6,
                     .scaleType = "x", .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                     .title = translate("more"), .labelWidth = kLabelBox, .fontSize = 26 * textScale(),
                     .onEvent = bound([this, wire, page](const engine::TouchEvent& event) {
                         if (invitationScroll_ && invitationScroll_->handOverWhenDragged(event)) return;
                         if (!kit::tapped(event)) return;
                         if (platform().keyboard) platform().keyboard->clear();
                         auto& pages = wire == "users"       ? invitations_.usersPages
                                       : wire == "candidate" ? invitations_.candidatePages
                                                             : invitations_.invitedPages;
                         // One page at a time: a press while it is on its way sends nothing.
                         if (pages.inFlight()) return;
                         // Noted before sending, so a second press finds the page in flight and
                         // stops at the test above.
                         pages.sent();
                         if (wire == "users")
                             sendToServer("getUsersList", {{"moreFlag", true}, {"startPosition", invitationMoreStart_},
                                                           {"login", searchRequest.value_or("")}});
                         else
                             sendToServer("getAllianceCandidates",
                                          {{"moreFlag", true}, {"startPosition", invitationMoreStart_},
                                           {"allianceId", records::at(page, "allianceId")}, {"tab", wire}});
                     })}));
                if (invitationMore_) invitationMore_->name = "moreUsers";
            }
            // The button follows the last row and needs 0.16 W of room. With W at 1000 and rows
            // down to 900, its middle is at 980 and the scroll height becomes 1060.
            if (invitationMore_) invitationMore_->y = contentHeight + W() * 0.08;
        }
        invitationScroll_->setScrollHeight(contentHeight + (invitationMore_ ? W() * 0.16 : 0));
        // Only a new list jumps to the top; after "more" the player stays where he was reading.
        if (!more) invitationScroll_->scrollToPosition({.y = 0, .time = 400});
    });
}

// Takes in a page the server sent for one of the three lists: first matched against a request,
// then stored, then drawn if its tab is open. A candidate or invited page is stored even while
// another tab is showing, so opening its tab later needs no new request.
void AllianceMenuClass::invitationPage(const json& p) {
    guard("AllianceMenuClass:invitationPage", [&] {
        const std::string wire = records::idText(records::at(p, "tab"));
        auto& pages = wire == "users" ? invitations_.usersPages
                      : wire == "candidate" ? invitations_.candidatePages
                                            : invitations_.invitedPages;
        if (!pages.answered()) return;  // a page of a search since replaced, or one answered twice
        if (wire != "users") {
            // The users are tested through records::at before p["users"] is read, because
            // operator[] on a const json must not be given a missing key.
            auto& kept = wire == "candidate" ? invitations_.candidates : invitations_.invited;
            // Every page the server sends for a kept list grows it.
            if (records::at(p, "users").is_array())
                for (const json& u : p["users"]) kept.users.push_back(u);
        }
        const std::string expected = wire == "users" ? "inviteUsersTab" : wire == "candidate" ? "candidateTab" : "invitedUsersTab";
        if (currentTab == expected) fillInvitationUsersTab(p);
    });
}

// Returns the content area to the state openInvitationTab expects. The dropped handles also make
// fillInvitationUsersTab return early until a tab is opened again. Only the search pages are
// forgotten: answers for the other two lists are still wanted, as those lists are kept across
// tabs.
void AllianceMenuClass::clearInAllianceTabGroup() {
    guard("AllianceMenuClass:clearInAllianceTabGroup", [&] {
        if (invitationContent_) clearGroup(invitationContent_);
        removeInputs();
        currentTab.clear();
        searchRequest.reset();
        inviteUsersSearchFlag = false;
        invitationGroup = {};
        invitationScroll_ = {};
        invitationMore_ = {};
        invitations_.usersPages.forget();
    });
}

// Turns a button press on a user's row into its command. Inviting needs the user and his login;
// the other kinds refer to an existing invitation, whose id is the row's own "id".
void AllianceMenuClass::invitationButtonTouched(const std::string& kind, const json& row) {
    const json allianceId = records::at(alliance::allianceRecord(), "allianceId");
    const json base = {{"userInvitedId", records::at(row, "userId")}, {"allianceId", allianceId}};
    json p = base;
    if (kind == "inviteUsersButton") {
        p["login"] = records::at(row, "login");
        sendToServer("allianceInviteCreate", p);
        return;
    }
    p["inviteId"] = records::at(row, "id");
    if (kind == "candidatesAcceptButton") return sendToServer("allianceCandidateInviteAccept", p);
    // Turning down a join request and withdrawing a sent invitation use the same command; this
    // flag tells them apart, and candidateAnswered looks for it to choose the list.
    if (kind == "candidatesCancelButton") p["candidatesFlag"] = true;
    sendToServer("allianceCandidateInviteCancel", p);
}

void AllianceMenuClass::allianceInviteCreateResponse(json& p) {
    guard("AllianceMenuClass:allianceInviteCreateResponse", [&] {
        if (!allinceManagingInvitationsInterface) return;
        const std::string userId = records::idText(records::at(p, "userId"));
        // The button belongs to the search results, so it is looked up only while that tab is
        // open. It is disabled and relabelled in place, leaving the results on screen.
        if (currentTab == "inviteUsersTab")
            if (auto button = objects["inviteUsersButton" + userId].as<KitButton>()) {
                button->enable(false);
                if (button->_label) button->_label->setText(translate("invitedUser"));
            }
        // The own new invitation comes first in the kept list; it does not count as the list loaded.
        invitations_.invited.users.insert(invitations_.invited.users.begin(), p);
    });
}

// Removes an answered request or invitation from its kept list and shows that list again,
// switching to its tab if another one was open.
void AllianceMenuClass::candidateAnswered(const json& p, bool accepted) {
    guard("AllianceMenuClass:candidateAnswered", [&] {
        if (!allinceManagingInvitationsInterface) return;
        // Only a join request can be accepted, so accepted alone settles the list; otherwise the
        // flag in the answer decides.
        const bool candidate = accepted || records::isSet(records::at(p, "candidatesFlag"));
        auto& kept = candidate ? invitations_.candidates : invitations_.invited;
        // The list names the user "userId" while the answer calls him "userInvitedId". Just the
        // first match is removed, and without a match the list stays as it is.
        auto found = std::find_if(kept.users.begin(), kept.users.end(), [&](const json& u) {
            return alliance::sameId(records::at(u, "userId"), records::at(p, "userInvitedId"));
        });
        if (found != kept.users.end()) kept.users.erase(found);
        // A list emptied asks the server for its first page again.
        if (kept.users.empty()) kept = {};
        // The order matters: the clearing resets currentTab and the handles that openInvitationTab
        // sets anew.
        clearInAllianceTabGroup();
        openInvitationTab(candidate ? "candidateTab" : "invitedUsersTab");
    });
}

// Adds entries the server reports on its own, not as pages, so there is no request to match them
// against. They join the kept list whichever tab is open, and are drawn at once if it is the right
// one.
void AllianceMenuClass::invitationEvent(const std::string& wire, const json& users) {
    guard("AllianceMenuClass:invitationEvent", [&] {
        if (!allinceManagingInvitationsInterface) return;
        auto& kept = wire == "candidate" ? invitations_.candidates : invitations_.invited;
        for (const json& u : users) kept.users.push_back(u);
        const std::string expected = wire == "candidate" ? "candidateTab" : "invitedUsersTab";
        // moreFlag makes the new rows go below the existing ones without clearing or scrolling.
        // They also move the next start position on: 20 rows and one new entry give 21.
        if (currentTab == expected)
            fillInvitationUsersTab({{"users", users}, {"moreFlag", true}, {"tab", wire}});
        // A user just invited may still stand in the search results; his button is disabled as in
        // allianceInviteCreateResponse, so the row shows him as already invited.
        if (wire == "invited" && currentTab == "inviteUsersTab")
            for (const json& u : users)
                if (auto button = objects["inviteUsersButton" + records::idText(records::at(u, "userId"))].as<KitButton>()) {
                    button->enable(false);
                    if (button->_label) button->_label->setText(translate("invitedUser"));
                }
    });
}

}  // namespace client
