// The members window: members under the separators of ranks 4 to 1, the rank rules, the member
// settings window (gift, mail, rank, exclusion) and the player rows the alliance's lists share.
#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/shell/ItemPictures.h"
#include "client/link/NetworkClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// Translates the button type of a member list into a name that serves both as the translation key
// of the label and as part of the object's name. An unlisted type gives a null pointer, and the
// row is then drawn without a button.
const char* memberButtonName(int buttonType) {
    switch (buttonType) {
        case 1: return "message";
        case 2: return "settings";
        case 3: return "resourceHelp";
        case 4: return "unitsHelp";
    }
    return nullptr;
}
}  // namespace

// Draws one player's row at the current contentHeight and then moves contentHeight down by the
// row's height. The caller must therefore set it to 0 before the first row and draw the rows in
// order. The options decide what the row carries besides the player's data: a member's button,
// invitation buttons or none.
void AllianceMenuClass::stencilUserHeader(const json& row, const UserRowOptions& options) {
    guard("AllianceMenuClass:stencilUserHeader", [&] {
        const std::string userId = records::idText(records::at(row, "userId"));
        // Every position inside the row is a share of this height or of the screen's width. At a
        // width of 640 the row is 136 high.
        const double h = W() * 0.2125;
        auto group = stage().newGroup(options.group.get());
        group->y = contentHeight;
        group->name = "userGroup" + userId;
        // Stored by user id, so a second row for the same player replaces the entry of the first.
        objects["userGroup" + userId] = group;
        // Slightly lower than the row, which leaves a gap to the next one.
        auto panel = createBluePanel({.x = W() / 2, .y = h / 2, .xScale = W() * 0.98, .yScale = h * 0.95});
        if (panel) group->insert(panel);
        // Used twice: the avatar reacts differently to the player himself, and his own row gets no
        // buttons.
        const bool own = alliance::sameId(userId, alliance::ownUserId());
        userRowAvatar(row, group, h, own, options.scroll);
        double x = W() * 0.21;
        // Records without a rank are allowed: they get no icon, and the login then starts at the
        // left edge of the text lines.
        if (records::at(row, "rang").is_number() || records::at(row, "rang").is_string()) {
            // A rank without a picture is reported, but the rest of the row is still drawn.
            if (auto icon = alliance::rankIcon(records::at(row, "rang"))) {
                createImage({.group = group, .x = x, .y = h * 0.25, .scale = h * 0.22, .scaleType = "y", .file = *icon});
                // The login moves right to make room for the icon. At a width of 640 it starts at
                // 175.2 with an icon and at 134.4 without.
                x += h * 0.3;
            } else {
                reportError("AllianceMenuClass:stencilUserHeader", "a rank named by the server was refused");
            }
        }
        std::string name = records::idText(records::at(row, "login"));
        // A tag goes in front in brackets: tag "ABC" and login "Rook" give "[ABC]Rook".
        if (!records::at(row, "tag").is_null()) name = "[" + records::idText(records::at(row, "tag")) + "]" + name;
        auto login = createTitle({.group = group, .x = x, .y = h * 0.25, .anchor_x = 0, .color = kWhite, .txt = name,
                                  .txt_size = 24 * textScale(), .width = W() * 0.45});
        if (login) login->name = "userLogin" + userId;
        // Each of the three lines keeps to its line.
        alliance::fitOnOneLine(login);
        // Power and kills have fixed heights in the row, so when one is missing its line stays
        // empty and the other does not move.
        if (!records::at(row, "power").is_null())
            alliance::fitOnOneLine(createTitle({.group = group, .x = W() * 0.21, .y = h * 0.52, .anchor_x = 0, .color = kLightBlue,
                         .txt = translate("power") + ": " + records::idText(records::at(row, "power")),
                         .txt_size = 20 * textScale(), .width = W() * 0.45}));
        if (!records::at(row, "kill").is_null())
            alliance::fitOnOneLine(createTitle({.group = group, .x = W() * 0.21, .y = h * 0.77, .anchor_x = 0, .color = kLightBlue,
                         .txt = translate("kill") + ": " + records::idText(records::at(row, "kill")),
                         .txt_size = 20 * textScale(), .width = W() * 0.45}));
        // The member's button takes precedence: with both flags set, only that one is drawn.
        if (!own && options.membersFlag) userRowMemberButton(row, group, h, options);
        if (!own && !options.membersFlag && options.candidatesFlag) userRowInvitationButtons(row, group, h, options.scroll);
        // Done last, after all parts have been placed, and it makes this row's lower edge the next
        // row's top.
        contentHeight += h;
    });
}

// The avatar, its background and its touch: the player's own power, another player's profile.
void AllianceMenuClass::userRowAvatar(const json& row, const engine::Handle<engine::Group>& group, double h, bool own,
                                      const engine::Handle<ScrollView>& scroll) {
    const std::string userId = records::idText(records::at(row, "userId"));
    // The avatar named by the server stays inside its folder; a refused name draws the placeholder.
    const double side = h * 0.8;
    // The background is 0.8 of the row's height and the picture 0.9 of that, which leaves a
    // visible frame. In a row 136 high they are 108.8 and 97.92 wide.
    createImage({.group = group, .x = W() * 0.1, .y = h / 2, .scale = side, .scaleType = "x",
                 .file = "images/popup/avatars/avatarBg.png"});
    auto avatar = createImage({.group = group, .x = W() * 0.1, .y = h / 2, .scale = side * 0.9, .scaleType = "x",
                               .file = pictures::inFolderOrPlaceholder("AllianceMenuClass:stencilUserHeader",
                                                                        "images/popup/avatars/",
                                                                        records::idText(records::at(row, "heroId")))});
    if (avatar) {
        // The listener belongs to the picture and may be called after the menu object is gone. The
        // captured watch is tested before anything touches `this`; an expired one leaves the touch
        // unhandled.
        avatar->addTouchListener([this, userId, own, scroll, alive = watch()](const engine::TouchEvent& event) {
            if (alive.expired()) return false;
            guard("AllianceMenuClass:userAvatarTouch", [&] {
                // Comes before the focus is set, so a drag that starts on an avatar scrolls the
                // list and opens no profile.
                if (scroll && scroll->handOverWhenDragged(event)) return;
                auto& input = stage().input();
                if (event.phase == engine::TouchPhase::began) input.setFocus(event.target, event.id);
                if (event.phase != engine::TouchPhase::ended) return;
                input.releaseFocus(event.id);
                services().port<Sound>().playSound("buttonClick");
                // The click has already sounded, but for the user with id "1" nothing opens.
                if (userId == "1") return;
                if (own)
                    services().port<Popups>().openUserPowerMenu(nullptr);
                else
                    sendToServer("getUserProfile", {{"profileUserId", userId}});
            });
            return true;
        });
    }
}

// A member row's one button, of the kind the list was opened with.
void AllianceMenuClass::userRowMemberButton(const json& row, const engine::Handle<engine::Group>& group, double h,
                                            const UserRowOptions& options) {
    const std::string userId = records::idText(records::at(row, "userId"));
    const char* kind = memberButtonName(options.buttonType);
    // A type without a name leaves the row without a button.
    if (kind) {
        // Only what the later windows and requests need is copied out of the row. The copy travels
        // with the button, so a tap works on these values even if the stored list has changed
        // since. `count` is the member's place in the list, starting at 1.
        json member = {{"userId", records::at(row, "userId")}, {"rang", records::at(row, "rang")},
                       {"login", records::at(row, "login")}, {"count", options.count}};
        // The options are a reference that is valid only during the drawing, so the callback gets
        // copies of the type and the scroll handle.
        const int type = options.buttonType;
        auto scroll = options.scroll;
        auto button = createButton(looks::actionButton(
            {.group = group, .x = W() * 0.84, .y = h / 2, .scale = W() * 0.26, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate(kind),
             .labelWidth = kLabelBox, .fontSize = labelSize(20),
             .onEvent = bound([this, member, type, scroll](const engine::TouchEvent& event) {
                 guard("AllianceMenuClass:memberButton", [&] {
                     // Dragging is tested before the tap, so scrolling with a finger on a button
                     // does not press it.
                     if (scroll && scroll->handOverWhenDragged(event)) return;
                     if (!kit::tapped(event)) return;
                     memberButtonTouched(type, member);
                 });
             })}));
        if (button) {
            button->name = std::string("user") + kind + userId;
            // The key joins the kind and the id: the settings button of user 42 is
            // "usersettings42".
            objects[button->name] = button;
        }
    }
}

// An invitation row's buttons: a search result, a join request, an invitation sent.
void AllianceMenuClass::userRowInvitationButtons(const json& row, const engine::Handle<engine::Group>& group, double h,
                                                 const engine::Handle<ScrollView>& scroll) {
    const std::string userId = records::idText(records::at(row, "userId"));
    // The kind follows from the record: a search result, a join request, an invitation sent.
    const json& creator = records::at(row, "userCreatorId");
    std::vector<std::pair<const char*, const char*>> buttons;
    // No creator means nobody has asked yet, so the row offers an invitation. A creator equal to
    // the row's user means he asked to join and can be accepted or refused. Any other creator
    // means an invitation already went out, which can only be withdrawn.
    if (creator.is_null())
        buttons = {{"inviteUsersButton", "invite"}};
    else if (alliance::sameId(creator, records::at(row, "userId")))
        buttons = {{"candidatesAcceptButton", "accept"}, {"candidatesCancelButton", "cancel"}};
    else
        buttons = {{"invitedUsersCancelButton", "cancel"}};
    // A pair of buttons is drawn smaller; its labels are larger in their picture's units to read as one's.
    const double shrink = buttons.size() > 1 ? 0.75 : 1, scale = W() * 0.26 * shrink;
    // A single button stands in the middle of the row, a pair at 0.28 and 0.72 of its height. In a
    // row 136 high these are 38.08 and 97.92.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const std::string kind = buttons[i].first;
        const double by = buttons.size() > 1 ? h * (0.28 + 0.44 * i) : h / 2;
        auto button = createButton(looks::actionButton(
            {.group = group, .x = W() * 0.84, .y = by, .scale = scale, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate(buttons[i].second),
             .labelWidth = kLabelBox, .fontSize = labelSize(20) / shrink,
             .onEvent = bound([this, kind, row, scroll](const engine::TouchEvent& event) {
                 // The whole row is captured along with the kind, so invitationButtonTouched has
                 // the full record to act on.
                 guard("AllianceMenuClass:invitationButton", [&] {
                     if (scroll && scroll->handOverWhenDragged(event)) return;
                     if (kit::tapped(event)) invitationButtonTouched(kind, row);
                 });
             })}));
        // A button that could not be made is skipped, and the other one of a pair is still drawn.
        if (!button) continue;
        button->name = kind + userId;
        objects[kind + userId] = button;
        // Only a search result can show a player who is not open to an invitation; the other kinds
        // exist because a request or invitation is already there.
        if (kind == "inviteUsersButton") {
            const bool tagged = !records::at(row, "tag").is_null();
            const bool ours = alliance::sameId(records::at(row, "allianceId"),
                                               records::at(alliance::allianceRecord(), "allianceId"));
            // The button stays visible but disabled, and its label says why. A tag decides the
            // text first: with one it reads "impossible", without one but with our alliance's id
            // it reads "invitedUser".
            if ((tagged || ours) && button->_label) {
                button->enable(false);
                button->_label->setText(translate(tagged ? "impossible" : "invitedUser"));
            }
        }
    }
}

// Carries out the button drawn by userRowMemberButton. The numbers are the ones memberButtonName
// names, so a new type has to be added in both places.
void AllianceMenuClass::memberButtonTouched(int buttonType, const json& member) {
    const json allianceId = records::at(alliance::allianceRecord(), "allianceId");
    switch (buttonType) {
        case 1: inDevelopingPopup(); break;
        case 2: createMemberSettingsInteface(member); break;
        case 3: createAllianceHelpResourceInterface({{"helpUserId", records::at(member, "userId")}}); break;
        // Help with units first asks the server for the member's values, whereas help with
        // resources opens its window directly.
        case 4:
            sendToServer("getAllianceMemberAllianceHouseValues",
                         {{"helpType", 4}, {"helpUserId", records::at(member, "userId")}, {"allianceId", allianceId}});
            break;
    }
}

// Opens the members window from the server's answer: a new window and scroll view, then the list
// sorted and stored, then drawn. The stored list and button type let redrawAllianceMembers draw
// the same window again without another request.
void AllianceMenuClass::showAllianceMembers(const json& p) {
    guard("AllianceMenuClass:showAllianceMembers", [&] {
        // A window still open from an earlier answer goes first, so that there are never two on
        // top of each other.
        if (allinceMembersInterface) allinceMembersInterface->removeSelf();
        // The last argument drops the stored list. redrawAllianceMembers tests for that list and
        // so does nothing once it has been dropped.
        allinceMembersInterface = memberWindow("allinceMembersInterface",
                textKey("allianceMembers"), [this] { allianceMembers.reset(); });
        if (!allinceMembersInterface) return;
        allianceMembersScroll = createScrollView({.left = 0, .top = headerHeight(), .width = W(),
                                                  .height = H() - headerHeight(), .hideBackground = true});
        if (!allianceMembersScroll) return;
        allinceMembersInterface->insert(allianceMembersScroll);
        allianceMembersGroup = stage().newGroup(nullptr);
        allianceMembersScroll->insert(allianceMembersGroup);
        // Kept in a field because later redraws have no answer to read it from.
        allianceMembersButtonType = static_cast<int>(alliance::wholeNumber(records::at(p, "buttonType")));
        // The client orders the members itself: the drawing walks the ranks from the top.
        json members = json::array();
        const json& sent = records::at(p, "members");
        // Anything but an array gives an empty list, and elements that are not objects are left
        // out, so the sorting and drawing below meet only records.
        if (sent.is_array())
            for (const json& m : sent)
                if (m.is_object()) members.push_back(m);
        // Highest rank first. The sort is stable, so members of equal rank keep the order in which
        // the server sent them.
        std::stable_sort(members.begin(), members.end(), [](const json& a, const json& b) {
            return alliance::wholeNumber(records::at(a, "rang")) > alliance::wholeNumber(records::at(b, "rang"));
        });
        // Stored before the drawing, because createAllianceMembersList reads the field and takes
        // no parameter.
        allianceMembers = members;
        contentHeight = 0;
        createAllianceMembersList();
    });
}

// Walks the sorted list and draws the rank separators between the rows. The list must run from the
// highest rank to the lowest: r only goes down, so a higher rank after a lower one would get no
// row.
void AllianceMenuClass::createAllianceMembersList() {
    guard("AllianceMenuClass:createAllianceMembersList", [&] {
        if (!allianceMembers || !allianceMembersGroup || allianceMembers->empty()) return;
        // One above the top rank, so the first step down draws separator 4. For members of ranks
        // 4, 2, 2 the result is separator 4, a row, separators 3 and 2, two rows, separator 1.
        int r = 5;
        const size_t count = allianceMembers->size();
        for (size_t k = 0; k < count; ++k) {
            const json& m = (*allianceMembers)[k];
            // Separators are drawn down to the member's rank, including those of ranks nobody
            // holds. The walk stops at 1, so a rank of 0 leaves r at 1 and the member gets no row.
            const double rang = alliance::wholeNumber(records::at(m, "rang"));
            while (r > rang && r > 1) createRangSeparator(--r);
            // The place in the list is passed on counted from 1 and later travels with the
            // exclusion request.
            if (r == rang)
                stencilUserHeader(m, {.group = allianceMembersGroup, .scroll = allianceMembersScroll, .membersFlag = true,
                                      .buttonType = allianceMembersButtonType, .count = static_cast<int>(k + 1)});
            // After the last member the ranks below his still get their separators, so a list that
            // is not empty shows all four.
            if (k + 1 == count)
                while (r > 1) createRangSeparator(--r);
        }
        // Rows and separators have both added to contentHeight by now, so it is the full length of
        // the list.
        if (allianceMembersScroll) allianceMembersScroll->setScrollHeight(contentHeight);
    });
}

// Draws the bar that heads a rank, with its icon, its number and a button that opens the rank's
// rules. Like a row, it is placed at contentHeight and moves it down by its own height.
void AllianceMenuClass::createRangSeparator(int rang) {
    guard("AllianceMenuClass:createRangSeparator", [&] {
        const std::string rank = std::to_string(rang);
        const double h = W() * 0.1;
        auto group = stage().newGroup(allianceMembersGroup.get());
        group->y = contentHeight;
        group->name = "rangBg" + rank;
        createImage({.group = group, .x = W() / 2, .y = h / 2, .scale_x = W(), .scale_y = h,
                     .file = "images/alliance/interface/rangBg.png"});
        createTitle({.group = group, .x = W() / 2, .y = h / 2, .color = kWhite, .txt = rank + translate("rangOrder"),
                     .txt_size = 26 * textScale()});
        // The icon is used without a test, so rang must be a rank that has a picture.
        // createAllianceMembersList passes 4 to 1.
        createImage({.group = group, .x = W() * 0.06, .y = h / 2, .scale = h * 0.7, .scaleType = "y",
                     .file = *alliance::rankIcon(rang)});
        // The callback keeps the scroll view this bar was drawn in, because the field is assigned
        // anew each time the window is opened.
        auto scroll = allianceMembersScroll;
        auto info = createButton({.group = group, .x = W() * 0.93, .y = h / 2, .scale = h * 0.7, .scaleType = "y",
                                  .defaultFile = "images/buttons/info.png", .overFile = "images/buttons/info_pressed.png",
                                  .needLabel = true,
                                  .onEvent = bound([this, rang, scroll](const engine::TouchEvent& event) {
                                      // A drag beginning on the info button scrolls the list and
                                      // does not open the rules.
                                      if (scroll && scroll->handOverWhenDragged(event)) return;
                                      if (kit::tapped(event)) createRangRuleInfo(rang);
                                  })});
        if (info) info->name = "memberRanginfo" + rank;
        // The first member of the rank is drawn directly below the bar.
        contentHeight += h;
    });
}

// Opens a window with the rules of one rank: the same bar as in the list fixed at the top, and
// under it a scroll view with one line of text per rule.
void AllianceMenuClass::createRangRuleInfo(int rang) {
    guard("AllianceMenuClass:createRangRuleInfo", [&] {
        allianceRangRuleInfoInterface = memberWindow("allianceRangRuleInfoInterface", textKey("allianceMembers"), {});
        if (!allianceRangRuleInfoInterface) return;
        auto& window = allianceRangRuleInfoInterface;
        const double h = W() * 0.1;
        createImage({.group = window, .x = W() / 2, .y = headerHeight() + h / 2, .scale_x = W(), .scale_y = h,
                     .file = "images/alliance/interface/rangBg.png"});
        createTitle({.group = window, .x = W() / 2, .y = headerHeight() + h / 2, .color = kWhite,
                     .txt = std::to_string(rang) + translate("rangOrder"), .txt_size = 26 * textScale()});
        if (auto icon = alliance::rankIcon(rang))
            createImage({.group = window, .x = W() * 0.06, .y = headerHeight() + h / 2, .scale = h * 0.7,
                         .scaleType = "y", .file = *icon});
        // Begins under the rank's bar, so the bar stays in sight while the rules scroll.
        auto scroll = createScrollView({.left = 0, .top = headerHeight() + h, .width = W(),
                                        .height = H() - headerHeight() - h, .hideBackground = true});
        if (!scroll) return;
        window->insert(scroll);
        auto list = stage().newGroup(nullptr);
        scroll->insert(list);
        double y = W() * 0.02;
        for (const auto& key : alliance::rankRuleKeys(rang)) {
            auto line = createTitle({.group = list, .x = W() * 0.05, .y = y, .anchor_x = 0, .anchor_y = 0,
                                     .color = kDarkBlue, .txt = translate(key), .txt_size = 24 * textScale(),
                                     .width = W() * 0.9});
            if (line) line->name = key;
            y += W() * 0.08;
            createRect({.group = list, .x = W() / 2, .y = y, .color = Colour{0.7, 0.7, 0.7}, .width = W() * 0.95,
                        .height = 1});
            y += W() * 0.02;
        }
        // y already includes the gap after the last line, so three rules at a width of 640 give a
        // height of 204.8.
        scroll->setScrollHeight(y);
    });
}

// Opens the settings of one member from the small record its button carried. What the player may
// do is worked out here from his own rank and the member's, and stays as it is until the window is
// opened again.
void AllianceMenuClass::createMemberSettingsInteface(const json& member) {
    guard("AllianceMenuClass:createMemberSettingsInteface", [&] {
        memberSettingsInterface = memberWindow("memberSettingsInterface", textKey("allianceMembers"), {});
        if (!memberSettingsInterface) return;
        auto& window = memberSettingsInterface;
        const double memberRank = alliance::wholeNumber(records::at(member, "rang"));
        const double top = headerHeight() + W() * 0.1;
        if (auto icon = alliance::rankIcon(records::at(member, "rang")))
            createImage({.group = window, .x = W() * 0.3, .y = top, .scale = W() * 0.08, .scaleType = "x", .file = *icon});
        createTitle({.group = window, .x = W() * 0.36, .y = top, .anchor_x = 0, .color = kDarkBlue,
                     .txt = records::idText(records::at(member, "login")), .txt_size = 28 * textScale(), .width = W() * 0.6});
        // Falls back to 0.6 of the width while the constants are not loaded.
        const double width = CONSTANT ? CONSTANT->longButtonScale : W() * 0.6;
        double y = top + W() * 0.18;
        // Stacks the buttons: each call draws one at the current y and moves y down for the next,
        // so the order of the calls is the order on the screen. The key is both the label's
        // translation key and the button's name.
        const auto button = [&](const char* key, std::function<void()> action) {
            auto b = createButton(looks::actionButton(
                {.group = window, .x = W() / 2, .y = y, .scale = width, .scaleType = "x",
                 .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate(key),
                 .labelWidth = kLabelBox, .fontSize = labelSize(26), .onEvent = bound(kit::onTap(std::move(action)))}));
            // A button that failed is skipped here, but its space is still reserved, so the others
            // keep their places.
            if (b) {
                b->name = key;
                // A long label ("Повысить или понизить") keeps to one line inside its button.
                alliance::fitOnOneLine(b->_label);
            }
            y += W() * 0.2;  // a button's height and a gap
            return b;
        };
        button("gift", [this] { inDevelopingPopup(); });
        // The member is copied into the callback, since the parameter is only valid while the
        // window is being built.
        button("message", [member] {
            services().port<Navigation>().openUniqueMenu("mailMenu", {{"addresseeId", records::at(member, "userId")}});
        });
        // Used by both the action and the look of the button, so the two cannot disagree.
        const bool mayChange = alliance::canChangeRang(alliance::ownRank(), memberRank);
        // Without the right the tap ends at once. With it the popup opens, and the callback it is
        // given raises the busy overlay and closes this window.
        auto change = button("changeRang", [this, member, mayChange] {
            if (!mayChange) return;
            json data = member;
            services().port<Popups>().openPopup(translate("changeRang"), "aidm", data, bound([this] {
                                             alliance::busyOverlay(true);
                                             if (memberSettingsInterface) memberSettingsInterface->removeSelf();
                                         }));
        });
        // Dimmed but not disabled; the refusal itself is the test inside the action.
        if (change && !mayChange) change->alpha = 0.5;
        // The first tap only asks for confirmation; the request is sent from the "yes" button of
        // the popup.
        auto exclude = button("exclude", [this, member] {
            PopupActions actions;
            // The keys "1" and "2" must match those in the popup's "buttons" below, since they tie
            // each action to its title.
            actions.buttons["1"] = bound([this, member] {
                alliance::busyOverlay(true);
                // The alliance's id is read when the player confirms, while the member's data are
                // those from the opening of the window. The list is not changed here;
                // redrawAllianceMembers does that.
                sendToServer("allianceExit", {{"removeUserId", records::at(member, "userId")},
                                              {"allianceId", records::at(alliance::allianceRecord(), "allianceId")},
                                              {"count", records::at(member, "count")}});
                if (memberSettingsInterface) memberSettingsInterface->removeSelf();
            });
            // "No" has an action that does nothing, so the member and this window stay as they
            // were.
            actions.buttons["2"] = [] {};
            services().port<Popups>().showPopup(
                {{"mainTitle", translate("confirm")},
                 {"question", translate("excludePlayer", {records::idText(records::at(member, "login"))})},
                 {"buttons", {{"1", {{"title", translate("yes")}}}, {"2", {{"title", translate("no")}}}}}},
                std::move(actions));
        });
        // Unlike the rank button, this one is disabled outright when the ranks do not allow an
        // exclusion.
        if (exclude) exclude->enable(alliance::canExcludeMember(alliance::ownRank(), memberRank));
    });
}

// Applies a removal or a change of rank to the stored list and draws the list again in the open
// window. No new list is asked for, so the stored one has to end up sorted and complete.
void AllianceMenuClass::redrawAllianceMembers(const json& entry) {
    guard("AllianceMenuClass:redrawAllianceMembers", [&] {
        // With the window closed or the list dropped there is nothing to update.
        if (!allinceMembersInterface || !allianceMembers) return;
        // A reference, so the changes below go into the stored list that the drawing reads.
        json& members = *allianceMembers;
        // The member is found by his id, never by his place: the list may have changed since the
        // request carried his position.
        const json& id = records::at(entry, records::at(entry, "memberId").is_null() ? "removeUserId" : "memberId");
        auto found = std::find_if(members.begin(), members.end(),
                                  [&](const json& m) { return alliance::sameId(records::at(m, "userId"), id); });
        // Removing an entry keeps the others in order, so this branch needs no sorting. If the
        // member is no longer in the list, it is simply drawn again unchanged.
        if (records::isSet(records::at(entry, "needRemoveMemberFlag"))) {
            if (found != members.end()) members.erase(found);
        } else if (records::isSet(records::at(entry, "needChangeRangFlag")) && found != members.end()) {
            (*found)["rang"] = records::at(entry, "newRang");
            // Handing over the leadership changes two members: the new leader has just received
            // his rank, and the old one drops to 3.
            if (records::isSet(records::at(entry, "giveLeaderRightsFlag"))) {
                json& record = alliance::allianceRecord();
                // Copied before the record is changed, because leaderId is overwritten at the end
                // of this block. The loop also leaves out the new leader, so he keeps his new rank
                // even if the record already named him.
                const json oldLeader = records::at(record, "leaderId");
                for (json& m : members)
                    if (alliance::sameId(records::at(m, "userId"), oldLeader) &&
                        !alliance::sameId(records::at(m, "userId"), id))
                        m["rang"] = 3;
                // If the player himself was the leader, his own rank in the record must drop too,
                // or it would disagree with the list.
                if (alliance::sameId(oldLeader, alliance::ownUserId()))
                    records::asMap(record["userInfo"])["rang"] = 3;
                // Written only after the old leader's id has been used for the last time.
                record["leaderName"] = records::at(entry, "memberLogin");
                record["leaderId"] = id;
            }
            // The new rank can put the member out of order, and the drawing needs falling ranks.
            // With 4, 2, 2 and the last one raised to 3, the list becomes 4, 3, 2. The sort moves
            // the elements, so `found` must not be used after it.
            std::stable_sort(members.begin(), members.end(), [](const json& a, const json& b) {
                return alliance::wholeNumber(records::at(a, "rang")) > alliance::wholeNumber(records::at(b, "rang"));
            });
        }
        // The old rows go and the running height returns to 0 before the drawing; otherwise the
        // new rows would start below the space of the old ones.
        clearGroup(allianceMembersGroup);
        contentHeight = 0;
        // Drawn again with the buttons the window was opened with.
        createAllianceMembersList();
    });
}

}  // namespace client
