#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The messenger's records, read once from the server's JSON, and its decisions as pure functions of
// them. Ids are kept and compared as text; `sendTime` is whole server seconds.
namespace client::messenger {

using nlohmann::json;

// One line of a chat or one mail message:
// {"id": 5, "userId": 8, "message": "hi", "sendTime": 1700000000, "dialogId": 3,
//  "params": {"heroId": 2, "login": "Rok", "ghf": 1, "systemMessageId": 3, "systemMessageParams": {"login": "Ann", "rang": 2}}}
struct Message {
    std::string id, userId, text, dialogId, login, heroId;
    double sendTime = 0;
    bool godsHelp = false;
    std::optional<int> systemMessageId;
    std::string systemLogin, systemRang;
    static Message from(const json& record);
};

// What a message shows: the text as sent, or for an alliance system line its text key and parameters.
struct ShownText {
    std::string key;  // empty: `text` as sent
    std::vector<std::string> params;
    std::string text;
};
ShownText shownText(const Message& message);

// One mail conversation as the dialog list shows it:
// {"dialogId": 3, "userId": 8, "addresseeId": 57, "message": "hi", "sendTime": 1700000000, "readed": 0,
//  "unreadCount": "2", "params": {"login": "Rok", "addressee": "Guest"}}
struct Dialog {
    std::string id, userId, addresseeId, login, addressee, lastMessage;
    double sendTime = 0, unreadCount = 0;
    bool unread = false;
    static Dialog from(const json& record);
    // The party of the two that is not the player, and that party's name.
    std::string otherPartyId(const std::string& playerId) const;
    std::string otherPartyName(const std::string& playerId) const;
};

// A report at list level: {"reportId": 4, "type": 1, "sendTime": …, "readed": 0, "loaded": true,
// "params": {"result": 1, "userId": 57, "target": "Rok", "resourcePlaceId": 2, "resourcePlaceLevel": 3}}
struct ReportRow {
    std::string id, result, target, marchUserId;
    int type = 0;
    double sendTime = 0;
    bool unread = false, loaded = false;
    static ReportRow from(const json& record);
};

// A report's `type` as a number (text "8" is 8; a number out of any type's range stays out of it).
int reportType(const json& record);

// Unread sums: `unreadCount` over the dialogs (text counts as its number), reports with `readed` 0.
double dialogsUnreadCount(const json& dialogs);
double reportsUnreadCount(const json& reports);

// The ids of a map of dialogs or reports by descending `sendTime` (ties by id, so a list is stable).
std::vector<std::string> newestFirst(const json& records);

// The first up to `count` entries of a list from `from` (newest first), stopping at the first missing one.
json takeMessages(const json& list, std::size_t from, std::size_t count);

// The older-messages button: with `shown` drawn and `stored` held, the next page is the stored
// entries [shown, shown + 10) when some are held beyond those shown, else a request from the server.
struct OlderPage {
    bool local = false;
    std::size_t from = 0, count = 0;
};
OlderPage olderPage(std::size_t shown, std::size_t stored);

// The name of a resource field or monster camp: "<name> (<level> <lv>)". `monsterFirst` decides
// which of the two pairs names the place when a report carries both; nothing when neither does.
std::optional<std::string> placeName(const json& params, const json& gameData, bool monsterFirst);

// The banner over a report: "win" and "lose" for battles (types 1, 2, 9), "report" for the rest.
std::string bannerKind(int type, const std::string& result);

// The cell the header's button shows: the march's own cell to its sender, else `userX`/`userY` when
// both are given, else `x`/`y`.
std::pair<double, double> reportCell(const json& params, const std::string& playerId);

// One unit of an army {"a": all, "d": put out of action, "w": wounded among them}.
struct ArmyLine {
    std::string unitId;
    long long all = 0, wounded = 0, killed = 0, survived = 0;
};
std::vector<ArmyLine> armyLines(const json& army);  // by unit id as text
ArmyLine armyTotal(const json& army);

// Which of a battle's records are the player's side. Keys of `params`.
struct Sides {
    std::string ownInfo, otherInfo, ownArmy, enemyArmy, resourcesTitle;
    std::string ownUserIdField, otherUserIdField;  // the fields whose id goes into the side records
    bool known = false;
};
Sides battleSides(int type, const json& params, const std::string& playerId);
Sides privateSides(const json& params, const std::string& playerId);

// The health a monster lost, in whole percent of the camp's full health: floor(lost × 100 / full).
long long healthLostPercent(double lost, double full);

// The catalogs an item of a report's trophies may come from.
bool isItemCatalog(const std::string& itemType);

// Text of another player cut to `characters` whole UTF-8 characters.
std::string cutText(const std::string& text, std::size_t characters);

}  // namespace client::messenger
