#pragma once
// What fills the chat and the mail, shared by the messenger's tests and the check over every screen:
// message, dialog and report records, a full chat and mail (long names and lines, a system message,
// fourteen rows of each, a report of every type), and the windows a player opens over them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/messenger/ChatClass.h"
#include "client/messenger/MailClass.h"
#include "engine/input/TouchEvent.h"

namespace client::testing::messengerData {

using nlohmann::json;

inline const std::string longName = "Святослав Великолепный Третий";
inline const std::string longText =
    "Завтра на рассвете идём на лагерь разбойников у северной реки, берите всех, кто свободен, и катапульты.";

// A message record of `userId` (57 is the player), written at `time`.
inline json line(int id, int userId, const std::string& text, double time, const std::string& dialogId = "") {
    json m = {{"id", id}, {"userId", userId}, {"message", text}, {"sendTime", time},
              {"params", {{"heroId", 2}, {"login", userId == 57 ? "Guest" : "Rok"}}}};
    if (!dialogId.empty()) m["dialogId"] = dialogId;
    return m;
}
// `count` lines, newest first (ids count … 1).
inline json lines(int count, int userId = 8, const std::string& dialogId = "") {
    json list = json::array();
    for (int i = count; i >= 1; --i) list.push_back(line(i, userId, "line " + std::to_string(i), 1000 + i, dialogId));
    return list;
}
inline json dialog(const std::string& id, int userId, int addresseeId, double time, int unread) {
    return {{"dialogId", id}, {"userId", userId}, {"addresseeId", addresseeId}, {"message", "last of " + id},
            {"sendTime", time}, {"readed", unread > 0 ? 0 : 1}, {"unreadCount", unread},
            {"params", {{"login", userId == 57 ? "Guest" : "Rok"}, {"addressee", addresseeId == 57 ? "Guest" : "Ivo"}}}};
}
inline json reportRecord(int id, int type, double time, int readed = 0) {
    return {{"reportId", id}, {"type", type}, {"sendTime", time}, {"readed", readed}, {"params", {{"result", 1}, {"target", "Ivo"}}}};
}

// The common chat and the alliance's, fourteen lines each, every other one long, under a long name;
// the alliance's third line a system message. The player outside an alliance joins 44 to see it.
inline void fillChat(json& user) {
    json state = json::array(), alliance = json::array();
    for (int i = 14; i >= 1; --i) {
        json m = line(i, i % 3 ? 8 : 57, i % 2 ? longText : "Да", 1767000000 + i * 60);
        m["params"]["login"] = longName;
        m["params"]["ghf"] = i % 2;
        state.push_back(m);
        alliance.push_back(m);
    }
    alliance[2]["params"]["systemMessageId"] = 3;
    alliance[2]["params"]["systemMessageParams"] = {{"login", longName}, {"rang", 3}};
    user["chat"] = state;
    json& member = user["alliance"];
    if (!member.is_object() || !member.value("inAllianceFlag", false)) member = {{"inAllianceFlag", true}, {"allianceId", 44}};
    member["chat"] = alliance;
}

// Every report body the mail draws, by type: the player's attack, an alliance attack he supported,
// a defence, a scouting of each side, a resource place's, a gathering, a spy report and a camp's.
inline std::vector<std::pair<int, json>> everyReport() {
    const json side = {{"name", "Rok the Bold"}, {"ava", 2}, {"rang", 2}, {"xp", 40}, {"power", 120}};
    const json own = {{"name", "Guest"}, {"ava", 1}, {"rang", ""}, {"xp", 12}, {"power", 30}};
    const json army = {{"1", {{"a", 100}, {"d", 30}, {"w", 10}}}, {"3", {{"a", 20}, {"d", 4}, {"w", 1}}}};
    const json resources = {{"1", {{"value", 1500}}}, {"2", {{"value", 80}}}, {"6", {{"value", 12}}}};
    const json cell = {{"x", 1003}, {"y", 996}, {"userX", 1000}, {"userY", 1000}};
    const auto with = [&](json params) {
        params.update(cell);
        return params;
    };
    return {
        {1, with({{"result", 1}, {"userId", 57}, {"oponentId", 8}, {"target", "Rok the Bold"}, {"userInfo", own}, {"oponentInfo", side},
                  {"userArmy", army}, {"oponentArmy", army}, {"resources", resources}, {"heroCaptured", 0}})},
        {2, with({{"result", 0}, {"userId", 8}, {"oponentId", 57}, {"userHelpUser", 9}, {"target", "Rok the Bold"}, {"userInfo", side},
                  {"oponentInfo", own}, {"userArmy", army}, {"oponentArmy", army}, {"resources", resources}, {"privateInfo", own},
                  {"privateArmy", army}, {"privateResources", resources}})},
        {3, with({{"result", 2}, {"userId", 57}, {"target", "Ivo"}, {"resources", resources}})},
        {4, with({{"result", 3}, {"target", "Ivo"}, {"units", {{"1", {{"count", 40}}}, {"3", {{"count", 12}}}}}})},
        {5, with({{"result", 4}, {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 2}, {"resources", resources}})},
        {6, with({{"result", 4}, {"target", "Ivo"}, {"units", {{"1", {{"count", 40}}}}}})},
        {7, with({{"result", 8}, {"marchType", 2}, {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 3}})},
        {8, with({{"result", "8.1"}, {"userId", 57}, {"target", "Ivo"},
                  {"userInfo", {{"userHeroId", 3}, {"userName", "Ivo"}, {"userLevel", 7}, {"userAllianceName", "Northern Wolves"}}},
                  {"resources", {{"1", 5200}, {"2", 3100}}},
                  {"unitsInfo", {{"unitsTotalCount", 140}, {"unitsTypesCount", {{"1", 100}, {"3", 40}}}, {"unitsNamesCount", {{"1", 100}}}}},
                  {"bonuses", {{"1", 5}}}, {"buildings", {{"1", 6}, {"7", 4}}}})},
        {9, with({{"result", 1}, {"npcId", "1"}, {"npcLevel", 5}, {"userInfo", own}, {"oponentInfo", {{"ava", 1}, {"npcHealth", 29}}},
                  {"userArmy", army}, {"resources", resources},
                  {"itemsData", json::array({{{"itemType", "chests"}, {"itemId", "1"}, {"count", 1}},
                                             {{"itemType", "accelerators"}, {"itemId", "1"}, {"count", 2}}})}})},
    };
}
// An alliance attack the player supported, with every unit and resource of the game data in the
// hundreds of thousands, under long names.
inline json bigAllianceAttack() {
    json army = json::object();
    for (const auto& [id, unit] : DATA["units"].items()) army[id] = {{"a", 123456}, {"d", 23456}, {"w", 3456}};
    const json side = {{"name", longName}, {"ava", 2}, {"rang", 2}, {"xp", 123456}, {"power", 654321}};
    json resources = json::object();
    for (const auto& [id, resource] : DATA["resources"].items()) resources[id] = {{"value", 987654321}};
    return {{"result", 0}, {"userId", 8}, {"oponentId", 9}, {"userHelpOponent", 57}, {"target", longName}, {"x", 1003},
            {"y", 996}, {"userInfo", side}, {"oponentInfo", side}, {"userArmy", army}, {"oponentArmy", army},
            {"resources", resources}, {"privateInfo", side}, {"privateArmy", army}, {"privateResources", resources}};
}

// Fourteen dialogs with long last lines under long names, every third one unread, each with
// fourteen lines (the fourteenth's long); reports: one of every body and then the big alliance attack
// (ids 1…10, the newest), and older plain ones up to 14 whose targets are two long names.
inline void fillMail(json& user) {
    for (int i = 1; i <= 14; ++i) {
        json d = dialog(std::to_string(i), i % 2 ? 8 : 57, i % 2 ? 57 : 9, 1767000000 + i, i % 3 ? 0 : 12);
        d["message"] = longText;
        d["params"] = {{"login", longName}, {"addressee", longName}};
        user["dialogs"][std::to_string(i)] = d;
        user["mail"][std::to_string(i)] = lines(14, 8, std::to_string(i));
    }
    for (auto& m : user["mail"]["14"]) {
        m["message"] = longText;
        m["params"]["login"] = longName;
    }
    int id = 0;
    const auto add = [&](int type, json params) {
        ++id;
        // The bodies are the newest, the ten rows the list first shows; the plain ones older.
        const double time = id <= 10 ? 1767000000 + id : 1766000000 + id;
        user["reports"][std::to_string(id)] = {{"reportId", id}, {"type", type}, {"sendTime", time},
                                               {"readed", id % 2}, {"loaded", true}, {"params", std::move(params)}};
    };
    for (auto& [type, params] : everyReport()) add(type, params);
    add(2, bigAllianceAttack());
    while (id < 14) add(1, {{"result", 1}, {"userId", 57}, {"target", longName + " " + longName}});
}

// Taps the row of `id` on the mail's list of `tab`.
inline bool tapRow(MailClass& mail, const std::string& tab, const std::string& id) {
    auto list = mail.rowLists.find(tab);
    if (list == mail.rowLists.end() || !list->second.rows.count(id) || !list->second.rows.at(id).bg) return false;
    auto& bg = list->second.rows.at(id).bg;
    engine::TouchEvent event;
    event.phase = engine::TouchPhase::began;
    bg->dispatchTouch(event);
    event.phase = engine::TouchPhase::ended;
    bg->dispatchTouch(event);
    return true;
}

// A window over the chat or the mail as `fillChat` and `fillMail` leave them: opened as a player opens
// it from the screen as it first shows, and given back to be looked at (null when it did not open).
template <class Screen>
struct Window {
    std::string name;
    std::function<const engine::Group*(Screen&)> open;
};
inline std::vector<Window<ChatClass>> chatWindows() {
    return {{"alliance chat", [](ChatClass& chat) -> const engine::Group* {
                 chat.switchTabs("alliance");
                 return chat.mainWindow.get();
             }}};
}
inline std::vector<Window<MailClass>> mailWindows() {
    std::vector<Window<MailClass>> windows = {
        {"reports ticked",
         [](MailClass& mail) -> const engine::Group* {
             mail.markAllObjects("reports", true, "1");
             return mail.mainWindow.get();
         }},
        {"dialogs ticked",
         [](MailClass& mail) -> const engine::Group* {
             mail.switchTabs("dialogs");
             mail.markAllObjects("dialogs", true, "14");
             return mail.mainWindow.get();
         }},
        {"dialog",
         [](MailClass& mail) -> const engine::Group* {
             mail.switchTabs("dialogs");
             return tapRow(mail, "dialogs", "14") ? mail.messagesWindow.get() : nullptr;
         }},
    };
    for (int id = 1; id <= 10; ++id)
        windows.push_back({"report " + std::to_string(id), [id](MailClass& mail) -> const engine::Group* {
                               return tapRow(mail, "reports", std::to_string(id)) ? mail.reportMainWindow.get() : nullptr;
                           }});
    windows.push_back({"personal results", [](MailClass& mail) -> const engine::Group* {
                           if (!tapRow(mail, "reports", "10")) return nullptr;
                           mail.createWarPrivateReportInterface();
                           return mail.reportWindows.empty() ? nullptr : mail.reportWindows.back().get();
                       }});
    windows.push_back({"details", [](MailClass& mail) -> const engine::Group* {
                           if (!tapRow(mail, "reports", "10")) return nullptr;
                           const json report = bigAllianceAttack();
                           mail.createMoreArmyInfoInterface(report["userArmy"], report["oponentArmy"]);
                           return mail.reportWindows.empty() ? nullptr : mail.reportWindows.back().get();
                       }});
    return windows;
}

}  // namespace client::testing::messengerData
