/*
 * Drives the castle menu's resource panels, information windows, crystal board, slot window and
 * crystals menu against a player record held in memory. A press opens a window or sends a request,
 * which payloads() reads back; the crystals in the record change when handle() delivers the
 * answer, and the board and menus then follow. Some values are refreshed by frames(), while others
 * are computed once when their window opens. SetUp() fills the record before the menus are made
 * and shown, and TearDown() fails a test that left anything in errors.
 */
#include <gmock/gmock.h>

#include "TownFixture.h"
#include "client/town/BuildingCastleMenuClass.h"
#include "client/town/InstallTown.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

// An empty handle gives "<gone>", so a removed text shows up as a failed comparison instead of a
// null dereference.
std::string textOf(const engine::Handle<engine::Text>& text) { return text ? text->text() : "<gone>"; }

// The castle at level 1 (slots 1 to 3 open, 4 needs level 2). Crystals: a ruby of level 3 worn in
// slot 1, a sapphire of level 2 worn in slot 2, an unworn ruby of level 1 and four unworn sapphires
// of level 2.
class CastleMenuTest : public TownFixture {
protected:
    // A failed ASSERT_TRUE in SetUp() makes GoogleTest skip the test body, so the tests use castle
    // without checking it again.
    void SetUp() override {
        TownFixture::SetUp();
        user()["farm"]["buildings"] = {{"101", {{"buildingId", "1"}, {"level", 1}, {"userBuildingId", "101"}}}};
        user()["crystals"] = {
            {"501", crystal("501", "1", 3, 1, 1)}, {"502", crystal("502", "2", 2, 1, 2)},
            {"503", crystal("503", "1", 1, 0, 0)}, {"504", crystal("504", "2", 2, 0, 0)},
            {"505", crystal("505", "2", 2, 0, 0)}, {"506", crystal("506", "2", 2, 0, 0)},
            {"507", crystal("507", "2", 2, 0, 0)}};
        menus = makeBuildingMenus();
        castle = std::dynamic_pointer_cast<BuildingCastleMenuClass>(menus.at("buildingMenu1"));
        ASSERT_TRUE(castle);
        castle->show({{"id", "1"}});
        // The double gets a bare pointer to a screen that this fixture owns, so TearDown() sets it
        // back to null before the fixture's members are destroyed.
        doubles.navigation->shown = castle.get();
    }
    void TearDown() override {
        EXPECT_THAT(errors, ::testing::IsEmpty());
        doubles.navigation->shown = nullptr;
        TownFixture::TearDown();
    }
    // A worn crystal has wear 1 and its slot's number, an unworn one has 0 for both. crystalId is
    // the type; the crystal's own id is also its key in user()["crystals"].
    static json crystal(const char* id, const char* type, int level, int wear, int slot) {
        return {{"id", id}, {"crystalId", type}, {"levelId", level}, {"wear", wear}, {"slotId", slot}};
    }
    // A worn crystal's tile takes the press in place of the slot's picture, which is hidden then.
    // ASSERT_TRUE returns from this helper alone and not from the test, so callers check
    // crystalSlotWindow themselves.
    void openSlot(const std::string& slotId) {
        castle->createCrystalsMainWindow();
        ASSERT_TRUE(castle->slots.count(slotId));
        auto& spot = castle->slots.at(slotId);
        if (spot.tile)
            press(*spot.tile->backGroundImage);
        else
            press(*spot.picture);
    }
    // The names come out in this fixed order, and expected lists must follow it. The buttons are
    // dereferenced unchecked, so a slot window must have been opened before.
    std::vector<std::string> enabledButtons() {
        std::vector<std::string> on;
        if (castle->onClothButton->_isEnabled) on.push_back("onCloth");
        if (castle->offCrystalFreeButton->_isEnabled) on.push_back("offCrystalFree");
        if (castle->offClothWithItemButton->_isEnabled) on.push_back("offClothWithItem");
        return on;
    }
    // A missing key throws, which GoogleTest reports as a failure of the test. The reference
    // points into cswBonusRows, so the tests look the row up again after a press instead of
    // keeping it.
    const BuildingCastleMenuClass::BonusRow& bonusRow(const std::string& key) {
        for (const auto& row : castle->cswBonusRows)
            if (row.bonusKey == key) return row;
        throw std::runtime_error("no bonus row " + key);
    }

    std::map<std::string, std::shared_ptr<ScreenClass>> menus;
    std::shared_ptr<BuildingCastleMenuClass> castle;
};

TEST_F(CastleMenuTest, PanelsAndOpenWindowsFollowThePlayerRecordEveryFrame) {
    user()["resources"]["1"]["value"] = 1234.7;
    user()["resourcesGrowth"]["1"]["value"] = 1;
    user()["bonuses"]["woodGrowth"] = {{"value", 10}};
    frames(1);
    auto& wood = castle->resourcePanels.at("buttonwood");
    // A growth of 1 makes 3600 an hour, and 10 percent more gives 3960. The worn ruby's own wood
    // bonus is not added on top here.
    EXPECT_EQ(textOf(wood.values.at("hourlyEarnings:")), "3960perHour");
    // The fraction is cut off, not rounded: 1234.7 would round to 1235.
    EXPECT_EQ(textOf(wood.values.at("resourceCount:")), "1234");
    EXPECT_EQ(textOf(castle->buttonCrystals.values.at("crystals:")), "7");
    EXPECT_EQ(textOf(castle->buttonCrystals.values.at("wearOnCrystals:")), "2");
    EXPECT_TRUE(castle->resourcePanels.count("buttonfood") && !castle->resourcePanels.count("buttongold"));

    // The resource's window opens on a tap and keeps following the record while it is open.
    press(*wood.group);
    ASSERT_TRUE(castle->fullInfoWindow.window);
    EXPECT_EQ(castle->fullInfoWindow.type, "resources");
    EXPECT_EQ(castle->fullInfoWindow.resourceId, "1");
    user()["resources"]["1"]["value"] = 2000;
    frames(1);
    EXPECT_EQ(textOf(castle->fullInfoWindow.values.at("resourceCount:")), "2000");
    // This is the bonus part alone: 10 percent of 3600.
    EXPECT_EQ(textOf(castle->fullInfoWindow.values.at("productionBonuses:")), "360perHour");

    // Units window: wounded, allied help summed per unit, defence units and the food eaters.
    user()["userId"] = "7";
    // The enable value and the owner decide the row: -2 counts as wounded, and -3 with an owner
    // other than player 7 as allied help. Unit 3 comes from owners 8 and 9, so its help row shows
    // 3 + 4 = 7.
    user()["farm"]["units"] = {
        {"u1", {{"unitId", "1"}, {"count", 5}, {"enable", -2}}},
        {"u2", {{"unitId", "3"}, {"count", 3}, {"enable", -3}, {"ownerId", "8"}}},
        {"u3", {{"unitId", "3"}, {"count", 4}, {"enable", -3}, {"ownerId", "9"}}},
        {"u4", {{"unitId", "9"}, {"count", 12}, {"enable", 1}}}};
    user()["farm"]["expendFoodUnits"] = {{"2", {{"count", 10}}}};
    castle->createFullInfoWindow({{"type", "units"}});
    frames(1);
    // fullInfoWindow is reused for the units window, so its values are taken after the call and a
    // frame, not kept from the resource window.
    const auto& rows = castle->fullInfoWindow.values;
    EXPECT_EQ(textOf(rows.at("hospital1")), "5");
    EXPECT_EQ(textOf(rows.at("help3")), "7");
    EXPECT_EQ(textOf(rows.at("defence9")), "12");
    EXPECT_EQ(textOf(rows.at("available2")), "10");
    // Unit 1 is present only as wounded and has no entry in expendFoodUnits, yet its row exists
    // and shows 0.
    EXPECT_EQ(textOf(rows.at("available1")), "0");
    EXPECT_FALSE(rows.count("available9")) << "defence units have no available row";

    // Closed, nothing of it stays; opened again, the refresh runs again.
    castle->hide();
    EXPECT_FALSE(castle->fullInfoWindow.window);
    // This frame runs while the menu is hidden, so the refresh has to get by without the window.
    frames(1);
    castle->show({{"id", "1"}});
    user()["resources"]["1"]["value"] = 5;
    frames(1);
    // The panel is looked up again because the reference in wood was taken before hide().
    EXPECT_EQ(textOf(castle->resourcePanels.at("buttonwood").values.at("resourceCount:")), "5");
}

TEST_F(CastleMenuTest, WornCrystalBonusesWindowSumsOnceWhenOpened) {
    castle->createFullInfoWindow({{"type", "crystals"}});
    ASSERT_TRUE(castle->fullInfoWindow.window);
    // The level 3 ruby in slot 1 gives 6 percent wood and the level 2 sapphire in slot 2 gives 4
    // percent stone. The five unworn crystals add nothing.
    EXPECT_EQ(textOf(castle->fullInfoWindow.values.at("woodGrowth")), "+6%");
    EXPECT_EQ(textOf(castle->fullInfoWindow.values.at("stoneGrowth")), "+4%");
    user()["crystals"]["503"]["wear"] = 1;
    frames(2);
    // Wearing 503 would bring the sum to 6 + 2 = 8, but this window keeps what it computed on
    // opening, even after two frames.
    EXPECT_EQ(textOf(castle->fullInfoWindow.values.at("woodGrowth")), "+6%");
}

TEST_F(CastleMenuTest, BoardShowsLockedOpenAndWornSlots) {
    castle->createCrystalsMainWindow();
    EXPECT_EQ(castle->slots.size(), 12u);
    EXPECT_TRUE(castle->slots.at("1").tile) << "ruby worn in slot 1";
    EXPECT_FALSE(castle->slots.at("1").picture->isVisible);
    EXPECT_FALSE(castle->slots.at("3").tile);

    // Slot 4 is locked at castle level 1, so the press must end in a note and leave
    // crystalSlotWindow empty.
    press(*castle->slots.at("4").picture);
    EXPECT_THAT(doubles.popups->shown, ElementsAre("note crystalSlotQuestion"));
    EXPECT_FALSE(castle->crystalSlotWindow);
    EXPECT_THAT(doubles.sound->played, Contains("buttonClick"));

    press(*castle->slots.at("3").picture);
    EXPECT_TRUE(castle->crystalSlotWindow);
    EXPECT_EQ(castle->cswSlotId, "3");
}

TEST_F(CastleMenuTest, SlotWindowComparesTheSelectedCrystalWithTheWornOne) {
    openSlot("1");
    ASSERT_TRUE(castle->crystalSlotWindow);
    EXPECT_EQ(castle->cswWornCrystal, "501");
    EXPECT_EQ(castle->cswCheckedCrystal, "501") << "the worn crystal comes first, selected";

    // The change columns hold the selected crystal's bonus minus the worn one's, and a blank means
    // that nothing is compared.
    struct Case {
        const char* select;
        const char* woodValue;
        const char* woodChange;
        const char* stoneChange;
        std::vector<std::string> enabled;
    };
    // Slot 1 wears 501 with 6 percent wood. Selecting 503 gives 2 - 6 = -4; selecting 504 gives 0
    // - 6 = -6 wood and 4 - 0 = +4 stone. Crystal 501 is not compared with itself, nor is 502,
    // which belongs to slot 2.
    const Case cases[] = {
        {"501", "+6%", " ", " ", {"offCrystalFree", "offClothWithItem"}},
        {"503", "+2%", "-4%", " ", {}},   // the slot holds a crystal: take it out first
        {"504", "-", "-6%", "+4%", {}},   // a bonus only the worn one has is a loss
        {"502", "-", " ", " ", {}},       // worn in another slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        press(*castle->cswTiles.at(c.select)->backGroundImage);
        EXPECT_EQ(castle->cswCheckedCrystal, c.select);
        EXPECT_EQ(castle->cswTiles.at(c.select)->oreolImage->alpha, 1);
        EXPECT_EQ(textOf(bonusRow("woodGrowth").crystalValue), c.woodValue);
        EXPECT_EQ(textOf(bonusRow("woodGrowth").change), c.woodChange);
        EXPECT_EQ(textOf(bonusRow("stoneGrowth").change), c.stoneChange);
        EXPECT_EQ(enabledButtons(), c.enabled);
    }
    // The loop ended on 502, so the highlight of 501 must have been taken back.
    EXPECT_EQ(castle->cswTiles.at("501")->oreolImage->alpha, 0);
    EXPECT_NE(castle->cswTiles.at("502")->backGroundImage->fill.r, 1) << "worn elsewhere: greyed";

    // Free removal asks first; only "yes" sends.
    press(*castle->cswTiles.at("501")->backGroundImage);
    // 501 had to be selected again first, because with 502 selected no button is enabled.
    press(*castle->offCrystalFreeButton);
    ASSERT_EQ(doubles.popups->actions.size(), 1u);
    // The double keeps the popup's callbacks, so one popup can be answered twice: "2" is the
    // refusal and must send nothing, "1" is the consent.
    doubles.popups->actions[0].buttons.at("2")();
    EXPECT_TRUE(payloads("wearOffCrystal").empty());
    doubles.popups->actions[0].buttons.at("1")();
    // The request names the slot alone, not the crystal in it.
    EXPECT_THAT(payloads("wearOffCrystal"), ElementsAre(json{{"slotId", "1"}}));
    press(*castle->offClothWithItemButton);
    EXPECT_THAT(doubles.navigation->calls,
                Contains(R"(openUniqueMenu bonusesItemsMenu {"additionalData":{"slotId":"1"},"bonusesItemsTypesArray":[9]})"));
}

TEST_F(CastleMenuTest, TheAnswerToWearingClosesTheSlotWindowEvenForACrystalNoLongerHeld) {
    openSlot("3");
    ASSERT_TRUE(castle->crystalSlotWindow);
    // Crystal 999 is not in the record, so the handler has no type or level to draw from. It must
    // still close the window, and TearDown() checks that it reported no error.
    handle("wearOnCrystalResponse", {{"crystalId", "999"}, {"slotId", "3"}});
    EXPECT_FALSE(castle->crystalSlotWindow);
    EXPECT_FALSE(castle->slots.at("3").tile) << "nothing to draw for a crystal not held";
}

TEST_F(CastleMenuTest, WearingIntoAnEmptySlotAndTheAnswersThatFollow) {
    openSlot("3");
    ASSERT_TRUE(castle->crystalSlotWindow);
    // "0" stands for no worn crystal. The comparison then starts from nothing, so the ruby's 2
    // percent appears whole as a gain.
    EXPECT_EQ(castle->cswWornCrystal, "0");
    press(*castle->cswTiles.at("503")->backGroundImage);
    EXPECT_EQ(textOf(bonusRow("woodGrowth").change), "+2%");
    EXPECT_EQ(enabledButtons(), std::vector<std::string>{"onCloth"});
    press(*castle->onClothButton);
    EXPECT_THAT(payloads("wearOnCrystal"), ElementsAre(json{{"slotId", "3"}, {"crystalId", "503"}}));
    EXPECT_EQ(user()["crystals"]["503"]["wear"], 0) << "nothing changes before the answer";

    handle("wearOnCrystalResponse", {{"crystalId", "503"}, {"slotId", "3"}});
    EXPECT_EQ(user()["crystals"]["503"]["wear"], 1);
    // The slot is stored as text, as the answer sent it, while crystal() writes a number.
    EXPECT_EQ(user()["crystals"]["503"]["slotId"], "3");
    EXPECT_TRUE(castle->slots.at("3").tile);
    EXPECT_FALSE(castle->crystalSlotWindow) << "back on the board";

    struct Case {
        const char* name;
        bool deleteFlag;
        bool kept;
        const char* toastTitle;
    };
    for (const Case& c : {Case{"kept whole", false, true, "crystaWearOffTrueTitle"},
                          Case{"destroyed", true, false, "crystaWearOffFalseTitle"}}) {
        SCOPED_TRACE(c.name);
        // The round before has changed or erased this crystal, so it is put back as worn in slot
        // 3.
        user()["crystals"]["503"] = crystal("503", "1", 1, 1, 3);
        // The tile is drawn by hand so that the answer has one to remove. Here crystalId is the
        // type "1", whereas in the answer below it is the crystal's own id "503".
        castle->createCrystalImage({{"slotId", "3"}, {"crystalId", "1"}, {"crystalLevel", "1"}});
        // Cleared so that the size check below counts this answer's toast alone.
        doubles.toasts->shown.clear();
        handle("wearOffCrystalResponse", {{"crystalId", "503"}, {"slotId", "3"}, {"deleteFlag", c.deleteFlag}});
        EXPECT_EQ(user()["crystals"].contains("503"), c.kept);
        if (c.kept) {
            EXPECT_EQ(user()["crystals"]["503"]["wear"], 0);
        }
        EXPECT_FALSE(castle->slots.at("3").tile);
        EXPECT_TRUE(castle->slots.at("3").picture->isVisible);
        ASSERT_EQ(doubles.toasts->shown.size(), 1u);
        EXPECT_EQ(doubles.toasts->shown[0]["title"], c.toastTitle);
        EXPECT_EQ(doubles.toasts->shown[0]["icon"], "images/notifications/icons/7.png");
    }
}

TEST_F(CastleMenuTest, CrystalsMenuCombinesFourOfAGroupAndKeepsItSelected) {
    castle->createCrystalsMainWindow();
    castle->createCrystalsMenu();
    ASSERT_TRUE(castle->cmw);
    // Unworn only: four sapphires of level 2 first, then the ruby of level 1.
    EXPECT_EQ(castle->cmwCheckedCrystal, "22");
    EXPECT_EQ(castle->cmwCrystals.size(), 2u);
    // There are five sapphires of level 2, but 502 is worn and does not count.
    EXPECT_EQ(castle->cmwCrystals.at("cmwCrystal22")->count, 4);
    EXPECT_EQ(textOf(castle->cmwCanUpgrade), "yes");
    EXPECT_TRUE(castle->combineButton->_isEnabled);

    press(*castle->cmwCrystals.at("cmwCrystal11")->backGroundImage);
    EXPECT_EQ(textOf(castle->cmwCanUpgrade), "no");
    EXPECT_FALSE(castle->combineButton->_isEnabled);
    // The press goes to a disabled button, which must send nothing.
    press(*castle->combineButton);
    EXPECT_TRUE(payloads("exchangeCrystals").empty()) << "one ruby cannot combine";

    press(*castle->cmwCrystals.at("cmwCrystal22")->backGroundImage);
    press(*castle->combineButton);
    EXPECT_THAT(payloads("exchangeCrystals"), ElementsAre(json{{"crystalId", "2"}, {"levelId", "2"}}));

    // The combined group is gone; the selection falls back to the first group, the new level-3 one.
    handle("exchangeCrystalsResponse",
           {{"oldCrystalsId", {"504", "505", "506", 507}}, {"newCrystal", crystal("508", "2", 3, 0, 0)}});
    // The answer listed 507 as a number among texts, while the record's keys are text, so this
    // shows that both forms are matched.
    EXPECT_FALSE(user()["crystals"].contains("507"));
    EXPECT_TRUE(user()["crystals"].contains("508"));
    EXPECT_FALSE(castle->cmwCrystals.count("cmwCrystal22"));
    EXPECT_EQ(castle->cmwCheckedCrystal, "23");

    // With crystals left in the combined group the selection stays on it.
    for (const char* id : {"511", "512", "513", "514", "515"}) user()["crystals"][id] = crystal(id, "1", 1, 0, 0);
    handle("exchangeCrystalsResponse",
           {{"oldCrystalsId", {"511", "512", "513", "514"}}, {"newCrystal", crystal("516", "1", 2, 0, 0)}});
    EXPECT_EQ(castle->cmwCheckedCrystal, "11");
    EXPECT_EQ(castle->cmwCrystals.at("cmwCrystal11")->count, 2);
    EXPECT_EQ(textOf(castle->cmwCount), "2");
}

TEST_F(CastleMenuTest, CombineIsOfferedForFourOfAGroupBelowTheTopLevel) {
    struct Case {
        const char* name;
        int count, level;
        const char* canUpgrade;
        bool sends;
    };
    // Both conditions are tried at their edges: three against four crystals, and level 5 against
    // level 6, where combining ends.
    const Case cases[] = {
        {"three are too few", 3, 2, "no", false},
        {"four combine", 4, 2, "yes", true},
        {"nine combine too", 9, 5, "yes", true},
        {"the top level does not", 4, 6, "no", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The groups of the round before are dropped, so the new group is the only one and is
        // selected on opening.
        user()["crystals"] = json::object();
        for (int i = 0; i < c.count; ++i) {
            const std::string id = std::to_string(600 + i);
            user()["crystals"][id] = crystal(id.c_str(), "1", c.level, 0, 0);
        }
        castle->createCrystalsMenu();
        const std::string key = "1" + std::to_string(c.level);
        ASSERT_EQ(castle->cmwCheckedCrystal, key);
        EXPECT_EQ(textOf(castle->cmwCount), std::to_string(c.count));
        EXPECT_EQ(textOf(castle->cmwCanUpgrade), c.canUpgrade);
        EXPECT_EQ(castle->combineButton->_isEnabled, c.sends);
        // payloads() keeps the requests of earlier rounds, so the difference is checked. Nine
        // crystals still send a single request for one press.
        const size_t before = payloads("exchangeCrystals").size();
        press(*castle->combineButton);
        EXPECT_EQ(payloads("exchangeCrystals").size(), before + (c.sends ? 1 : 0));
    }
}

TEST_F(CastleMenuTest, WithoutCrystalsTheMenuAndASlotWindowOfferNothing) {
    // The record is emptied before the board is built, although the castle itself was shown with
    // seven crystals.
    user()["crystals"] = json::object();
    castle->createCrystalsMainWindow();
    press(*castle->cmwCrystalsButton);
    ASSERT_TRUE(castle->cmw);
    EXPECT_TRUE(castle->cmwCrystals.empty());
    EXPECT_EQ(textOf(castle->cmwName), "...");
    EXPECT_EQ(textOf(castle->cmwCount), "0");
    EXPECT_FALSE(castle->combineButton->_isEnabled);
    press(*castle->combineButton);
    EXPECT_TRUE(payloads("exchangeCrystals").empty());
    castle->cmw->removeSelf();

    press(*castle->slots.at("3").picture);
    ASSERT_TRUE(castle->crystalSlotWindow);
    EXPECT_TRUE(castle->cswTiles.empty());
    EXPECT_EQ(textOf(castle->cswName), "...");
    EXPECT_TRUE(enabledButtons().empty());
    // Nothing is selected, so even a press on the button must not send a request without a
    // crystal.
    press(*castle->onClothButton);
    EXPECT_TRUE(payloads("wearOnCrystal").empty());
}

TEST_F(CastleMenuTest, TheBoardAndCrystalsMenuButtonsOpenWhatTheyName) {
    castle->createCrystalsMainWindow();
    press(*castle->cmwCrystalsButton);
    ASSERT_TRUE(castle->cmw);
    press(*castle->getCrystalsButton);
    press(*castle->cmwInfoButton);
    // ElementsAre demands the whole list, so the info button, which opens a popup, must not appear
    // among the navigation calls.
    EXPECT_THAT(doubles.navigation->calls, ElementsAre(R"(openUniqueMenu chestsMenu {"type":3})"));
    EXPECT_THAT(doubles.popups->shown,
                ElementsAre(R"(ItemsLevelsInfoFullWindowPopupClass {"descTitle":"crystalsFullWindowpopupDesc",)"
                            R"("levelImageType":"round","mainTitle":"crystalsFullWindowpopupTitile"})"));
    castle->cmw->removeSelf();

    press(*castle->cmwBonusesButton);
    ASSERT_TRUE(castle->fullInfoWindow.window);
    EXPECT_EQ(castle->fullInfoWindow.type, "crystals");
    // Four buttons were pressed since the start: crystals menu, get crystals, info and bonuses.
    // Each must sound exactly once.
    EXPECT_EQ(doubles.sound->played, std::vector<std::string>(4, "buttonClick"));
}

}  // namespace
}  // namespace client::testing
