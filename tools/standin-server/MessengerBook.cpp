/*
 * Keeps each player's mail, alliance chat and reports in memory and plays the other people who
 * write to him. fillLogin stamps the login time, seeds the first conversations and fills the login
 * data; answer then serves the client's requests from the same lists. marchEvent turns marches
 * into reports, which report() stores and queues, and dueEntries hands over that queue with the
 * chat lines whose time has come. These four lock mutex_, and the helpers they call rely on that
 * lock. Message lists run newest first, which paging depends on.
 */
#include "MessengerBook.h"

#include <algorithm>
#include <cmath>

namespace standin {

using nlohmann::json;

namespace {

constexpr long long worldCells = 2000;

// Ids arrive as text or as numbers and are compared as text, so 131 and "131" both become "131".
// Anything else gives the empty string, which the callers treat as no id.
std::string idOf(const json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number()) return std::to_string(static_cast<long long>(id.get<double>()));
    return {};
}
double numberOf(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) try {
            return std::stod(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return 0;
}
// Cell ids start at 1 and run along a row of 2000 before the next row begins. Id 1991003 gives
// 1991002 % 2000 + 1 = 1003 and 1991002 / 2000 + 1 = 996, so 1003:996. An id below 1 gives 0:0,
// which no valid id can produce.
std::pair<long long, long long> cellOf(const json& cellId) {
    const long long id = static_cast<long long>(numberOf(cellId));
    if (id < 1) return {0, 0};
    return {(id - 1) % worldCells + 1, (id - 1) / worldCells + 1};
}

// The state chat's other players: {userId, login, heroId}.
struct Writer {
    const char* userId;
    const char* login;
    int heroId;
};
constexpr Writer writers[] = {{"131", "Rok", 2}, {"132", "Ivo", 3}, {"133", "Mila", 4}, {"134", "Dara", 5}};
constexpr const char* chatter[] = {"Hello everyone!", "Who wants to trade stone for wood?", "The bandits near 1003:996 are tough.",
                                   "Our alliance is recruiting.", "Good luck on the map!", "Anyone seen the wolves camp?"};

// An army record {unitId: {a, d, w}} from the units a march sent {userUnitId: {unitId, count}}.
json armyOf(const json& sendUnits, double lostShare) {
    json army = json::object();
    if (!sendUnits.is_object()) return army;
    for (const auto& [key, unit] : sendUnits.items()) {
        const std::string unitId = unit.is_object() && unit.contains("unitId") ? idOf(unit["unitId"]) : key;
        const long long count = static_cast<long long>(numberOf(unit.is_object() ? unit.value("count", json()) : unit));
        // Losses round down for each stack on its own, and "w" is half of them, rounded down
        // again. A stack of 57 with a share of 0.2 gives d 11 and w 5; two stacks of 9 of the same
        // unit give d 1 + 1 = 2 and w 0.
        const long long out = static_cast<long long>(std::floor(static_cast<double>(count) * lostShare));
        json& entry = army[unitId];
        if (!entry.is_object()) entry = {{"a", 0}, {"d", 0}, {"w", 0}};
        entry["a"] = numberOf(entry.value("a", json(0))) + count;
        entry["d"] = numberOf(entry.value("d", json(0))) + out;
        entry["w"] = numberOf(entry.value("w", json(0))) + out / 2;
    }
    return army;
}
json unitsOf(const json& sendUnits) {
    json units = json::object();
    if (!sendUnits.is_object()) return units;
    for (const auto& [key, unit] : sendUnits.items()) {
        // A unit that is a plain number instead of an object has its key taken as the unit id and
        // its value as the count. Stacks with the same unit id add up in one entry.
        const std::string unitId = unit.is_object() && unit.contains("unitId") ? idOf(unit["unitId"]) : key;
        json& entry = units[unitId];
        if (!entry.is_object()) entry = {{"count", 0}};
        entry["count"] = numberOf(entry["count"]) + numberOf(unit.is_object() ? unit.value("count", json()) : unit);
    }
    return units;
}

}  // namespace

// secondsPerLine_ is kept at 1 or more because dueEntries divides by it.
MessengerBook::MessengerBook(int secondsPerLine)
    : secondsPerLine_(std::max(1, secondsPerLine)),
      epoch_(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count()) {}

long long MessengerBook::now() const {
    return epoch_ + std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started_).count() + offset_;
}

// Makes an empty record for a user id not seen before, so being in players_ does not prove a
// login. A loginAt of 0 is the sign of a player who has not logged in.
MessengerBook::Player& MessengerBook::player(const std::string& userId) { return players_[userId]; }

// The qualified call is needed: inside the class the plain name would find this member and not the
// function of the namespace.
std::string MessengerBook::nameOf(const std::string& userId, const Player& p) const { return standin::nameOf(names_, userId, p.login); }

// Names are also stored inside old dialogs and messages, so a change found here is written through
// them before anything is answered or sent.
std::string MessengerBook::refreshName(const std::string& userId, Player& p) {
    const std::string name = nameOf(userId, p);
    if (name != p.login) {
        p.login = name;
        rename(p.dialogs, p.mail, userId, name);
    }
    return name;
}

// In a dialog "login" names the player who opened it and "addressee" the one he wrote to, so the
// two ids are checked apart. In mail only the messages this user wrote are touched.
void MessengerBook::rename(json& dialogs, json& mail, const std::string& userId, const std::string& name) {
    for (auto& [id, d] : dialogs.items()) {
        if (idOf(d.value("userId", json())) == userId) d["params"]["login"] = name;
        if (idOf(d.value("addresseeId", json())) == userId) d["params"]["addressee"] = name;
    }
    for (auto& [id, list] : mail.items())
        for (json& m : list)
            if (idOf(m.value("userId", json())) == userId) m["params"]["login"] = name;
}

// nextId_ also numbers new dialogs and reports, so an id taken from it is not used twice. The time
// is that of the call; callers that build older messages overwrite it.
json MessengerBook::line(const std::string& userId, const std::string& login, const std::string& text, int heroId) {
    return {{"id", std::to_string(nextId_++)}, {"userId", userId}, {"message", text}, {"sendTime", now()},
            {"params", {{"heroId", heroId}, {"login", login}, {"ghf", userId == "133" ? 1 : 0}}}};
}

void MessengerBook::fillLogin(const std::string& userId, json& data) {
    std::lock_guard lock(mutex_);
    Player& p = player(userId);
    p.loginAt = now();
    // A new login starts the live chat and the one late message over again, while dialogs, mail
    // and reports are kept from before.
    p.linesHeard = 0;
    p.mailHeard = false;
    if (data.value("login", json()).is_string() && !data["login"].get<std::string>().empty()) p.login = data["login"];
    p.login = nameOf(userId, p);
    // The state chat: twelve lines, newest first, so the list opens full.
    json chat = json::array();
    for (int i = 0; i < 12; ++i) {
        const Writer& w = writers[i % 4];
        json l = line(w.userId, w.login, chatter[i % 6], w.heroId);
        // The lines lie a minute apart, from 60 to 720 seconds before the login.
        l["sendTime"] = p.loginAt - 60 * (i + 1);
        chat.push_back(l);
    }
    data["chat"] = chat;
    // The two dialogs: Rok wrote first (fifteen messages, so older ones page); the player wrote to Ivo.
    if (p.dialogs.empty()) {
        // This seeding depends on the dialogs being empty, so a player who deleted all of them
        // gets these two again at his next login.
        p.dialogs["1"] = {{"dialogId", "1"}, {"userId", "131"}, {"addresseeId", userId}, {"message", "See you at the bandits."},
                          {"sendTime", p.loginAt - 300}, {"readed", 0}, {"unreadCount", 2},
                          {"params", {{"login", "Rok"}, {"addressee", p.login}}}};
        json rok = json::array();
        for (int i = 0; i < 15; ++i) {
            // Index 0 is the newest message, and even ones are Rok's. The numbers in the texts
            // count down with the index, so i = 1 is "Answer 14" and i = 14 is "Message 1 from
            // Rok", sent 300 + 120 * 14 = 1980 seconds before the login.
            const bool theirs = i % 2 == 0;
            json m = line(theirs ? "131" : userId, theirs ? "Rok" : p.login, theirs ? "Message " + std::to_string(15 - i) + " from Rok"
                                                                                   : "Answer " + std::to_string(15 - i),
                          theirs ? 2 : 1);
            m["dialogId"] = "1";
            m["sendTime"] = p.loginAt - 300 - 120 * i;
            rok.push_back(m);
        }
        // The newest message must match the text shown in the dialog entry above.
        rok[0]["message"] = "See you at the bandits.";
        p.mail["1"] = rok;
        p.dialogs["2"] = {{"dialogId", "2"}, {"userId", userId}, {"addresseeId", "132"}, {"message", "Shall we trade?"},
                          {"sendTime", p.loginAt - 900}, {"readed", 1}, {"unreadCount", 0},
                          {"params", {{"login", p.login}, {"addressee", "Ivo"}}}};
        json ivo = json::array({line(userId, p.login, "Shall we trade?", 1)});
        ivo[0]["dialogId"] = "2";
        ivo[0]["sendTime"] = p.loginAt - 900;
        p.mail["2"] = ivo;
    }
    // p.login was set directly above, without refreshName, so dialogs kept from an earlier login
    // may still hold the old name.
    rename(p.dialogs, p.mail, userId, p.login);
    data["dialogs"] = p.dialogs;
    data["mail"] = json::object();
    for (const auto& [id, list] : p.mail.items()) {
        json newest = json::array();
        for (std::size_t i = 0; i < list.size() && i < 10; ++i) newest.push_back(list[i]);
        data["mail"][id] = newest;  // older messages come page by page
    }
    data["reports"] = json::object();
    for (const auto& [id, full] : p.reports) {
        json entry = full;
        entry.erase("loaded");
        data["reports"][id] = entry;
    }
    json& alliance = data["alliance"];
    // A JSON number never equals a JSON boolean, so a flag of 0 passes the test against false and
    // needs the second one. A missing flag takes the default false and fails the first.
    if (alliance.is_object() && alliance.value("inAllianceFlag", json(false)) != false && alliance.value("inAllianceFlag", json(0)) != 0) {
        p.allianceId = idOf(alliance.value("allianceId", json("1")));
        if (p.allianceChat.empty()) {
            for (int i = 0; i < 25; ++i) {
                const Writer& w = writers[(i + 1) % 4];
                json l = line(w.userId, w.login, "Alliance line " + std::to_string(25 - i), w.heroId);
                l["sendTime"] = p.loginAt - 90 * (i + 1);
                // The comma keeps both assignments under the one `if`; with a semicolon the second
                // would run for every line.
                if (i == 3) l["params"]["systemMessageId"] = 1, l["params"]["systemMessageParams"] = {{"login", "Dara"}};
                if (i == 7) l["params"]["systemMessageId"] = 3, l["params"]["systemMessageParams"] = {{"login", "Mila"}, {"rang", 3}};
                p.allianceChat.push_back(l);
            }
        }
        json newest = json::array();
        // The login carries 15 of the 25 seeded lines; the client gets the other 10 through
        // "uploadOldMessage".
        for (std::size_t i = 0; i < p.allianceChat.size() && i < 15; ++i) newest.push_back(p.allianceChat[i]);
        alliance["chat"] = newest;
    }
}

// The request must be a JSON object, since value() throws on any other type. A route not handled
// here gives nullopt, while json(404) is a refusal of a known route.
std::optional<json> MessengerBook::answer(const std::string& userId, const std::string& route, const json& request) {
    std::lock_guard lock(mutex_);
    Player& p = player(userId);
    const auto text = [&] {
        const json& m = request.value("message", json());
        return m.is_string() ? m.get<std::string>().substr(0, 2000) : std::string();
    };
    const std::string name = refreshName(userId, p);
    if (route == "chatSendMessage") return json{{"f", "chatSendMessageResponse"}, {"p", json::array({line(userId, name, text(), 1)})}};
    if (route == "allianceChatSendMessage") {
        if (p.allianceId.empty() || idOf(request.value("allianceId", json())) != p.allianceId) return json(404);
        json l = line(userId, name, text(), 1);
        // New lines go in at the front to keep the list newest first; at the back they would be
        // paged out as the oldest.
        p.allianceChat.insert(p.allianceChat.begin(), l);
        return json{{"f", "allianceChatSendMessageResponse"}, {"p", json::array({l})}};
    }
    if (route == "mailSendMessage") {
        std::string dialogId = idOf(request.value("dialogId", json()));
        const std::string addressee = idOf(request.value("addresseeId", json()));
        // An unknown dialogId is handled like a missing one: the addressee decides. After the
        // seeding, a message to "132" without a dialogId lands in dialog "2", and one to "140"
        // opens a new dialog with "Player 140".
        if (dialogId.empty() || !p.dialogs.contains(dialogId)) {
            // A first message to a player opens a dialog, unless one with that player exists.
            dialogId.clear();
            for (const auto& [id, d] : p.dialogs.items())
                if (idOf(d.value("userId", json())) == addressee || idOf(d.value("addresseeId", json())) == addressee) dialogId = id;
            if (dialogId.empty()) {
                if (addressee.empty()) return json(404);
                dialogId = std::to_string(nextId_++);
                std::string other = addressee == "1" ? "Support" : "Player " + addressee;
                for (const Writer& w : writers)
                    if (addressee == w.userId) other = w.login;
                p.dialogs[dialogId] = {{"dialogId", dialogId}, {"userId", userId}, {"addresseeId", addressee}, {"readed", 1},
                                       {"unreadCount", 0}, {"params", {{"login", p.login}, {"addressee", other}}}};
            }
        }
        json m = line(userId, name, text(), 1);
        m["dialogId"] = dialogId;
        json& d = p.dialogs[dialogId];
        d["message"] = m["message"];
        d["sendTime"] = m["sendTime"];
        json& list = p.mail[dialogId];
        // A dialog opened just now has no mail list yet, so the lookup made a null that must
        // become an array before the insert.
        if (!list.is_array()) list = json::array();
        list.insert(list.begin(), m);
        return json{{"f", "mailSendMessageResponse"}, {"p", json::array({{{"dialog", d}, {"message", m}}})}};
    }
    if (route == "uploadOldMessage") {
        const std::string type = idOf(request.value("type", json()));
        // "count" is how many messages to skip from the newest on. With 15 in the list and a count
        // of 10, the page holds the last 5 and endFlag is true, as 10 + 5 reaches 15. A negative
        // count becomes 0 before the cast to an unsigned type.
        const auto count = static_cast<std::size_t>(std::max(0.0, numberOf(request.value("count", json()))));
        const json* all = nullptr;
        if (type == "alliance") all = &p.allianceChat;
        if (type == "mail") {
            const std::string id = idOf(request.value("typeId", json()));
            if (p.mail.contains(id)) all = &p.mail[id];
        }
        json page = json::array();
        if (all)
            for (std::size_t i = count; i < all->size() && page.size() < 10; ++i) page.push_back((*all)[i]);
        // An unknown type or dialog gives an empty page with endFlag set, so it reads as a list
        // with nothing more to load.
        const bool end = !all || count + page.size() >= all->size();
        return json{{"f", "uploadOldMessageResponse"}, {"p", {{"type", type}, {"messages", page}, {"endFlag", end}}}};
    }
    if (route == "getUserProfile" && profileSample_.is_object()) {
        // {"profileUserId": "131"}: the sample profile, as that player's.
        const std::string asked = idOf(request.value("profileUserId", json()));
        // At most 18 digits are let through, because any such number fits a long long and
        // std::stoll below cannot throw.
        if (asked.empty() || asked.size() > 18 || asked.find_first_not_of("0123456789") != std::string::npos) return json(404);
        json answer = profileSample_;
        json& profile = answer["p"];
        if (idOf(profile.value("userId", json())) == asked) return answer;  // the sample's own player
        profile["userId"] = std::stoll(asked);
        std::string login = "Player " + asked;
        for (const Writer& w : writers)
            if (asked == w.userId) {
                login = w.login;
                profile["hero"]["heroId"] = std::to_string(w.heroId);
            }
        const auto known = players_.find(asked);
        // A player who has logged in here goes by his own login; others pass on the writer's name
        // or "Player" with the id. The test of loginAt matters because player() also makes records
        // for users without a login.
        profile["login"] = standin::nameOf(names_, asked, known != players_.end() && known->second.loginAt != 0 ? known->second.login : login);
        return answer;
    }
    if (route == "getReportInfo") {
        auto found = p.reports.find(idOf(request.value("id", json())));
        if (found == p.reports.end()) return json(404);
        return json{{"f", "getReportInfoResponse"}, {"p", found->second}};
    }
    if (route == "setDialogReaded") {
        const std::string id = idOf(request.value("dialogId", json()));
        if (p.dialogs.contains(id)) p.dialogs[id].update({{"readed", 1}, {"unreadCount", 0}});
        return json{{"f", "setDialogReadedResponse"}, {"p", {{"result", true}}}};
    }
    if (route == "dialogsDelete" || route == "reportsDelete") {
        const json& ids = request.value(route == "dialogsDelete" ? "dialogsToDelete" : "reportsToDelete", json::array());
        if (ids.is_array())
            for (const json& id : ids) {
                if (route == "dialogsDelete") {
                    // The dialog and its messages go together; mail left behind would still be
                    // sent by the next fillLogin, which walks p.mail on its own.
                    p.dialogs.erase(idOf(id));
                    p.mail.erase(idOf(id));
                } else {
                    p.reports.erase(idOf(id));
                }
            }
        return json{{"f", route + "Response"}, {"p", {{"result", true}}}};
    }
    return std::nullopt;
}

std::vector<json> MessengerBook::dueEntries(const std::string& userId) {
    std::lock_guard lock(mutex_);
    Player& p = player(userId);
    std::vector<json> due;
    // Before the login there is nothing to measure the chat from, and the queued reports stay
    // where they are until a call after it.
    if (p.loginAt == 0) return due;
    refreshName(userId, p);
    const long long t = now();
    // Another player writes in the state chat every few seconds.
    while (p.linesHeard < (t - p.loginAt) / secondsPerLine_) {
        // The loop catches up on what has fallen due since the last call. At 5 seconds a line and
        // 17 seconds after the login 3 lines are due; if 1 was told, 2 more go out now. linesHeard
        // also picks the writer and the text, so the order is the same after each login.
        const Writer& w = writers[p.linesHeard % 4];
        due.push_back({{"functionName", "chatSendMessageResponse"},
                       {"data", json::array({line(w.userId, w.login, chatter[(p.linesHeard + 2) % 6], w.heroId)})}});
        ++p.linesHeard;
    }
    // Rok writes once more in his dialog.
    if (!p.mailHeard && t - p.loginAt >= 45 && p.dialogs.contains("1")) {
        // Comes once per login, 45 seconds in or at the first call after that. If the player has
        // deleted dialog "1", the flag stays false and nothing is sent.
        p.mailHeard = true;
        json m = line("131", "Rok", "Are you coming? The bandits are waiting.", 2);
        m["dialogId"] = "1";
        json& d = p.dialogs["1"];
        d.update({{"userId", "131"}, {"message", m["message"]}, {"sendTime", m["sendTime"]}, {"readed", 0},
                  {"unreadCount", numberOf(d.value("unreadCount", json(0))) + 1}});
        p.mail["1"].insert(p.mail["1"].begin(), m);
        due.push_back({{"functionName", "mailSendMessageResponse"}, {"data", json::array({{{"dialog", d}, {"message", m}}})}});
    }
    // The entries are moved out and the queue emptied, so a report is announced only once.
    for (auto& entry : p.queue) due.push_back(std::move(entry));
    p.queue.clear();
    return due;
}

// Files the full report for "getReportInfo" and queues a short entry for the list under the same
// id. Only the fields named below are copied from params, so armies and resources stay out of the
// entry. The caller must hold mutex_.
json MessengerBook::report(Player& p, int type, json params) {
    const std::string id = std::to_string(nextId_++);
    json full = {{"reportId", id}, {"type", type}, {"sendTime", now()}, {"readed", 0}, {"params", params}};
    p.reports[id] = full;
    // The list entry: what the list shows; the rest comes with "getReportInfo".
    json entry = {{"reportId", id}, {"type", type}, {"sendTime", full["sendTime"]}, {"readed", 0}, {"params", json::object()}};
    for (const char* field : {"result", "target", "userId", "resourcePlaceId", "resourcePlaceLevel", "npcId", "npcLevel", "x", "y", "userX", "userY"})
        if (params.contains(field)) entry["params"][field] = params[field];
    p.queue.push_back({{"functionName", "newReportResponse"}, {"data", json::array({entry})}});
    return full;
}

// Turns one step of a march into a report for `userId`, who need not be its sender. A march
// canceled, returned or gathered gives report type 7, 6 or 5 whatever its march type. An arrival
// is sorted by march type: 7 gives report 9, 6 gives 8, 4 and 3 keep their number, and 1 gives
// report 1 to the sender and 2 to another player. Other steps and march types file nothing.
void MessengerBook::marchEvent(const std::string& userId, const json& march, const std::string& what) {
    std::lock_guard lock(mutex_);
    const int marchType = static_cast<int>(numberOf(march.value("marchType", json())));
    const std::string sender = idOf(march.value("userId", json()));
    const auto [x, y] = cellOf(march.value("targetCellId", json()));
    const auto [userX, userY] = cellOf(march.value("userCellId", json()));
    json common = {{"userId", sender}, {"x", x}, {"y", y}, {"userX", userX}, {"userY", userY}};
    for (const char* field : {"resourcePlaceId", "resourcePlaceLevel", "npcId", "npcLevel"})
        if (march.contains(field)) common[field] = march[field];
    // The opponent's name is the target only where the march goes neither to a resource place nor
    // to an npc.
    if (!march.contains("resourcePlaceId") && !march.contains("npcId")) common["target"] = march.value("oponentName", json(""));
    const json units = march.value("sendUnits", json::object());
    Player& p = player(userId);
    // The side of the player this report is for, under his own name (not the march's sender's).
    const json own = {{"name", nameOf(userId, p)}, {"ava", 1}, {"rang", ""}, {"xp", 40}, {"power", 3}};
    if (what == "canceled") {
        json params = common;
        params.update({{"result", 8}, {"marchType", marchType}});
        report(p, 7, params);
        return;
    }
    if (what == "returned") {
        json params = common;
        params.update({{"result", 4}, {"units", unitsOf(units)}});
        report(p, 6, params);
        return;
    }
    if (what == "gathered") {
        json params = common;
        params.update({{"result", 4}, {"resources", {{"1", {{"value", 1500}}}, {"3", {{"value", 240}}}}}});
        report(p, 5, params);
        return;
    }
    if (what != "arrived") return;
    json params = common;
    if (marchType == 7) {
        const double level = numberOf(march.value("npcLevel", json(1)));
        // The level is a double, so the health is not cut to a whole number: level 5 gives 29 and
        // level 1 gives 5.8.
        params.update({{"result", 1}, {"userInfo", own}, {"oponentInfo", {{"ava", idOf(march.value("npcId", json("1")))}, {"npcHealth", 29 * level / 5}}},
                       {"userArmy", armyOf(units, 0.2)}, {"resources", {{"1", {{"value", 300}}}, {"4", {{"value", 120}}}}},
                       {"itemsData", json::array({{{"itemType", "chests"}, {"itemId", "1"}, {"count", 1}},
                                                  {{"itemType", "accelerators"}, {"itemId", "1"}, {"count", 2}}})}});
        report(p, 9, params);
    } else if (marchType == 6) {
        params.update({{"result", "8.1"},
                       {"userInfo", {{"userHeroId", 3}, {"userName", march.value("oponentName", json("Ivo"))}, {"userLevel", 7},
                                     {"userAllianceName", "Northern Wolves"}, {"userId", idOf(march.value("oponentId", json()))}}},
                       {"resources", {{"1", 5200}, {"2", 3100}, {"4", 900}}},
                       {"unitsInfo", {{"unitsTotalCount", 140}, {"unitsTypesCount", {{"1", 100}, {"3", 40}}}, {"unitsNamesCount", {{"1", 100}}}}},
                       {"bonuses", {{"1", 5}}},
                       {"buildings", {{"1", 6}, {"7", 4}}}});
        report(p, 8, params);
    } else if (marchType == 4) {
        params.update({{"result", 2}, {"units", unitsOf(units)}});
        report(p, 4, params);
    } else if (marchType == 3) {
        // A resource help: what reached the member, delivered for its sender and arrived for him.
        json resources = json::object();
        const json sent = march.value("sendResources", json::object());
        // A load may be an object with a "value" or a plain number; both end up as {"value": n} in
        // the report.
        if (sent.is_object())
            for (const auto& [id, load] : sent.items())
                resources[id] = {{"value", numberOf(load.is_object() ? load.value("value", json()) : load)}};
        // The same delivery reads differently on each side: result 2 for the sender, 3 for the
        // member who gets it.
        params.update({{"result", sender == userId ? 2 : 3}, {"resources", resources}});
        report(p, 3, params);
    } else if (marchType == 1 && sender == userId) {
        params.update({{"result", numberOf(march.value("winner", json())) != 0 || idOf(march.value("winner", json())) == sender ? 1 : 0},
                       {"oponentId", idOf(march.value("oponentId", json()))}, {"userInfo", own},
                       {"oponentInfo", {{"name", march.value("oponentName", json("Ivo"))}, {"ava", 2}, {"rang", 2}, {"xp", 10}, {"power", 25}}},
                       {"userArmy", armyOf(units, 0.1)}, {"oponentArmy", {{"1", {{"a", 30}, {"d", 30}, {"w", 12}}}}},
                       {"resources", {{"1", {{"value", 120}}}, {"2", {{"value", 80}}}}}});
        // Only targets in an even column carry this field, so x = 1002 has it and x = 1003 does
        // not.
        if (x % 2 == 0) params["heroCaptured"] = 0;
        report(p, 1, params);
    } else if (marchType == 1) {
        // A hostile alliance march on the player's town: an alliance attack with a helper on its side.
        params.update({{"result", 0}, {"oponentId", userId}, {"userHelpUser", "133"},
                       {"userInfo", {{"name", march.value("userName", json("Rok"))}, {"ava", 2}, {"rang", 1}, {"xp", 60}, {"power", 10}}},
                       {"oponentInfo", own}, {"userArmy", {{"1", {{"a", 80}, {"d", 10}, {"w", 4}}}, {"3", {{"a", 20}, {"d", 2}, {"w", 2}}}}},
                       {"oponentArmy", {{"1", {{"a", 12}, {"d", 9}, {"w", 3}}}}}, {"resources", {{"1", {{"value", 200}}}}},
                       {"privateInfo", own}, {"privateArmy", {{"1", {{"a", 12}, {"d", 9}, {"w", 3}}}}},
                       {"privateResources", {{"1", {{"value", 200}}}}}, {"target", march.value("userName", json("Rok"))}});
        // Here the player is the one attacked, so his own side stands under "oponentInfo". The
        // update also replaces the target taken from the march, his own side of it, with the
        // attacker's name.
        report(p, 2, params);
    }
}

}  // namespace standin
