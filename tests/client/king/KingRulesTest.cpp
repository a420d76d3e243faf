/*
 * Checks the king's rules as plain functions: JSON records and numbers go in, a decision, an order
 * or a text comes out, with no session or screen needed. Most tests run a table of cases and name
 * the failing one through SCOPED_TRACE. Ids, levels and counts appear both as numbers and as text,
 * because the rules must read the two alike. LoginCheck is the exception that keeps state, so its
 * calls form one sequence in which order matters.
 */
#include <gmock/gmock.h>

#include "client/king/KingRules.h"

namespace client::testing {
namespace {

using namespace client::king;

using nlohmann::json;
using ::testing::ElementsAre;

TEST(KingRulesTest, SlotOpensOnlyWhenEveryRequirementIsMetByOneBuilding) {
    // Two buildings share id 3, at levels 2 and 5, and ids are written both as text and as number.
    // The map keys 10 to 12 are the player's own buildings, not the ids that requirements name.
    const json farm = {{"10", {{"buildingId", "3"}, {"level", 2}}},
                       {"11", {{"buildingId", 3}, {"level", 5}}},
                       {"12", {{"buildingId", "7"}, {"level", 1}}}};
    struct Case {
        const char* name;
        json slot;
        bool open;
        // The requirement that failed, returned just as it was written in the slot, or JSON null
        // when the slot is open.
        json unmet;
    };
    // Level 4 of building 3 is met by the one at level 5 although the other is at 2. In the last
    // case 3 would need level 9 and 8 is not owned at all; the later requirement overwrites the
    // earlier one as the reported reason.
    const std::vector<Case> cases = {
        {"no requirements", {{"number", 1}}, true, nullptr},
        {"any of two buildings of an id may hold the level", {{"needBuildings", {{{"buildingId", "3"}, {"buildingLevel", 4}}}}}, true, nullptr},
        {"one of two unmet names it",
         {{"needBuildings", {{{"buildingId", 3}, {"buildingLevel", 1}}, {{"buildingId", "7"}, {"buildingLevel", 2}}}}},
         false, {{"buildingId", "7"}, {"buildingLevel", 2}}},
        {"several unmet: the last examined",
         {{"needBuildings", {{{"buildingId", 3}, {"buildingLevel", 9}}, {{"buildingId", "8"}, {"buildingLevel", 1}}}}},
         false, {{"buildingId", "8"}, {"buildingLevel", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SlotCheck check = checkSlot(c.slot, farm);
        EXPECT_EQ(check.open, c.open);
        EXPECT_EQ(check.unmet, c.unmet);
    }
}

TEST(KingRulesTest, StatusTableOfTheProfileAndCaptivityPanel) {
    struct Case {
        json hero;
        Panel panel;
        const char* title;
        const char* suffix;
        bool countdown, rewardButtons, experience;
    };
    // A king without a status is free and has no title. With any status listed here the captivity
    // panel is used, even for 3, where the king is free again: that row differs by showing
    // experience and switching the reward buttons off. Only status 1 counts down, and it is also
    // read from text.
    const std::vector<Case> cases = {
        {json::object(), Panel::free, nullptr, "", false, true, true},
        {{{"status", 0}}, Panel::captivity, "arriveAfter", "! ", false, true, false},
        {{{"status", "1"}}, Panel::captivity, "rescueAfter", ": ", true, true, false},
        {{{"status", 2}}, Panel::captivity, "captured", "! ", false, true, false},
        {{{"status", 3}}, Panel::captivity, "heroFree", "! ", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero.dump());
        EXPECT_EQ(panelFor(c.hero), c.panel);
        const StatusLine line = statusLine(c.hero);
        // A missing title is a null pointer, and building a std::string from null is undefined, so
        // both sides are turned to an empty string first.
        EXPECT_EQ(line.titleKey ? std::string(line.titleKey) : "", c.title ? std::string(c.title) : "");
        EXPECT_STREQ(line.suffix, c.suffix);
        EXPECT_EQ(line.countdown, c.countdown);
        EXPECT_EQ(line.rewardButtonsEnabled, c.rewardButtons);
        EXPECT_EQ(line.experienceShown, c.experience);
    }
}

TEST(KingRulesTest, WornBonusesAreSummedPerKeyAtTheirQualityLevel) {
    // Cloth 1 has bonuses for levels 1 and 3 only. The cloth's own level picks one entry; the
    // entries are not added up over the levels.
    const json catalog = {{"1", {{"levels", {{"1", {{"bonuses", {{"attack", 2}}}}}, {"3", {{"bonuses", {{"attack", 5}, {"defence", 1}}}}}}}}},
                          {"2", {{"levels", {{"1", {{"bonuses", {{"attack", 4}}}}}}}}}};
    EXPECT_TRUE(wornBonusSums({{"5", {{"clothId", "1"}, {"clothLevel", 3}, {"wear", 0}}}}, catalog).empty());
    // Attack is 5 from cloth 1 at level 3 plus 4 from cloth 2 at level 1, so 9; defence 1 comes
    // from the first alone. The third cloth is not worn and would make attack 13 if counted.
    const json clothes = {{"5", {{"clothId", "1"}, {"clothLevel", 3}, {"wear", 1}}},
                          {"6", {{"clothId", 2}, {"clothLevel", "1"}, {"wear", 1}}},
                          {"7", {{"clothId", 2}, {"clothLevel", 1}, {"wear", 0}}}};
    EXPECT_EQ(wornBonusSums(clothes, catalog), (std::map<std::string, double>{{"attack", 9}, {"defence", 1}}));
}

TEST(KingRulesTest, MaterialsAreTakenFromTheHighestQualityAndTheOddsFollowThem) {
    // Material 4 lies in two stacks: 4 units of level 2 and 3 units of level 4. The better one has
    // the later key, so taking stacks in key order would give a different result.
    const json stacks = {{"1", {{"materialId", "4"}, {"materialLevel", 2}, {"count", 4}}},
                         {"2", {{"materialId", 4}, {"materialLevel", "4"}, {"count", 3}}},
                         {"3", {{"materialId", "9"}, {"materialLevel", 6}, {"count", 10}}}};
    // Five units are needed: all 3 of level 4, then 2 of level 2. In the result materialId holds
    // the key of the stack the units come from, not the material 4 that was asked for.
    json check = checkAllMaterials({{"a", {{"materialId", "4"}, {"count", 5}}}}, stacks);
    EXPECT_EQ(check["available"], (json{{"2", {{"materialId", "2"}, {"count", 3}, {"materialLevel", "4"}}},
                                        {"1", {{"materialId", "1"}, {"count", 2}, {"materialLevel", 2}}}}));
    EXPECT_TRUE(check["notAvailable"].empty());
    // The odds are each level's share of the units taken: 3 of 5 is 60 and 2 of 5 is 40.
    EXPECT_EQ(clothLevelProbability(check), (std::map<std::string, int>{{"4", 60}, {"2", 40}}));

    // Nine are needed and 7 held, so 2 are missing. The shortage is listed under the material's
    // own id, and while anything is missing no odds are given.
    check = checkAllMaterials({{"a", {{"materialId", "4"}, {"count", 9}}}}, stacks);
    EXPECT_EQ(check["notAvailable"], (json{{"4", {{"materialId", "4"}, {"count", 2}}}}));
    EXPECT_TRUE(clothLevelProbability(check).empty());

    struct Odds {
        const char* name;
        json available;
        std::map<std::string, int> odds;
    };
    // Shares are cut to whole percent and the lowest level takes what is left, so the sum stays
    // 100. Two of three units are 66.67, cut to 66, which leaves 34 for the lowest.
    const std::vector<Odds> cases = {
        {"2 of quality 3 and 1 of quality 1", {{"a", {{"count", 2}, {"materialLevel", 3}}}, {"b", {{"count", 1}, {"materialLevel", 1}}}},
         {{"3", 66}, {"1", 34}}},
        {"one each of 3, 2, 1: the lowest takes the rest",
         {{"a", {{"count", 1}, {"materialLevel", 3}}}, {"b", {{"count", 1}, {"materialLevel", 2}}}, {"c", {{"count", 1}, {"materialLevel", 1}}}},
         {{"3", 33}, {"2", 33}, {"1", 34}}},
        {"one quality", {{"a", {{"count", 7}, {"materialLevel", 5}}}}, {{"5", 100}}},
        {"a single material", {{"a", {{"count", 1}, {"materialLevel", 2}}}}, {{"2", 100}}},
        {"no materials", json::object(), {}},
    };
    for (const Odds& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clothLevelProbability({{"available", c.available}, {"notAvailable", json::object()}}), c.odds);
    }
}

TEST(KingRulesTest, CraftingGatesAndTheGoldPriceBoundary) {
    const json catalog = {{"4", {{"goldPrice", 7}}}};
    // The gold price starts at the cloth's own 10 and adds what is short: silver at the state's
    // rate of 0.01 and each missing material at its catalog goldPrice.
    const json cloth = {{"heroLevel", 3}, {"silverPrice", 1000}, {"goldPrice", 10}};
    const json met = {{"available", json::object()}, {"notAvailable", json::object()}};
    const json missingOne = {{"available", json::object()}, {"notAvailable", {{"4", {{"materialId", 4}, {"count", 1}}}}}};
    struct Case {
        const char* name;
        json materials;
        CraftingState state;
        bool create, instantly;
        double price;
        bool forGold;
    };
    // With 400 of 1000 silver the price is 10 + 600 * 0.01 + 7 = 23; with 460 it is 22.4. A full
    // queue or too low a level closes both ways of crafting, while shortages close only the plain
    // one. Being able to pay is a separate answer: it can be false while createInstantly is true,
    // and true while both gates are shut.
    const std::vector<Case> cases = {
        {"all held", met, {1, 3, 1000, 50, 0.01}, true, true, 10, true},
        {"silver and a material short", missingOne, {1, 3, 400, 50, 0.01}, false, true, 23, true},
        {"22.4 with 22.5 gold may pay", missingOne, {1, 3, 460, 22.5, 0.01}, false, true, 22.4, true},
        {"price above the gold held", missingOne, {1, 3, 400, 22.9, 0.01}, false, true, 23, false},
        {"queue full", met, {0, 3, 1000, 50, 0.01}, false, false, 10, true},
        {"king too young", met, {1, 2, 1000, 50, 0.01}, false, false, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CraftingGates gates = craftingGates(cloth, c.materials, catalog, c.state);
        EXPECT_EQ(gates.create, c.create);
        EXPECT_EQ(gates.createInstantly, c.instantly);
        // The price is summed from products with 0.01, which a double can't hold exactly, so it is
        // compared with a tolerance.
        EXPECT_NEAR(gates.goldPrice, c.price, 1e-9);
        EXPECT_EQ(gates.canDoForGold, c.forGold);
    }
    // A bonus of 10 percent takes 360 of the 3600 seconds.
    EXPECT_EQ(craftingSeconds(3600, 10), 3240);
}

TEST(KingRulesTest, MaterialsCombineRuleAndGridOrder) {
    // Four units are enough and three are not. Level 6 is refused even with 40 units, so the count
    // alone does not decide.
    EXPECT_TRUE(canCombine({{"count", 4}, {"materialLevel", 5}}));
    EXPECT_FALSE(canCombine({{"count", 3}, {"materialLevel", 1}}));
    EXPECT_FALSE(canCombine({{"count", "40"}, {"materialLevel", "6"}}));
    // The highest level comes first. The two stacks of level 6 give 4 before 12, which is not the
    // text order in which the JSON object walks its keys.
    EXPECT_THAT(materialsOrder({{"9", {{"materialLevel", 2}}}, {"4", {{"materialLevel", 6}}}, {"12", {{"materialLevel", "6"}}}}),
                ElementsAre("4", "12", "9"));
}

TEST(KingRulesTest, ClothesInProductionTakeTheirInventoryCell) {
    // Cloth 4 is still in crafting: it is left out of the order, in which the latest endTime comes
    // first, but its cell is already taken.
    const json clothes = {{"1", {{"endTime", 10}}}, {"2", {{"endTime", 30}}}, {"3", {{"endTime", 20}}},
                          {"4", {{"inBuildFlag", true}, {"endTime", 99}}}};
    EXPECT_THAT(inventoryOrder(clothes), ElementsAre("2", "3", "1"));
    // Three finished clothes and one in crafting occupy 4 of 5 cells. With only 3 cells the free
    // count stops at 0 instead of going to -1.
    const InventoryCells cells = inventoryCells(5, clothes);
    EXPECT_EQ(cells.occupied, 4);
    EXPECT_EQ(cells.free, 1);
    EXPECT_EQ(inventoryCells(3, clothes).free, 0);
}

TEST(KingRulesTest, ServerCountsOfCellsAndStatusesStayWithinBounds) {
    const json clothes = {{"1", {{"endTime", 10}}}, {"2", {{"endTime", 30}}}};
    struct Case {
        double count;
        int drawn;
    };
    // Converting a double outside the range of int, or a NaN, is undefined in C++, so the bounds
    // have to be applied before the conversion. Fractions are cut: 2.9 cells draw 2.
    for (const Case& c : std::vector<Case>{{3, 3},
                                           {2.9, 2},
                                           {-4, 0},
                                           {std::nan(""), 0},
                                           {20000, kMostCellsDrawn},
                                           {1e300, kMostCellsDrawn},
                                           {-1e300, 0}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(drawnCells(c.count), c.drawn);
        // Free cells are counted from the bounded number, less the two clothes held: 3 cells leave
        // 1, and 2.9 leaves none.
        EXPECT_EQ(inventoryCells(c.count, clothes).free, std::max(0, c.drawn - 2));
    }
    const json prison = {{"9", json::object()}, {"10", json::object()}};
    EXPECT_THAT(prisonOrder(prison, 1e300), ElementsAre("10", "9"));
    EXPECT_TRUE(prisonOrder(prison, -1e300).empty());
    // A status beyond every known value takes the same title as status 2, whatever its sign.
    EXPECT_STREQ(captiveStatus({{"status", 1e300}}).titleKey, "captured");
    EXPECT_STREQ(captiveStatus({{"status", -1e300}}).titleKey, "captured");
    // The level is used as a key of the odds. However the huge one is bounded, it must not fall
    // together with level 2, hence two entries.
    const json stacks = {{"available", {{"7", {{"count", 1}, {"materialLevel", 1e300}}}, {"8", {{"count", 1}, {"materialLevel", 2}}}}},
                         {"notAvailable", json::object()}};
    const auto odds = clothLevelProbability(stacks);
    EXPECT_EQ(odds.size(), 2u);
}

TEST(KingRulesTest, PrisonListsCaptivesByIdAsTextUpToItsCells) {
    // Sorted as text the ids run 10, 11, 2, 3, 9, and three cells take the first three.
    const json prison = {{"9", json::object()}, {"10", json::object()}, {"11", json::object()}, {"3", json::object()}, {"2", json::object()}};
    EXPECT_THAT(prisonOrder(prison, 3), ElementsAre("10", "11", "2"));
    EXPECT_TRUE(prisonOrder(prison, 0).empty());
    struct Case {
        int status;
        const char* title;
        bool countdown, execute, changeName, letGo;
    };
    // Renaming and letting go open from status 1 on, execution only once the countdown is over at
    // 2. The unlisted status 5 behaves like 2.
    for (const Case& c : std::vector<Case>{{0, "arriveAfter", false, false, false, false},
                                           {1, "rescueAfter", true, false, true, true},
                                           {2, "captured", false, true, true, true},
                                           {5, "captured", false, true, true, true}}) {
        SCOPED_TRACE(c.status);
        const CaptiveStatus s = captiveStatus({{"status", c.status}});
        EXPECT_STREQ(s.titleKey, c.title);
        EXPECT_EQ(s.countdown, c.countdown);
        EXPECT_EQ(s.execute, c.execute);
        EXPECT_EQ(s.changeName, c.changeName);
        EXPECT_EQ(s.letGo, c.letGo);
    }
}

TEST(KingRulesTest, RenameKeepsTheTrimmedTextCutToFifteenCharacters) {
    struct Case {
        std::string typed, kept;
    };
    // Blanks are trimmed, the text is cut, and the end is trimmed again. Cyrillic letters take two
    // bytes in UTF-8, so a cut at 15 bytes would split the eighth letter.
    const std::vector<Case> cases = {
        {"  Ярослав  ", "Ярослав"},
        {"Владимир Великий!", "Владимир Велики"},          // 17 letters: the first 15, not 15 bytes
        {"ВладимирВеликийКнязь", "ВладимирВеликий"},       // a paste of 20
        {"Князь          Игорь", "Князь"},                 // the cut ends in blanks: they go too
        {" \t ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(trimmedLogin(c.typed), c.kept);
        EXPECT_LE(utf8Length(trimmedLogin(c.typed)), maxLoginChars);
    }
}

TEST(KingRulesTest, ApplySendsOnlyTheTextOfTheLatestCheckFoundFree) {
    LoginCheck check;
    // The return value is the text to send for checking, already trimmed. Five of 15 characters
    // are used, which leaves 10.
    EXPECT_EQ(check.edited("  Игорь "), std::optional<std::string>("Игорь"));
    EXPECT_EQ(check.charsLeft(), 10);
    EXPECT_EQ(check.edited("Игорь2"), std::optional<std::string>("Игорь2"));
    // Answers carry no text, so they are matched to the checks by their order. The first answer
    // belongs to the older text and must not free "Игорь2".
    check.answered(true);  // the late answer for "Игорь"
    EXPECT_FALSE(check.applicable()) << "a check is still out";
    check.answered(false);  // "Игорь2" is taken
    EXPECT_FALSE(check.applicable());
    check.edited("Олег ");
    check.answered(true);
    EXPECT_EQ(check.applicable(), std::optional<std::string>("Олег"));
    // Blanks alone give nothing to send, and they also withdraw "Олег", which had just been found
    // free.
    EXPECT_FALSE(check.edited("   ")) << "an empty name is never sent";
    EXPECT_FALSE(check.applicable());
}

}  // namespace
}  // namespace client::testing
