#include "client/messenger/MessengerAnswers.h"

#include "client/link/AnswerContext.h"

#include <stdexcept>

#include "client/Services.h"
#include "client/ports/MailBadge.h"
#include "client/messenger/MessengerRules.h"
#include "client/player/UserClass.h"
#include "client/ports/MessengerTopics.h"
#include "client/ports/Sound.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// The player's store of `name`: the state chat is a list, mail, dialogs and reports are maps by id.
json& store(UserClass& user, const char* name) {
    json& field = user.fields[name];
    const bool list = std::string(name) == "chat";
    if (list ? !field.is_array() : !field.is_object()) field = list ? json::array() : json::object();
    return field;
}

std::string playerId(const UserClass& user) { return records::idText(records::at(user.fields, "userId")); }

void refreshMailCounter(UserClass& user) { services().port<MailBadge>().setMailCounterValue(user.getMailCounterValue()); }

// Puts each line in front of `list`, in order, so the last line of the answer ends up first.
void putInFront(json& list, const json& lines) {
    if (!list.is_array()) list = json::array();
    if (!lines.is_array()) return;
    for (const json& line : lines) list.insert(list.begin(), line);
}

// [{"id": 5, "userId": 8, "message": "hi", "sendTime": 1700000000, "params": {"login": "Rok", "heroId": 2}}]
void chatSendMessageResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    if (!p.is_array() || p.empty()) return;
    putInFront(store(user, "chat"), p);
    c.deliverUnique<ChatTopic>([&](ChatTopic& chat) { chat.addChatMessage(p); });
}

// [{"id": 6, "userId": 8, "message": "hi all", "sendTime": 1700000000, "params": {"login": "Rok"}}]
void allianceChatSendMessageResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    if (!p.is_array() || p.empty()) return;
    json& alliance = user.fields["alliance"];
    // Outside an alliance the record has no chat, and nothing of it is kept.
    if (alliance.is_object() && records::isSet(records::at(alliance, "inAllianceFlag"))) putInFront(alliance["chat"], p);
    c.deliverUnique<ChatTopic>([&](ChatTopic& chat) { chat.addAllianceChatMessage(p); });
}

// {"type": "alliance", "messages": [{…}, …], "endFlag": false, "localMessages": false}
void uploadOldMessageResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    const std::string type = records::idText(records::at(p, "type"));
    if (type != "alliance" && type != "mail") return;
    const json& messages = records::at(p, "messages");
    // A page drawn from the player record stores nothing again.
    if (!records::isSet(records::at(p, "localMessages")) && messages.is_array()) {
        for (const json& message : messages) {
            json* list = nullptr;
            if (type == "alliance") {
                json& alliance = user.fields["alliance"];
                if (!alliance.is_object() || !records::isSet(records::at(alliance, "inAllianceFlag"))) break;
                list = &alliance["chat"];
            } else {
                json& mail = store(user, "mail");
                const std::string dialogId = records::idText(records::at(message, "dialogId"));
                if (!mail.contains(dialogId)) throw std::runtime_error("an older mail page for a dialog without its list");
                list = &mail[dialogId];
            }
            if (!list->is_array()) *list = json::array();
            list->push_back(message);
        }
    }
    if (type == "alliance")
        c.deliverUnique<ChatTopic>([&](ChatTopic& chat) { chat.uploadOldMessage(p); });
    else
        c.deliverUnique<MailTopic>([&](MailTopic& mail) { mail.uploadOldMessage(p); });
}

// [{"dialog": {"dialogId": 3, "userId": 8, "addresseeId": 57, …}, "message": {"id": 9, "userId": 8, "dialogId": 3, …}}]
void mailSendMessageResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    if (!p.is_array()) return;
    const std::string player = playerId(user);
    bool shownByScreen = false;
    for (json& entry : p) {
        const json& dialog = records::at(entry, "dialog");
        const json& message = records::at(entry, "message");
        if (records::isSet(dialog)) {
            const std::string id = records::idText(records::at(dialog, "dialogId"));
            json& dialogs = store(user, "dialogs");
            const bool known = dialogs.contains(id);
            dialogs[id] = dialog;
            c.deliverUnique<MailTopic>([&](MailTopic& mail) {
                if (!mail.listOpen("dialogs")) return;
                // A dialog beyond the rows drawn gets its row as a new one does.
                if (!known || !mail.hasRow("dialogs", id)) {
                    mail.createNewMessengerObject("dialogs", id);
                    mail.setTabCounterValue("dialogs");
                    mail.sortObjects("dialogs");
                } else {
                    mail.updateDialog(id);
                    mail.setObjectReaded("dialogs", id, false);
                    shownByScreen = true;
                }
            });
        }
        if (records::isSet(message)) {
            if (!records::isSet(dialog)) throw std::runtime_error("a mail message without its dialog");
            const auto arrived = messenger::Message::from(message);
            const auto about = messenger::Dialog::from(dialog);
            // The message's own writer decides the sound: the dialog's `userId` may name either party.
            if (arrived.userId != player) services().port<Sound>().playSound("getMessage");
            json& list = store(user, "mail")[about.id];
            if (!list.is_array()) list = json::array();
            list.insert(list.begin(), message);
            c.deliverUnique<MailTopic>([&](MailTopic& mail) {
                if (!mail.conversationOpen()) return;
                const std::string openDialog = mail.conversationDialogId();
                const bool same = !openDialog.empty() ? openDialog == about.id
                                                      : mail.conversationAddresseeId() == about.otherPartyId(player);
                if (!same) return;
                mail.addMailMessage(message);
                shownByScreen = true;
            });
        }
    }
    // The read marks set the badge themselves whenever they changed a row.
    if (!shownByScreen) refreshMailCounter(user);
}

// {"reportId": 4, "type": 1, "sendTime": 1700000000, "readed": 0, "params": {"result": 1, "userInfo": {…}, …}}
void getReportInfoResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    c.deliverUnique<MailTopic>([&](MailTopic& mail) {
        const std::string id = records::idText(records::at(p, "reportId"));
        if (!mail.askedFor(id)) return;  // a late answer for a report no longer asked for
        json& reports = store(user, "reports");
        if (!reports.contains(id)) return;  // deleted meanwhile
        json& stored = reports[id];
        if (!records::isSet(records::at(stored, "loaded")) && p.is_object())
            for (const auto& [field, value] : p.items()) stored[field] = value;
        mail.showReportInfo(stored);
    });
}

// [{"reportId": 4, "type": 5, "sendTime": 1700000000, "readed": 0, "params": {"result": 4, "target": "…"}}]
void newReportResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    if (!p.is_array()) return;
    for (const json& report : p) {
        services().port<Sound>().playSound("getMessage");
        const std::string id = records::idText(records::at(report, "reportId"));
        store(user, "reports")[id] = report;
        // A report sent again replaces the stored one and keeps its one row.
        c.deliverUnique<MailTopic>([&](MailTopic& mail) {
            if (mail.listOpen("reports") && !mail.hasRow("reports", id)) mail.createNewMessengerObject("reports", id);
        });
    }
    c.deliverUnique<MailTopic>([&](MailTopic& mail) {
        if (!mail.listOpen("reports")) return;
        mail.sortObjects("reports");
        mail.setTabCounterValue("reports");
    });
    refreshMailCounter(user);
}

}  // namespace

void registerMessengerAnswers(const AnswerContext& answers) {
    answers.add("chatSendMessageResponse", chatSendMessageResponse);
    answers.add("allianceChatSendMessageResponse", allianceChatSendMessageResponse);
    answers.add("uploadOldMessageResponse", uploadOldMessageResponse);
    answers.add("mailSendMessageResponse", mailSendMessageResponse);
    answers.add("getReportInfoResponse", getReportInfoResponse);
    answers.add("newReportResponse", newReportResponse);
}

}  // namespace client
