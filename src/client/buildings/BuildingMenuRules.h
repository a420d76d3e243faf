#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What every building menu shows (the requirement and reward lines, the build window's buttons,
// price and time), decided from the player record and the game data as plain values, so that the
// screens only lay it out. `user` is USER's server-filled record, `data` the game data.
namespace client::buildings {

// The entries of a table that may come as a list or as a map, in key (or index) order.
template <class F>
void eachEntry(const nlohmann::json& table, F&& f) {
    if (table.is_array()) {
        for (size_t i = 0; i < table.size(); ++i) f(std::to_string(i), table[i]);
    } else if (table.is_object()) {
        for (const auto& [key, value] : table.items()) f(key, value);
    }
}
// The keys of such a table, ordered as numbers.
std::vector<std::string> keysByNumber(const nlohmann::json& table);
// The first building record of the player with that building id (compared as numbers); null when none.
const nlohmann::json* ownedBuilding(const nlohmann::json& user, const nlohmann::json& buildingId);
// A need {buildingId, buildingLevel} is met by a building of the player at that level or higher.
bool buildingNeedMet(const nlohmann::json& user, const nlohmann::json& need);
// The player's growth bonus of a resource record (by its `variable`), null when none.
const nlohmann::json& growthBonus(const nlohmann::json& user, const nlohmann::json& resource);
// A bonus record's value; 0 while it is not set.
double bonusValue(const nlohmann::json& bonus);

// One row of a requirement or reward list: {iconImage, infoText, possibility, name}.
struct InfoLine {
    std::string iconImage;
    std::string infoText;
    std::optional<bool> possibility;  // met or unmet mark; none for rewards
    std::string name;                 // "building_3", "research_12", "item_<category>_<id>", a resource variable
};

// The requirements of a level record: buildings, researches, items, then resources (gold has no
// line); `flag` is false when any of them is unmet.
struct RequirementSet {
    bool flag = true;
    std::vector<InfoLine> requirements;
};
RequirementSet getObjectRequirements(const nlohmann::json* levelRecord, const nlohmann::json& user,
                                     const nlohmann::json& data);

// The name of a bonus a level gives, found by its id in bonusesById; a level keyed by the bonus's
// variable ("marchScoutingSpeed", as the sample game data has it) is found in bonuses.
std::string bonusName(const nlohmann::json& data, const std::string& bonusKey);
// What the next level gives: scouting types it adds, bonuses, changed values, production, king's
// experience and power. `current` is the current level's record, null at level 0.
std::vector<InfoLine> rewardLines(const nlohmann::json& next, const nlohmann::json* current,
                                  const nlohmann::json& data);

// The resource the player lacks most of for a level (gold excluded); "1" when nothing is short.
std::string largestShortfall(const nlohmann::json& needResources, const nlohmann::json& user);

// The scouting types a level grants, in the order of DATA.scoutingTypes.
std::vector<std::string> grantedScoutingTypes(const nlohmann::json& levelRecord, const nlohmann::json& data);

// --- the build and upgrade window ---------------------------------------------------------------------

// What blocks the next level, as the window tests it.
struct NextLevelNeeds {
    bool nextLevelExists = false;
    bool buildingsMet = false;
    bool researchesMet = false;
    bool itemsMet = false;
    bool resourcesMet = false;
    double freeConstructionSlots = 0;  // the `buildingsQueue` counter
};
struct BuildButtons {
    bool gold = false;       // goldUpdateButton
    bool resources = false;  // updateButton
};
// Both buttons need a next level, its building, research and item needs and a free slot; the gold
// button then works whatever the resources, the other only when they suffice too.
BuildButtons buildButtonsEnabled(const NextLevelNeeds& needs);

// The gold price of the next level: its own gold ("6") plus each other resource short of its need
// times that resource's `goldEquivalent` (DATA.resources). `exact` decides whether the gold held
// covers it; the button shows `shown`, rounded up.
struct GoldPrice {
    double exact = 0;
    long shown = 0;
};
GoldPrice goldPrice(const nlohmann::json& needResources, const nlohmann::json& userResources,
                    const nlohmann::json& dataResources);

// Construction time in whole seconds: ceil(createTime x (100 - buildingBuildSpeed) / 100).
long buildSeconds(double createTime, double buildingBuildSpeed);

}  // namespace client::buildings
