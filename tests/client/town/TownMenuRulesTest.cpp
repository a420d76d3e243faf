/*
 * Checks the pure rules behind the castle, crystal and resource menus, feeding them small
 * hand-written player records and game data without a stage or services. Each test builds a json
 * user in the shape the rules read, calls the rule and compares the rows, groups or numbers it
 * returns. The castle and crystal window tests share the constant data below, so a changed value
 * there shifts expectations in several tests. Many records hold ids as text in one place and as
 * numbers in another, and the rules have to treat both alike.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "client/town/TownMenuRules.h"

namespace client::testing {
namespace {

using namespace client::town;

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::Pair;

// Building 1 gives the marches value and building 3 the wood cap, both at level 2. Gold is listed
// as resource 6 so that a test can show it gets no castle rows. Crystal 1 gives wood 2 and stone 1
// at level 1 but wood 4 and no stone at level 2, which lets one comparison gain and another lose.
const json data = {
    {"buildings", {{"1", {{"levels", {{"2", {{"values", {{"marchesQueueValue", 3}}}}}}}}},
                   {"3", {{"levels", {{"2", {{"values", {{"maxResourceValue", 7000}}}}}}}}}}},
    {"resources",
     {{"1", {{"variable", "wood"}}}, {"2", {{"variable", "stone"}}}, {"4", {{"variable", "food"}}}, {"6", {{"variable", "gold"}}}}},
    {"units", {{"1", {{"type", 1}, {"levels", {{"1", {{"capacity", 10}, {"expendFood", 0.001}}}}}}},
               {"5", {{"type", 5}, {"levels", {{"1", {{"capacity", 0}, {"expendFood", 0}}}}}}}}},
    {"crystals",
     {{"1", {{"levels", {{"1", {{"bonuses", {{"woodGrowth", 2}, {"stoneGrowth", 1}}}}}, {"2", {{"bonuses", {{"woodGrowth", 4}}}}}}}}},
      {"2", {{"levels", {{"1", {{"bonuses", {{"foodGrowth", 3}}}}}}}}}}},
};

// Growth is held per second and shown per hour: 1 * 3600 = 3600 from buildings. A bonus of 50
// percent adds 1800, for a total of 5400. A bonus that is absent or an empty object counts as 0.
TEST(CastleInfo, ProductionSplitsIntoBuildingsAndBonusesAndCapsComeFromTheProducer) {
    const ArmyFood army;
    struct Case {
        const char* name;
        json bonuses;
        std::string building, total, bonus;
    };
    const Case cases[] = {
        {"no growth bonus", json::object(), "3600perHour", "3600perHour", "0perHour"},
        {"an empty growth bonus", {{"woodGrowth", json::object()}}, "3600perHour", "3600perHour", "0perHour"},
        {"a growth bonus of 50", {{"woodGrowth", {{"value", 50}}}}, "3600perHour", "5400perHour", "1800perHour"},
    };
    for (const Case& c : cases) {
        const json user = {{"resourcesGrowth", {{"1", {{"value", 1}}}, {"2", {{"value", 0}}}, {"4", {{"value", 0}}}}},
                           {"resources", {{"1", {{"value", 12.9}}}}},
                           {"bonuses", c.bonuses},
                           {"farm", {{"buildings", {{"8", {{"buildingId", 3}, {"level", "2"}}}}}}}};
        // The rows are read by position below: buildings, total, amount held, cap, bonus. A held
        // 12.9 is shown as 12, so the fraction is cut, not rounded. The cap 7000 comes from the
        // player's building 3 at level 2.
        const auto info = getInfo(user, data, "2", 150, army);
        const auto& wood = info.resourcesInfo.at("1");
        EXPECT_EQ(wood[0].value, c.building) << c.name;
        EXPECT_EQ(wood[1].value, c.total) << c.name;
        EXPECT_EQ(wood[2].value, "12") << c.name;
        EXPECT_EQ(wood[3].value, "7000") << c.name;
        EXPECT_EQ(wood[4].value, c.bonus) << c.name;
        EXPECT_EQ(info.resourcesInfo.at("2")[3].value, "0") << "no stone building";
        // Food carries its spending as the last row.
        EXPECT_EQ(info.resourcesInfo.at("4").back().name, "foodSpending:");
        EXPECT_EQ(info.resourcesInfo.count("6"), 0u);
    }
}

TEST(CastleInfo, WarRowsCountTheArmyAndTheAttackBlockFallsBackToTheServer) {
    // A stored count of 0 means no value of its own, so the last row takes the 150 passed to
    // getInfo; once the record says 40, that wins.
    json user = {{"bonuses", {{"attackBlockCount", {{"value", 0}}}}}};
    // The army as the player record's helper counts it; food per hour rounds up.
    const ArmyFood army = ArmyFood::from({{"unitsAvailable", 10}, {"availableCapacity", 100}, {"expendFood", 19.5}});
    auto rows = getInfo(user, data, "2", 150, army).unitsInfo;
    std::vector<std::string> shown;
    for (const auto& row : rows) shown.push_back(row.name + row.value);
    EXPECT_THAT(shown, ElementsAre("unitsAvailable:10", "availableCapacity:100", "marchesQueueValue:3",
                                   "maxUnitsOnOneMarch:1", "foodSpending:-20perHour",
                                   "buildingValuesallianceUnitsAttackHelpCount:150"));
    user["bonuses"]["attackBlockCount"]["value"] = 40;
    EXPECT_EQ(getInfo(user, data, "2", 150, army).unitsInfo.back().value, "40");
}

// The enable value sorts the records: 0 goes to defence, -2 to the hospital and -3 to allied help.
// In the first two a later record replaces an earlier one, so unit 5 shows 6 and not 4 + 6 = 10.
TEST(CastleInfo, UnitRowsLetLaterRecordsWinAndSumAllies) {
    const json user = {{"farm",
                        {{"units",
                          {{"1", {{"unitId", "5"}, {"enable", 0}, {"count", 4}}},
                           {"2", {{"unitId", "5"}, {"enable", 0}, {"count", 6}}},
                           {"3", {{"unitId", "1"}, {"enable", -2}, {"count", 7}}},
                           {"10", {{"unitId", "1"}, {"enable", -2}, {"count", 2}}},
                           {"4", {{"unitId", "1"}, {"enable", -3}, {"ownerId", 8}, {"count", 5}}},
                           {"5", {{"unitId", "1"}, {"enable", -3}, {"ownerId", 9}, {"count", 6}}},
                           {"6", {{"unitId", "1"}, {"enable", -3}, {"ownerId", 57}, {"count", 100}}}}},
                         {"expendFoodUnits", {{"1", {{"count", 3}}}}}}}};
    // Help is summed over the allies, 5 + 6 = 11; the 100 units whose ownerId is 57, the id passed
    // here, are left out.
    const auto rows = unitRows(user, data, 57);
    EXPECT_EQ(rows.defence.at("5"), 6);
    // A json object iterates its keys as text, which puts "10" before "3" and would leave 7 as the
    // last value. The rule must order the keys as numbers to end on 2.
    EXPECT_EQ(rows.hospital.at("1"), 2);  // "10" comes after "3" as a number
    EXPECT_EQ(rows.help.at("1"), 11);
    EXPECT_EQ(rows.available.at("1"), 3);
    // Unit 5 has no entry under expendFoodUnits and still gets a row, with 0.
    EXPECT_EQ(rows.available.at("5"), 0);
}

TEST(Crystals, SlotsWindowsAndButtonsFollowWhatIsWornWhere) {
    // Crystal 3 is worn in slot 2 and crystal 11 in slot 5; 4 and 9 lie unworn. Slot 7 is the
    // empty one.
    const json user = {{"farm", {{"buildings", {{"7", {{"buildingId", "1"}, {"level", 2}}}}}}},
                       {"crystals",
                        {{"3", {{"id", 3}, {"crystalId", 1}, {"levelId", 1}, {"wear", 1}, {"slotId", 2}}},
                         {"4", {{"id", 4}, {"crystalId", 1}, {"levelId", 2}, {"wear", 0}, {"slotId", 0}}},
                         {"11", {{"id", 11}, {"crystalId", 2}, {"levelId", 1}, {"wear", 1}, {"slotId", 5}}},
                         {"9", {{"id", 9}, {"crystalId", 2}, {"levelId", 1}, {"wear", 0}, {"slotId", 0}}}}}};
    EXPECT_TRUE(slotOpen(json{{"needBuildings", json::array()}}, user));
    // The required level is inclusive: a level 2 building meets 2 but not 3, and a building the
    // player does not have meets nothing.
    EXPECT_TRUE(slotOpen(json{{"needBuildings", {{{"buildingId", "1"}, {"buildingLevel", 2}}}}}, user));
    EXPECT_FALSE(slotOpen(json{{"needBuildings", {{{"buildingId", "1"}, {"buildingLevel", 3}}}}}, user));
    EXPECT_FALSE(slotOpen(json{{"needBuildings", {{{"buildingId", "9"}, {"buildingLevel", 1}}}}}, user));

    EXPECT_EQ(getUserCrystalIdBySlotId(user, "2"), "3");
    // "0" stands for an empty slot.
    EXPECT_EQ(getUserCrystalIdBySlotId(user, "7"), "0");
    // The crystal worn in the asked slot leads. For the empty slot 7, 4 comes before 3 and 9
    // before 11, so within one crystalId the unworn crystal precedes the one worn elsewhere.
    EXPECT_THAT(slotWindowCrystals(user, "2"), ElementsAre("3", "4", "9", "11"));
    EXPECT_THAT(slotWindowCrystals(user, "7"), ElementsAre("4", "3", "9", "11"));

    struct Case {
        const char* slot;
        const char* selected;
        bool on, free, item;
    };
    // In order: the crystal worn here can be taken off either way; another one cannot go into an
    // occupied slot; an unworn one can be put into the empty slot; one worn in slot 5 offers
    // nothing; and neither does "0", no selection.
    const Case cases[] = {{"2", "3", false, true, true},   {"2", "4", false, false, false}, {"7", "4", true, false, false},
                          {"7", "11", false, false, false}, {"7", "0", false, false, false}};
    for (const Case& c : cases) {
        const auto buttons = slotButtons(user, c.slot, c.selected);
        EXPECT_EQ(buttons.onCloth, c.on) << c.slot << "/" << c.selected;
        EXPECT_EQ(buttons.offCrystalFree, c.free) << c.slot << "/" << c.selected;
        EXPECT_EQ(buttons.offClothWithItem, c.item) << c.slot << "/" << c.selected;
    }

    // Crystal 4 (wood 4) against the worn 3 (wood 2, stone 1) in slot 2; in the empty slot 7 all gains.
    EXPECT_EQ(bonusChange(user, data, "2", "4", "woodGrowth").change, 2);
    EXPECT_EQ(bonusChange(user, data, "2", "4", "stoneGrowth").change, -1);
    // The selected value is empty, not 0, when the chosen crystal lacks the bonus, though the
    // change is still -1 because the worn crystal's stone would be lost.
    EXPECT_FALSE(bonusChange(user, data, "2", "4", "stoneGrowth").selected);
    EXPECT_EQ(bonusChange(user, data, "7", "4", "woodGrowth").change, 4);
    EXPECT_EQ(bonusChange(user, data, "7", "11", "foodGrowth").change, 0);  // worn elsewhere
    EXPECT_EQ(*bonusChange(user, data, "7", "11", "foodGrowth").selected, 3);
}

TEST(Crystals, UnwornCrystalsGroupByLevelThenTypeAndCombineFromFourBelowSix) {
    json crystals;
    int id = 1;
    // Adds count crystals of one type and level under running ids. The id is raised after the
    // record is stored, so key and "id" field agree.
    const auto add = [&](int type, int level, int count, int wear = 0) {
        for (int i = 0; i < count; ++i)
            crystals[std::to_string(id)] = {{"id", id}, {"crystalId", type}, {"levelId", level}, {"wear", wear}}, ++id;
    };
    add(10, 2, 9);
    add(2, 2, 3);
    add(2, 6, 4);
    // A worn crystal: no group for it may appear in the result.
    add(7, 3, 1, 1);
    std::vector<std::string> shown;
    for (const auto& group : crystalGroups({{"crystals", crystals}}))
        shown.push_back(group.key + "x" + std::to_string(group.count) + (group.canCombine() ? " yes" : " no"));
    // The key is the type followed by the level, so "102" is type 10 at level 2. Higher levels
    // come first, then types as numbers, 2 before 10. Combining needs four of a kind and a level
    // below 6: "26" has four but is at level 6, and "22" has only three.
    EXPECT_THAT(shown, ElementsAre("26x4 no", "22x3 no", "102x9 yes"));
}

// The per-second growth times 3600, plus the percentage: 0.5 gives 1800, and 10 percent more gives
// 1980. 0.1234 gives 444.24, shown as 444. Null and an empty object both mean no bonus.
TEST(ResourceMenus, HourlyProductionAndReinforcements) {
    EXPECT_EQ(hourlyProduction(0.5, nullptr), 1800);
    EXPECT_EQ(hourlyProduction(0.5, json{{"value", 10}}), 1980);
    EXPECT_EQ(hourlyProduction(0.5, json::object()), 1800);
    EXPECT_EQ(hourlyProduction(0.1234, nullptr), 444);

    // Allied units (enable -3) count as stationed while their warId is 0, as number or as text, so
    // unit 3 sums to 5 + 2 = 7. Unit 4 drops out twice: once for warId 12, once for enable 0.
    const json user = {{"farm",
                        {{"units",
                          {{"1", {{"unitId", "3"}, {"enable", -3}, {"warId", 0}, {"count", 5}}},
                           {"2", {{"unitId", "3"}, {"enable", -3}, {"warId", "0"}, {"count", 2}}},
                           {"3", {{"unitId", "4"}, {"enable", -3}, {"warId", 12}, {"count", 9}}},
                           {"4", {{"unitId", "4"}, {"enable", 0}, {"warId", 0}, {"count", 9}}}}}}}};
    EXPECT_THAT(stationedReinforcements(user), ElementsAre(Pair("3", 7)));
}

}  // namespace
}  // namespace client::testing
