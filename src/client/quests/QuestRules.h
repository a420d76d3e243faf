#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/player/GameIds.h"

// The quest menu's, the rituals', the gods' help's, the ratings' and the game menu's decisions as
// plain functions of numbers and records, so the screens only draw what these decide.
namespace client::quests {

// --- trophies -------------------------------------------------------------------------------------

// How a reward list shows its amounts: an empire quest's as stored, a ritual's scaled by its quality.
enum class RewardStyle { asStored = 1, ritualScaled = 2 };

// The trophy kinds, as the game data keys them.
namespace trophy = ids::trophy;

// The amount one entry gives. Items of a ritual: count x quality, a half rounding up; every other
// ritual kind: the part for the shortest duration always, the rest growing with quality,
// floor((count - count*koef) + count*koef*quality). An empire quest's amount is its count.
double trophyAmount(std::string_view kind, double count, RewardStyle style, double quality, double koef);

// The player's item stores a trophy may name ("bonusesItems", "resourcesPacks", "accelerators",
// "chests"); any other name selects no catalog and no store.
bool isItemStore(std::string_view name);

// One row of a reward list: which kind, the entry as the game data holds it, the amount shown.
struct TrophyLine {
    std::string kind;
    nlohmann::json entry;
    double amount = 0;
};
// The rows of a trophies table: kinds in ascending key order, each kind's entries in list order (a
// list, or a map keyed 1, 2, 3 as the game's tables are). A ritual's rows whose amount is 0 are left
// out; an empire quest lists every entry.
std::vector<TrophyLine> trophyLines(const nlohmann::json& trophies, RewardStyle style, double quality = 1,
                                    double koef = 0);

// --- rituals --------------------------------------------------------------------------------------

// A ritual's running time, ceil(startTime + (completeTime - startTime) x quality) seconds.
double ritualDuration(const nlohmann::json& catalogEntry, double quality);
// The share of the reward the shortest duration earns: startTime / completeTime (0 without a
// complete time, which gives the whole reward at any quality rather than a division by zero).
double ritualRewardShare(const nlohmann::json& catalogEntry);

enum class RitualState { running, available, finished, unlisted };
RitualState ritualState(const nlohmann::json& record);

// The ids of the rituals a rituals window of `type` lists, in order: the first running ritual of the
// type, then the available and finished ones, finished first (latest ended first), the others by
// descending id (as numbers).
std::vector<std::string> ritualListOrder(const nlohmann::json& rituals, double type);
// The first running ritual of the type, if any.
std::optional<std::string> runningRitual(const nlohmann::json& rituals, double type);

// The main window's counters of one ritual type: finished with trophies waiting, and not started.
struct RitualCounts {
    int done = 0;
    int available = 0;
};
RitualCounts ritualCounts(const nlohmann::json& rituals, double type);
// Rituals whose trophies wait, of every type (the quest badge adds them to the empire quests').
int finishedRituals(const nlohmann::json& rituals);

// --- empire quests --------------------------------------------------------------------------------

struct QuestKey {
    std::string categoryId;
    std::string questId;
    bool operator==(const QuestKey&) const = default;
};
inline constexpr std::size_t questsPerBlock = 5;

// The first quest of the recommended order (questsOrder's keys as numbers) the player has not
// completed; nothing once every quest is.
std::optional<QuestKey> recommendedQuest(const nlohmann::json& questsOrder, const nlohmann::json& playerQuests);
// Completed quests whose trophies wait, at most five: categories and then quest ids in text order.
std::vector<QuestKey> waitingQuests(const nlohmann::json& categories, const nlohmann::json& playerQuests);
// A category's quests not completed yet, by their `order`, at most five.
std::vector<QuestKey> openQuestsOf(const std::string& categoryId, const nlohmann::json& catalogQuests,
                                   const nlohmann::json& playerQuests);
// Completed quests whose trophies wait, counted from the records (the login's count).
int waitingQuestCount(const nlohmann::json& playerQuests);
// Category keys in the order the window lists their blocks (as text: "10" before "2").
std::vector<std::string> categoryOrder(const nlohmann::json& categories);

// Where a quest's go-to leads, decided from its target and the player's buildings.
struct GoTo {
    enum class Kind { none, map, building, hero, shop, menu };
    Kind kind = Kind::none;
    std::string menuName;
    nlohmann::json data = nlohmann::json::object();  // the menu's options
};
GoTo goToFor(const nlohmann::json& target, const nlohmann::json& buildings);

// --- gods' help -----------------------------------------------------------------------------------

// The levels of the gods' help table in numeric order ("10" after "9").
std::vector<int> godsHelpLevels(const nlohmann::json& table);
// The points bar's maximum: the next level's needPoints, or the current one's at the last level.
double godsHelpBarMaximum(const nlohmann::json& table, int currentLevel);
// A level tile's place in the grid: row 0 holds levels 1-5, row 1 the later ones.
struct TilePlace {
    int row = 0;
    int column = 0;
};
TilePlace godsHelpTile(int level);

// --- ratings --------------------------------------------------------------------------------------

inline constexpr int ratingsPage = 10;
// The positions of the next page that the cache holds: n + 1 to n + 10.
std::vector<int> nextRatingsPage(const nlohmann::json& cache, int drawn);

// --- account form ---------------------------------------------------------------------------------

inline constexpr std::size_t emailByteLimit = 50;
inline constexpr std::size_t passwordByteLimit = 30;
// Cuts a text at the last whole UTF-8 character within `limit` bytes.
std::string cutToBytes(std::string_view text, std::size_t limit);
// A run of [A-Za-z0-9.%+-]+ @ [A-Za-z0-9.%+-]+ . [A-Za-z0-9]{2,4} anywhere in the text.
bool containsEmailAddress(std::string_view text);
// The form may go to the server: an address, not empty and within the byte limits.
bool accountFormValid(std::string_view email, std::string_view password);

// The bytes still free in a field of `limit` bytes, never below 0 (the counter counts bytes, as the
// limit does).
std::size_t bytesLeft(std::string_view text, std::size_t limit);

// --- ratings' rows --------------------------------------------------------------------------------

// The icon of a rating kind, from the fixed table (any other kind shows the power icon).
std::string ratingIcon(std::string_view kind);
inline constexpr std::size_t ratingNameCharacters = 24;
// A player's or an alliance's name as a row shows it: plain text without control characters, cut
// after `ratingNameCharacters` whole UTF-8 characters.
std::string ratingName(std::string_view name);

}  // namespace client::quests
