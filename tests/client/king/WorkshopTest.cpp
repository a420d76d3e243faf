/*
 * Tests the smithy menu by filling the user record, opening its windows, pressing its controls and
 * feeding it server answers. Requests, popups and navigation calls are read back from the
 * fixture's doubles, while the menu's public fields show what was drawn and chosen. The tests
 * share the fixture's user() and DATA records, which they change before opening a window or
 * between two refreshes. Button states in the recipe window follow the frame refresh, so a changed
 * record needs frames(1) before they are read.
 */
#include <gmock/gmock.h>

#include "WorkshopFixture.h"
#include "client/king/KingRules.h"
#include "client/king/BuildingSmithyMenuClass.h"
#include "engine/display/Stage.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds one menu per test, created in SetUp() but not shown. Each test prepares its records first
// and then calls open() or openRecipe().
class WorkshopTest : public WorkshopFixture {
protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        workshop = BuildingSmithyMenuClass::create();
    }
    // Sets by hand what the menu and the navigation double hold while the menu is on screen. It
    // runs no frame, so tests that depend on the refresh must run one themselves.
    void open() {
        workshop->show({{"id", "12"}});
        workshop->showFlag = true;
        doubles.navigation->shown = workshop.get();
    }
    // The closing frame lets the refresh set the states of the crafting buttons, so callers can
    // check or press them at once.
    void openRecipe(const std::string& clothId = "90") {
        open();
        workshop->createOneRecipeMenu(clothId);
        frames(1);
    }
    // The requirement lines as drawn: text and met mark.
    std::vector<std::string> requirementLines() {
        // A line whose possibility is unset counts as met, and only an explicit false gives the
        // minus.
        std::vector<std::string> lines;
        for (const auto& line : workshop->recipe.requirements)
            lines.push_back(line.infoText + (line.possibility.value_or(true) ? " +" : " -"));
        return lines;
    }
    // at() throws on a level without a label, so a missing label fails the test instead of reading
    // as an empty text.
    std::string percent(const std::string& level) { return workshop->recipe.levelPercents.at(level)->text(); }
    std::shared_ptr<BuildingSmithyMenuClass> workshop;
};

// The recipe takes five units of one material. All 3 units of quality 4 go in first, then 2 of the
// 4 units of quality 2, which gives 3/5 = 60% and 2/5 = 40%.
TEST_F(WorkshopTest, RequirementsTakeTheHighestQualityFirstAndTheRowShowsTheirOdds) {
    stack("11", "1", 4, 3);
    stack("12", "1", 2, 4);
    openRecipe();
    EXPECT_THAT(requirementLines(), ElementsAre("heroLevel1 +", "silver: 1000 +", "Кожа +", "Кожа +", "Кожа +",
                                                "Кожа +", "Кожа +"));
    // These counts are what the recipe takes, not what the stacks hold: stack 12 has 4 units, but
    // only 2 are used.
    EXPECT_EQ(workshop->recipe.materials["available"]["11"]["count"], 3);
    EXPECT_EQ(workshop->recipe.materials["available"]["12"]["count"], 2);
    EXPECT_EQ(percent("4"), "60%");
    EXPECT_EQ(percent("2"), "40%");
    EXPECT_EQ(percent("1"), "0%");
    EXPECT_TRUE(workshop->recipe.create->_isEnabled);

    // Two units short: three met lines, two unmet ones, no odds and no plain crafting.
    user()["clothesMaterials"].erase("12");
    // Sets the button enabled beforehand, so the false read below must come from opening the
    // recipe again.
    workshop->recipe.create->enable(true);
    openRecipe();
    EXPECT_THAT(requirementLines(), ElementsAre("heroLevel1 +", "silver: 1000 +", "Кожа +", "Кожа +", "Кожа +",
                                                "Кожа -", "Кожа -"));
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(percent(std::to_string(level)), "0%");
    EXPECT_FALSE(workshop->recipe.create->_isEnabled);
    // Instant crafting stays open because gold pays for the missing units.
    EXPECT_TRUE(workshop->recipe.createInstantly->_isEnabled);
}

// From the main window's button to a finished cloth: the recipe chosen in the grid is the one sent,
// the answer's cloth holds a cell while it is crafted, and its end drops the panel and puts the
// finished cloth into the inventory in place of the taken cell.
TEST_F(WorkshopTest, ACraftedClothGoesFromTheRecipeGridToTheInventory) {
    // Five units cover the recipe exactly, so crafting uses up the whole stack.
    stack("11", "1", 3, 5);
    user()["clothesSlotsCount"] = 4;
    open();
    press(*workshop->mainWindowButtons[0].panel);
    ASSERT_TRUE(workshop->cC);
    workshop->createRecipesMenu("1");
    // A press on the tile must set both the grid's choice and the recipe window's cloth, since the
    // request is built for the cloth shown in that window.
    press(*workshop->recipeTiles.at("90")->interface->group);
    ASSERT_TRUE(workshop->oRM);
    EXPECT_EQ(workshop->recipe.clothId, "90");
    EXPECT_EQ(workshop->rMCheckedCloth, "90");
    frames(1);
    press(*workshop->recipe.create);
    EXPECT_THAT(payloads("startCloth"), ElementsAre(json{{"clothId", "90"}}));
    EXPECT_THAT(doubles.navigation->calls, Contains("closeMenu"));
    // The answer below arrives while the menu is hidden, so it has to change the user record by
    // itself. The next open() then draws from that record.
    workshop->hide();

    handle("startCloth", json{{"newCloth", {{"id", "41"}, {"clothId", "90"}, {"clothLevel", 3}, {"wear", 0}, {"slotId", 0},
                                            {"inBuildFlag", true}, {"endTime", 0}, {"remainingTime", 5}}},
                              {"usedMaterials", {{"11", {{"count", 5}}}}}});
    // The answer used 5 of 5 units, and a stack that reaches zero is erased rather than kept with
    // a count of 0.
    EXPECT_FALSE(user()["clothesMaterials"].contains("11"));
    // The row is in place before open(), so the main window finds the running process of cloth 41
    // when it builds its panel.
    doubles.panel->rows["7/41"] = ProcessRow{0, 3600};
    open();
    ASSERT_TRUE(workshop->inProgressGroup);
    workshop->createInventoryMenu();
    EXPECT_TRUE(workshop->inventoryTiles.empty()) << "a cloth in production is not chosen nor taken apart";
    // Counts cells that have an image and are not locked. With 4 slots and one cloth in production
    // the result is 3. It stays 3 after the crafting ends, because the finished cloth takes over
    // the cell it was holding.
    const auto freeCells = [&] {
        int n = 0;
        for (const auto& [number, cell] : workshop->inventoryCells) n += cell.image && !cell.locked;
        return n;
    };
    EXPECT_EQ(freeCells(), 3);

    // This record has no inBuildFlag, which is what tells a finished cloth from one in production.
    // The inventory is still open, so the answer must also refresh its tiles and choose the new
    // cloth.
    handle("endClothResponse", json{{"id", "41"}, {"clothId", "90"}, {"clothLevel", 3}, {"wear", 0}, {"slotId", 0},
                                    {"endTime", 50}});
    EXPECT_FALSE(workshop->inProgressGroup);
    ASSERT_TRUE(workshop->inventoryTiles.count("41"));
    EXPECT_EQ(workshop->iMCheckedCloth, "41");
    EXPECT_TRUE(workshop->iMInfoPanel.disassembleButton->_isEnabled);
    EXPECT_EQ(freeCells(), 3);
}

TEST_F(WorkshopTest, TheFrameRefreshFollowsSilverQueueAndKingsLevelAndPricesTheShortfall) {
    // The arguments are stack id, material id, quality and count: 4 units against the 5 the recipe
    // takes.
    stack("11", "1", 3, 4);  // one unit short, priced 7
    hold(400, 50);
    openRecipe();
    // 10 + (1000 - 400) * 0.01 + 1 * 7 = 23
    EXPECT_EQ(workshop->recipe.createInstantly->priceTitle->text(), "23");
    EXPECT_FALSE(workshop->recipe.create->_isEnabled);
    EXPECT_TRUE(workshop->recipe.createInstantly->_isEnabled);

    struct Case {
        const char* what;
        double queue, heroLevel, silver;
        bool create, instantly;
    };
    // The fifth unit completes the materials while the window stays open. The first case therefore
    // also shows that the refresh reads the stacks again.
    stack("12", "1", 1, 1);
    // Missing silver blocks only plain crafting, because gold can pay for it: one silver short
    // adds 0.01 to the base of 10, well within the 50 gold held. A full queue or a king of too low
    // a level blocks both buttons, since gold replaces neither.
    for (const Case& c : {Case{"all met", 1, 1, 5000, true, true}, Case{"silver short", 1, 1, 999, false, true},
                          Case{"queue full", 0, 1, 5000, false, false}, Case{"king too low", 1, 0, 5000, false, false}}) {
        SCOPED_TRACE(c.what);
        user()["queuesRange"]["clothesQueue"] = c.queue;
        user()["hero"]["heroLevel"] = c.heroLevel;
        hold(c.silver, 50);
        frames(1);
        EXPECT_EQ(workshop->recipe.create->_isEnabled, c.create);
        EXPECT_EQ(workshop->recipe.createInstantly->_isEnabled, c.instantly);
    }
}

// The shown price is rounded up, but the check uses the exact one. 22.5 gold is less than the 23
// on the button and still enough for 22.4, while 22.3 is refused with a popup.
TEST_F(WorkshopTest, InstantCraftingSendsUpToTheUnroundedPriceAndRefusesAboveIt) {
    // 10 + 1240 silver short * 0.01 = 22.4, shown as 23.
    hold(-240, 22.5);
    // An empty recipe takes the materials out of the price, leaving the base and the silver. The
    // held silver is negative, so the shortfall is 1000 + 240.
    DATA["clothesInfo"]["clothes"]["90"]["recipe"] = json::object();
    openRecipe();
    EXPECT_EQ(workshop->recipe.createInstantly->priceTitle->text(), "23");
    press(*workshop->recipe.createInstantly);
    EXPECT_THAT(payloads("startCloth"), ElementsAre(json{{"clothId", "90"}, {"forGoldFlag", true}}));
    EXPECT_THAT(doubles.navigation->calls, Contains("closeMenu"));

    hold(-240, 22.3);
    openRecipe();
    press(*workshop->recipe.createInstantly);
    // Still the one request from the first press, so the refused press sent nothing.
    EXPECT_EQ(payloads("startCloth").size(), 1u);
    EXPECT_THAT(doubles.popups->shown, Contains("noGold opm"));
}

// A cloth in production holds its cell: with 2 slots, one finished and one being crafted, there
// is no room for a third.
TEST_F(WorkshopTest, CraftingNeedsAFreeCellCountingClothesInProduction) {
    // Materials for the whole recipe are there, so only the cells can stop the crafting.
    stack("11", "1", 3, 5);
    user()["clothesSlotsCount"] = 2;
    cloth("1", "3", 2, 100);
    cloth("2", "5", 1, 0, true);
    openRecipe();
    press(*workshop->recipe.create);
    EXPECT_THAT(payloads("startCloth"), IsEmpty());
    EXPECT_THAT(doubles.popups->shown, ElementsAre("popupNotSlotsTitle popupNotSlotsDesc"));

    // Neither a frame nor a new window comes between the two presses, so the slots are counted at
    // the press itself. Three slots less two clothes leave one cell.
    user()["clothesSlotsCount"] = 3;
    press(*workshop->recipe.create);
    EXPECT_THAT(payloads("startCloth"), ElementsAre(json{{"clothId", "90"}}));
}

TEST_F(WorkshopTest, CraftingTimeTakesTheSpeedBonusAndTheLevelsRowShowsAChosenQualitysBonuses) {
    // The bonus is taken off as a percentage of the time: 3600 s * 0.9 = 3240 s, shown as 54:00.
    user()["bonuses"]["clothCreateSpeed"]["value"] = 10;
    openRecipe();
    EXPECT_EQ(workshop->recipe.createTimeText, "54:00");
    auto lines = textsUnder(*workshop->recipe.bonusesGroup);
    EXPECT_THAT(lines, Contains("Опыт короля: 1%"));
    // Choosing a quality replaces the bonus lines instead of adding to them, so the earlier 1%
    // line has to be gone.
    press(*workshop->recipe.levelHalos.at("3"));
    EXPECT_EQ(workshop->recipe.checkLevel, "3");
    lines = textsUnder(*workshop->recipe.bonusesGroup);
    EXPECT_THAT(lines, Contains("Скорость походов: 3%"));
    EXPECT_THAT(lines, ::testing::Not(Contains("Опыт короля: 1%")));
    // The block of bonuses can change its height with the choice, so the requirements must be
    // placed by its current height or the two would overlap.
    EXPECT_GE(workshop->recipe.requirementsGroup->y, workshop->recipe.bonusesGroup->contentBounds().height());
}

TEST_F(WorkshopTest, OnlyTheCraftingsEndDropsItsPanelAndTheButtonsShareTheFreedHeight) {
    cloth("41", "3", 2, 0, true);
    doubles.panel->rows["7/41"] = ProcessRow{10, 60};
    open();
    ASSERT_TRUE(workshop->inProgressGroup);
    const double withPanel = workshop->interfaceHeight;
    // A record from another kind of process reaches the same listener. It names no cloth in
    // production, so the panel has to stay.
    json training = {{"removeUserUnitsId", "77"}, {"unitId", "1"}};
    workshop->endProgressListner(training);
    EXPECT_TRUE(workshop->inProgressGroup);

    // The flag goes first because the listener is handed the cloth's record in its finished state.
    user()["clothes"]["41"].erase("inBuildFlag");
    workshop->endProgressListner(user()["clothes"]["41"]);
    EXPECT_FALSE(workshop->inProgressGroup);
    EXPECT_LT(workshop->interfaceHeight, withPanel);
    const auto first = workshop->mainWindowButtons[0].panel->contentBounds();
    // The three buttons split the height that interfaceHeight leaves free, so each grows once the
    // panel is gone. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(first.height(), (stage->height() - workshop->interfaceHeight) / 3, 1);
}

// Recipes within the king's level come first, the dearest in silver leading: b at 50, then a at
// 10. Locked ones follow by the level they need: d at 2, then c at 3. Their equal price of 5 shows
// that price does not decide there, and e is left out as it belongs to another category.
TEST_F(WorkshopTest, RecipesRunReachableFirstThenLockedAndFollowTheKingsLevel) {
    DATA["clothesInfo"]["clothes"] = {
        {"a", {{"categoryId", "1"}, {"heroLevel", 1}, {"silverPrice", 10}}},
        {"b", {{"categoryId", "1"}, {"heroLevel", 1}, {"silverPrice", 50}}},
        {"c", {{"categoryId", "1"}, {"heroLevel", 3}, {"silverPrice", 5}}},
        {"d", {{"categoryId", "1"}, {"heroLevel", 2}, {"silverPrice", 5}}},
        {"e", {{"categoryId", "2"}, {"heroLevel", 1}, {"silverPrice", 5}}}};
    open();
    workshop->createRecipesMenu("1");
    EXPECT_THAT(workshop->recipeOrder, ElementsAre("b", "a", "d", "c"));
    EXPECT_EQ(workshop->rMCheckedCloth, "b");
    EXPECT_FALSE(workshop->recipeTiles.at("b")->lockImage);
    EXPECT_TRUE(workshop->recipeTiles.at("d")->lockImage);

    // At level 2 recipe d becomes reachable, but with its price of 5 it still sorts after a. The
    // order therefore stays the same and only the lock on d goes.
    user()["hero"]["heroLevel"] = 2;
    json hero = user()["hero"];
    workshop->updateHeroInfo(hero);
    EXPECT_THAT(workshop->recipeOrder, ElementsAre("b", "a", "d", "c"));
    EXPECT_FALSE(workshop->recipeTiles.at("d")->lockImage);
    EXPECT_TRUE(workshop->recipeTiles.at("c")->lockImage);
}

TEST_F(WorkshopTest, MaterialsGridOrdersByQualityAndOffersCombiningOnlyForFourBelowTheTop) {
    // Stack 9 has exactly the four units a combine needs. Stack 4 has seven, so only its top
    // quality can be what blocks it.
    stack("9", "1", 2, 4);
    stack("4", "2", 6, 7);
    stack("12", "3", 6, 3);
    open();
    workshop->createMaterialsMenu();
    EXPECT_EQ(workshop->mMCheckedmaterial, "4");
    EXPECT_FALSE(workshop->mMInfoPanel.buttonCombine->_isEnabled) << "quality 6 does not combine";
    EXPECT_EQ(workshop->mMInfoPanel.materialCanUpgradeTitle->text(), "no");

    press(*workshop->materialTiles.at("9")->interface->group);
    EXPECT_EQ(workshop->mMCheckedmaterial, "9");
    EXPECT_TRUE(workshop->mMInfoPanel.buttonCombine->_isEnabled);
    EXPECT_EQ(workshop->mMInfoPanel.materialCanUpgradeTitle->text(), "yes");
    press(*workshop->mMInfoPanel.buttonCombine);
    // The request names the stack by its own id, not by the id of its material.
    EXPECT_THAT(payloads("exchangeMaterials"), ElementsAre(json{{"userMaterialId", "9"}}));

    // The answer: the stack used up, a new one of quality 3; the first tile is chosen again.
    handle("exchangeMaterials", json{{"oldMaterial", {{"id", "9"}, {"count", 0}}},
                                                      {"newMaterial", {{"id", "20"}, {"materialId", "1"},
                                                                       {"materialLevel", 3}, {"count", 1}}}});
    // A count of 0 in the answer removes the stack, and the choice falls back to the first tile
    // because the chosen one no longer exists.
    EXPECT_FALSE(workshop->materialTiles.count("9"));
    EXPECT_TRUE(workshop->materialTiles.count("20"));
    EXPECT_EQ(workshop->mMCheckedmaterial, "4");
}

// A combine that leaves its stack keeps the grid where the player scrolled it and the stack chosen; one
// that uses the stack up starts the grid from the top.
TEST_F(WorkshopTest, ACombineKeepsTheGridsScrollWhileItsStackIsLeft) {
    // The qualities cycle from 1 to 5, and forty stacks make the grid long enough to scroll. Stack
    // 120 comes from i = 20, so it has quality 1 and 8 units, of which one combine leaves 4.
    for (int i = 0; i < 40; ++i) stack(std::to_string(100 + i), "1", 1 + i % 5, 8);
    open();
    workshop->createMaterialsMenu();
    ASSERT_TRUE(workshop->mMScroll);
    workshop->mMScroll->scrollToPosition({.y = -300, .time = 0});
    const double scrolled = workshop->mMScroll->getContentPosition().y;
    // Makes sure the grid really moved, since otherwise the comparison after the answer would hold
    // for a grid that never left the top.
    ASSERT_LT(scrolled, -100);
    handle("exchangeMaterials", json{{"oldMaterial", {{"id", "120"}, {"count", 4}}},
                                     {"newMaterial", {{"id", "200"}, {"materialId", "1"}, {"materialLevel", 2}, {"count", 1}}}});
    ASSERT_TRUE(workshop->mMScroll);
    EXPECT_NEAR(workshop->mMScroll->getContentPosition().y, scrolled, 1);
    // Stack 120 was never pressed here, so the choice comes from the answer's old material.
    EXPECT_EQ(workshop->mMCheckedmaterial, "120");
    handle("exchangeMaterials", json{{"oldMaterial", {{"id", "120"}, {"count", 0}}},
                                     {"newMaterial", {{"id", "201"}, {"materialId", "1"}, {"materialLevel", 2}, {"count", 1}}}});
    EXPECT_NEAR(workshop->mMScroll->getContentPosition().y, 0, 1);
}

TEST_F(WorkshopTest, NoStacksLeaveThePanelEmptyAndCombineDisabled) {
    open();
    workshop->createMaterialsMenu();
    EXPECT_EQ(workshop->mMInfoPanel.nameTitle->text(), "...");
    EXPECT_FALSE(workshop->mMInfoPanel.buttonCombine->_isEnabled);
}

// Eight cells in all, five of them owned: three clothes, two free cells and three locked ones.
// Cells are numbered from 1, so cell 8 is the last locked one, and pressing it opens the items
// menu.
TEST_F(WorkshopTest, InventoryDrawsFinishedClothesNewestFirstThenTakenFreeAndLockedCells) {
    DATA["constants"]["clothesSlotsCount"] = 8;
    user()["clothesSlotsCount"] = 5;
    cloth("1", "3", 2, 100);
    cloth("2", "5", 4, 300);
    cloth("3", "1", 1, 200);
    open();
    workshop->createInventoryMenu();
    EXPECT_EQ(workshop->iMCheckedCloth, "2");
    EXPECT_EQ(workshop->inventoryTiles.size(), 3u);
    const auto count = [&](bool locked) {
        int n = 0;
        for (const auto& [number, cell] : workshop->inventoryCells) n += cell.image && cell.locked == locked;
        return n;
    };
    EXPECT_EQ(count(false), 2);
    EXPECT_EQ(count(true), 3);
    press(*workshop->inventoryCells.at(8).image);
    EXPECT_THAT(doubles.navigation->calls, Contains("openUniqueMenu bonusesItemsMenu {\"bonusesItemsTypesArray\":[1]}"));

    // A cloth in production takes a cell of its own: one free cell less, not one more.
    cloth("4", "2", 1, 0, true);
    // The new cloth gets no tile because it is unfinished, yet it holds a cell: 5 owned less 3
    // finished and 1 in production leaves 1 free.
    workshop->inventoryChanged();
    EXPECT_EQ(workshop->inventoryTiles.size(), 3u);
    EXPECT_EQ(count(false), 1);
    EXPECT_EQ(count(true), 3);
}

// 1e300 does not fit any integer type, and converting such a double in C++ is undefined, so the
// count must be limited before it is converted. The check allows one cell of slack on either side
// of the bound.
TEST_F(WorkshopTest, ServerCountsOfCellsFarPastTheGamesAreDrawnOnlyUpToTheBound) {
    DATA["constants"]["clothesSlotsCount"] = 20000;
    user()["clothesSlotsCount"] = 1e300;
    cloth("1", "3", 2, 100);
    open();
    workshop->createInventoryMenu();
    EXPECT_EQ(workshop->inventoryTiles.size(), 1u);
    EXPECT_LE(workshop->inventoryCells.size(), static_cast<size_t>(king::kMostCellsDrawn) + 1);
    EXPECT_GE(workshop->inventoryCells.size(), static_cast<size_t>(king::kMostCellsDrawn) - 1);
}

// Both conditions are needed for the refusal. Once the captor is erased the cloth is still worn,
// and the button works again.
TEST_F(WorkshopTest, TakingApartIsRefusedOnlyForAWornClothOfACapturedKing) {
    cloth("1", "3", 2, 100);
    user()["clothes"]["1"]["wear"] = 1;
    user()["hero"]["captorId"] = "77";
    open();
    workshop->createInventoryMenu();
    EXPECT_FALSE(workshop->iMInfoPanel.disassembleButton->_isEnabled);
    EXPECT_FLOAT_EQ(workshop->inventoryTiles.at("1")->clothImage->fill.r, 0.5) << "greyed";

    user()["hero"].erase("captorId");
    workshop->inventoryChanged();
    EXPECT_TRUE(workshop->iMInfoPanel.disassembleButton->_isEnabled);
    EXPECT_FLOAT_EQ(workshop->inventoryTiles.at("1")->clothImage->fill.r, 1);
    press(*workshop->iMInfoPanel.disassembleButton);
    EXPECT_THAT(payloads("disassembleCloth"), ElementsAre(json{{"clothId", "1"}}));

    // Only the answer removes the cloth, not the press. With nothing left to choose, the panel
    // goes back to its placeholder name and disables its button.
    handle("disassembleCloth", json{{"clothId", "1"}});
    EXPECT_TRUE(workshop->inventoryTiles.empty());
    EXPECT_EQ(workshop->iMInfoPanel.nameTitle->text(), "...");
    EXPECT_FALSE(workshop->iMInfoPanel.disassembleButton->_isEnabled);
}

}  // namespace
}  // namespace client::testing
