#include "client/messenger/MessengerAnswers.h"

#include "client/link/AnswerContext.h"

#include <stdexcept>

#include "client/Services.h"
#include "client/ports/MailBadge.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/messenger/MessengerRules.h"
#include "client/player/UserClass.h"
#include "client/ports/MessengerTopics.h"
#include "client/ports/Navigation.h"
#include "client/ports/Sound.h"
#include "client/ports/Topics.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

struct Context {
    const AnswerContext& answers;

    UserClass& user() const { return answers.user(); }
    json& store(const char* name) const {
        json& field = user().fields[name];
        if (std::string(name) == "chat" ? !field.is_array() : !field.is_object()) field = std::string(name) == "chat" ? json::array() : json::object();
        return field;
    }
    std::string playerId() const { return records::idText(records::at(user().fields, "userId")); }
};

ChatTopic* shownChat() {
    auto* screen = services().port<Navigation>().shownUniqueMenu();
    return screen && screen->showFlag ? offered<ChatTopic>(screen) : nullptr;
}
MailTopic* shownMail() {
    auto* screen = services().port<Navigation>().shownUniqueMenu();
    return screen && screen->showFlag ? offered<MailTopic>(screen) : nullptr;
}

void refreshMailCounter(const Context& c) { services().port<MailBadge>().setMailCounterValue(c.user().getMailCounterValue()); }

// Puts each line in front of `list`, in order, so the last line of the answer ends up first.
void putInFront(json& list, const json& lines) {
    if (!list.is_array()) list = json::array();
    if (!lines.is_array()) return;
    for (const json& line : lines) list.insert(list.begin(), line);
}

// [{"id": 5, "userId": 8, "message": "hi", "sendTime": 1700000000, "params": {"login": "Rok", "heroId": 2}}]
void chatSendMessageResponse(const Context& c, json& p) {
    if (!p.is_array() || p.empty()) return;
    putInFront(c.store("chat"), p);
    if (auto* chat = shownChat()) chat->addChatMessage(p);
}

// [{"id": 6, "userId": 8, "message": "hi all", "sendTime": 1700000000, "params": {"login": "Rok"}}]
void allianceChatSendMessageResponse(const Context& c, json& p) {
    if (!p.is_array() || p.empty()) return;
    json& alliance = c.user().fields["alliance"];
    // Outside an alliance the record has no chat, and nothing of it is kept.
    if (alliance.is_object() && records::isSet(records::at(alliance, "inAllianceFlag"))) putInFront(alliance["chat"], p);
    if (auto* chat = shownChat()) chat->addAllianceChatMessage(p);
}

// {"type": "alliance", "messages": [{…}, …], "endFlag": false, "localMessages": false}
void uploadOldMessageResponse(const Context& c, json& p) {
    const std::string type = records::idText(records::at(p, "type"));
    if (type != "alliance" && type != "mail") return;
    const json& messages = records::at(p, "messages");
    // A page drawn from the player record stores nothing again.
    if (!records::isSet(records::at(p, "localMessages")) && messages.is_array()) {
        for (const json& message : messages) {
            json* list = nullptr;
            if (type == "alliance") {
                json& alliance = c.user().fields["alliance"];
                if (!alliance.is_object() || !records::isSet(records::at(alliance, "inAllianceFlag"))) break;
                list = &alliance["chat"];
            } else {
                json& mail = c.store("mail");
                const std::string dialogId = records::idText(records::at(message, "dialogId"));
                if (!mail.contains(dialogId)) throw std::runtime_error("an older mail page for a dialog without its list");
                list = &mail[dialogId];
            }
            if (!list->is_array()) *list = json::array();
            list->push_back(message);
        }
    }
    auto* screen = services().port<Navigation>().shownUniqueMenu();
    if (!screen || !screen->showFlag) return;
    if (type == "alliance") {
        if (auto* chat = offered<ChatTopic>(screen)) chat->uploadOldMessage(p);
    } else if (auto* mail = offered<MailTopic>(screen)) {
        mail->uploadOldMessage(p);
    }
}

// [{"dialog": {"dialogId": 3, "userId": 8, "addresseeId": 57, …}, "message": {"id": 9, "userId": 8, "dialogId": 3, …}}]
void mailSendMessageResponse(const Context& c, json& p) {
    if (!p.is_array()) return;
    const std::string player = c.playerId();
    bool shownByScreen = false;
    for (json& entry : p) {
        const json& dialog = records::at(entry, "dialog");
        const json& message = records::at(entry, "message");
        if (records::isSet(dialog)) {
            const std::string id = records::idText(records::at(dialog, "dialogId"));
            json& dialogs = c.store("dialogs");
            const bool known = dialogs.contains(id);
            dialogs[id] = dialog;
            if (auto* mail = shownMail(); mail && mail->listOpen("dialogs")) {
                // A dialog beyond the rows drawn gets its row as a new one does.
                if (!known || !mail->hasRow("dialogs", id)) {
                    mail->createNewMessengerObject("dialogs", id);
                    mail->setTabCounterValue("dialogs");
                    mail->sortObjects("dialogs");
                } else {
                    mail->updateDialog(id);
                    mail->setObjectReaded("dialogs", id, false);
                    shownByScreen = true;
                }
            }
        }
        if (records::isSet(message)) {
            if (!records::isSet(dialog)) throw std::runtime_error("a mail message without its dialog");
            const auto arrived = messenger::Message::from(message);
            const auto about = messenger::Dialog::from(dialog);
            // The message's own writer decides the sound: the dialog's `userId` may name either party.
            if (arrived.userId != player) services().port<Sound>().playSound("getMessage");
            json& mail = c.store("mail");
            json& list = mail[about.id];
            if (!list.is_array()) list = json::array();
            list.insert(list.begin(), message);
            if (auto* screen = shownMail(); screen && screen->conversationOpen()) {
                const std::string openDialog = screen->conversationDialogId();
                const bool same = !openDialog.empty() ? openDialog == about.id
                                                      : screen->conversationAddresseeId() == about.otherPartyId(player);
                if (same) {
                    screen->addMailMessage(message);
                    shownByScreen = true;
                }
            }
        }
    }
    // The read marks set the badge themselves whenever they changed a row.
    if (!shownByScreen) refreshMailCounter(c);
}

// {"reportId": 4, "type": 1, "sendTime": 1700000000, "readed": 0, "params": {"result": 1, "userInfo": {…}, …}}
void getReportInfoResponse(const Context& c, json& p) {
    auto* mail = shownMail();
    if (!mail) return;
    const std::string id = records::idText(records::at(p, "reportId"));
    if (!mail->askedFor(id)) return;  // a late answer for a report no longer asked for
    json& reports = c.store("reports");
    if (!reports.contains(id)) return;  // deleted meanwhile
    json& stored = reports[id];
    if (!records::isSet(records::at(stored, "loaded")) && p.is_object())
        for (const auto& [field, value] : p.items()) stored[field] = value;
    mail->showReportInfo(stored);
}

// [{"reportId": 4, "type": 5, "sendTime": 1700000000, "readed": 0, "params": {"result": 4, "target": "…"}}]
void newReportResponse(const Context& c, json& p) {
    if (!p.is_array()) return;
    auto* mail = shownMail();
    const bool listOpen = mail && mail->listOpen("reports");
    for (const json& report : p) {
        services().port<Sound>().playSound("getMessage");
        const std::string id = records::idText(records::at(report, "reportId"));
        c.store("reports")[id] = report;
        // A report sent again replaces the stored one and keeps its one row.
        if (listOpen && !mail->hasRow("reports", id)) mail->createNewMessengerObject("reports", id);
    }
    if (listOpen) {
        mail->sortObjects("reports");
        mail->setTabCounterValue("reports");
    }
    refreshMailCounter(c);
}

}  // namespace

void registerMessengerAnswers(const AnswerContext& answers) {
    const auto add = [&](const char* name, void (*handler)(const Context&, json&)) {
        answers.add(name, [handler](const AnswerContext& c, json& p) { handler(Context{c}, p); });
    };
    add("chatSendMessageResponse", chatSendMessageResponse);
    add("allianceChatSendMessageResponse", allianceChatSendMessageResponse);
    add("uploadOldMessageResponse", uploadOldMessageResponse);
    add("mailSendMessageResponse", mailSendMessageResponse);
    add("getReportInfoResponse", getReportInfoResponse);
    add("newReportResponse", newReportResponse);
}

}  // namespace client
