/*
 * Checks the rules behind the building windows as plain functions over JSON: which needs a level
 * has and whether they are met, which reward lines it yields, when the two build buttons are
 * enabled, and what building costs in gold and seconds. A test hands over a level, where needed a
 * user, and usually the shared game data below, then compares the returned lines or values. Lines
 * are compared as ordered text, so a change of order fails as surely as a change of wording.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "client/buildings/BuildingMenuRules.h"

namespace client::testing {
namespace {

using namespace client::buildings;

using nlohmann::json;
using ::testing::ElementsAre;

// Without a translator a text is its key, so the lines show which text they use.
const json data = {
    {"buildings", {{"1", {{"ru_name", "Castle"}, {"levels", {{"2", {{"values", {{"marchesQueueValue", 3}}}}}}}}},
                   {"3", {{"ru_name", "Quarry"}, {"levels", {{"2", {{"values", {{"maxResourceValue", 7000}}}}}}}}}}},
    {"researchesTypes", {{"12", {{"ru_name", "Masonry"}, {"categoryId", 2}}}}},
    {"itemsCategories", {{"byId", {{"4", {{"name", "bonusesItems"}}}}}}},
    {"bonusesItems", {{"9", {{"ru_name", "Tweezers"}, {"imageId", "tw"}}}}},
    {"resources",
     {{"1", {{"variable", "wood"}}}, {"2", {{"variable", "stone"}}}, {"4", {{"variable", "food"}}}, {"6", {{"variable", "gold"}}}}},
    {"bonusesById", {{"5", {{"ru_name", "Attack"}}}}},
    {"scoutingTypes", {{"a", {{"name", "unitsTotal"}, {"order", 2}}}, {"b", {{"name", "userInfo"}, {"order", 1}}}}},
};

// Each line is flattened into one string of name, verdict, text and icon, so a single comparison
// also fixes the order: buildings, researches, items, resources.
TEST(Requirements, EachKindIsMarkedAndOnlyGoldNeverBlocks) {
    // The building's record is keyed "7" while its buildingId is "1", so a need has to be matched
    // by buildingId and not by the record's key.
    const json user = {{"farm", {{"buildings", {{"7", {{"buildingId", "1"}, {"level", 2}}}}}}},
                       {"researches", json::object()},
                       {"resources", {{"1", {{"value", 20.7}}}, {"2", {{"value", 500}}}, {"4", {{"value", 50}}}, {"6", {{"value", 0}}}}}};
    // Building ids come once as a number and once as text, and both forms must be found.
    const json level = {{"needBuildings", {{{"buildingId", 1}, {"buildingLevel", 2}}, {{"buildingId", "3"}, {"buildingLevel", 1}}}},
                        {"needResearches", {{{"typeId", 12}, {"level", 1}}}},
                        {"needItems", {{"4", {{"9", {{"count", 1}}}}}}},
                        {"needResources", {{"1", 30}, {"2", 400}, {"4", 50}, {"6", 90}}}};
    const auto set = getObjectRequirements(&level, user, data);
    EXPECT_FALSE(set.flag);
    std::vector<std::string> lines;
    for (const auto& line : set.requirements)
        lines.push_back(line.name + (line.possibility.value() ? " met " : " unmet ") + line.infoText + " @" + line.iconImage);
    // The 20.7 held of resource 1 is shown as 20 and does not meet 30, while exactly 50 of 50
    // does. Gold is needed at 90 with 0 held, yet it gets no line at all.
    EXPECT_THAT(lines,
                ElementsAre("building_1 met buildingLevel @images/buildingMenu/infoLineImages/needBuilding.png",
                            "building_3 unmet buildingLevel @images/buildingMenu/infoLineImages/needBuilding.png",
                            "research_12 unmet researchLevel @images/buildingMenu/infoLineImages/researchCategory2Need.png",
                            "item_bonusesItems_9 unmet Tweezers: 1 @images/items/bonusesItems/tw.png",
                            "wood unmet 30 / 20 @images/buildingMenu/infoLineImages/wood.png",
                            "stone met 400 / 500 @images/buildingMenu/infoLineImages/stone.png",
                            "food met 50 / 50 @images/buildingMenu/infoLineImages/food.png"));

    // A research exactly at the needed level meets it; one level below does not.
    json researched = user;
    researched["researches"] = {{"12", {{"level", 2}}}};
    // With a single need the overall flag must equal that line's own verdict, so both are compared
    // with the same expected value.
    for (const auto& [held, met] : {std::pair{2, true}, std::pair{1, false}}) {
        researched["researches"]["12"]["level"] = held;
        const json needs = {{"needResearches", {{{"typeId", 12}, {"level", 2}}}}};
        const auto one = getObjectRequirements(&needs, researched, data);
        ASSERT_EQ(one.requirements.size(), 1u);
        EXPECT_EQ(one.requirements[0].possibility.value(), met) << "held at level " << held;
        EXPECT_EQ(one.flag, met);
    }

    // Gold alone, 500 needed and 0 held, gives no line and leaves the flag true. A null level also
    // counts as having its needs met.
    const json goldOnly = {{"needResources", {{"6", 500}}}};
    const auto gold = getObjectRequirements(&goldOnly, user, data);
    EXPECT_TRUE(gold.flag);
    EXPECT_TRUE(gold.requirements.empty());
    EXPECT_TRUE(getObjectRequirements(nullptr, user, data).flag);
    // Resource 1 lacks 30 - 20.7 = 9.3, resource 2 has 100 to spare and resource 4 matches
    // exactly. Gold lacks 90 but is passed over, so the answer is "1".
    EXPECT_EQ(largestShortfall(level["needResources"], user), "1");
    // "1" is also the answer when nothing but gold is short, even though this need does not
    // mention resource 1. A caller cannot read a shortage out of the result.
    EXPECT_EQ(largestShortfall(json{{"2", 10}, {"6", 1000}}, user), "1");  // nothing short
}

TEST(Rewards, LevelOneListsEverythingAndLaterLevelsOnlyWhatChanges) {
    // JSON objects keep their keys sorted, so marchesQueueValue is listed before maxResourceValue
    // although it is written second here. The scouting types instead follow the order field of the
    // game data.
    const json one = {{"scoutingTypes", {{"unitsTotal", 1}, {"userInfo", 1}}},
                      {"bonuses", {{"5", 3}}},
                      {"values", {{"maxResourceValue", 5000}, {"marchesQueueValue", 1}}},
                      {"giveResources", {{"1", 0.5}}},
                      {"kingExp", 20},
                      {"power", 10}};
    std::vector<std::string> texts;
    for (const auto& line : rewardLines(one, nullptr, data)) texts.push_back(line.infoText);
    EXPECT_THAT(texts, ElementsAre("userInfoScoutingType", "unitsTotalScoutingType", "Attack: 3%",
                                   "buildingValuesmarchesQueueValue: 1", "buildingValuesmaxResourceValue: 5000",
                                   "castleResourceProductionperHour", "expKing+20", "power:+10"));

    // Only scouting types and values are compared with the level before: the unchanged
    // marchesQueueValue drops out and maxResourceValue stays because it rose from 5000 to 8000.
    // The bonus, production, experience and power lines stay although they are equal. The added
    // scouting type has no entry in the game data and so yields no line.
    json two = one;
    two["scoutingTypes"]["bonuses"] = 1;
    two["values"]["maxResourceValue"] = 8000;
    texts.clear();
    for (const auto& line : rewardLines(two, &one, data)) texts.push_back(line.infoText);
    EXPECT_THAT(texts, ElementsAre("Attack: 3%", "buildingValuesmaxResourceValue: 8000", "castleResourceProductionperHour",
                                   "expKing+20", "power:+10"));
}

// The sample game data keys a level's bonuses by the bonus's variable, the server's by its id.
TEST(Rewards, ABonusIsNamedByItsIdOrByItsVariable) {
    json named = data;
    named["bonuses"] = {{"marchScoutingSpeed", {{"ru_name", "Scouting speed"}}}};
    const json level = {{"bonuses", {{"5", 3}, {"marchScoutingSpeed", 5}, {"unknown", 1}}}};
    std::vector<std::string> texts;
    for (const auto& line : rewardLines(level, nullptr, named)) texts.push_back(line.infoText);
    // The size is asserted first because the iterator range below needs at least three elements. A
    // bonus found under neither key keeps its line with an empty name, hence ": 1%".
    ASSERT_GE(texts.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(texts.begin(), texts.begin() + 3),
                ElementsAre("Attack: 3%", "Scouting speed: 5%", ": 1%"));
}

// Sorted keys alone would put unitsTotal first; the order values 1 and 2 put userInfo ahead of it.
TEST(Rewards, ScoutingTypesComeInTheGameDatasOrder) {
    EXPECT_THAT(grantedScoutingTypes(json{{"scoutingTypes", {{"unitsTotal", 1}, {"userInfo", 1}}}}, data),
                ElementsAre("userInfo", "unitsTotal"));
    // An empty JSON array in place of the object means that nothing is granted.
    EXPECT_TRUE(grantedScoutingTypes(json{{"scoutingTypes", json::array()}}, data).empty());
}

TEST(BuildWindowRules, BothButtonsNeedTheLevelItsNeedsAndASlotAndOnlyOneNeedsTheResources) {
    struct Case {
        const char* name;
        NextLevelNeeds needs;
        bool gold, resources;
    };
    // The starting point has every condition met and one free slot. with() changes a copy of it,
    // so a case differs from it only in the fields its lambda touches.
    const NextLevelNeeds open{true, true, true, true, true, 1};
    auto with = [&](auto change) {
        NextLevelNeeds needs = open;
        change(needs);
        return needs;
    };
    const Case cases[] = {
        {"everything met", open, true, true},
        {"resources short", with([](auto& n) { n.resourcesMet = false; }), true, false},
        {"top level", with([](auto& n) { n.nextLevelExists = false; }), false, false},
        {"building missing", with([](auto& n) { n.buildingsMet = false; }), false, false},
        {"research missing", with([](auto& n) { n.researchesMet = false; }), false, false},
        {"item missing", with([](auto& n) { n.itemsMet = false; }), false, false},
        {"queue full", with([](auto& n) { n.freeConstructionSlots = 0; }), false, false},
        {"queue full and resources short", with([](auto& n) { n.freeConstructionSlots = 0.5; n.resourcesMet = false; }),
         false, false},
    };
    // Half a free slot is not enough: in the last case missing resources alone would leave the
    // gold button on, so its being off comes from the slot.
    for (const Case& c : cases) {
        const auto buttons = buildButtonsEnabled(c.needs);
        EXPECT_EQ(buttons.gold, c.gold) << c.name;
        EXPECT_EQ(buttons.resources, c.resources) << c.name;
    }
}

TEST(BuildWindowRules, GoldPriceAndTime) {
    // This hides the file's shared data on purpose of the call: goldPrice takes the table of
    // resources keyed by id, not the whole game data.
    const json data = {{"1", {{"goldEquivalent", 0.2}}}, {"2", {{"goldEquivalent", 0.5}}}};
    struct Case {
        const char* name;
        json need, held;
        double exact;
        long shown;
    };
    // A shortfall is multiplied by its goldEquivalent and the needed gold is added; a surplus of
    // one resource does not offset another. In the second case 0.5 x 0.5 + 7 = 7.25. The shown
    // price is rounded up, so 0.005 still costs 1 while an exact 3 stays 3.
    const Case cases[] = {
        {"249.5 short at 0.2 costs 50", {{"1", 349.5}}, {{"1", {{"value", 100}}}}, 49.9, 50},
        {"own gold plus the shortfall", {{"1", 100}, {"2", 30}, {"6", 7}}, {{"1", {{"value", 120}}}, {"2", {{"value", 29.5}}}},
         7.25, 8},
        {"nothing short costs only the gold", {{"1", 10}, {"6", 3}}, {{"1", {{"value", 10}}}}, 3, 3},
        {"growing values count with their fractions", {{"2", 10}}, {{"2", {{"value", 9.99}}}}, 0.005, 1},
    };
    for (const Case& c : cases) {
        const auto price = goldPrice(c.need, c.held, data);
        // The exact price is compared with a tolerance because 0.2 and 9.99 have no exact binary
        // form.
        EXPECT_NEAR(price.exact, c.exact, 1e-9) << c.name;
        EXPECT_EQ(price.shown, c.shown) << c.name;
    }
    // The second argument is a percentage taken off the time: 61 s less 50 % is 30.5 s, which
    // becomes 31.
    EXPECT_EQ(buildSeconds(100, 25), 75);
    EXPECT_EQ(buildSeconds(100, 0), 100);
    EXPECT_EQ(buildSeconds(61, 50), 31);  // rounded up
}

}  // namespace
}  // namespace client::testing
