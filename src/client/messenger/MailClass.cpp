/*
 * Draws the mail's lists of dialogs and reports and the window of a single dialog from the
 * player's stored records. Building the screen lays out one row list per tab, and a tap on a row
 * leads either to the dialog window or to the report viewer. A change of read state goes through
 * one method that keeps the record, the row, the tab counter and the mail badge in step. The open
 * dialog is described by its window handle, its dialog id and its addressee id, which sending,
 * paging and incoming messages consult and which closing clears together.
 */
#include "client/messenger/MailClass.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/MailBadge.h"
#include "client/link/NetworkClass.h"
#include "client/player/ReportIds.h"
#include "client/messenger/MessengerLooks.h"
#include "client/messenger/MessengerRules.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;
using namespace messenger::look;

namespace {

// Shortens by drawn width, which a cut by character count cannot guarantee. It leaves the text as
// it is while CONSTANT is not set.
void cutToWidth(const engine::Handle<engine::Text>& text, double width) {
    if (text && CONSTANT) CONSTANT->replaceTitleWithDots(*text, width);
}

void refreshMailBadge() {
    if (USER) services().port<MailBadge>().setMailCounterValue(USER->getMailCounterValue());
}
}  // namespace

MailClass::MailClass() : MessengerConstructor({.headerTitle = textKey("messages"), .background = WindowBackground::building}) {
    tabsArray = {"dialogs", "reports", "allianceReports"};
}

void MailClass::build(Window& window, const json& data) {
    guard("MailClass:build", [&] {
        startWindow(window);
        mainWindow = window.frame;
        // Handles, report state and row order from an earlier showing are emptied before anything
        // new is drawn, so nothing below can reach a window that is gone.
        messagesWindow = reportMainWindow = {};
        reportWindows.clear();
        report.reset();
        reportsSequence.clear();
        messageIndent = W() * 0.02;
        indent = W() * 0.01;
        // Must be set before openDialog below, which ends in a message list of this height. With
        // W() at 1000 the list is 20 lower than the area createMessagesInterface gives to the
        // messenger interface.
        messageScrollHeight = H() - client::headerHeight() - W() * 0.13125 - W() * 0.02;
        createTabs();
        createMailTabsInterface();
        frontButtons(mainWindow);
        // Comes last so that the dialog window opens over finished lists. Without an addresseeId
        // in the data the screen stays on its lists.
        if (const json& addressee = records::at(data, "addresseeId"); !addressee.is_null()) openDialog(addressee);
    });
}

void MailClass::dropped() {
    clearDisplay();
    mainWindow = messagesWindow = reportMainWindow = {};
    reportWindows.clear();
    report.reset();
}

void MailClass::createMailTabsInterface() {
    guard("MailClass:createMailTabsInterface", [&] {
        // Uses indent, so build has to set that first. With W() at 1000 the lists begin at 100 +
        // 10 = 110 and take the height left under the header.
        const double top = W() * 0.1 + indent;
        for (const std::string& tab : tabsArray) createRowList(tab, top, H() - client::headerHeight() - top);
        // The report list is the one made visible here, although dialogs stand first in tabsArray.
        if (auto found = rowLists.find("reports"); found != rowLists.end() && found->second.group) found->second.group->isVisible = true;
    });
}

bool MailClass::listOpen(const std::string& tab) const {
    auto found = rowLists.find(tab);
    // The entry in rowLists can outlast its group, so the group is checked as well. Visibility is
    // not asked, so a list hidden behind another tab still counts as open.
    return found != rowLists.end() && found->second.group && !found->second.group->isRemoved();
}

bool MailClass::hasRow(const std::string& tab, const std::string& id) const {
    auto found = rowLists.find(tab);
    // Tells about drawn rows, not stored records: a dialog can be in the store without a row, and
    // the answer handler then creates the row instead of updating it.
    return found != rowLists.end() && found->second.rows.count(id) > 0;
}

// --- rows ------------------------------------------------------------------------------------------

void MailClass::makeRow(const std::string& tab, const std::string& id, Row& row, engine::Group& group) {
    const double height = W() * 0.2;
    auto handle = group.handle().as<engine::Group>();
    row.bg = createRect({.group = handle, .x = W() / 2, .y = height / 2, .width = W() * 0.98, .height = height});
    row.checkbox = createCheckbox({.group = handle, .x = W() * 0.06, .y = height / 2, .scale = W() * 0.07,
                                   .onRelease = bound([this, tab, id](const engine::TouchEvent& event) {
                                       // A target that is not a Checkbox is treated as switched
                                       // off.
                                       auto* box = dynamic_cast<Checkbox*>(event.target);
                                       markAllObjects(tab, box ? box->isOn : false, id);
                                   })});
    if (tab == "dialogs")
        dialogsStencil((*records(tab))[id], row, handle);
    else
        reportsStencil((*records(tab))[id], row, handle);
    // The stencil has just set row.readed from the record, so the colour can be chosen only after
    // it.
    row.bgColor = row.readed ? readColour : unreadColour;
    paintRow(row);
    if (row.bg) {
        row.bg->name = tab == "reports" ? "reportRow" : "dialogRow";
        // The listener captures the tab and the id rather than the Row, and rowTouched looks the
        // row up again at each touch, so it does not depend on where the row is kept.
        row.bg->addTouchListener(taking([this, tab, id](const engine::TouchEvent& event) {
            rowTouched(tab, id, event);
        }));
    }
}

// The texts of a dialog's row: the other party, the last message cut to the row, the time, the unread badge.
void MailClass::dialogsStencil(const json& record, Row& row, const engine::Handle<engine::Group>& handle) {
    const double height = W() * 0.2, left = W() * 0.12, width = W() * 0.7;
    const std::string player = playerId();
    const auto dialog = messenger::Dialog::from(record);
    // The party to write to: of the two ids, the one that is not the player.
    row.addresseeId = dialog.otherPartyId(player);
    row.readed = !dialog.unread;
    row.addressee = createTitle({.group = handle, .x = left, .y = height * 0.2, .anchor_x = 0, .color = rowText,
                                 .txt = messenger::cutText(dialog.otherPartyName(player), nameCharacters), .txt_size = looks::tableText()});
    row.message = createTitle({.group = handle, .x = left, .y = height * 0.5, .anchor_x = 0, .color = grey,
                               .txt = messenger::cutText(dialog.lastMessage, lineCharacters), .txt_size = looks::listText()});
    // The second cut, by width, keeps the message clear of the counter. With W() at 1000 the text
    // starts at 120 and may run 700 wide, ending at 820, while the counter stands at 930.
    cutToWidth(row.message, width);
    row.time = createTitle({.group = handle, .x = W() * 0.95, .y = height * 0.8, .anchor_x = 1, .color = grey,
                            .txt = getDate(records::at(record, "sendTime")), .txt_size = looks::badgeNumber()});
    // Made for a count of zero too and merely hidden, so that setDialogCounterValue can show it
    // later without building a new one.
    row.counter = createCounter({.value = dialog.unreadCount});
    if (row.counter) {
        handle->insert(row.counter);
        row.counter->x = W() * 0.93;
        row.counter->y = height * 0.3;
        row.counter->isVisible = dialog.unreadCount > 0;
    }
}

// The texts of a report's row: its type (and for a battle whose side), the target, the result, the time.
void MailClass::reportsStencil(json& record, Row& row, const engine::Handle<engine::Group>& handle) {
    const double height = W() * 0.2, left = W() * 0.12, width = W() * 0.7;
    const std::string player = playerId();
    const auto r = messenger::ReportRow::from(record);
    row.readed = !r.unread;
    // The target of a resource field or monster camp is written into the record once.
    if (auto place = messenger::placeName(records::at(record, "params"), DATA, true)) record["params"]["target"] = *place;
    // The translation key is built from the type number, so type 1 reads "reportsTile1"; the
    // result line below builds its key the same way from the result. For the two attack types a
    // side is added when the march's owner is known: for player 8, a marchUserId of 8 gives
    // "marchFromYou" and 57 gives "marchOnYou".
    std::string title = translate("reportsTile" + std::to_string(r.type));
    if ((r.type == ids::report::singleAttack || r.type == ids::report::allianceAttack) && !r.marchUserId.empty())
        title += ". " + translate(records::number(json(r.marchUserId)) == records::number(json(player)) ? "marchFromYou" : "marchOnYou");
    row.title = createTitle({.group = handle, .x = left, .y = height * 0.2, .anchor_x = 0, .color = rowText, .txt = title,
                             .txt_size = looks::tableText()});
    cutToWidth(row.title, W() * 0.8);
    // Read from the record and not from r, because r was taken before the place name was written
    // into params.
    row.target = createTitle({.group = handle, .x = left, .y = height * 0.5, .anchor_x = 0, .color = grey,
                              .txt = messenger::cutText(records::idText(records::at(record, "params", "target")), lineCharacters),
                              .txt_size = looks::listText()});
    cutToWidth(row.target, width);
    row.result = createTitle({.group = handle, .x = left, .y = height * 0.8, .anchor_x = 0, .color = grey,
                              .txt = translate("reportsResult" + r.result), .txt_size = looks::badgeNumber()});
    row.time = createTitle({.group = handle, .x = W() * 0.95, .y = height * 0.8, .anchor_x = 1, .color = grey,
                            .txt = getDate(records::at(record, "sendTime")), .txt_size = looks::badgeNumber()});
}

void MailClass::rowTouched(const std::string& tab, const std::string& id, const engine::TouchEvent& event) {
    guard("MailClass:rowTouched", [&] {
        auto& list = rowLists[tab];
        // Checked before the tap, so that a drag begun on a row scrolls the list instead of
        // opening the row.
        if (list.scroll && list.scroll->handOverWhenDragged(event)) return;
        if (!kit::tapped(event)) return;
        if (tab == "dialogs") {
            auto row = list.rows.find(id);
            // The false flag means that closing this window leads back to the lists and leaves the
            // mail open. A row that has vanished gives an empty addressee.
            createMessagesInterface(id, row != list.rows.end() ? row->second.addresseeId : std::string(), false);
            return;
        }
        // The report viewer: from the store once fetched, else from the server.
        if (L) L->loading(true);
        if (!USER) return;
        const json& stored = records::at(USER->fields, "reports", id);
        if (stored.is_object() && records::isSet(records::at(stored, "loaded"))) {
            // Remembered for a stored report as well, so that askedFor turns away a late answer
            // for a report touched earlier.
            askedReport = id;
            showReportInfo(stored);
        } else {
            getReportInfo(id);
        }
    });
}

// Refreshes the texts of an existing row from the record, with the same cuts as dialogsStencil.
// The read colour and the counter are left to setObjectReaded, which the answer handler calls
// right after this.
void MailClass::updateDialog(const std::string& id) {
    guard("MailClass:updateDialog", [&] {
        auto list = rowLists.find("dialogs");
        if (list == rowLists.end()) return;
        auto row = list->second.rows.find(id);
        if (row == list->second.rows.end()) return;
        const auto dialog = messenger::Dialog::from((*records("dialogs"))[id]);
        if (row->second.addressee) row->second.addressee->setText(messenger::cutText(dialog.otherPartyName(playerId()), nameCharacters));
        if (row->second.message) {
            row->second.message->setText(messenger::cutText(dialog.lastMessage, lineCharacters));
            cutToWidth(row->second.message, W() * 0.7);
        }
        if (row->second.time) row->second.time->setText(getDate(records::at((*records("dialogs"))[id], "sendTime")));
    });
}

void MailClass::setDialogCounterValue(const std::string& id) {
    guard("MailClass:setDialogCounterValue", [&] {
        // The id should name a stored dialog, since operator[] adds a record for an unknown one.
        json& record = (*records("dialogs"))[id];
        const double count = records::number(records::at(record, "unreadCount"));
        // Written back as a number before the row is looked for, so the record is settled even
        // when no row is drawn.
        record["unreadCount"] = count;
        auto list = rowLists.find("dialogs");
        if (list == rowLists.end()) return;
        auto row = list->second.rows.find(id);
        if (row == list->second.rows.end() || !row->second.counter) return;
        row->second.counter->setValue(count);
        row->second.counter->isVisible = count > 0;
    });
}

// Works only for an object that has both a record and a drawn row; otherwise it returns without
// changing or sending anything. Marking as unread touches the row alone, because the record that
// arrived already carries its own state.
void MailClass::setObjectReaded(const std::string& tab, const std::string& id, bool read) {
    guard("MailClass:setObjectReaded", [&] {
        auto list = rowLists.find(tab);
        json* table = records(tab);
        if (list == rowLists.end() || !table || !table->contains(id)) return;
        auto found = list->second.rows.find(id);
        if (found == list->second.rows.end()) return;
        Row& row = found->second;
        bool changed = false;
        if (read) {
            (*table)[id]["readed"] = 1;
            // Has to be zero before setDialogCounterValue runs below, as that takes the count from
            // the record.
            if (tab == "dialogs") (*table)[id]["unreadCount"] = 0;
            row.bgColor = readColour;
            // The server is told only when the row really turns from unread to read. Marking a
            // dialog read twice in a row sends one "setDialogReaded"; if a new message turned it
            // unread in between, a second one goes out.
            if (!row.readed) {
                row.readed = true;
                if (tab == "dialogs") sendToServer("setDialogReaded", {{"dialogId", id}});
                changed = true;
            }
        } else {
            row.readed = false;
            row.bgColor = unreadColour;
            changed = true;
        }
        paintRow(row);
        if (tab == "dialogs") setDialogCounterValue(id);
        setTabCounterValue(tab);
        // Reading a row leaves it in its place under the player's finger; only one turned unread
        // is sorted anew.
        if (!read) sortObjects(tab);
        // Runs after the record and counters are updated. The handler of mail messages skips its
        // own badge refresh when the screen has shown the change.
        if (changed) refreshMailBadge();
    });
}

// --- the dialog window --------------------------------------------------------------------------------

void MailClass::openDialog(const json& addressee) {
    guard("MailClass:openDialog", [&] {
        const std::string wanted = records::idText(addressee);
        const std::string player = playerId();
        std::string found;
        // The dialog whose other party is that player, whichever of its two ids the server filled.
        if (json* table = records("dialogs"))
            for (const auto& [id, record] : table->items())
                if (records::number(json(messenger::Dialog::from(record).otherPartyId(player))) == records::number(json(wanted))) {
                    found = id;
                    break;
                }
        // With no match the dialog id stays empty and the window opens for a new conversation with
        // that player. The true flag makes closing the window close the whole mail menu.
        createMessagesInterface(found, wanted, true);
    });
}

void MailClass::createMessagesInterface(const std::string& dialog, const std::string& addressee, bool closeFlag) {
    guard("MailClass:createMessagesInterface", [&] {
        showFlag = true;
        currentTab = "dialogs";
        topLimitReached = true;
        dialogId = dialog;
        addresseeId = addressee;
        if (!root_) return;
        // Only one dialog window stands at a time, so an earlier one is removed before its handle
        // is overwritten.
        if (messagesWindow) messagesWindow->removeSelf();
        messagesWindow = openOver({.headerTitle = "dialogs", .background = WindowBackground::building},
                                  [this, closeFlag] { closeMessagesWindow(closeFlag); }).frame;
        if (!messagesWindow) return;
        messagesGroup = stage().newGroup(messagesWindow.get());
        const double height = H() - client::headerHeight() - W() * 0.13125;
        createMessengerInterface(client::headerHeight(), height);
        json taken = json::array();
        // New messages are stored at the front, so the page starting at index 0 holds the latest
        // ones. A new conversation has no id and starts with an empty list.
        if (!dialogId.empty() && USER) taken = messenger::takeMessages(records::at(USER->fields, "mail", dialogId), 0, 10);
        messagesCount = static_cast<int>(taken.size());
        createMessageList("dialogs", 0, messageScrollHeight, taken, true, "mail", dialogId);
        // Opening a dialog counts as reading it, which also clears its counter in the row list
        // underneath.
        if (!dialogId.empty()) setObjectReaded("dialogs", dialogId, true);
        frontButtons(messagesWindow);
    });
}

void MailClass::uploadOldMessage(const json& page) {
    guard("MailClass:uploadOldMessage", [&] {
        // A page drawn from the player's own record skips these checks and goes straight to the
        // list. For a server page, one message of another dialog rejects the whole page: with
        // dialog 3 open, a message of dialog 5 ends it here. That skips only the drawing, since
        // the answer handler has stored the messages already.
        if (!records::isSet(records::at(page, "localMessages"))) {
            // The window asked for one page; another window's answer finds none asked for, or its
            // messages name another dialog.
            auto list = lists.find("dialogs");
            if (list == lists.end() || !list->second.pageInFlight) return;
            const json& messages = records::at(page, "messages");
            if (messages.is_array())
                for (const json& message : messages)
                    if (records::idText(records::at(message, "dialogId")) != dialogId) return;
        }
        MessengerConstructor::uploadOldMessage(page);
    });
}

void MailClass::closeMessagesWindow(bool closeFlag) {
    guard("MailClass:closeMessagesWindow", [&] {
        // Dropping the list also drops its pageInFlight mark, so a page that arrives after closing
        // finds nothing to fill.
        lists.erase("dialogs");
        messagesWindow = {};
        messageInput = {};
        dialogId.clear();
        addresseeId.clear();
        currentTab = "dialogs";
        // Done last, when the dialog's own state is already cleared, because this closes the menu
        // that owns the window.
        if (closeFlag) services().port<Navigation>().closeUniqueMenu();
    });
}

void MailClass::addMailMessage(const json& record) {
    guard("MailClass:addMailMessage", [&] {
        if (!messagesWindow) return;
        addMessage("dialogs", record);
        linesAdded("dialogs");
        moveScroll("dialogs");
        ++messagesCount;
        // The conversation is on display, so the new message counts as read at once. This undoes
        // the unread mark the answer handler may have set on the row just before, and tells the
        // server so.
        if (!dialogId.empty()) setObjectReaded("dialogs", dialogId, true);
    });
}

std::pair<std::string, json> MailClass::sendRoute(const std::string& text) const {
    // An empty route stands for no conversation to send to.
    if (!messagesWindow) return {};
    json p = {{"message", text}, {"addresseeId", addresseeId}};
    // Left out for the first message to a player without a dialog; addresseeId alone then names
    // the receiver.
    if (!dialogId.empty()) p["dialogId"] = dialogId;
    return {"mailSendMessage", p};
}

}  // namespace client
