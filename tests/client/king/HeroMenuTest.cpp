/*
 * Drives the king's profile through its buttons and through server answers, then checks what it
 * shows and what it sends. Each test prepares the user record, opens the menu, presses nodes and
 * reads three outlets: payloads for server requests, popups for messages and doubles.navigation
 * for menus opened elsewhere. Server replies are played by hand with handle(), so a request
 * changes nothing until the test answers it. The helpers at the top hide expired handles, covered
 * slots and text field edits.
 */
#include <gmock/gmock.h>

#include "HeroFixture.h"
#include "client/king/HeroMenuParts.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"
#include "engine/widgets/TextField.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An expired or empty handle gives "(none)", so a missing picture fails the comparison with a
// readable text instead of crashing the test.
std::string pathOf(const engine::Handle<engine::Image>& image) {
    auto node = image.lock();
    return node ? node->source().path : std::string("(none)");
}
std::string textOf(const engine::Handle<engine::Text>& text) {
    auto node = text.lock();
    return node ? node->text() : std::string("(none)");
}

class HeroMenuTest : public HeroFixture {
protected:
    // Errors reported during a test fail it here, so a test that provokes one on purpose has to
    // check and clear the list itself.
    void TearDown() override {
        EXPECT_THAT(errors, IsEmpty());
        HeroFixture::TearDown();
    }
    // A worn cloth hides the slot node beneath it, so the press has to go to the cloth's
    // background when there is one.
    void pressSlot(const std::string& slotId) {
        auto& slot = menu->slots.at(slotId);
        if (slot.heroMenuCloth)
            press(*slot.heroMenuCloth->backGroundImage);
        else
            press(*slot.heroMenuSlot);
    }
    std::vector<std::string> wardrobeTiles() {
        std::vector<std::pair<double, std::string>> placed;
        // Sorting by y * 10 + x gives reading order, row by row and left to right, as long as ten
        // times the row step exceeds the spread of x within a row. The map itself is keyed by name
        // and says nothing of the layout.
        for (const auto& [key, tile] : menu->cCWTiles)
            placed.emplace_back(tile->interface->group->y * 10 + tile->interface->group->x, key);
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> keys;
        for (const auto& p : placed) keys.push_back(p.second);
        return keys;
    }
    engine::TextField& nameField() {
        auto field = menu->loginInput.textField();
        // A gtest ASSERT cannot be used in a function that returns a value, so a missing field
        // ends the test by an exception.
        if (!field) throw std::runtime_error("no name field");
        return *field;
    }
    void typeName(const std::string& text) {
        auto& field = nameField();
        // One edit per call, as a paste or a deletion of everything makes it.
        if (text.empty()) {
            field.setText("x");
            field.deleteBackward();
            return;
        }
        field.setText("");
        field.insertText(text);
    }
};

TEST_F(HeroMenuTest, SlotsStandInTwoColumnsOpenOrLockedWithTheWornClothesOnThem) {
    open();
    ASSERT_EQ(menu->slots.size(), 8u);
    // A slot's side is a share of the screen height, and each column sits half a side in from its
    // edge. With _H at 1136 the side is about 160, so the left column is centred near x = 80.
    const double side = config_data._H * 0.1408;
    for (const auto& [id, slot] : menu->slots) {
        const double number = std::stod(id);
        EXPECT_NEAR(slot.x, number <= 4 ? side / 2 : config_data._W - side / 2, 1e-6) << id;
    }
    EXPECT_LT(menu->slots.at("1").y, menu->slots.at("2").y);
    // Slots 1 to 4 fill the left column and 5 to 8 the right, so 5 stands level with 1.
    EXPECT_NEAR(menu->slots.at("1").y, menu->slots.at("5").y, 1e-6) << "rows count from the top in both columns";
    EXPECT_EQ(pathOf(menu->slots.at("2").heroMenuSlotImage), "images/items/slots/slot2.png");
    EXPECT_FALSE(menu->slots.at("8").open);
    EXPECT_EQ(pathOf(menu->slots.at("8").heroMenuSlotImage), "images/buildingMenu/lock.png");

    ASSERT_TRUE(menu->slots.at("1").heroMenuCloth) << "the helmet worn in slot 1";
    EXPECT_EQ(pathOf(menu->slots.at("1").heroMenuCloth->clothImage), "images/items/clothes/helm.png");
    EXPECT_FLOAT_EQ(menu->slots.at("1").heroMenuCloth->backGroundImage->alpha, 0.6f);
    EXPECT_FALSE(menu->slots.at("1").heroMenuSlot->isVisible);
    ASSERT_TRUE(menu->slots.at("6").heroMenuCloth);
    // Slot 7 has the same category as slot 6, but the ring's record names slotId 6.
    EXPECT_FALSE(menu->slots.at("7").heroMenuCloth) << "a cloth is shown only in the slot it is worn in";

    pressSlot("8");
    EXPECT_FALSE(menu->clothCategoryWindow) << "a locked slot never opens its wardrobe";
    // The locked slot answers with a popup; the count of one also shows that opening the profile
    // raised none.
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_THAT(popups->shown[0], ::testing::HasSubstr(translate("note")));

    pressSlot("1");
    EXPECT_TRUE(menu->clothCategoryWindow);
    EXPECT_EQ(menu->cCWWornCloth, "101");
}

TEST_F(HeroMenuTest, AnExecutionWhileTheProfileIsOpenTakesTheWornClothesOffTheSlotsAndShowsTheNewKing) {
    open();
    ASSERT_TRUE(menu->slots.at("1").heroMenuCloth);
    ASSERT_TRUE(menu->slots.at("6").heroMenuCloth);
    // The update goes through USER and not straight to the menu, so this also covers the user
    // record passing the change on to the open profile.
    USER->updateHeroInfo({{"executeFlag", 1}, {"heroId", "3"}});
    for (const char* slot : {"1", "6"}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(menu->slots.at(slot).heroMenuCloth);
        EXPECT_TRUE(menu->slots.at(slot).heroMenuSlot->isVisible) << "the empty slot again";
    }
    EXPECT_EQ(pathOf(menu->heroImage), "images/heroes/heroes/3.png");
}

TEST_F(HeroMenuTest, ASlotOpensWhenAnyBuildingOfItsKindHasTheLevel) {
    // Building 12 stands twice, once with a numeric id and once with a string id. Slot 8 needs
    // level 5: the first has 2 and the second 5, so one match is enough, whatever type its id has.
    user()["farm"]["buildings"] = {{"a", {{"buildingId", 12}, {"level", 2}}}, {"b", {{"buildingId", "12"}, {"level", 5}}}};
    open();
    EXPECT_TRUE(menu->slots.at("8").open);
    EXPECT_EQ(pathOf(menu->slots.at("8").heroMenuSlotImage), "images/items/slots/slot8.png");
}

// Runs one king through four statuses on the same menu. A missing status gives the free panel 1;
// 0, 2 and 3 give the captivity panel 0, where 3 still shows the experience but no captor and
// disables the reward and rescue buttons.
TEST_F(HeroMenuTest, TheStatusDecidesThePanelTheHeaderAndTheCaptivityLines) {
    struct Case {
        json status;
        int panel;  // bottomMenuFlag
        bool experience, captor, bars;
        std::string title;
        bool rewardButtons;
    } cases[] = {
        {nullptr, 1, true, false, false, "", true},
        {0, 0, false, true, true, translate("arriveAfter") + "! ", true},
        {2, 0, false, true, true, translate("captured") + "! ", true},
        {3, 0, true, false, true, translate("heroFree") + "! ", false},
    };
    for (const auto& c : cases) {
        user()["hero"] = {{"heroId", "1"}, {"heroLevel", 2}, {"exp", 100}, {"reward", 250}, {"captorName", "Мордред"},
                          {"captorId", 8}, {"captorX", 13}, {"captorY", 14}};
        // For the null case the key is left out altogether, as in the record of a king who was
        // never captured.
        if (!c.status.is_null()) user()["hero"]["status"] = c.status;
        open();
        SCOPED_TRACE(c.status.dump());
        EXPECT_EQ(menu->bottomMenuFlag, c.panel);
        EXPECT_EQ(menu->crownImage->isVisible, c.experience);
        EXPECT_EQ(menu->progress->interface.group->isVisible, c.experience);
        EXPECT_EQ(menu->captorNameTitle->isVisible, c.captor);
        EXPECT_EQ(menu->heroBars->isVisible, c.bars);
        if (c.panel == 0) {
            EXPECT_EQ(textOf(menu->statusTitle), c.title);
            // None of these statuses has a countdown, so the value is a single space; status 1,
            // which has one, is tested separately.
            EXPECT_EQ(textOf(menu->statusValue), " ");
            EXPECT_EQ(textOf(menu->captiveReward), "250");
            EXPECT_EQ(menu->setRewardButton->_isEnabled, c.rewardButtons);
            EXPECT_EQ(menu->rescueMarchButton->_isEnabled, c.rewardButtons);
            EXPECT_TRUE(menu->toDialogButton->_isEnabled);
        }
        // Hidden at the end of each round so that the next open() shows the menu afresh with the
        // new status.
        menu->hide();
    }
}

TEST_F(HeroMenuTest, AHeldKingCountsDownUntilHisRowEndsAndTheCaptivityPanelLeadsToTheCaptor) {
    user()["hero"] = {{"heroId", "1"}, {"heroLevel", 2}, {"status", 1}, {"reward", 10}, {"captorName", "Мордред"},
                      {"captorId", 8}, {"captorX", 13}, {"captorY", 14}};
    // The countdown finds its row in the panel by this key, so it must be built from the same user
    // id the menu uses.
    const std::string key = std::string("15/") + engine::records::idText(USER->userId);
    doubles.panel->rows[key] = {.currentValue = 40, .maxValue = 100};
    open();
    EXPECT_EQ(textOf(menu->statusTitle), translate("rescueAfter") + ": ");
    const std::string first = textOf(menu->statusValue);
    EXPECT_NE(first, " ");
    // Moving the row from 40 to 70 of 100 changes the time left, which the next frame has to write
    // out.
    doubles.panel->rows[key].currentValue = 70;
    frames(1);
    EXPECT_NE(textOf(menu->statusValue), first) << "each frame writes the time left";
    doubles.panel->rows.erase(key);
    frames(1);
    EXPECT_EQ(menu->countdown, 0u) << "the countdown stops with its row";

    press(*menu->rescueMarchButton);
    press(*menu->toDialogButton);
    // The march takes its target from the captor's name and coordinates, the letter takes the
    // captor's id. The calls are matched in the order of the presses.
    EXPECT_THAT(doubles.navigation->calls,
                ElementsAre("openUniqueMenu marchMenu {\"commonMarchFlag\":true,\"name\":\"Мордред\",\"objectType\":1,\"x\":13,\"y\":14}",
                            "openUniqueMenu mailMenu {\"addresseeId\":8}"));
    press(*menu->setRewardButton);
    ASSERT_EQ(popups->kept.size(), 1u);
    EXPECT_EQ(popups->kept[0].stencil, "sr");

    // Freed while the profile is open: the free panel comes back and the reward popup closes.
    user()["hero"].erase("status");
    // The update carries no status, so the menu can learn that the king is free just from the user
    // record, which is why status is erased there first.
    json update = {{"heroLevel", 2}, {"exp", 0}};
    menu->updateHeroInfo(update);
    EXPECT_EQ(menu->bottomMenuFlag, 1);
    EXPECT_FALSE(popups->keptPopups[0]->isOpen());
    EXPECT_TRUE(menu->trophyClothesButton);
    EXPECT_FALSE(menu->heroBars->isVisible);
}

TEST_F(HeroMenuTest, AnExperienceGainRedrawsTheLevelAndClosesTheWardrobe) {
    open();
    pressSlot("1");
    ASSERT_TRUE(menu->clothCategoryWindow);
    json gain = {{"heroLevel", 3}, {"exp", 450}};
    menu->updateHeroInfo(gain);
    EXPECT_FALSE(menu->clothCategoryWindow);
    EXPECT_EQ(textOf(menu->heroLevelTitle), "3");
    // The bar runs to 900 at level 3, so 450 fills half of it.
    EXPECT_EQ(menu->progress->maxValue, 900);
    EXPECT_EQ(menu->progress->currentValue, 450);
}

TEST_F(HeroMenuTest, TheWardrobeListsTheSlotsClothesWornFirstAndComparesTheSelectedWithTheWorn) {
    open();
    pressSlot("1");
    // The end times are 50, 90 and 70: 101 leads because it is worn although it is the oldest,
    // then 102 comes before 103. Record 104 has the latest time, 200, but is left out by its
    // inBuildFlag.
    EXPECT_THAT(wardrobeTiles(), ElementsAre("cloth101", "cloth102", "cloth103")) << "worn first, then newest; 104 is being made";
    EXPECT_EQ(menu->cCWCheckedCloth, "101");
    EXPECT_EQ(menu->cCWTiles.at("cloth101")->oreolImage->alpha, 1);
    EXPECT_FALSE(menu->buttonOn->_isEnabled);
    EXPECT_TRUE(menu->buttonOff->_isEnabled);
    // The worn cloth is selected at first, and comparing it with itself leaves the difference
    // cells blank.
    for (const auto& [key, row] : menu->cCWBonusRows) EXPECT_EQ(textOf(row.diffBonusTitle), " ") << key;

    press(*menu->cCWTiles.at("cloth102")->backGroundImage);
    EXPECT_EQ(menu->cCWTiles.at("cloth101")->oreolImage->alpha, 0);
    EXPECT_EQ(textOf(menu->clothNameTitle), "Шлем воина");
    EXPECT_EQ(textOf(menu->cCWBonusRows.at("kingExp").clothBonusTitle), "+8%");
    // Cloth 102 is set against the worn 101: kingExp 8 - 5 = +3, savingFood 4 - 0 = +4, marchSpeed
    // 0 - 2 = -2. Bonuses found on just one of the two still get a row.
    EXPECT_EQ(textOf(menu->cCWBonusRows.at("kingExp").diffBonusTitle), "+3%");
    EXPECT_EQ(textOf(menu->cCWBonusRows.at("savingFood").diffBonusTitle), "+4%");
    EXPECT_EQ(textOf(menu->cCWBonusRows.at("marchSpeed").clothBonusTitle), "-");
    EXPECT_EQ(textOf(menu->cCWBonusRows.at("marchSpeed").diffBonusTitle), "-2%");
    EXPECT_GT(menu->cCWBonusRows.at("marchSpeed").diffBonusTitle->fill.r, 0.5) << "a loss is red";
    // This column shows the player's total from the user record, 13, not a figure worked out from
    // the clothes.
    EXPECT_EQ(textOf(menu->cCWBonusRows.at("kingExp").allBonusTitle), "13%");
    EXPECT_TRUE(menu->buttonOn->_isEnabled);
    EXPECT_FALSE(menu->buttonOff->_isEnabled);

    press(*menu->cCWTiles.at("cloth103")->backGroundImage);
    EXPECT_FALSE(menu->buttonOn->_isEnabled) << "the king's level 2 is below the 9 the cloth needs";
    EXPECT_FALSE(menu->buttonOff->_isEnabled);

    press(*menu->cCWTiles.at("cloth102")->backGroundImage);
    press(*menu->buttonOn);
    // The slot goes out as the string key "1", although the clothes records hold slotId as a
    // number.
    EXPECT_THAT(payloads("wearOnCloth"), ElementsAre(json{{"slotId", "1"}, {"clothId", "102"}}));

    // The answer takes the old helmet off, puts the new one on and closes the wardrobe.
    handle("wearOnCloth", {{"slotId", "1"}, {"clothId", "102"}});
    EXPECT_FALSE(menu->clothCategoryWindow);
    ASSERT_TRUE(menu->slots.at("1").heroMenuCloth);
    EXPECT_EQ(pathOf(menu->slots.at("1").heroMenuCloth->clothImage), "images/items/clothes/helm2.png");
}

TEST_F(HeroMenuTest, ACategoryCanBeEmptyAndAClothWornInTheOtherSlotOfItsCategoryIsGreyed) {
    open();
    // No cloth in the catalog has category 3, so the wardrobe opens with no tiles and nothing
    // selected.
    pressSlot("3");
    EXPECT_TRUE(menu->cCWTiles.empty());
    EXPECT_EQ(textOf(menu->clothNameTitle), "...");
    EXPECT_FALSE(menu->buttonOn->_isEnabled);
    EXPECT_FALSE(menu->buttonOff->_isEnabled);

    menu->closeClothCategoryWindow();
    // The ring is worn in slot 6, and slot 7 lists the same category. It appears with its wear
    // mark but greyed, and from here it can be neither put on nor taken off.
    pressSlot("7");
    ASSERT_EQ(menu->cCWTiles.count("cloth161"), 1u);
    EXPECT_EQ(menu->cCWTiles.at("cloth161")->clothImage->fill.r, 0.5f);
    EXPECT_TRUE(menu->cCWTiles.at("cloth161")->wearMarkImage);
    EXPECT_FALSE(menu->buttonOn->_isEnabled);
    EXPECT_FALSE(menu->buttonOff->_isEnabled);
    // The button is pressed although disabled, to show that no request slips out.
    press(*menu->buttonOff);
    EXPECT_THAT(payloads("wearOnCloth"), IsEmpty());
}

TEST_F(HeroMenuTest, BonusComparisonCells) {
    // S is the selected cloth and W the worn one. For key a the change is 5 - 3 = +2, and with the
    // two swapped 3 - 5 = -2. A key found just in W shows a dash and its loss, -4. With worn set
    // the change stays blank, and with no worn cloth, the null case, the full +5 counts as gain.
    // Key z is in neither, so both cells are empty.
    const json S = {{"a", 5}, {"b", 2}}, W = {{"a", 3}, {"c", 4}};
    struct Case {
        json s, w;
        bool worn;
        std::string key, cloth, change;
    } cases[] = {{S, W, false, "a", "+5%", "+2%"}, {S, W, false, "b", "+2%", "+2%"}, {S, W, true, "a", "+5%", " "},
                 {S, W, false, "c", "-", "-4%"},   {S, W, true, "c", "-", " "},     {S, nullptr, false, "a", "+5%", "+5%"},
                 {W, S, false, "a", "+3%", "-2%"}, {S, W, false, "z", "-", " "}};
    for (const auto& c : cases) {
        const auto cells = hero::compareBonus(c.s, c.w, c.worn, c.key);
        EXPECT_EQ(cells.cloth.text, c.cloth) << c.key << c.worn;
        EXPECT_EQ(cells.change.text, c.change) << c.key << c.worn;
    }
}

TEST_F(HeroMenuTest, TrophiesGoNewestFirstAndIntoTheInventoryOnlyWhileACellIsFree) {
    open();
    press(*menu->trophyClothesButton);
    ASSERT_TRUE(menu->trophyClothesWindow);
    // Trophy 8 has getTime 300 against 100 for trophy 7, so it comes first and is selected at
    // once.
    EXPECT_EQ(menu->iMCheckedCloth, "8");
    EXPECT_EQ(textOf(menu->nameTitle), "Шлем");
    ASSERT_EQ(menu->clothBonusesArr.size(), 2u);
    EXPECT_EQ(menu->clothBonusesArr[0].second, "5%") << "kingExp before marchSpeed, no plus sign";

    // Five cloth records (one in production) against six cells: one is free.
    press(*menu->toInventoryButton);
    EXPECT_THAT(payloads("addCltothesToInventory"), ElementsAre(json{{"id", "8"}}));
    // The answer brings the cloth record 105 and names the trophy it came from. Records grow from
    // five to six, and trophy 7 is left alone in the grid.
    handle("addCltothesToInventoryResponse",
           {{"id", "8"}, {"cloth", {{"id", "105"}, {"clothId", "11"}, {"clothLevel", 2}, {"wear", 0}, {"slotId", 0}}}});
    EXPECT_EQ(menu->iMCheckedCloth, "7") << "the grid is built again";
    EXPECT_EQ(menu->iMTiles.size(), 1u);
    press(*menu->toInventoryButton);
    EXPECT_EQ(payloads("addCltothesToInventory").size(), 1u) << "six records fill six cells: nothing is sent";

    // The answer for trophy 7 is fed in without a request having gone out, simply to empty the
    // grid and check the blank state.
    handle("addCltothesToInventoryResponse", {{"id", "7"}, {"cloth", {{"id", "106"}, {"clothId", "12"}, {"clothLevel", 3}}}});
    EXPECT_TRUE(menu->iMTiles.empty());
    EXPECT_EQ(textOf(menu->nameTitle), "...");
    EXPECT_FALSE(menu->toInventoryButton->_isEnabled);
}

TEST_F(HeroMenuTest, TheChangeKingButtonOffersTheRenameAndThePictureWindows) {
    open();
    press(*menu->changeAvatarLoginButton);
    ASSERT_EQ(popups->kept.size(), 1u);
    EXPECT_EQ(popups->kept[0].stencil, "hck");
    EXPECT_EQ((*popups->kept[0].data)[0]["name"], "changeLogin");
    EXPECT_EQ((*popups->kept[0].data)[1]["name"], "changeAvatar");
    // Runs the popup's action directly by its name, since this popup double draws no buttons to
    // press.
    popups->kept[0].dataActions.at("changeLogin")();
    EXPECT_TRUE(menu->changeLoginAvatarMenu);
    EXPECT_EQ(menu->itemId, "14");
    EXPECT_TRUE(menu->loginInput.textField());
}

// The counter shows 15 minus the length of the trimmed name: 8 letters leave 7, and "Гавейн
// Смелый" with 13 leaves 2. Characters are counted, not bytes, since a Cyrillic letter takes two
// bytes in UTF-8 and a byte limit would cut after seven.
TEST_F(HeroMenuTest, RenameKeepsChecksAndSendsTheTrimmedNameOfAtMostFifteenCharacters) {
    open();
    menu->createChangeLoginMenu();
    struct Case {
        std::string typed, kept;
        int left;
        bool sent;
    } cases[] = {
        {"Ланселот", "Ланселот", 7, true},
        {"  Гавейн Смелый  ", "Гавейн Смелый", 2, true},
        {"АБВГДЕЁЖЗИЙКЛМНОПРСТ", "АБВГДЕЁЖЗИЙКЛМН", 0, true},   // 20 pasted: the first 15 stay
        {"Сэр Персиваль и", "Сэр Персиваль и", 0, true},
        {"   ", "", 15, false},
    };
    // Counts the checks expected so far, because payloads() keeps growing through the loop. A name
    // of spaces must add none.
    size_t checks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeName(c.typed);
        EXPECT_EQ(menu->loginCheck.text(), c.kept);
        EXPECT_EQ(textOf(menu->nameLimit), translate("charsLimit") + " " + std::to_string(c.left));
        if (c.sent) ++checks;
        const auto sentChecks = payloads("checkLoginUnique");
        ASSERT_EQ(sentChecks.size(), checks);
        if (c.sent) {
            EXPECT_EQ(sentChecks.back()["login"], c.kept);
        }
    }
    // Trimming applies to the name that is checked and sent; the field itself keeps the spaces the
    // player typed.
    EXPECT_EQ(nameField().text(), "   ") << "a short text stays as typed in the field";
    EXPECT_FALSE(menu->loginUniqueFlag) << "an emptied field counts as taken";
    EXPECT_FALSE(menu->loginUniqueYes->isVisible);

    typeName("АБВГДЕЁЖЗИЙКЛМНОП");
    EXPECT_EQ(nameField().text(), "АБВГДЕЁЖЗИЙКЛМН") << "a 16th character is cut off the field";
}

TEST_F(HeroMenuTest, OnlyTheAnswerToTheLatestCheckCountsAndApplySendsWhatWasChecked) {
    open();
    menu->createChangeLoginMenu();
    // Two names typed in a row put two checks on the way. The answers hold just a result and no
    // name, so the menu has to tell by their order which one belongs to the latest text.
    typeName("Taken");
    typeName(" Мерлин ");
    handle("checkLoginUniqueResponse", {{"result", true}});  // the late answer about "Taken"
    EXPECT_FALSE(menu->loginUniqueFlag);
    // The first answer was positive, yet it concerned "Taken", so applying now would send a name
    // nobody has confirmed.
    press(*menu->changeButton);
    EXPECT_THAT(payloads("useItem"), IsEmpty()) << "apply refuses while a check is out";
    ASSERT_FALSE(popups->shown.empty());
    EXPECT_THAT(popups->shown.back(), ::testing::HasSubstr(translate("information")));

    handle("checkLoginUniqueResponse", {{"result", true}});
    EXPECT_TRUE(menu->loginUniqueFlag);
    EXPECT_TRUE(menu->loginUniqueYes->isVisible);
    EXPECT_FALSE(menu->loginUniqueNo->isVisible);
    press(*menu->changeButton);
    EXPECT_THAT(payloads("useItem"),
                ElementsAre(json{{"itemId", "14"}, {"itemType", "bonusesItems"}, {"additionalData", {{"login", "Мерлин"}}}}));

    // A new text drops the earlier approval, and after the negative answer the press must leave
    // the count of useItem at one.
    typeName("Taken");
    handle("checkLoginUniqueResponse", {{"result", false}});
    EXPECT_TRUE(menu->loginUniqueNo->isVisible);
    press(*menu->changeButton);
    EXPECT_EQ(payloads("useItem").size(), 1u);

    // The server took the new name: the header shows it, the window goes.
    user()["login"] = "Мерлин";
    json changed = {{"login", "Мерлин"}};
    menu->updateHeroLoginAvatar(changed);
    EXPECT_EQ(textOf(menu->kingName), "Мерлин");
    EXPECT_FALSE(menu->changeLoginAvatarMenu);
}

TEST_F(HeroMenuTest, ThePictureGridStartsOnTheFirstByOrderAndRefusesThePresentPicture) {
    open();
    // With no item held, the picture has to be bought: 10 gold does not cover the price of 80, so
    // a popup appears and nothing is sent.
    user()["resources"]["6"]["value"] = 10;
    menu->createChangeAvatarMenu();
    EXPECT_EQ(menu->itemId, "15");
    // Hero 2 has order 1 and is selected first, while the tick stays on the king's present
    // picture, hero 1.
    EXPECT_EQ(menu->cLMCheckedHero, "2");
    EXPECT_TRUE(menu->avatarCells.at("1").tick) << "the present picture carries the tick";
    press(*menu->changeButton);
    EXPECT_THAT(payloads("useItem"), IsEmpty()) << "none held and 10 gold against 80";
    EXPECT_THAT(popups->shown.back(), ::testing::HasSubstr("opm"));

    // Two items held make the gold irrelevant. The window is built again so that it starts from
    // the new count.
    user()["bonusesItems"]["15"]["count"] = 2;
    menu->createChangeAvatarMenu();
    press(*menu->avatarCells.at("1").group);
    EXPECT_EQ(menu->cLMCheckedHero, "1");
    press(*menu->changeButton);
    // Choosing the picture the king already has is refused with a message, so no item is spent on
    // it.
    EXPECT_THAT(popups->shown.back(), ::testing::HasSubstr(translate("changeAvatarMenuSameKing")));
    press(*menu->avatarCells.at("3").group);
    press(*menu->changeButton);
    EXPECT_THAT(payloads("useItem"),
                ElementsAre(json{{"itemId", "15"}, {"itemType", "bonusesItems"}, {"additionalData", {{"heroId", "3"}}}}));

    json changed = {{"heroId", "3"}};
    menu->updateHeroLoginAvatar(changed);
    EXPECT_EQ(pathOf(menu->heroImage), "images/heroes/heroes/3.png");
    EXPECT_FALSE(menu->changeLoginAvatarMenu);
}

TEST_F(HeroMenuTest, AKingPictureNameThatLeavesItsFolderDrawsThePlaceholderAndIsReported) {
    // The hero id becomes part of a file path, so an id with "../" could point outside the picture
    // folder. The menu draws the placeholder instead and reports one error.
    user()["hero"]["heroId"] = "../../etc/x";
    open();
    EXPECT_EQ(pathOf(menu->heroImage), "images/heroes/heroes/placeholder.png");
    EXPECT_EQ(errors.size(), 1u);
    // Cleared because the error was expected here; TearDown would otherwise fail the test on it.
    errors.clear();
}

TEST_F(HeroMenuTest, TheKingsBonusesSumTheWornClothes) {
    open();
    press(*menu->kingsPowerButton);
    ASSERT_TRUE(menu->kingPowerWindow);
    // The helmet gives kingExp 5 and marchSpeed 2, the ring kingExp 3.
    EXPECT_THAT(menu->kingPowerRows, ElementsAre(std::pair<std::string, std::string>{"Опыт короля", "+8%"},
                                                 std::pair<std::string, std::string>{"Скорость марша", "+2%"}));
}

TEST_F(HeroMenuTest, TheWorkshopButtonOpensTheWorkshopMenu) {
    open();
    press(*menu->royalWorkshopButton);
    EXPECT_THAT(doubles.navigation->calls, ElementsAre("openMenu buildingMenu12 {\"id\":\"12\",\"showUpdateBuildingMenu\":true}"));
}

}  // namespace
}  // namespace client::testing
