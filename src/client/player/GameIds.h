#pragma once
#include <string_view>

// The ids every screen shares, by name. They are text, as the server sends them and as records are
// keyed ("6" is a key of USER.resources); where a reply gives one as a number, `idNumber` makes the
// same constant usable in a `switch`. Compare them with a std::string or a std::string_view, never
// with another `const char*` (that would compare addresses).
namespace client::ids {

// What an id constant reads as a number: idNumber(process::march) is 3.
constexpr int idNumber(std::string_view id) {
    int n = 0;
    for (char c : id) n = n * 10 + (c - '0');
    return n;
}

// Resource ids: the keys of USER.resources and DATA.resources, "1" to "6".
namespace resource {
inline constexpr const char* food = "4";    // eaten by the army
inline constexpr const char* silver = "5";  // pays scouting and captives' rewards
inline constexpr const char* gold = "6";    // no cap; pays every gold price
}  // namespace resource

// Building ids: the `buildingId` of a building record and the keys of DATA.buildings.
namespace building {
inline constexpr const char* castle = "1";
inline constexpr const char* farm = "5";             // the tutorial's first construction
inline constexpr const char* storage = "7";          // protects resources from looting
inline constexpr const char* barracks = "8";         // trains the attack units
inline constexpr const char* academy = "9";          // researches
inline constexpr const char* wall = "10";            // trains the defensive units
inline constexpr const char* hospital = "11";        // treats the wounded
inline constexpr const char* workshop = "12";        // the royal workshop: the king's clothes
inline constexpr const char* allianceHouse = "13";   // the allies' help and stationed units
inline constexpr const char* bell = "14";            // scouting
inline constexpr const char* goldMine = "15";
inline constexpr const char* prison = "16";          // holds captive kings
}  // namespace building

// Researches the screens name: DATA.researches[category][research type][level], USER.researches[research type].
namespace research {
inline constexpr const char* scoutingCategory = "1";
inline constexpr const char* scouting = "1";  // its level sets what scouting costs
}  // namespace research

// Clothes categories: the keys of DATA.clothesInfo.categories.
namespace clothesCategory {
inline constexpr const char* king = "1";  // the workshop's first category, where its quest points
}  // namespace clothesCategory

// Bonus items the screens name: keys of DATA.bonusesItems and USER.bonusesItems.
namespace item {
inline constexpr const char* warBanner = "13";  // pays a war block's slot
}  // namespace item

// Kinds of resource fields on the map: a field cell's `objectId`, the keys of DATA.mapBuildingsResources.
namespace field {
inline constexpr const char* wood = "1";  // also the tutorial's field beside the castle
}  // namespace field

// Process types: the `typeOfProgress` of a process key, "1" to "15".
// Trophy kinds: the keys of a quest's or a ritual's trophies table.
namespace trophy {
inline constexpr const char* items = "1";
inline constexpr const char* resources = "2";
inline constexpr const char* kingExperience = "3";
inline constexpr const char* power = "4";
inline constexpr const char* loyalty = "5";
inline constexpr const char* talants = "6";
}  // namespace trophy

namespace process {
inline constexpr const char* construction = "1";          // a building built or upgraded
inline constexpr const char* unitsTraining = "2";         // attack units (unit types 1 to 4)
inline constexpr const char* march = "3";
inline constexpr const char* research = "4";
inline constexpr const char* treatment = "5";             // wounded units healed
inline constexpr const char* trapsTraining = "6";         // defensive units (unit type 5)
inline constexpr const char* clothesCrafting = "7";
inline constexpr const char* allianceAttackRally = "8";   // a war block recruiting
inline constexpr const char* allianceDefenceRally = "9";
inline constexpr const char* bonusItem = "10";            // a timed bonus item in effect
inline constexpr const char* godsHelp = "11";             // gods' help in effect
inline constexpr const char* dailyRitual = "12";
inline constexpr const char* allianceRitual = "13";
inline constexpr const char* ritualsRenewal = "14";       // the ritual lists run towards their renewal
inline constexpr const char* execution = "15";            // the countdown of a king held in prison

inline constexpr int first = 1, last = 15;
}  // namespace process

// Queue types: a work queue is chosen by a process type (DATA.queuesRange[type].queueName); these are
// the ones the screens name themselves.
namespace queue {
inline constexpr const char* constructions = process::construction;
inline constexpr const char* marches = process::march;
inline constexpr const char* attackRallies = process::allianceAttackRally;  // an alliance attack also takes a march
}  // namespace queue

}  // namespace client::ids
