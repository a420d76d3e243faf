/*
 * Turns the JSON records of messages, dialogs and reports into plain structs, and works out from
 * them what a screen shows: order, unread counts, pages, places, army figures and the player's
 * side of a battle. Nothing is kept between calls; each function works from its arguments, though
 * place names also go through the translation helpers. Fields are read through the `records`
 * helpers instead of direct JSON access, so the conversions to text and number stay in one place.
 * Report functions that depend on who is looking take the player's id and choose by comparing it
 * with ids in the report's params.
 */
#include "client/messenger/MessengerRules.h"

#include <algorithm>
#include <cmath>

#include "client/player/ReportIds.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Bounded.h"
#include "engine/records/Records.h"

namespace client::messenger {

namespace records = engine::records;

namespace {
// With `b` given, `a` names the outer object and `b` the field inside it; without it, `a` is the
// field itself.
std::string textOf(const json& record, const char* a, const char* b = nullptr) {
    const json& value = b ? records::at(record, a, b) : records::at(record, a);
    return records::idText(value);
}
}  // namespace

Message Message::from(const json& record) {
    Message m;
    m.id = textOf(record, "id");
    m.userId = textOf(record, "userId");
    m.text = textOf(record, "message");
    m.dialogId = textOf(record, "dialogId");
    m.login = textOf(record, "params", "login");
    m.heroId = textOf(record, "params", "heroId");
    m.sendTime = records::number(records::at(record, "sendTime"));
    m.godsHelp = records::number(records::at(record, "params", "ghf")) == 1;
    const json& system = records::at(record, "params", "systemMessageId");
    // Set only when the record carries an id, because `shownText` tells a system message by the
    // presence of this value; an id of 0 still counts as one.
    if (!system.is_null()) m.systemMessageId = static_cast<int>(records::smallInteger(records::number(system)));
    m.systemLogin = records::idText(records::at(record, "params", "systemMessageParams", "login"));
    m.systemRang = records::idText(records::at(record, "params", "systemMessageParams", "rang"));
    return m;
}

// A player's message comes back as raw text with no key; a system message as a translation key
// with its parameters and no raw text. Kind 3 gives "allianceSystemMessage3" with the login first
// and the rang second; other kinds get the login alone.
ShownText shownText(const Message& message) {
    if (!message.systemMessageId) return {{}, {}, message.text};
    ShownText shown{"allianceSystemMessage" + std::to_string(*message.systemMessageId), {message.systemLogin}, {}};
    if (*message.systemMessageId == 3) shown.params.push_back(message.systemRang);
    return shown;
}

Dialog Dialog::from(const json& record) {
    Dialog d;
    d.id = textOf(record, "dialogId");
    d.userId = textOf(record, "userId");
    d.addresseeId = textOf(record, "addresseeId");
    d.login = textOf(record, "params", "login");
    d.addressee = textOf(record, "params", "addressee");
    d.lastMessage = textOf(record, "message");
    d.sendTime = records::number(records::at(record, "sendTime"));
    d.unreadCount = records::number(records::at(record, "unreadCount"));
    // Unread only when `readed` reads as 0; the count above is a separate field and is not
    // consulted.
    d.unread = records::number(records::at(record, "readed"), 1) == 0;
    return d;
}

// The player may be on either end of a dialog, so the other party is the addressee only when the
// player is `userId`. The name below must follow the same test, or an id would be paired with the
// wrong name.
std::string Dialog::otherPartyId(const std::string& playerId) const { return userId == playerId ? addresseeId : userId; }
std::string Dialog::otherPartyName(const std::string& playerId) const { return userId == playerId ? addressee : login; }

int reportType(const json& record) {
    return static_cast<int>(records::smallInteger(records::number(records::at(record, "type"))));
}

ReportRow ReportRow::from(const json& record) {
    ReportRow r;
    r.id = textOf(record, "reportId");
    r.type = reportType(record);
    r.result = textOf(record, "params", "result");
    r.target = textOf(record, "params", "target");
    r.marchUserId = textOf(record, "params", "userId");
    r.sendTime = records::number(records::at(record, "sendTime"));
    r.unread = records::number(records::at(record, "readed"), 1) == 0;
    r.loaded = records::isSet(records::at(record, "loaded"));
    return r;
}

double dialogsUnreadCount(const json& dialogs) {
    double sum = 0;
    if (dialogs.is_structured())
        for (const json& dialog : dialogs) sum += records::number(records::at(dialog, "unreadCount"));
    return sum;
}

double reportsUnreadCount(const json& reports) {
    double sum = 0;
    // Each comparison adds 1 or 0; the test must match the one in `ReportRow::from`, or the
    // counter and the rows' marks would disagree.
    if (reports.is_structured())
        for (const json& report : reports) sum += records::number(records::at(report, "readed"), 1) == 0;
    return sum;
}

// Ids are the table's keys, not a field of the records. Equal send times fall back to the id,
// descending as text ("9" comes before "10"), so the order doesn't change between calls.
std::vector<std::string> newestFirst(const json& table) {
    std::vector<std::pair<double, std::string>> order;
    if (table.is_object())
        for (const auto& [id, record] : table.items()) order.emplace_back(records::number(records::at(record, "sendTime")), id);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    std::vector<std::string> ids;
    ids.reserve(order.size());
    for (auto& entry : order) ids.push_back(std::move(entry.second));
    return ids;
}

json takeMessages(const json& list, std::size_t from, std::size_t count) {
    json taken = json::array();
    if (!list.is_array()) return taken;
    for (std::size_t i = from; i < list.size() && taken.size() < count; ++i) {
        // Stops at the first entry that is no object instead of skipping it, so what is returned
        // is an unbroken run starting at `from`.
        if (!list[i].is_object()) break;
        taken.push_back(list[i]);
    }
    return taken;
}

// Stored messages are used up first, at most ten at a time: with 25 stored, 10 shown gives ten
// from index 10, 20 shown gives five from index 20, and 25 shown gives the false result with a
// count of 0.
OlderPage olderPage(std::size_t shown, std::size_t stored) {
    if (shown < stored) return {true, shown, std::min<std::size_t>(10, stored - shown)};
    return {false, shown, 0};
}

std::optional<std::string> placeName(const json& params, const json& gameData, bool monsterFirst) {
    const auto named = [&](const char* table, const char* idField, const char* levelField) -> std::optional<std::string> {
        const json& id = records::at(params, idField);
        const json& level = records::at(params, levelField);
        // Both id and level are needed; with either absent this kind of place has no name and the
        // other kind is tried.
        if (id.is_null() || level.is_null()) return std::nullopt;
        const json& entry = records::at(gameData, table, records::idText(id));
        return gameName(entry) + " (" + records::idText(level) + " " + translate("lv") + ")";
    };
    auto field = named("mapBuildingsResources", "resourcePlaceId", "resourcePlaceLevel");
    auto monster = named("mapNpc", "npcId", "npcLevel");
    // The flag matters only when the params describe both a monster and a field; otherwise the one
    // present is used, and with neither the result is empty.
    if (monsterFirst) return monster ? monster : field;
    return field ? field : monster;
}

std::string bannerKind(int type, const std::string& result) {
    const bool battle = type == ids::report::singleAttack || type == ids::report::allianceAttack || type == ids::report::monsterCamp;
    if (!battle) return "report";
    // `result` is held as text, so it is wrapped in a JSON value for the number helper. A battle
    // that doesn't read as 1 is a loss.
    return records::number(json(result)) == 1 ? "win" : "lose";
}

// The report's own sender gets `x`, `y`; others get `userX`, `userY`, but only when both exist, so
// a cell never mixes the two pairs.
std::pair<double, double> reportCell(const json& params, const std::string& playerId) {
    const auto at = [&](const char* name) { return records::number(records::at(params, name)); };
    const json& sender = records::at(params, "userId");
    if (!sender.is_null() && !playerId.empty() && records::number(sender) == records::number(json(playerId)))
        return {at("x"), at("y")};
    if (!records::at(params, "userX").is_null() && !records::at(params, "userY").is_null()) return {at("userX"), at("userY")};
    return {at("x"), at("y")};
}

std::vector<ArmyLine> armyLines(const json& army) {
    std::vector<ArmyLine> lines;
    if (!army.is_object()) return lines;
    for (const auto& [unitId, unit] : army.items()) {
        const json& counts = unit;  // a structured binding is not captured by every compiler
        const auto whole = [&](const char* f) { return records::smallInteger(records::number(records::at(counts, f))); };
        const long long all = whole("a"), out = whole("d"), wounded = whole("w");
        // `d` includes the wounded, who count as survivors: with a=100, d=30, w=10, killed is 20
        // and survived 80.
        lines.push_back({unitId, all, wounded, out - wounded, all - (out - wounded)});
    }
    return lines;  // a JSON object iterates its keys in text order
}

ArmyLine armyTotal(const json& army) {
    ArmyLine total;
    for (const ArmyLine& line : armyLines(army)) {
        total.all += line.all;
        total.wounded += line.wounded;
        total.killed += line.killed;
        total.survived += line.survived;
    }
    return total;
}

Sides battleSides(int type, const json& params, const std::string& playerId) {
    const auto is = [&](const char* field) { return !playerId.empty() && textOf(params, field) == playerId; };
    const Sides sender{"userInfo", "oponentInfo", "userArmy", "oponentArmy", "reportsResource1", "userId", "oponentId", true};
    const Sides attacked{"oponentInfo", "userInfo", "oponentArmy", "userArmy", "reportsResource2", "oponentId", "userId", true};
    if (type == ids::report::allianceAttack) {
        // Helpers see the battle from the side they helped. A player on neither side gets an empty
        // `Sides`.
        if (is("userId") || is("userHelpUser")) return sender;
        if (is("oponentId") || is("userHelpOponent")) return attacked;
        return {};
    }
    // Other types don't check for the opponent: whoever is not the sender, even with an empty
    // player id, gets the attacked side's view.
    return is("userId") ? sender : attacked;
}

// The player's own army is `privateArmy` in each case. Helpers also take `privateInfo` and have no
// id field for their own side, hence the empty string. The first match wins.
Sides privateSides(const json& params, const std::string& playerId) {
    const auto is = [&](const char* field) { return !playerId.empty() && textOf(params, field) == playerId; };
    if (is("userId")) return {"userInfo", "oponentInfo", "privateArmy", "oponentArmy", "reportsResource1", "userId", "oponentId", true};
    if (is("userHelpUser")) return {"privateInfo", "oponentInfo", "privateArmy", "oponentArmy", "reportsResource1", "", "oponentId", true};
    if (is("oponentId")) return {"oponentInfo", "userInfo", "privateArmy", "userArmy", "reportsResource2", "oponentId", "userId", true};
    if (is("userHelpOponent")) return {"privateInfo", "userInfo", "privateArmy", "userArmy", "reportsResource2", "", "userId", true};
    return {};
}

long long healthLostPercent(double lost, double full) {
    // Written as a negation so that a NaN `full` is turned away too.
    if (!(full > 0) || !std::isfinite(lost)) return 0;
    // Whole numbers throughout: a quotient in floating point puts 29 of 100 just under 29.
    const long long wholeLost = static_cast<long long>(std::floor(std::clamp(lost, -1e15, 1e15)));
    // Capped at 1e15 so that the multiplication by 100 stays within 64 bits; a `full` below 1
    // floors to 0 and must leave before the division.
    const long long wholeFull = static_cast<long long>(std::floor(std::min(full, 1e15)));
    if (wholeFull <= 0) return 0;
    const long long scaled = wholeLost * 100;
    // Integer division truncates toward zero, so negatives are rounded down by hand: -1 of 3 gives
    // -((100 + 2) / 3) = -34.
    return scaled >= 0 ? scaled / wholeFull : -((-scaled + wholeFull - 1) / wholeFull);
}

bool isItemCatalog(const std::string& itemType) {
    for (const char* catalog : {"accelerators", "chests", "bonusesItems", "resourcesPacks"})
        if (itemType == catalog) return true;
    return false;
}

std::string cutText(const std::string& value, std::size_t characters) {
    if (string::length(value) <= characters) return value;
    return string::cut(value, static_cast<long long>(characters));
}

}  // namespace client::messenger
