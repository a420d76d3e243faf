/*
 * Works out what the quest, ritual, rating and account screens show, from the game's JSON tables,
 * the player's records and typed text, and changes none of them. listEntries and sortedKeys give
 * the tables a fixed walking order, which the lists and the "first match" answers rest on.
 * ritualState sorts a ritual's record into a state, and runningRitual and ritualListOrder build on
 * that. For rewards, ritualRewardShare gives the share that trophyLines passes to trophyAmount as
 * koef. The functions keep no changing state between calls, so they can be called in whatever
 * order suits.
 */
#include "client/quests/QuestRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/records/Records.h"

namespace client::quests {

namespace records = engine::records;
using nlohmann::json;

namespace {

// A list of the game's tables: a JSON list, or a map keyed 1, 2, 3 walked in the keys' numeric order.
std::vector<const json*> listEntries(const json& list) {
    // The pointers lead into the caller's JSON, so they hold only as long as that list is neither
    // changed nor destroyed.
    std::vector<const json*> entries;
    if (list.is_array()) {
        for (const json& entry : list) entries.push_back(&entry);
        return entries;
    }
    // Null, text or a number counts as an empty list, so callers need no test of their own.
    if (!list.is_object()) return entries;
    std::vector<std::pair<double, const json*>> keyed;
    // The keys are compared as numbers because as text "10" would come before "2".
    for (auto it = list.begin(); it != list.end(); ++it) keyed.emplace_back(records::numberOfText(it.key()), &it.value());
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, entry] : keyed) entries.push_back(entry);
    return entries;
}

// Plain text order, unlike listEntries: "10" comes before "2" here.
std::vector<std::string> sortedKeys(const json& map) {
    std::vector<std::string> keys;
    for (auto it = records::asMap(map).begin(); it != records::asMap(map).end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The test is whether a record exists, whatever its done value: a quest whose reward still waits
// (done 0) counts as completed as well.
bool completed(const json& playerQuests, const std::string& categoryId, const std::string& questId) {
    return !records::at(playerQuests, categoryId, questId).is_null();
}

}  // namespace

bool isItemStore(std::string_view name) {
    constexpr std::array<std::string_view, 4> stores = {"bonusesItems", "resourcesPacks", "accelerators", "chests"};
    return std::find(stores.begin(), stores.end(), name) != stores.end();
}

// Items are scaled whole and rounded to the nearest: 3 at quality 1.5 is 4.5 and gives 5. Other
// kinds have just their koef share scaled and are rounded down: 100 with koef 0.25 and quality 2
// keeps 75 and doubles 25, giving 125.
double trophyAmount(std::string_view kind, double count, RewardStyle style, double quality, double koef) {
    if (style == RewardStyle::asStored) return count;
    if (kind == trophy::items) return std::floor(count * quality + 0.5);
    const double shortestPart = count * koef;
    return std::floor((count - shortestPart) + shortestPart * quality);
}

std::vector<TrophyLine> trophyLines(const json& trophies, RewardStyle style, double quality, double koef) {
    std::vector<TrophyLine> lines;
    for (const std::string& kind : sortedKeys(trophies)) {
        // Indexing the const JSON directly needs a key that exists; kind comes from the same
        // object's keys, so it does.
        for (const json* entry : listEntries(trophies[kind])) {
            const double amount = trophyAmount(kind, records::number(records::at(*entry, "count")), style, quality, koef);
            // One item at quality 0.4 rounds to 0 and gets no line. The negated test drops a NaN
            // amount as well, while stored rewards keep their lines even at 0.
            if (style == RewardStyle::ritualScaled && !(amount > 0)) continue;
            lines.push_back({kind, *entry, amount});
        }
    }
    return lines;
}

// Runs in a straight line from startTime at quality 0 to completeTime at quality 1 and on beyond
// it: with 600 and 3600, quality 0.5 gives 2100 and quality 2 gives 6600. Fractions round up.
double ritualDuration(const json& catalogEntry, double quality) {
    const double start = records::number(records::at(catalogEntry, "startTime"));
    const double complete = records::number(records::at(catalogEntry, "completeTime"));
    return std::ceil(start + (complete - start) * quality);
}

double ritualRewardShare(const json& catalogEntry) {
    const double complete = records::number(records::at(catalogEntry, "completeTime"));
    // Keeps the division from a zero, negative or NaN divisor. With a share of 0, trophyAmount
    // leaves all kinds but items unscaled by quality.
    if (!(complete > 0)) return 0;
    return records::number(records::at(catalogEntry, "startTime")) / complete;
}

RitualState ritualState(const json& record) {
    const double done = records::number(records::at(record, "done"));
    const double endTime = records::number(records::at(record, "endTime"));
    // Tested first, since a running record whose endTime is 0 would otherwise pass as available.
    if (done == 0 && records::number(records::at(record, "remainingTime")) > 0) return RitualState::running;
    if (done == 0 && endTime <= 0) return RitualState::available;
    if (done == 1 && endTime > 0) return RitualState::finished;
    // Left over are, for example, done 1 without an endTime, or done 0 with an endTime but no time
    // remaining; ritualListOrder leaves such records out.
    return RitualState::unlisted;
}

std::optional<std::string> runningRitual(const json& rituals, double type) {
    // The list's own order decides which is "first" when the server reports two.
    for (const json* record : listEntries(rituals)) {
        if (records::number(records::at(*record, "type")) == type && ritualState(*record) == RitualState::running)
            return records::idText(records::at(*record, "id"));
    }
    return std::nullopt;
}

// The running ritual comes first, then finished ones with the latest endTime first, then available
// ones with the highest id first. Finished rituals ending at 100 and 200 and available ids 3 and 7
// come out as 200, 100, 7, 3.
std::vector<std::string> ritualListOrder(const json& rituals, double type) {
    std::vector<std::string> order;
    const std::optional<std::string> running = runningRitual(rituals, type);
    if (running) order.push_back(*running);
    std::vector<const json*> listed;
    for (const json* record : listEntries(rituals)) {
        if (records::number(records::at(*record, "type")) != type) continue;
        const RitualState state = ritualState(*record);
        // Running records are left out here, as the one to show already heads the order.
        if (state == RitualState::available || state == RitualState::finished) listed.push_back(record);
    }
    std::stable_sort(listed.begin(), listed.end(), [](const json* a, const json* b) {
        const double doneA = records::number(records::at(*a, "done")), doneB = records::number(records::at(*b, "done"));
        if (doneA != doneB) return doneA > doneB;
        // Past the line above both records have the same done value, and the filter let through
        // just 0 and 1, so testing one of them is enough.
        if (doneA == 1) return records::number(records::at(*a, "endTime")) > records::number(records::at(*b, "endTime"));
        return records::number(records::at(*a, "id")) > records::number(records::at(*b, "id"));
    });
    for (const json* record : listed) order.push_back(records::idText(records::at(*record, "id")));
    return order;
}

// Goes by done and endTime alone, without the remainingTime that ritualState looks at first.
RitualCounts ritualCounts(const json& rituals, double type) {
    RitualCounts counts;
    for (const json* record : listEntries(rituals)) {
        if (records::number(records::at(*record, "type")) != type) continue;
        const double done = records::number(records::at(*record, "done"));
        const double endTime = records::number(records::at(*record, "endTime"));
        if (done == 1 && endTime > 0) ++counts.done;
        if (done == 0 && endTime <= 0) ++counts.available;
    }
    return counts;
}

// Counts across both types and, unlike ritualCounts, does not look at endTime.
int finishedRituals(const json& rituals) {
    int count = 0;
    for (const json* record : listEntries(rituals))
        if (records::number(records::at(*record, "done")) == 1) ++count;
    return count;
}

// The table's own order decides: the first quest without a player record wins, and nothing is
// returned once the player holds them all.
std::optional<QuestKey> recommendedQuest(const json& questsOrder, const json& playerQuests) {
    for (const json* entry : listEntries(questsOrder)) {
        QuestKey key{records::idText(records::at(*entry, "categoryId")), records::idText(records::at(*entry, "id"))};
        if (!completed(playerQuests, key.categoryId, key.questId)) return key;
    }
    return std::nullopt;
}

std::vector<QuestKey> waitingQuests(const json& categories, const json& playerQuests) {
    std::vector<QuestKey> waiting;
    for (const std::string& categoryId : sortedKeys(categories)) {
        const json& held = records::asMap(records::at(playerQuests, categoryId));
        for (const std::string& questId : sortedKeys(held)) {
            // The limit covers all categories together, so a full list ends the whole walk and
            // later categories may not appear.
            if (waiting.size() >= questsPerBlock) return waiting;
            if (records::number(records::at(held, questId, "done")) == 0) waiting.push_back({categoryId, questId});
        }
    }
    return waiting;
}

std::vector<QuestKey> openQuestsOf(const std::string& categoryId, const json& catalogQuests, const json& playerQuests) {
    std::vector<std::pair<double, std::string>> byOrder;
    const json& quests = records::asMap(records::at(catalogQuests, categoryId));
    for (auto it = quests.begin(); it != quests.end(); ++it)
        if (!completed(playerQuests, categoryId, it.key()))
            byOrder.emplace_back(records::number(records::at(it.value(), "order")), it.key());
    // Quests with the same order value keep the sequence in which the catalog was walked.
    std::stable_sort(byOrder.begin(), byOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QuestKey> open;
    for (const auto& [order, questId] : byOrder) {
        if (open.size() >= questsPerBlock) break;
        open.push_back({categoryId, questId});
    }
    return open;
}

// Has no limit and walks the player's own categories, so it can exceed the length of the list from
// waitingQuests.
int waitingQuestCount(const json& playerQuests) {
    int count = 0;
    for (const auto& [categoryId, held] : records::asMap(playerQuests).items())
        for (const auto& [questId, record] : records::asMap(held).items())
            if (records::number(records::at(record, "done")) == 0) ++count;
    return count;
}

std::vector<std::string> categoryOrder(const json& categories) { return sortedKeys(categories); }

// The order of the tests matters: "map" wins over a buildingId, and a buildingId wins over the
// hero and shop menus. A target that is no object gives an untouched GoTo.
GoTo goToFor(const json& target, const json& buildings) {
    GoTo goTo;
    if (!target.is_object()) return goTo;
    goTo.menuName = records::idText(records::at(target, "menuName"));
    const json& data = records::asMap(records::at(target, "data"));
    if (goTo.menuName == "map") {
        goTo.kind = GoTo::Kind::map;
    } else if (data.contains("buildingId") && !data["buildingId"].is_null()) {
        goTo.kind = GoTo::Kind::building;
        const std::string wanted = records::idText(data["buildingId"]);
        for (const json* building : listEntries(buildings)) {
            // The two fallbacks differ on purpose of the comparison: a building without a readable
            // id gives -1 and a wanted id without one gives -2, so the two never match.
            if (records::number(records::at(*building, "buildingId"), -1) != records::number(data["buildingId"], -2)) continue;
            goTo.data = {{"showUpdateBuildingMenu", records::at(data, "showUpdateBuildingMenu")},
                         {"id", records::idText(records::at(*building, "buildingId"))},
                         {"level", records::idText(records::at(*building, "level"))},
                         {"userBuildingId", records::idText(records::at(*building, "userBuildingId"))}};
            return goTo;
        }
        // Reached when no listed building has the wanted id; there is no level or userBuildingId
        // to pass on, just the id.
        goTo.data = {{"showUpdateBuildingMenu", true}, {"id", wanted}};
    } else if (goTo.menuName == "heroMenu") {
        goTo.kind = GoTo::Kind::hero;
    } else if (goTo.menuName == "shopMenu") {
        goTo.kind = GoTo::Kind::shop;
        goTo.data = {{"insetsFlag", records::at(data, "insetsFlag")},
                     {"insetsCategoriesFlag", records::at(data, "insetsCategoriesFlag")}};
    } else if (!goTo.menuName.empty()) {
        goTo.kind = GoTo::Kind::menu;
    }
    return goTo;
}

std::vector<int> godsHelpLevels(const json& table) {
    std::vector<int> levels;
    for (auto it = records::asMap(table).begin(); it != records::asMap(table).end(); ++it) {
        const double level = records::numberOfText(it.key(), -1);
        // Keeps whole numbers from 1 to 999. Keys that are no number arrive as -1 and drop out,
        // and the upper bound keeps the cast to int within range.
        if (level >= 1 && level == std::floor(level) && level < 1000) levels.push_back(static_cast<int>(level));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The bar fills towards the next level's needPoints. At the last level, say 10, there is no entry
// 11, so level 10's own value is used.
double godsHelpBarMaximum(const json& table, int currentLevel) {
    const json& next = records::at(table, std::to_string(currentLevel + 1), "needPoints");
    if (!next.is_null()) return records::number(next);
    return records::number(records::at(table, std::to_string(currentLevel), "needPoints"));
}

// Level 1 gives {0, 0}, level 5 gives {0, 4} and level 6 starts again at {1, 0}. Levels are
// expected to start at 1, as godsHelpLevels returns them.
TilePlace godsHelpTile(int level) {
    if (level <= 5) return {0, level - 1};
    return {1, level - 6};
}

// With 20 drawn it looks at positions 21 to 20 + ratingsPage. Positions missing from the cache are
// skipped, so the page can be shorter or empty.
std::vector<int> nextRatingsPage(const json& cache, int drawn) {
    std::vector<int> positions;
    for (int position = drawn + 1; position <= drawn + ratingsPage; ++position)
        if (!records::at(cache, std::to_string(position)).is_null()) positions.push_back(position);
    return positions;
}

// The limit counts bytes, and a character is never split: "a" followed by a two-byte letter, cut
// at 2, gives just "a". The result can therefore be shorter than the limit.
std::string cutToBytes(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t end = limit;
    // Step back over continuation bytes (10xxxxxx) so the cut falls before a character's first byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

bool containsEmailAddress(std::string_view text) {
    auto inName = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '%' ||
               c == '+' || c == '-';
    };
    auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Of the name, just the character right before the at sign is tested, so an at sign at the
        // very start cannot match.
        if (text[at] != '@' || at == 0 || !inName(text[at - 1])) continue;
        // After the at sign: a host of one or more name characters (dots included), then a dot and
        // two alphanumerics; the run may stop after its first two to four, so two suffice.
        for (std::size_t dot = at + 2; dot + 2 < text.size() && inName(text[dot - 1]); ++dot)
            if (text[dot] == '.' && alnum(text[dot + 1]) && alnum(text[dot + 2])) return true;
    }
    return false;
}

// The limits are in bytes, so letters outside ASCII use up more than one each.
bool accountFormValid(std::string_view email, std::string_view password) {
    return !email.empty() && email.size() <= emailByteLimit && !password.empty() &&
           password.size() <= passwordByteLimit && containsEmailAddress(email);
}

// The sizes are unsigned, so subtracting from a limit already passed would wrap to a huge number;
// 12 bytes against a limit of 10 give 0.
std::size_t bytesLeft(std::string_view text, std::size_t limit) { return text.size() >= limit ? 0 : limit - text.size(); }

std::string ratingIcon(std::string_view kind) {
    static const std::map<std::string_view, const char*> icons = {
        {"attackWin", "images/ratings/attackWin.png"},
        {"warWin", "images/progressBar/types/8.png"},
        {"warDefenceWin", "images/progressBar/types/9.png"},
        {"gatheredResourceCount", "images/marchMenu/capacity.png"},
        {"captiveHeroCount", "images/map/heroInprison.png"},
        {"executeHeroCount", "images/items/bonusesItems/16.png"},
        {"killedNpcCount", "images/ratings/npc.png"},
        {"killedUnitsCount", "images/progressBar/types/2.png"}};
    auto found = icons.find(kind);
    // A kind without an entry gets the power icon, so the result is never empty.
    return found != icons.end() ? found->second : "images/headerMenu/power.png";
}

std::string ratingName(std::string_view name) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool lead = (byte & 0xC0) != 0x80;
        // Characters are counted at their first byte, and the loop ends before the one over the
        // limit is copied, so none is cut in half. Control characters count towards the limit
        // although they are then skipped.
        if (lead && ++characters > ratingNameCharacters) break;
        if (byte < 0x20 || byte == 0x7F) continue;  // a line break or a control character draws nothing
        shown += name[i];
    }
    return shown;
}

}  // namespace client::quests
