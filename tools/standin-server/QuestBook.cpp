/*
 * Keeps each player's quests, timed rituals, gods' help and rating name in memory, and turns
 * requests and elapsed time into answers and queue entries. `noteAction` completes quests,
 * `dueEntries` reports them and whatever has run out, and `answer` starts rituals, pays rewards
 * and reports an ending if the client asks first. Rewards and spent items go through the town
 * book. `fillLogin`, `answer`, `noteNames`, `noteAction` and `dueEntries` take the mutex, and the
 * helpers they call rely on it being held. Timers run on the steady clock, while wall time appears
 * only in what the client is told.
 */
#include "QuestBook.h"

#include "JsonValues.h"
#include "StandinAnswers.h"
#include "TownBook.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace standin {

namespace {

using nlohmann::json;

long long wallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Cuts to whole seconds and never goes below 0. With 0.9 s left the result is 0, which the callers
// take as ended, so a timer can end up to a second early.
long secondsLeft(QuestBook::Clock::time_point endsAt, QuestBook::Clock::time_point now) {
    return std::max<long>(0, std::chrono::duration_cast<std::chrono::seconds>(endsAt - now).count());
}

json answerOf(const char* handler, json p) { return json{{"f", handler}, {"p", std::move(p)}}; }

// The route that completes a quest with this target, and the building it must name (if any).
struct Action {
    std::string route;
    std::string buildingId;
};
// The menu is looked at before the building, and buildings 8 and 9 ask for their use instead of an
// upgrade. A target with only building 3 gives {"startBuildUpgradeBuilding", "3"}. An empty route
// means that no named action completes the quest.
Action actionFor(const json& target) {
    const std::string menu = StandinAnswers::idText(at(target, "menuName"));
    const std::string building = StandinAnswers::idText(at(at(target, "data"), "buildingId"));
    if (menu == "map") return {"createMarch", ""};
    if (menu == "heroMenu") return {"wearOnCloth", ""};
    if (menu == "shopMenu") return {"buyItem", ""};
    if (building == "8") return {"startCreatingUnits", ""};
    if (building == "9") return {"startResearch", ""};
    if (!building.empty()) return {"startBuildUpgradeBuilding", building};
    return {};
}

// The list entries of a game table, a list or a map keyed 1, 2, 3.
std::vector<const json*> entriesOf(const json& list) {
    // These point into `list` and are good only as long as it lives. Anything but an array or
    // object gives an empty result.
    std::vector<const json*> entries;
    if (list.is_array() || list.is_object())
        for (const auto& entry : list) entries.push_back(&entry);
    return entries;
}

constexpr const char* syllables[] = {"бра", "вел", "гор", "дан", "жар", "зел", "кир", "лен", "мир", "нор",
                                     "остр", "рад", "свят", "тор", "яр", "вол"};

// The same `n` gives the same name, so a player keeps it from one rating page to the next. For 17
// the indices are 1 and 4, which gives "велжар"; multiples of 3 get a third syllable. `n` must not
// be negative, and the 16 has to match the length of `syllables`.
std::string generatedName(int n) {
    std::string name = syllables[n % 16];
    name += syllables[(n / 16 + 3) % 16];
    if (n % 3 == 0) name += syllables[(n / 7) % 16];
    return name;
}

}  // namespace

// A player's first period lasts `firstPeriodSeconds`; the later ones take their length from the
// game data in `periodEnd`.
QuestBook::Account& QuestBook::account(const std::string& userId, Clock::time_point now) {
    auto found = accounts_.find(userId);
    if (found != accounts_.end()) return found->second;
    Account& made = accounts_[userId];
    made.periodEndsAt = now + std::chrono::seconds(firstPeriodSeconds);
    dealRituals(made);
    return made;
}

// Replaces the whole list, so running rituals and uncollected rewards go with it. The id counter
// is not reset: after a list that ended with id 20 the next begins at 21, and a late request with
// an old id finds nothing instead of hitting a new ritual.
void QuestBook::dealRituals(Account& account) {
    account.rituals.clear();
    // Dealt in turn across all types, so the sixth ritual gets 0.25 again. The value later scales
    // both how long the ritual takes and how much it pays.
    static constexpr double qualities[] = {0.25, 0.5, 0.75, 1.0, 0.0};
    int dealt = 0;
    for (const auto& [type, rituals] : at(at(gameData_, "dailyAllianceQuests"), "quests").items()) {
        for (const auto& [questId, ritual] : rituals.items()) {
            const std::string id = std::to_string(account.nextRitualId++);
            account.rituals[id].record = {{"id", std::stol(id)}, {"type", std::stol(type)}, {"questId", questId},
                                          {"quality", qualities[dealt++ % 5]}, {"done", 0}, {"endTime", 0},
                                          {"remainingTime", 0}};
        }
    }
}

json QuestBook::ritualList(const Account& account, Clock::time_point now) const {
    json list = json::object();
    for (const auto& [id, ritual] : account.rituals) {
        json record = ritual.record;
        // The stored `remainingTime` dates from the start of the ritual, so a running one gets a
        // fresh value in this copy.
        if (ritual.endsAt && !ritual.told) record["remainingTime"] = secondsLeft(*ritual.endsAt, now);
        list[id] = std::move(record);
    }
    return list;
}

void QuestBook::fillLogin(const std::string& userId, json& data, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Account& held = account(userId, now);
    data["empireQuests"] = held.empireQuests;
    int waiting = 0;
    // `done` stays 0 from the completing of a quest until its trophies are taken, so this counts
    // the rewards still waiting.
    for (const auto& [category, quests] : held.empireQuests.items())
        for (const auto& [questId, record] : quests.items()) waiting += number(at(record, "done")) == 0;
    data["noCompletedEmpireQuestsCount"] = waiting;
    data["dailyAllianceQuests"] = ritualList(held, now);
    // The end is rebuilt from the seconds left, as a steady clock time means nothing to the
    // client.
    data["dailyAllianceEndTime"] = wallSeconds() + secondsLeft(held.periodEndsAt, now);
    data["dailyAllianceRemaningTime"] = secondsLeft(held.periodEndsAt, now);
    data["godsHelp"] = godsHelpState(held.godsHelp, now);
    data["counters"]["godsHelpPoints"]["count"] = held.godsHelp.points;
}

// {"currentGodsHelpLevel": 2, "godsHelpLevel": 2, "godsHelpFlag": true, "startTime": …, "endTime": …,
//  "remainingTime": 540, "extendFlag": false}
json QuestBook::godsHelpState(const GodsHelp& help, Clock::time_point now) const {
    const bool running = help.endsAt && secondsLeft(*help.endsAt, now) > 0;
    // `level` is what the points have reached, while `activeLevel` is the level the help was
    // started at. The two differ when points come in while it runs.
    return {{"currentGodsHelpLevel", help.level}, {"godsHelpLevel", help.activeLevel}, {"godsHelpFlag", running},
            {"startTime", help.startTime}, {"endTime", help.endTime},
            {"remainingTime", running ? secondsLeft(*help.endsAt, now) : 0}, {"extendFlag", running && help.extended}};
}

// The bonus items of the gods' help and of the ritual list (bonus types 6, 7 and 8); any other item
// is the shop's.
std::optional<json> QuestBook::useItem(const std::string& userId, Account& account, const json& request,
                                       Clock::time_point now) {
    const std::string type = StandinAnswers::idText(at(request, "itemType"));
    const std::string id = StandinAnswers::idText(at(request, "itemId"));
    const json& item = at(at(gameData_, type), id);
    const double bonusType = number(at(item, "bonusType"));
    // Settled before anything is spent: an empty result passes the request on, so the item must
    // still be in the player's stock then.
    if (type != "bonusesItems" || (bonusType != 6 && bonusType != 7 && bonusType != 8)) return std::nullopt;
    if (!towns_.spendItem(userId, type, id)) return std::nullopt;  // the shop refuses it the same way
    json result = {{"itemId", id}};
    GodsHelp& help = account.godsHelp;
    if (bonusType == 6) {
        help.points += number(at(at(item, "data"), "value"));
        const json& levels = at(gameData_, "godsHelp");
        // Points are not used up by a level, so `needPoints` is a total. If levels 2 and 3 need
        // 100 and 250, reaching 260 points lifts level 1 straight to 3. The climb stops where the
        // table has no next level.
        while (levels.contains(std::to_string(help.level + 1)) &&
               help.points >= number(at(at(levels, std::to_string(help.level + 1)), "needPoints")))
            ++help.level;
        result["godsHelpPoints"] = help.points;
        result["godsHelp"] = godsHelpState(help, now);
    } else if (bonusType == 7) {
        const long seconds = std::max<long>(1, long(number(at(at(item, "data"), "endTime"))));
        const bool running = help.endsAt && secondsLeft(*help.endsAt, now) > 0;
        if (running) {
            // Added to the old end, so no time is lost: 100 s left and an item of 600 s make 700
            // s. Both ends move by the same amount to stay in step, and the active level stays as
            // it was.
            help.endsAt = *help.endsAt + std::chrono::seconds(seconds);
            help.endTime += seconds;
        } else {
            help.activeLevel = help.level;
            help.endsAt = now + std::chrono::seconds(seconds);
            help.startTime = wallSeconds();
            help.endTime = help.startTime + seconds;
        }
        // `running` was read before the item took effect, so a fresh start clears the flag and
        // only an extension sets it.
        help.extended = running;
        result["godsHelp"] = godsHelpState(help, now);
        result["quests"] = ritualList(account, now);  // the item's answer carries the ritual list too
    } else {
        dealRituals(account);
        result["quests"] = ritualList(account, now);
    }
    return json{{"f", "useItem"}, {"p", {{"itemData", {{"itemId", id}, {"itemType", type}}}, {"result", result}}}};
}

void QuestBook::complete(Account& account, const std::string& route, const json& request) {
    const json& catalog = at(gameData_, "empireQuests");
    std::vector<std::pair<double, const json*>> order;
    for (auto it = at(catalog, "questsOrder").begin(); it != at(catalog, "questsOrder").end(); ++it)
        order.emplace_back(number(json(it.key())), &it.value());
    // The keys are text, and as text "10" would come before "2", so they are sorted by their
    // number.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, entry] : order) {
        const std::string category = StandinAnswers::idText(at(*entry, "categoryId"));
        const std::string questId = StandinAnswers::idText(at(*entry, "id"));
        // Recorded quests are passed over whether or not their reward was taken, so repeated
        // actions move on: with two quests for "createMarch", the first march completes the
        // earlier one and the next march the later. Open quests for other actions do not hold it
        // up.
        if (account.empireQuests.contains(category) && account.empireQuests[category].contains(questId)) continue;
        const Action action = actionFor(at(at(catalog, "questsTargets"), questId));
        if (action.route != route) continue;
        if (!action.buildingId.empty() && StandinAnswers::idText(at(request, "buildingId")) != action.buildingId) continue;
        json record = {{"questCategory", category}, {"questId", questId}, {"done", 0}};
        // Kept in two places: `empireQuests` remembers the quest for logins and rewards, while
        // `completed` holds it until the next `dueEntries`.
        account.empireQuests[category][questId] = record;
        account.completed.push_back(std::move(record));
        return;  // one quest per action
    }
}

// `koef` is the share of a reward that depends on quality; the rest is paid in full. With count
// 1000, `koef` 0.25 and quality 0.5, the share is 250 and the amount 750 + 125 = 875. Fractions
// are dropped.
void QuestBook::creditResources(const std::string& userId, const json& trophies, double quality, double koef) {
    for (const json* entry : entriesOf(at(trophies, "2"))) {
        const double count = number(at(*entry, "count"));
        const double part = count * koef;
        const double amount = std::floor((count - part) + part * quality);
        towns_.credit(userId, StandinAnswers::idText(at(*entry, "resourceId")), amount);
    }
}

// `told` makes an ending go out once, through `checkProgress` or `dueEntries`, whichever comes
// first. Here `done` 1 means the reward may be collected, unlike the empire quests, where it means
// it has been. `endTime` keeps its value, which stops the ritual from being started again.
json QuestBook::endRitual(Ritual& ritual) {
    ritual.told = true;
    ritual.record["done"] = 1;
    ritual.record["remainingTime"] = 0;
    return ritual.record;
}

json QuestBook::periodEnd(Account& account, Clock::time_point now) {
    const long period = long(number(at(at(gameData_, "constants"), "dailyAllianceEndTime")));
    // The new end is set before the answer is built, so the next check finds time left and does
    // not end the period twice. A period is never shorter than 60 s.
    account.periodEndsAt = now + std::chrono::seconds(std::max<long>(period, 60));
    dealRituals(account);
    return {{"dailyAllianceEndTime", wallSeconds() + secondsLeft(account.periodEndsAt, now)},
            {"dailyAllianceRemaningTime", secondsLeft(account.periodEndsAt, now)},
            {"quests", ritualList(account, now)}};
}

std::optional<json> QuestBook::answer(const std::string& userId, const std::string& route, const json& request,
                                      Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Account& held = account(userId, now);

    if (route == "getEmpireQuestsTrophies") {
        const std::string category = StandinAnswers::idText(at(request, "questCategory"));
        const std::string questId = StandinAnswers::idText(at(request, "questId"));
        // Both levels are tested with `contains` first, because `[]` on a missing key would insert
        // an empty record that later counts as a quest.
        json* record = held.empireQuests.contains(category) && held.empireQuests[category].contains(questId)
                           ? &held.empireQuests[category][questId]
                           : nullptr;
        if (record && number(at(*record, "done")) == 0) {
            (*record)["done"] = 1;
            // Quality 1 and share 0 pay the counts in full. `done` is already 1 here, so asking
            // again gets the same answer but no second payment.
            creditResources(userId, at(at(at(at(at(gameData_, "empireQuests"), "quests"), category), questId), "trophies"),
                            1, 0);
        }
        return answerOf("getEmpireQuestsTrophiesResponse",
                        {{"questCategory", category}, {"questId", questId}, {"items", json::object()}});
    }
    if (route == "startDailyAllianceQuest") {
        const std::string id = StandinAnswers::idText(at(request, "id"));
        auto found = held.rituals.find(id);
        if (found == held.rituals.end() || number(at(found->second.record, "endTime")) > 0)
            return answerOf("startDailyAllianceQuestResponse", json::object());
        const double type = number(at(found->second.record, "type"));
        // One ritual per type may run, and others of different types can run beside it. One whose
        // time is up still blocks its type until its ending has been told.
        for (const auto& [otherId, other] : held.rituals)
            if (number(at(other.record, "type")) == type && other.endsAt && !other.told)
                return answerOf("startDailyAllianceQuestResponse", json::object());  // one runs already
        const json& catalog = at(at(at(at(gameData_, "dailyAllianceQuests"), "quests"),
                                    StandinAnswers::idText(at(found->second.record, "type"))),
                                 StandinAnswers::idText(at(found->second.record, "questId")));
        const double start = number(at(catalog, "startTime"));
        const double quality = number(at(found->second.record, "quality"));
        // Quality slides the duration between the two table values: with `startTime` 900,
        // `completeTime` 3600 and quality 0.5 it is 900 + 2700 * 0.5 = 2250 s. Quality 0 gives 900
        // and quality 1 gives 3600.
        const long seconds = long(std::ceil(start + (number(at(catalog, "completeTime")) - start) * quality));
        found->second.endsAt = now + std::chrono::seconds(seconds);
        found->second.record["endTime"] = wallSeconds() + seconds;
        found->second.record["remainingTime"] = seconds;
        return answerOf("startDailyAllianceQuestResponse", found->second.record);
    }
    if (route == "getDailyAllianceQuestsTrophies") {
        // The "questId" of this request is compared with the record's id, the key of `rituals`,
        // and not with the "questId" inside the record.
        const std::string id = StandinAnswers::idText(at(request, "questId"));
        auto found = held.rituals.find(id);
        if (found != held.rituals.end() && number(at(found->second.record, "done")) == 1) {
            const json& record = found->second.record;
            const json& catalog = at(at(at(at(gameData_, "dailyAllianceQuests"), "quests"),
                                        StandinAnswers::idText(at(record, "type"))),
                                     StandinAnswers::idText(at(record, "questId")));
            // The share that depends on quality is `startTime` / `completeTime`, so 900 and 3600
            // give 0.25. A zero `completeTime` would divide by zero and counts as share 0.
            const double complete = number(at(catalog, "completeTime"));
            creditResources(userId, at(catalog, "trophies"), number(at(record, "quality")),
                            complete > 0 ? number(at(catalog, "startTime")) / complete : 0);
            // Removed last, since `record` points into it. With the ritual gone, a repeated
            // request pays nothing.
            held.rituals.erase(found);
        }
        return answerOf("getDailyAllianceQuestsTrophiesResponse", {{"questId", id}, {"items", json::object()}});
    }
    if (route == "useItem") return useItem(userId, held, request, now);
    if (route == "checkProgress") {
        const std::string type = StandinAnswers::idText(at(request, "typeOfProgress"));
        if (type == "11") {
            GodsHelp& help = held.godsHelp;
            // An empty result means there is nothing to report: the help never started, its end
            // was already told, or time is left. `dueEntries` does not report this ending, so the
            // client learns of it by asking here.
            if (!help.endsAt || secondsLeft(*help.endsAt, now) > 0) return std::nullopt;
            help.endsAt.reset();
            return answerOf("checkGodsHelpResponse", godsHelpState(help, now));
        }
        if (type == "12" || type == "13") {
            // {"typeOfProgress": 12, "questId": "3"}: the panel names a ritual by its record's id.
            const json& named = at(request, "questId").is_null() ? at(request, "id") : at(request, "questId");
            auto found = held.rituals.find(StandinAnswers::idText(named));
            if (found == held.rituals.end() || !found->second.endsAt || found->second.told ||
                secondsLeft(*found->second.endsAt, now) > 0)
                return std::nullopt;
            return answerOf("endDailyAllianceQuestsResponse", endRitual(found->second));
        }
        if (type == "14") {
            if (secondsLeft(held.periodEndsAt, now) > 0) return std::nullopt;
            return answerOf("endDailyAllianceEndTimeResponse", periodEnd(held, now));
        }
        return std::nullopt;
    }
    if (route == "getUsersRatings") return answerOf("getRatingsResponse", ratings(userId, request, false));
    if (route == "getAllianceUsersRatings") return answerOf("getRatingsResponse", ratings(userId, request, true));
    return std::nullopt;
}

void QuestBook::noteNames(const std::string& userId, const json& data) {
    std::lock_guard lock(mutex_);
    Account& held = account(userId, Clock::now());
    held.login = StandinAnswers::idText(at(data, "login"));
    const json& alliance = at(data, "alliance");
    // The tag is left empty outside an alliance, and `ratings` uses that to leave it out of the
    // player's own row.
    held.allianceTag = number(at(alliance, "inAllianceFlag")) != 0 ? StandinAnswers::idText(at(alliance, "tag"))
                                                                   : std::string();
}

void QuestBook::noteAction(const std::string& userId, const std::string& route, const json& request) {
    std::lock_guard lock(mutex_);
    complete(account(userId, Clock::now()), route, request);
}

json QuestBook::dueEntries(const std::string& userId, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    json entries = json::array();
    auto found = accounts_.find(userId);
    // Looked up without `account`, so polling for a player not yet known does not start his
    // period.
    if (found == accounts_.end()) return entries;
    Account& held = found->second;
    if (!held.completed.empty()) {
        entries.push_back({{"functionName", "getEmpireQuestsQueue"}, {"data", held.completed}});
        held.completed = json::array();
    }
    // Goes before the period check, because `periodEnd` replaces the list and an ending not yet
    // reported would be lost. The rituals stay in the map here, so the loop is not disturbed.
    for (auto& [id, ritual] : held.rituals)
        if (ritual.endsAt && !ritual.told && secondsLeft(*ritual.endsAt, now) == 0)
            entries.push_back({{"functionName", "endDailyAllianceQuestsResponse"}, {"data", endRitual(ritual)}});
    if (secondsLeft(held.periodEndsAt, now) == 0)
        entries.push_back({{"functionName", "endDailyAllianceEndTimeResponse"}, {"data", periodEnd(held, now)}});
    return entries;
}

// {"rating": "power", "usersRating": {"11": {...}, …, "20": {...}}, "ownRating": {"place": 137, …}}
json QuestBook::ratings(const std::string& userId, const json& request, bool alliance) const {
    const std::string kind = StandinAnswers::idText(at(request, "rating"));
    const int players = alliance ? 25 : 300;
    const int ownPlace = alliance ? 9 : 137;
    static const Account unknown;
    const auto found = accounts_.find(userId);
    // The method is const and creates no account; an unknown player is shown with the defaults of
    // an empty one.
    const Account& held = found == accounts_.end() ? unknown : found->second;
    // How far one kind's values fall with the place, so each kind reads differently.
    const double factor = 1 + (std::hash<std::string>{}(kind) % 7) * 0.35;
    std::vector<json> table;
    // `i` counts places and `other` counts the generated players, so the player's own row uses up
    // no generated name. In an alliance he is 9th, and place 10 goes to `other` 9. The table is
    // built whole because `ownRating` is sent even when the page does not include it.
    for (int i = 1, other = 1; i <= players; ++i) {
        const double value = std::floor(90000 * factor * std::pow(alliance ? 0.9 : 0.985, i - 1));
        if (i == ownPlace) {
            json own = {{"place", i}, {"value", value}, {"userId", std::stol(userId)}, {"name", held.login}};
            if (!held.allianceTag.empty()) own["tag"] = held.allianceTag;
            table.push_back(std::move(own));
            continue;
        }
        // The offset keeps alliance members apart from the players' rating, where `n` ends at 299:
        // the first member gets 501 and the user id 100501.
        const int n = alliance ? 500 + other : other;
        json row = {{"place", i}, {"value", value}, {"userId", 100000 + n}, {"name", generatedName(n)}};
        // In the players' rating every fourth `n` has a tag made from the number, so 4 gives
        // "TEA".
        if (alliance) row["tag"] = held.allianceTag.empty() ? std::string("BRV") : held.allianceTag;
        else if (n % 4 == 0) row["tag"] = std::string("T") + char('A' + n % 26) + char('A' + (n / 26) % 26);
        table.push_back(std::move(row));
        ++other;
    }
    // A `count` of 20 brings places 21 to 30, and 295 brings only 296 to 300. From 300 on the rows
    // are empty, and a negative count starts from the top.
    const long drawn = std::max<long>(0, long(number(at(request, "count"))));
    json rows = json::object();
    // An alliance's members come in one answer; the players' rating a page at a time.
    const long first = alliance ? 0 : drawn, last = alliance ? players : std::min<long>(players, drawn + 10);
    for (long i = first; i < last; ++i) rows[std::to_string(i + 1)] = table[i];
    return {{"rating", kind}, {"usersRating", rows}, {"ownRating", table[ownPlace - 1]}};
}

}  // namespace standin
