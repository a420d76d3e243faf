/*
 * Builds and runs the messenger windows: a tab bar, conversations drawn as bubbles, and lists of
 * record rows with a delete panel, fed from the player record in USER. startWindow drops the old
 * display and makes mainGroup, which the tab bar and the row lists hang from; createMessageList
 * needs the group made by createMessengerInterface. A conversation keeps a Line with place and
 * height per message, while bubbles exist only near the view and are remade from their Line during
 * scrolling. Older messages come from the stored record or by request, and both ways end in
 * uploadOldMessage. Row marks gather ids in toDelete, which deleteObjects sends before it erases
 * the records and closes the gaps.
 */
#include "client/messenger/MessengerConstructor.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/ports/MailBadge.h"
#include "client/shell/ItemPictures.h"
#include "client/link/NetworkClass.h"
#include "client/messenger/MessengerLooks.h"
#include "client/messenger/MessengerRules.h"
#include "client/player/ReportIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/widgets/KeyboardFocus.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;
using namespace messenger::look;

namespace {

// The platform may have no keyboard object, so the pointer is tested before the focus is cleared.
void releaseKeyboard() {
    if (platform().keyboard) platform().keyboard->clear();
}
}  // namespace

// Without a player the id is an empty string, so code that compares ids has to rule out an empty
// one first, as createMessageStencil does.
std::string MessengerConstructor::playerId() {
    // The session's id: the login's data carries none of its own.
    return USER ? records::idText(USER->userId) : std::string();
}

// Three outcomes: an empty id or the support id does nothing, the player's own id opens the power
// menu locally, and another id asks the server for the profile. Ids are compared as numbers, so
// the way an id is written as text does not decide the match.
void MessengerConstructor::openProfile(const std::string& userId) {
    if (userId.empty() || records::number(json(userId)) == records::number(json(ids::supportUserId))) return;
    if (records::number(json(userId)) == records::number(json(playerId()))) {
        services().port<Popups>().openUserPowerMenu(nullptr);
        return;
    }
    sendToServer("getUserProfile", {{"profileUserId", userId}});
}

// Has to run before the other builders, because they attach to the groups set here. Shifting
// mainGroup by window.top lets the tab bar and the row lists count y from 0 at the top of the
// window's free area.
void MessengerConstructor::startWindow(const Window& window) {
    clearDisplay();
    // Without an interface the root stays an empty handle.
    root_ = interface ? interface->group : engine::Handle<engine::Group>{};
    mainGroup = stage().newGroup(window.group.get());
    mainGroup->y = window.top;
}

// Groups draw in the order they were inserted, so content added after the frame would cover its
// buttons. Call this once the content is in place; a frame without one of the buttons is accepted.
void MessengerConstructor::frontButtons(const engine::Handle<WindowInterface>& frame) {
    if (!frame) return;
    if (frame->backButton) frame->backButton->toFront();
    if (frame->closeButton) frame->closeButton->toFront();
}

// Gives a writable pointer into the player record, not a copy: what deleteObjects erases through
// it is gone from the record itself. Null means no player or a tab other than dialogs and reports,
// and callers test for that.
json* MessengerConstructor::records(const std::string& tab) {
    if (!USER || (tab != "dialogs" && tab != "reports")) return nullptr;
    json& table = USER->fields[tab];
    // A missing or non-object field is replaced by an empty object, so callers can use contains,
    // size and erase on the result without checking its type.
    if (!table.is_object()) table = json::object();
    return &table;
}

// Forgets the handles and lists of the last window; it does not remove the groups from the stage
// itself. The typed message, messagesCount and currentTab keep their values.
void MessengerConstructor::clearDisplay() {
    // The frame listener goes first, since it walks the lists that are emptied below. The loop is
    // tested because the platform may not have one.
    if (bubblesFollowView_ && platform().loop) loop().removeFrameListener(*bubblesFollowView_);
    bubblesFollowView_.reset();
    root_ = mainGroup = messagesGroup = tabsGroup = messengerInterfaceGroup = inputBgGroup = {};
    messageInput = {};
    sendButton = {};
    tabs.clear();
    lists.clear();
    rowLists.clear();
}

// --- the tab bar -----------------------------------------------------------------------------------

MessengerConstructor::Tab* MessengerConstructor::tab(const std::string& name) {
    // The pointer leads into the tabs vector and is good only until that vector changes, so look
    // the tab up again instead of storing it.
    for (Tab& t : tabs)
        if (t.name == name) return &t;
    return nullptr;
}

double MessengerConstructor::getdialogsUnreadCount() const {
    return USER ? messenger::dialogsUnreadCount(records::at(USER->fields, "dialogs")) : 0;
}

double MessengerConstructor::getreportsUnreadCount() const {
    return USER ? messenger::reportsUnreadCount(records::at(USER->fields, "reports")) : 0;
}

// Chooses the counter by tab name; a tab that counts nothing, such as state, gives 0, and its
// counter is then hidden. The values are worked out from the player record at each call, so change
// the record before asking.
double MessengerConstructor::unreadCount(const std::string& tab) const {
    if (tab == "dialogs") return getdialogsUnreadCount();
    if (tab == "reports") return getreportsUnreadCount();
    if (tab == "allianceReports") return getallianceReportsUnreadCount();
    return 0;
}

// Lays the tabs out from tabsArray. Exactly three names give the alliance pictures, counters and
// the middle tab as the start; another number gives the chat pictures, no counters and the first
// tab. The lists are not touched here, only the bar and currentTab.
void MessengerConstructor::createTabs() {
    guard("MessengerConstructor:createTabs", [&] {
        tabs.clear();
        tabsGroup = stage().newGroup(mainGroup.get());
        const bool three = tabsArray.size() == 3;
        const std::string folder = three ? "images/alliance/interface/" : "images/chat/";
        // The width is shared evenly, and the floor of 1 avoids dividing by zero when there are no
        // tabs. With three tabs and W() at 600 each is 200 wide, and the centres fall at 100, 300
        // and 500.
        const double width = W() / static_cast<double>(std::max<std::size_t>(1, tabsArray.size()));
        const double height = W() * 0.1;
        const bool inAlliance = USER && records::isSet(records::at(USER->fields, "alliance", "inAllianceFlag"));
        // Set before the loop, because each tab compares its name with currentTab to pick its
        // title colour and its picture.
        currentTab = tabsArray.empty() ? "" : tabsArray[three ? 1 : 0];
        for (std::size_t i = 0; i < tabsArray.size(); ++i) {
            Tab t;
            t.name = tabsArray[i];
            t.group = stage().newGroup(tabsGroup.get());
            t.group->name = t.name + "TabGroup";
            t.group->x = width * (static_cast<double>(i) + 0.5);
            t.group->y = height / 2;
            // The off picture stays visible under the on picture; only the on picture is shown and
            // hidden when tabs change.
            t.offImage = createImage({.group = t.group, .scale_x = width, .scale_y = height, .file = folder + "tabOff.png"});
            t.onImage = createImage({.group = t.group, .scale_x = width, .scale_y = height, .file = folder + "tabOn.png"});
            t.title = createTitle({.group = t.group, .color = t.name == currentTab ? white : darkBlue, .txt = translate(t.name),
                                   .txt_size = looks::tableText(), .width = width * 0.9, .align = "center"});
            if (t.onImage) t.onImage->isVisible = t.name == currentTab;
            if (three) {
                t.counter = createCounter({.value = unreadCount(t.name)});
                if (t.counter) {
                    t.group->insert(t.counter);
                    t.counter->x = width * 0.38;
                    t.counter->y = -height * 0.25;
                    t.counter->isVisible = unreadCount(t.name) > 0;
                }
            }
            // allianceReports is greyed in every case, alliance only while the player is in none.
            // The grey is painted once here, whereas the tap handler reads the alliance flag
            // again.
            t.greyed = t.name == "allianceReports" || (t.name == "alliance" && !inAlliance);
            if (t.greyed) {
                if (t.offImage) t.offImage->setFillColor(0.5, 0.5, 0.5);
                if (t.title) t.title->setFillColor(darkBlue.r * 0.5, darkBlue.g * 0.5, darkBlue.b * 0.5);
            }
            if (t.offImage) {
                t.offImage->name = t.name + "Tab";
                // The name is captured by value, since t is moved into the vector at the end of
                // this pass and a reference to it would dangle.
                t.offImage->addTouchListener(taking([this, name = t.name](const engine::TouchEvent& event) {
                    guard("MessengerConstructor:tabListener", [&] {
                        if (!kit::tapped(event)) return;
                        // The keyboard is let go on each tap, even one on the current or a greyed
                        // tab that leads to no switch.
                        releaseKeyboard();
                        // Read again at the tap: the player may have joined or left an alliance
                        // since the bar was drawn, and the state at that moment decides.
                        const bool inAllianceNow = USER && records::isSet(records::at(USER->fields, "alliance", "inAllianceFlag"));
                        if (name == currentTab || name == "allianceReports") return;
                        if (name == "alliance" && !inAllianceNow) return;
                        switchTabs(name);
                    });
                }));
            }
            tabs.push_back(std::move(t));
        }
    });
}

// Changes the look of both tabs, then the visibility of their lists, then currentTab. A tab or
// list that was never made is passed over, so the switch works while only some lists exist.
// Nothing is built here; lists are only shown or hidden.
void MessengerConstructor::switchTabs(const std::string& name) {
    guard("MessengerConstructor:switchTabs", [&] {
        const std::string old = currentTab;
        const auto look = [&](const std::string& which, bool on) {
            Tab* t = tab(which);
            if (!t) return;
            if (t->onImage) t->onImage->isVisible = on;
            if (t->title) t->title->fill = (on ? white : darkBlue).color();
        };
        // Old goes off before new comes on. When both are the same name the last call wins and the
        // tab stays lit; the reverse order would leave it dark. The lists below follow the same
        // order.
        look(old, false);
        look(name, true);
        // The chat's tabs show message lists, the mail's tabs lists of records.
        const auto showList = [&](const std::string& which, bool on) {
            if (which == "state" || which == "alliance") {
                if (auto found = lists.find(which); found != lists.end() && found->second.group) found->second.group->isVisible = on;
            } else if (auto found = rowLists.find(which); found != rowLists.end() && found->second.group) {
                found->second.group->isVisible = on;
            }
        };
        showList(old, false);
        showList(name, true);
        currentTab = name;
    });
}

// Redraws a badge from the player record, so the record has to be changed first. Tabs without a
// counter, as in a bar that does not have three tabs, are left alone. A value of 0 hides the
// badge.
void MessengerConstructor::setTabCounterValue(const std::string& name) {
    guard("MessengerConstructor:setTabCounterValue", [&] {
        Tab* t = tab(name);
        if (!t || !t->counter) return;
        const double value = unreadCount(name);
        t->counter->setValue(value);
        t->counter->isVisible = value > 0;
    });
}

// --- the conversation view ---------------------------------------------------------------------------

void MessengerConstructor::createMessengerInterface(double y, double height) {
    // Draws under messagesGroup, which has to be set by then. The y given is kept in startY, the
    // place the view returns to after typing has pushed it up.
    guard("MessengerConstructor:createMessengerInterface", [&] {
        messengerInterfaceGroup = stage().newGroup(messagesGroup.get());
        // An earlier listener is removed before a new one is set; otherwise two would run each
        // frame, and only the newer could be removed by clearDisplay.
        messengerInterfaceGroup->y = startY = y;
        // The bubbles follow the view as it scrolls or glides; a still view finds nothing to change.
        if (bubblesFollowView_) loop().removeFrameListener(*bubblesFollowView_);
        bubblesFollowView_ = everyFrame([this](int64_t) {
            for (const auto& entry : lists) keepBubblesNearView(entry.first);
        });
        createRect({.group = messengerInterfaceGroup, .x = W() / 2, .y = 0, .anchor_y = 0, .color = Colour{0.85, 0.88, 0.97},
                    .width = W(), .height = height});
        const double bar = W() * 0.13125;
        inputBgGroup = stage().newGroup(messengerInterfaceGroup.get());
        // The input bar starts where the view ends: with a height of 800 and W() at 640, it covers
        // 800 to 884, as 640 * 0.13125 is 84.
        inputBgGroup->y = height;
        createRect({.group = inputBgGroup, .x = W() / 2, .y = bar / 2, .color = Colour{0.2, 0.27, 0.55}, .width = W(), .height = bar});
        InputOptions options{.group = inputBgGroup, .x = W() * 0.39, .y = bar / 2, .width = W() * 0.74, .height = bar * 0.7,
                             .fontSize = looks::tableText(), .retranslator = true, .placeholder = std::string()};
        options.listener = bound([this](const engine::TextFieldEvent& event) { messengerInputListener(event); });
        messageInput = createInput(options);
        // The field is held weakly here, so it is locked before use. Inside inputBgGroup it moves
        // with the bar when the listener below shifts the view.
        if (auto field = messageInput.field.lock()) {
            field->name = "messageInput";
            inputBgGroup->insert(field);
        }
        auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        sendButton = createButton(looks::actionButton({.group = inputBgGroup, .x = W() * 0.88, .y = bar / 2, .scale = W() * 0.2,
                                                       .scaleType = "x", .sheet = sheet, .title = "...",
                                                       .fontSize = labelSize(looks::tableText),
                                                       .onEvent = bound(kit::onTap([this] { sendPressed(); }))}));
        if (sendButton) sendButton->name = "sendButton";
    });
}

// Keeps message in step with the field and moves the view out of the keyboard's way. On began it
// rises by half the screen, measured from startY and not from its present place, so a repeated
// began does not push it higher. Ended and submitted are handled alike, as either may close the
// input.
void MessengerConstructor::messengerInputListener(const engine::TextFieldEvent& event) {
    guard("MessengerConstructor:messengerInputListener", [&] {
        auto* mirror = messageInput.retranslator.get();
        if (event.phase == "began") {
            if (messengerInterfaceGroup) messengerInterfaceGroup->y = startY - H() / 2;
        } else if (event.phase == "editing") {
            if (mirror) mirror->setText(event.text);
            message = event.text;
        } else if (event.phase == "ended" || event.phase == "submitted") {
            releaseKeyboard();
            if (messengerInterfaceGroup) messengerInterfaceGroup->y = startY;
            if (mirror) mirror->hide();
            // The field's own text is preferred at the end; the event's text serves when the field
            // no longer exists.
            message = messageInput.textField() ? messageInput.textField()->text() : event.text;
        }
    });
}

// Sends the text held in message, which messengerInputListener fills, not the field's content
// directly. An empty message sends nothing.
void MessengerConstructor::sendPressed() {
    guard("MessengerConstructor:sendPressed", [&] {
        if (message.empty()) return;
        // The text goes as typed; the link writes it into the request as JSON, escaped.
        auto [route, p] = sendRoute(message);
        // An empty route means there is nowhere to send. Leaving before the clearing below keeps
        // the typed text for another try.
        if (route.empty()) return;
        // The request data was already built from the text, so message, mirror and field can be
        // emptied now. Clearing message also makes a second quick press do nothing.
        message.clear();
        if (auto* mirror = messageInput.retranslator.get()) mirror->setText("");
        if (auto field = messageInput.textField()) field->setText("");
        sendToServer(route, std::move(p));
    });
}

// Builds one bubble from top to bottom and returns it at y 0 of the parent; the caller places it.
// The running y adds up the measured heights of name and text, so the bubble's height depends on
// the message and is known only after it is made.
engine::Handle<engine::Group> MessengerConstructor::createMessageStencil(const messenger::Message& m, const json& sendTime,
                                                                         engine::Group& parent) {
    return guard("MessengerConstructor:createMessageStencil", [&]() -> engine::Handle<engine::Group> {
        // The test for an empty id matters: with no player, playerId is empty too, and a message
        // without a sender would otherwise pass as the player's own.
        const bool own = !m.userId.empty() && m.userId == playerId();
        auto bubble = stage().newGroup(&parent);
        bubble->name = "message" + m.id;
        const double avatarSize = W() * 0.12, pad = W() * 0.02, textWidth = W() * 0.72;
        // A key marks a line whose words come from the translation table, with up to two
        // parameters; a missing one becomes an empty string. Without a key the text is shown as
        // written, cut to messageCharacters.
        const auto shown = messenger::shownText(m);
        // Other players' names and texts are plain text, never markup and never a format.
        const std::string body = shown.key.empty() ? messenger::cutText(shown.text, messageCharacters)
                                                   : translate(shown.key, {shown.params.size() > 0 ? shown.params[0] : "",
                                                                           shown.params.size() > 1 ? shown.params[1] : ""});
        auto content = stage().newGroup(bubble.get());
        double y = pad;
        double nameX = 0;
        if (m.godsHelp) {
            createImage({.group = content, .x = 0, .y = y, .anchor_x = 0, .anchor_y = 0, .scale = W() * 0.035,
                         .file = "images/map/godsPower.png"});
            // The icon takes room at the left, so the name starts further in and its width shrinks
            // by the same amount, which keeps its right edge at textWidth.
            nameX = W() * 0.045;
        }
        auto name = createTitle({.group = content, .x = nameX, .y = y, .anchor_x = 0, .anchor_y = 0, .color = Colour{0.1, 0.15, 0.5},
                                 .txt = messenger::cutText(m.login, nameCharacters), .txt_size = looks::smallText(),
                                 .width = textWidth - nameX});
        y += (name ? name->height() : 0) + pad * 0.5;
        auto text = createTitle({.group = content, .x = 0, .y = y, .anchor_x = 0, .anchor_y = 0, .color = Colour{0, 0, 0},
                                 .txt = body, .txt_size = looks::listText(), .width = textWidth});
        if (text) text->name = "messageText";
        y += (text ? text->height() : 0) + pad * 0.5;
        createTitle({.group = content, .x = textWidth, .y = y, .anchor_x = 1, .anchor_y = 0, .color = Colour{0.4, 0.4, 0.5},
                     .txt = getDate(sendTime), .txt_size = looks::badgeNumber(),
                     .width = textWidth, .align = "right"});
        y += W() * 0.03 + pad;
        const double bubbleWidth = textWidth + 2 * pad;
        // With W() at 640 the avatar is 76.8, the pad 12.8 and the bubble 486.4 wide. An own
        // bubble starts at 640 - 76.8 - 12.8 - 486.4 = 64 with the avatar at its right; another
        // player's starts at 76.8 + 19.2 = 96 with the avatar at its left.
        const double bubbleX = own ? W() - avatarSize - pad - bubbleWidth : avatarSize + pad * 1.5;
        // The three slices behind the content: top, the stretched centre, bottom (mirrored for own lines).
        const double cap = W() * 0.015;
        const double flip = own ? -1 : 1;
        auto top = createImage({.group = bubble, .x = bubbleX + bubbleWidth / 2, .y = 0, .anchor_y = 0, .scale_x = bubbleWidth,
                                .scale_y = cap, .file = "images/chat/tBg.png"});
        // The centre fills what the two caps leave, so the three pieces add up to y. The minimum
        // of 1 keeps the picture from getting a zero or negative height.
        auto centre = createImage({.group = bubble, .x = bubbleX + bubbleWidth / 2, .y = cap, .anchor_y = 0, .scale_x = bubbleWidth,
                                   .scale_y = std::max(1.0, y - 2 * cap), .file = "images/chat/cBg.png"});
        auto bottom = createImage({.group = bubble, .x = bubbleX + bubbleWidth / 2, .y = y - cap, .anchor_y = 0,
                                   .scale_x = bubbleWidth, .scale_y = cap, .file = "images/chat/bBg.png"});
        // Multiplying keeps the size already worked out and changes only the sign. The pieces are
        // placed by their middle, so they mirror on the spot.
        for (auto* slice : {top.get(), centre.get(), bottom.get()})
            if (slice) slice->xScale *= flip;
        content->x = bubbleX + pad;
        // The content had to be made first, because its height sizes the slices; the slices were
        // then drawn over it, so it is brought forward again.
        content->toFront();
        const double avatarX = own ? W() - pad - avatarSize / 2 : pad + avatarSize / 2;
        createImage({.group = bubble, .x = avatarX, .y = y, .anchor_y = 1, .scale = avatarSize, .scaleType = "x",
                     .file = "images/popup/avatars/avatarBg.png"});
        auto avatar = createImage({.group = bubble, .x = avatarX, .y = y, .anchor_y = 1, .scale = avatarSize * 0.9,
                                   .scaleType = "x",
                                   .file = pictures::inFolderOrPlaceholder("MessengerConstructor:createMessageStencil",
                                                                           "images/popup/avatars/", m.heroId)});
        if (avatar) {
            avatar->name = "avatar";
            // The sender's id is copied into the listener, since m is only borrowed for this call
            // while the avatar lives on.
            avatar->addTouchListener(taking([sender = m.userId](const engine::TouchEvent& event) {
                // The avatar keeps its touch: a drag that starts here does not scroll the list.
                guard("MessengerConstructor:avatarListener", [&] {
                    if (kit::tapped(event)) openProfile(sender);
                });
            }));
        }
        return bubble;
    });
}

// Replaces the tab's list with a fresh one and fills it. Coordinates in the content grow both ways
// from messageIndent: h is where the next newer line goes, and hNegative is the upper edge, which
// moves into negative numbers as older pages come in. Lines already placed therefore never have to
// move.
void MessengerConstructor::createMessageList(const std::string& tab, double top, double height, const json& messages,
                                             bool pageable, const std::string& type, const std::string& typeId) {
    guard("MessengerConstructor:createMessageList", [&] {
        MessageList& list = lists[tab];
        list = MessageList{};
        list.type = type;
        list.typeId = typeId;
        list.group = stage().newGroup(messengerInterfaceGroup.get());
        list.group->name = tab + "MessagesGroup";
        list.scroll = createScrollView({.left = 0, .top = top, .width = W(), .height = height, .hideBackground = true,
                                        .listener = bound([this](const ScrollEvent& event) { scrollListener(event); })});
        if (list.scroll) list.group->insert(list.scroll);
        list.content = stage().newGroup();
        list.content->name = tab + "ScrollGroup";
        if (list.scroll) list.scroll->insert(list.content);
        list.h = list.hNegative = messageIndent;
        // A full page of 10 suggests there may be older messages, so only then is the button made.
        // A shorter list, or one that is not pageable, has none.
        if (pageable && messages.size() == 10) list.uploadOldMessagesButton = createUploadOldMessagesButton(tab);
        // Oldest at the top: the list holds the newest first.
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) addMessage(tab, *it);
        if (list.uploadOldMessagesButton) {
            list.uploadOldMessagesButton->toFront();
            const double bh = list.uploadOldMessagesButton->height() * list.uploadOldMessagesButton->yScale;
            // With an indent of 10 and a button 40 high, hNegative goes from 10 to -40 and the
            // button's centre lies at -20, so it spans -40 to 0 and leaves a gap of 10 above the
            // first line.
            list.uploadOldMessagesButton->y = list.hNegative - messageIndent - bh / 2;
            list.hNegative -= bh + messageIndent;
        }
        // Moves the content down so that its upper edge shows one indent below the top of the
        // scroll view. In the example above the content's y is 10 + 40 = 50; without a button it
        // is 0.
        if (list.content) list.content->y = messageIndent - list.hNegative;
        if (list.scroll) list.scroll->setScrollHeight(list.h - list.hNegative + messageIndent);
        moveScroll(tab, 1);
    });
}

namespace {
// Keeps the parsed message and the raw send time together, all that createMessageStencil needs to
// make the bubble again later. A record that is not an object gets a null time.
MessengerConstructor::Line lineOf(const json& record) {
    return {messenger::Message::from(record), record.is_object() ? records::at(record, "sendTime") : json()};
}
}  // namespace

// Fills in a line from its fresh bubble and enters the bubble under the message id. The height is
// stored because it must outlive the bubble. If two lines share an id, the entry points to the
// later one.
MessengerConstructor::Line MessengerConstructor::placeLine(MessageList& list, Line line,
                                                           const engine::Handle<engine::Group>& bubble, double y) {
    line.y = y;
    line.height = bubble->height();
    line.bubble = bubble;
    bubble->y = y;
    list.message[line.message.id] = bubble;
    return line;
}

// Takes the bubble off the display while the line keeps its y and height, so the layout and scroll
// height stay as they are. A line without a bubble is left alone, so calling this twice does no
// harm.
void MessengerConstructor::releaseBubble(MessageList& list, Line& line) {
    if (!line.bubble) return;
    // The entry is erased only when it points to this very bubble. With two lines of the same id,
    // releasing the earlier one must not drop the entry of the later one.
    if (auto shown = list.message.find(line.message.id); shown != list.message.end() && shown->second.get() == line.bubble.get())
        list.message.erase(shown);
    line.bubble->removeSelf();
    line.bubble = {};
}

// Made at y 0; createMessageList and uploadOldMessage move it above the oldest line. The list's
// content group has to exist before this call.
engine::Handle<KitButton> MessengerConstructor::createUploadOldMessagesButton(const std::string& tab) {
    auto& list = lists[tab];
    auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
    auto button = createButton(looks::buyButton({.group = list.content, .x = W() / 2, .y = 0, .scale = W() * 0.4, .scaleType = "x",
                                                 .sheet = sheet, .title = translate("upload"), .fontSize = labelSize(looks::tableText),
                                                 .onEvent = bound([this, tab](const engine::TouchEvent& event) {
                                                     uploadOldMessagesButtonListener(tab, event);
                                                 })}));
    if (button) button->name = "uploadOldMessagesButton";
    return button;
}

void MessengerConstructor::uploadOldMessagesButtonListener(const std::string& tab, const engine::TouchEvent& event) {
    guard("MessengerConstructor:uploadOldMessagesButtonListener", [&] {
        auto& list = lists[tab];
        // A drag that starts on the button is handed to the scroll view, so the list can be
        // scrolled from there; only a touch that did not become a drag goes on to the tap test.
        if (list.scroll && list.scroll->handOverWhenDragged(event)) return;
        if (!kit::tapped(event)) return;
        // The stored list of the conversation: the alliance's chat, or the open dialog's mail.
        const json* local = nullptr;
        // An empty array stands in when there is no player or the type has no stored list. It is
        // static so that a pointer or reference to it stays good.
        static const json none = json::array();
        if (USER && list.type == "alliance") local = &records::at(USER->fields, "alliance", "chat");
        if (USER && list.type == "mail") local = &records::at(USER->fields, "mail", list.typeId);
        olderMessagesPressed(tab, local ? *local : none);
    });
}

// Adds one newer line at the bottom, at list.h, and moves list.h past it: from h 10, a bubble 60
// high and an indent of 10 give a line at y 10 and h 80. The scroll height is left alone, so after
// a batch linesAdded has to be called; createMessageList sets it by itself.
void MessengerConstructor::addMessage(const std::string& tab, const json& record) {
    guard("MessengerConstructor:addMessage", [&] {
        auto found = lists.find(tab);
        if (found == lists.end() || !found->second.content) return;
        MessageList& list = found->second;
        // The bubble is made to measure the line; it stays only while the made lines reach the bottom.
        Line line = lineOf(record);
        auto bubble = createMessageStencil(line.message, line.sendTime, *list.content);
        if (!bubble) return;
        // Compared before the line is added, since the size changes then. An empty list counts as
        // made to the bottom, 0 against 0, so the first lines keep their bubbles.
        const bool madeToTheBottom = list.madeTo == list.lines.size();
        // Forgets the last checked position, so keepBubblesNearView looks again even though the
        // view has not moved.
        list.madeForTop.reset();
        list.lines.push_back(placeLine(list, std::move(line), bubble, list.h));
        if (madeToTheBottom) {
            list.madeTo = list.lines.size();
        } else {
            releaseBubble(list, list.lines.back());
        }
        list.h += list.lines.back().height + messageIndent;
    });
}

// Closes a batch of addMessage calls: new scroll height, button back on top, bubbles fitted to the
// view. It does not scroll; moveScroll does that.
void MessengerConstructor::linesAdded(const std::string& tab) {
    guard("MessengerConstructor:linesAdded", [&] {
        auto found = lists.find(tab);
        if (found == lists.end()) return;
        MessageList& list = found->second;
        // Once for the batch: the scroll view redraws its bar at each new height.
        if (list.scroll) list.scroll->setScrollHeight(list.h - list.hNegative + messageIndent);
        if (list.uploadOldMessagesButton) list.uploadOldMessagesButton->toFront();
        keepBubblesNearView(tab);
    });
}

// Keeps bubbles for the visible stretch plus two view heights on either side, and releases the
// rest. The made lines are one unbroken range, madeFrom up to but not including madeTo. It runs
// each frame for each list, so it leaves early when the position or the range is unchanged.
void MessengerConstructor::keepBubblesNearView(const std::string& tab) {
    guard("MessengerConstructor:keepBubblesNearView", [&] {
        auto found = lists.find(tab);
        if (found == lists.end() || !found->second.scroll || !found->second.content) return;
        MessageList& list = found->second;
        auto& lines = list.lines;
        const double view = std::max(1.0, messageScrollHeight);
        // Turns the scroll position into the content's own coordinates: a scroll position of -720
        // with the content at y 50 gives a top of 670. With a view of 800 the kept stretch then
        // runs from -930 to 3070.
        const double top = -list.scroll->getContentPosition().y - list.content->y;
        // A still view with no line added since finds nothing to do.
        if (list.madeForTop && *list.madeForTop == top) return;
        list.madeForTop = top;
        const double from = top - 2 * view, to = top + 3 * view;
        // The binary search needs the lines sorted by y. That holds because newer lines are added
        // only at the back and older ones only at the front. The first search finds the first line
        // whose bottom reaches the stretch, the second the first line that starts below it.
        const auto lower = std::partition_point(lines.begin(), lines.end(), [&](const Line& l) { return l.y + l.height < from; });
        const auto upper = std::partition_point(lower, lines.end(), [&](const Line& l) { return l.y <= to; });
        const auto first = static_cast<std::size_t>(lower - lines.begin()), last = static_cast<std::size_t>(upper - lines.begin());
        if (first == list.madeFrom && last == list.madeTo) return;
        // Only the previously made range can hold bubbles, so the search for ones to release stays
        // within it.
        for (std::size_t i = list.madeFrom; i < list.madeTo && i < lines.size(); ++i)
            if (i < first || i >= last) releaseBubble(list, lines[i]);
        bool made = false;
        for (std::size_t i = first; i < last; ++i) {
            Line& line = lines[i];
            if (line.bubble) continue;
            auto bubble = createMessageStencil(line.message, line.sendTime, *list.content);
            if (!bubble) continue;
            // The bubble goes to the stored y; the line is not measured again, so its neighbours
            // do not shift.
            bubble->y = line.y;
            line.bubble = bubble;
            list.message[line.message.id] = bubble;
            made = true;
        }
        list.madeFrom = first;
        list.madeTo = last;
        // New bubbles are drawn over what was there before, so the button is lifted back above
        // them.
        if (made && list.uploadOldMessagesButton) list.uploadOldMessagesButton->toFront();
    });
}

// Maintains topLimitReached, which decides whether moveScroll may jump to the newest line.
// Reaching the limit in direction up sets it, a moving finger clears it. One flag serves all
// lists.
void MessengerConstructor::scrollListener(const ScrollEvent& event) {
    if (event.limitReached) {
        if (event.direction == "up") topLimitReached = true;
        // Leaves before the phase test, so an event that reports a limit during a move cannot
        // clear the flag it has just set.
        return;
    }
    if (event.touch.phase == engine::TouchPhase::moved) topLimitReached = false;
}

// Goes to the newest line, but only while topLimitReached holds, so a reader who has scrolled back
// to older lines is not pulled away.
void MessengerConstructor::moveScroll(const std::string& tab, int64_t timeMs) {
    guard("MessengerConstructor:moveScroll", [&] {
        if (!topLimitReached) return;
        auto found = lists.find(tab);
        if (found == lists.end() || !found->second.scroll) return;
        MessageList& list = found->second;
        const double contentHeight = list.h - list.hNegative;
        // With a view of 800, content of 1500 and an indent of 10 the target is 800 - 1520 = -720.
        // Content shorter than the view would give a positive number, and the min with 0 keeps it
        // at the top.
        list.scroll->scrollToPosition({.y = std::min(0.0, messageScrollHeight - (contentHeight + 2 * messageIndent)), .time = timeMs});
    });
}

// Looks for the next older page in the stored messages first and asks the server only when
// olderPage finds it is not there. messagesCount tells how many are shown already, and so where
// the page starts.
void MessengerConstructor::olderMessagesPressed(const std::string& tab, const json& local) {
    guard("MessengerConstructor:olderMessagesPressed", [&] {
        MessageList& list = lists[tab];
        // One page at a time: a press while a page is on its way is ignored.
        if (list.pageInFlight) return;
        const std::size_t stored = local.is_array() ? local.size() : 0;
        // The count is raised to at least 0 before the cast, because a negative number would turn
        // into a huge unsigned one.
        const auto page = messenger::olderPage(static_cast<std::size_t>(std::max(0, messagesCount)), stored);
        if (page.local) {
            // The stored page takes the same path as an answer from the server. The localMessages
            // mark keeps it from clearing pageInFlight, and endFlag false leaves the button
            // usable, as the server may hold more.
            uploadOldMessage({{"type", list.type}, {"messages", messenger::takeMessages(local, page.from, page.count)},
                              {"endFlag", false}, {"localMessages", true}});
            return;
        }
        list.pageInFlight = true;
        // If no answer comes, the timer opens the button again. It finds the list by name, because
        // the window may have been cleared by then and a reference would dangle.
        after(static_cast<int64_t>(kPageTimeoutMs), [this, tab] {
            if (auto found = lists.find(tab); found != lists.end()) found->second.pageInFlight = false;
        });
        sendToServer("uploadOldMessage", {{"count", messagesCount}, {"type", list.type}, {"typeId", list.typeId}});
    });
}

// Puts a page of older messages above the present lines and keeps the view on what it showed. The
// page has to be newest first, as each record goes above the one before. An answer for a list that
// is no longer there is dropped.
void MessengerConstructor::uploadOldMessage(const json& page) {
    guard("MessengerConstructor:uploadOldMessage", [&] {
        auto found = lists.find(listOfPage(records::idText(records::at(page, "type"))));
        if (found == lists.end() || !found->second.content) return;
        MessageList& list = found->second;
        if (!records::isSet(records::at(page, "localMessages"))) list.pageInFlight = false;
        const json& messages = records::at(page, "messages");
        auto button = list.uploadOldMessagesButton;
        const double bh = button ? button->height() * button->yScale : 0;
        // Takes off the room held by the button, which gives the y of the oldest line: with
        // hNegative -40, a button of 40 and an indent of 10 that is 10. A message 60 high then
        // goes to 10 - 70 = -60.
        double top = list.hNegative + (button ? bh + messageIndent : 0);
        double pageHeight = 0;
        if (messages.is_array() && !messages.empty()) {
            for (const json& record : messages) {
                Line line = lineOf(record);
                auto bubble = createMessageStencil(line.message, line.sendTime, *list.content);
                if (!bubble) continue;
                const double height = bubble->height();
                top -= height + messageIndent;
                // Above the top: made while the made lines reach the top, else released at once.
                const bool madeToTheTop = list.madeFrom == 0;
                list.madeForTop.reset();
                list.lines.push_front(placeLine(list, std::move(line), bubble, top));
                // A line put in front moves every index up by one, so madeTo always grows. If the
                // made range did not reach the top, madeFrom moves too: a range of 3 to 8 becomes
                // 4 to 9 and still covers the same lines.
                ++list.madeTo;
                if (!madeToTheTop) {
                    ++list.madeFrom;
                    releaseBubble(list, list.lines.front());
                }
                pageHeight += height + messageIndent;
                // Counts only messages that got a line, because the next page is reckoned from
                // this number.
                ++messagesCount;
            }
            // The button is disabled but stays in place, so the layout sums that include its
            // height still hold. A page without messages also counts as the end.
            if (records::isSet(records::at(page, "endFlag")) && button) button->enable(false);
        } else if (button) {
            button->enable(false);
        }
        list.hNegative = top;
        if (button) {
            // Adds the button's room back above the new oldest line. With top at -60 its centre
            // goes to -90 and hNegative to -110.
            button->y = top - messageIndent - bh / 2;
            list.hNegative = top - bh - messageIndent;
            button->toFront();
        }
        // Read before the content is moved and resized, since the correction below has to start
        // from the old position.
        const double before = list.scroll ? list.scroll->getContentPosition().y : 0;
        if (list.content) list.content->y = messageIndent - list.hNegative;
        if (list.scroll) {
            list.scroll->setScrollHeight(list.h - list.hNegative + messageIndent);
            // The messages that were at the top stay in view.
            list.scroll->scrollToPosition({.y = before - pageHeight, .time = 1});
        }
    });
}

// --- record lists ------------------------------------------------------------------------------------

void MessengerConstructor::createRowList(const std::string& tab, double top, double height) {
    guard("MessengerConstructor:createRowList", [&] {
        RowList& list = rowLists[tab];
        list = RowList{};
        list.group = stage().newGroup(mainGroup.get());
        list.group->name = tab + "Group";
        list.group->isVisible = false;
        json* table = records(tab);
        // Room for the delete panel, the same height that createDeletePanel uses for its bar;
        // change both together.
        const double panel = table ? W() * 0.13125 : 0;
        list.scroll = createScrollView({.left = 0, .top = top, .width = W(), .height = height - panel, .hideBackground = true});
        if (list.scroll) list.group->insert(list.scroll);
        if (!table) return;
        createDeletePanel(tab);
        if (list.deleteBgGroup) list.deleteBgGroup->y = top + height - panel;
        for (const std::string& id : messenger::newestFirst(*table)) {
            // Only the ten newest records become rows at first; uploadObjects adds more on
            // request.
            if (list.count >= 10) break;
            createNewMessengerObject(tab, id);
        }
        auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        list.moreButton = createButton(looks::buyButton({.x = W() / 2, .y = 0, .scale = W() * 0.4, .scaleType = "x", .sheet = sheet,
                                                         .title = translate("upload"), .fontSize = labelSize(looks::tableText),
                                                         .onEvent = bound([this, tab](const engine::TouchEvent& event) {
                                                             objectsMoreButtonListener(tab, event);
                                                         })}));
        if (list.moreButton) {
            list.moreButton->name = tab + "MoreButton";
            if (list.scroll) list.scroll->insert(list.moreButton);
        }
        // Ten rows mean the limit was reached and older records may remain, so the button is
        // enabled only then.
        placeMoreButton(list, list.count >= 10);
    });
}

void MessengerConstructor::objectsMoreButtonListener(const std::string& tab, const engine::TouchEvent& event) {
    guard("MessengerConstructor:objectsMoreButtonListener", [&] {
        auto& list = rowLists[tab];
        if (list.scroll && list.scroll->handOverWhenDragged(event)) return;
        if (kit::tapped(event)) uploadObjects(tab);
    });
}

void MessengerConstructor::deleteObjectsButtonListener(const std::string& tab, const engine::TouchEvent& event) {
    guard("MessengerConstructor:deleteObjectsButtonListener", [&] {
        if (kit::tapped(event)) deleteObjects(tab);
    });
}

// Puts the button right under the last row and fits the scroll height to it, so call this after
// list.h has changed. With h 300, a button of 40 and an indent of 5, the centre is at 320 and the
// scroll height 345.
void MessengerConstructor::placeMoreButton(RowList& list, bool enabled) {
    if (!list.moreButton) return;
    const double bh = list.moreButton->height() * list.moreButton->yScale;
    list.moreButton->y = list.h + bh / 2;
    list.moreButton->enable(enabled);
    if (list.scroll) list.scroll->setScrollHeight(list.h + bh + indent);
}

// Adds a row at the bottom of the list, whatever the record's age; sortObjects brings the rows
// into order. An id that already has a row is left as it is.
void MessengerConstructor::createNewMessengerObject(const std::string& tab, const std::string& id) {
    guard("MessengerConstructor:createNewMessengerObject", [&] {
        auto found = rowLists.find(tab);
        json* table = records(tab);
        if (found == rowLists.end() || !found->second.scroll || !table) return;
        // Thrown before anything is added, so a missing record leaves neither an empty row nor a
        // raised count.
        if (!table->contains(id)) throw std::runtime_error("no record for a row");
        RowList& list = found->second;
        if (list.rows.count(id)) return;
        auto group = stage().newGroup();
        list.scroll->insert(group);
        Row& row = list.rows[id];
        row.id = id;
        row.group = group;
        // The row must be filled before its group is measured, because list.h moves on by the
        // group's height.
        makeRow(tab, id, row, *group);
        ++list.count;
        group->y = list.h;
        list.h += group->height() + indent;
        if (tab == "reports") reportsSequence.push_back(id);
    });
}

// Lays the rows out again from y 0, newest record first, moving the groups that exist and making
// those that are missing. Run it after records were added, removed or got a new time. With a count
// of 0 it walks nothing and makes no row.
void MessengerConstructor::sortObjects(const std::string& tab) {
    guard("MessengerConstructor:sortObjects", [&] {
        auto found = rowLists.find(tab);
        json* table = records(tab);
        if (found == rowLists.end() || !table) return;
        RowList& list = found->second;
        list.h = 0;
        if (tab == "reports") reportsSequence.clear();
        int walked = 0;
        for (const std::string& id : messenger::newestFirst(*table)) {
            // The bound is read afresh on each pass. When a new record gets its row the count
            // rises from 10 to 11, so the ten older rows behind it are still reached and placed.
            if (walked >= list.count) break;
            ++walked;
            auto row = list.rows.find(id);
            if (row == list.rows.end()) {
                createNewMessengerObject(tab, id);
                // createNewMessengerObject has already moved list.h and added the id to
                // reportsSequence, so the steps below must not run a second time for this row.
                continue;
            }
            if (row->second.group) {
                row->second.group->y = list.h;
                list.h += row->second.group->height() + indent;
            }
            if (tab == "reports") reportsSequence.push_back(id);
        }
        // The button only moves here; its own enabled state is passed back in.
        placeMoreButton(list, list.moreButton && list.moreButton->_isEnabled);
    });
}

// Makes up to ten more rows. It takes the shown rows to be the first ones in newest-first order
// and starts behind them: with 23 records and 10 shown, one press makes 10 and leaves the button
// enabled, the next makes 3 and disables it.
void MessengerConstructor::uploadObjects(const std::string& tab) {
    guard("MessengerConstructor:uploadObjects", [&] {
        auto found = rowLists.find(tab);
        json* table = records(tab);
        if (found == rowLists.end() || !table) return;
        RowList& list = found->second;
        if (static_cast<int>(table->size()) <= list.count) return;
        const auto order = messenger::newestFirst(*table);
        int made = 0;
        for (std::size_t i = static_cast<std::size_t>(list.count); i < order.size() && made < 10; ++i, ++made)
            createNewMessengerObject(tab, order[i]);
        placeMoreButton(list, made >= 10);
    });
}

// Builds the bar under a row list, with a checkbox for all rows and the delete button. It hangs in
// the list's group, so it shows and hides with the list, and that group has to exist first.
// createRowList sets its y.
void MessengerConstructor::createDeletePanel(const std::string& tab) {
    guard("MessengerConstructor:createDeletePanel", [&] {
        RowList& list = rowLists[tab];
        const double bar = W() * 0.13125;
        list.deleteBgGroup = stage().newGroup(list.group.get());
        list.deleteBgGroup->name = tab + "DeleteBgGroup";
        createRect({.group = list.deleteBgGroup, .x = W() / 2, .y = bar / 2, .color = Colour{0.2, 0.27, 0.55}, .width = W(), .height = bar});
        list.deleteCheckbox = createCheckbox({.group = list.deleteBgGroup, .x = W() * 0.07, .y = bar / 2, .scale = bar * 0.6,
                                              .onRelease = bound([this, tab](const engine::TouchEvent& event) {
                                                  auto* box = dynamic_cast<Checkbox*>(event.target);
                                                  markObjectsCheckboxListener(tab, box ? box->isOn : false);
                                              })});
        if (list.deleteCheckbox) list.deleteCheckbox->name = "deleteCheckbox";
        auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        list.deleteButton = createButton(looks::actionButton({.group = list.deleteBgGroup, .x = W() / 2, .y = bar / 2,
                                                              .scale = bar * 0.8, .sheet = sheet,
                                                              .title = translate("delete"), .fontSize = labelSize(looks::tableText),
                                                              .onEvent = bound([this, tab](const engine::TouchEvent& event) {
                                                                  deleteObjectsButtonListener(tab, event);
                                                              })}));
        if (list.deleteButton) {
            list.deleteButton->name = "deleteButton";
            // Nothing is marked yet; markAllObjects enables the button with the first mark.
            list.deleteButton->enable(false);
        }
        list.checkedCount = 0;
    });
}

// A marked row takes the common marked colour. The row's own colour stays in bgColor, so it comes
// back when the mark goes.
void MessengerConstructor::paintRow(Row& row) {
    if (!row.bg) return;
    const Colour& colour = row.checked ? markedColour : row.bgColor;
    row.bg->setFillColor(colour.r, colour.g, colour.b);
}

// Sets the mark of the single row with this id. row.checked, toDelete and checkedCount must change
// together, since the label shows the count and deleteObjects sends the list. Setting a mark that
// is already there changes none of them, so no id is listed twice. The tab and the id have to
// exist, as at throws otherwise.
void MessengerConstructor::markAllObjects(const std::string& tab, bool mark, const std::string& id) {
    guard("MessengerConstructor:markAllObjects", [&] {
        RowList& list = rowLists.at(tab);
        Row& row = list.rows.at(id);
        const auto label = [&] {
            if (!list.deleteButton) return;
            list.deleteButton->setLabel(list.checkedCount > 0 ? translate("delete") + " (" + std::to_string(list.checkedCount) + ")"
                                                              : translate("delete"));
        };
        if (mark && !row.checked) {
            row.checked = true;
            list.toDelete.push_back(id);
            ++list.checkedCount;
            label();
            if (list.deleteButton) list.deleteButton->enable(true);
        } else if (!mark && row.checked) {
            row.checked = false;
            list.toDelete.erase(std::remove(list.toDelete.begin(), list.toDelete.end(), id), list.toDelete.end());
            --list.checkedCount;
            label();
            // With the last mark gone there is nothing to delete, so the button is disabled and
            // the checkbox for all rows is switched off too.
            if (list.checkedCount == 0) {
                if (list.deleteButton) list.deleteButton->enable(false);
                if (list.deleteCheckbox) list.deleteCheckbox->setState(false);
            }
        }
        if (row.checkbox) row.checkbox->setState(mark);
        paintRow(row);
    });
}

// Marks or unmarks the rows made so far; records that have no row yet are not touched and so will
// not be deleted.
void MessengerConstructor::markObjectsCheckboxListener(const std::string& tab, bool state) {
    guard("MessengerConstructor:markObjectsCheckboxListener", [&] {
        auto found = rowLists.find(tab);
        if (found == rowLists.end()) return;
        std::vector<std::string> ids;
        for (const auto& [id, row] : found->second.rows) ids.push_back(id);
        for (const std::string& id : ids) markAllObjects(tab, state, id);
        // Set after the rows, and only on when there was at least one, so ticking the box of an
        // empty list unticks it again.
        if (found->second.deleteCheckbox) found->second.deleteCheckbox->setState(state && !ids.empty());
    });
}

// Sends the marked ids, then removes rows and records at once without waiting for an answer. The
// order matters: toDelete is sent and walked before it is cleared, and the counters are redrawn
// only after the records are gone.
void MessengerConstructor::deleteObjects(const std::string& tab) {
    guard("MessengerConstructor:deleteObjects", [&] {
        auto found = rowLists.find(tab);
        json* table = records(tab);
        if (found == rowLists.end() || !table) return;
        RowList& list = found->second;
        sendToServer(tab + "Delete", {{tab + "ToDelete", list.toDelete}});
        if (L) L->loading(true);
        bool unreadRemoved = false;
        for (const std::string& id : list.toDelete) {
            // A marked id has its row, except the report the viewer deletes with none.
            if (auto row = list.rows.find(id); row != list.rows.end()) {
                if (row->second.group) row->second.group->removeSelf();
                list.rows.erase(row);
                --list.count;
            }
            if (table->contains(id)) {
                // Judged before the record is erased. A record without the readed field counts as
                // read through the default of 1; a dialog also counts as unread when its
                // unreadCount is above 0.
                unreadRemoved |= records::number(records::at((*table)[id], "readed"), 1) == 0 ||
                                 (tab == "dialogs" && records::number(records::at((*table)[id], "unreadCount")) > 0);
                table->erase(id);
            }
            if (tab == "reports") reportsSequence.erase(std::remove(reportsSequence.begin(), reportsSequence.end(), id), reportsSequence.end());
        }
        list.toDelete.clear();
        list.checkedCount = 0;
        if (list.deleteCheckbox) list.deleteCheckbox->setState(false);
        if (list.deleteButton) {
            list.deleteButton->setLabel(translate("delete"));
            list.deleteButton->enable(false);
        }
        // Badges change only if an unread record went, and both numbers come from the player
        // record as it stands after the erasing.
        if (unreadRemoved) {
            setTabCounterValue(tab);
            if (USER) services().port<MailBadge>().setMailCounterValue(USER->getMailCounterValue());
        }
        // Closes the gaps by placing the remaining rows again from the top, and rebuilds
        // reportsSequence for reports. With two of ten rows deleted it walks eight records and
        // adds no others in their place.
        sortObjects(tab);
        if (L) L->loading(false);
    });
}

}  // namespace client
