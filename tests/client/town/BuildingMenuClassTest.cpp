/*
 * Tests the general building menu from its window down to the requests, popups and menus its
 * buttons lead to. The fixture seeds a small town, open() shows a menu for a building id, and the
 * tests then change the user's data or feed a completion through finished(). The menu picks up
 * changed data on the next frame, while a completion reaches it through the menu that navigation
 * has on show. Presses are judged by what the doubles and the network recorded.
 */
#include <gmock/gmock.h>

#include "TownFixture.h"
#include "client/shell/GlobalHelpers.h"
#include "client/buildings/BuildingMenuClass.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

// The shipped game data with the castle at level 2 and the sawmill at level 1; the prison ("16") is
// not built. Resources 100 of each, gold 100, one free construction slot.
class BuildingMenuClassTest : public TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        // The castle's level is a number and the sawmill's is text, so the menu has to cope with
        // both. The text form is kept: the upgrade request below carries "1".
        user()["farm"]["buildings"] = {{"101", {{"buildingId", "1"}, {"level", 2}, {"userBuildingId", "101"}}},
                                       {"102", {{"buildingId", "2"}, {"level", "1"}, {"userBuildingId", "102"}}}};
        user()["bonuses"]["buildingBuildSpeed"] = {{"value", 25}};
    }
    // The id is written last and so wins over one in options. The caller keeps the menu and hides
    // it when done.
    std::shared_ptr<BuildingMenuClass> open(const std::string& id, json options = json::object()) {
        auto menu = BuildingMenuClass::create(id);
        options["id"] = id;
        menu->show(options);
        return menu;
    }
    void plenty() {
        for (const char* id : {"1", "2", "3"}) user()["resources"][id]["value"] = 1000;
    }
    void finished(json p) { network->responses.call("buildUpgradeBuildingResponse", p); }
    // The bodies of the build requests in the order sent. userId and verifyHash are removed from a
    // copy, so the rest can be compared whole and the recorded request stays as it was.
    std::vector<json> buildRequests() {
        std::vector<json> bodies;
        for (const auto* request : sent("startBuildUpgradeBuilding")) {
            json p = request->body;
            p.erase("userId");
            p.erase("verifyHash");
            bodies.push_back(p);
        }
        return bodies;
    }
};

TEST_F(BuildingMenuClassTest, TheWindowEnablesItsButtonsByTheNeedsAndShowsGoldPriceAndTime) {
    // held, slot and castle are what the town has; gold, resources and price are what the window
    // must then show.
    struct Case {
        const char* name;
        bool held, slot, castle;
        bool gold, resources;
        long price;
    };
    // Gold can stand in for missing resources but not for a slot or a required building, so only
    // the first case has gold on and resources off. It costs 7 against 5 with everything held, so
    // 2 of it pays for the shortage.
    const Case cases[] = {
        {"resources short: gold buys them", false, true, true, true, false, 7},
        {"everything held", true, true, true, true, true, 5},
        {"no free construction slot", true, false, true, false, false, 5},
        {"the castle it needs is missing", true, true, false, false, false, 5},
    };
    // A copy of the buildings, put back for each case because the last one erases the castle.
    const json town = user()["farm"]["buildings"];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* id : {"1", "2", "3"}) user()["resources"][id]["value"] = c.held ? 1000 : 100;
        user()["queuesRange"]["buildingsQueue"] = c.slot ? 1 : 0;
        user()["farm"]["buildings"] = town;
        if (!c.castle) user()["farm"]["buildings"].erase("101");
        // The prison is not built, so the menu opens straight on its build window and makes no
        // main window.
        auto menu = open("16");
        ASSERT_TRUE(menu->updateBuildInterface);
        EXPECT_FALSE(menu->mainWindowInterface);
        EXPECT_EQ(menu->goldEnabled, c.gold);
        EXPECT_EQ(menu->resourcesEnabled, c.resources);
        EXPECT_EQ(menu->priceTitle->text(), std::to_string(c.price));
        EXPECT_EQ(menu->createTimeTitle->text(), string::timeFormat(45));  // 60 s less 25 %
        EXPECT_EQ(menu->goldUpdateButton->getLabel(), "builtInstantly");
        EXPECT_EQ(menu->updateButton->getLabel(), "build");
        // infoLine0 is the line about the full queue and exists only while no slot is free.
        EXPECT_EQ(menu->infoLines.count("infoLine0"), c.slot ? 0u : 1u);
        menu->hide();
    }
}

TEST_F(BuildingMenuClassTest, RequirementsAreReMarkedEveryFrameAsResourcesGrow) {
    auto menu = open("16");
    ASSERT_TRUE(menu->getResourcesButton);
    EXPECT_TRUE(menu->getResourcesButton->isVisible);
    // Kept to show below that the rewards move up once the button for missing resources goes.
    const double rewardsAt = menu->awardsGroup->y;
    press(*menu->getResourcesButton);
    EXPECT_THAT(doubles.navigation->calls,
                ElementsAre(R"(openUniqueMenu resourcesPacksMenu {"resourceId":1,"updateSrcollFlag":true})"));

    // One flag for each requirement line, read anew at each call so the state before and after a
    // frame can be compared.
    const auto marks = [&] {
        std::vector<bool> met;
        for (const auto& [key, row] : menu->infoLines) met.push_back(BuildingMenuClass::infoMarkMet(menu->infoMarks[row.get()]));
        return met;
    };
    EXPECT_THAT(marks(), ::testing::Contains(false));
    plenty();
    // Only the data was changed and nothing told the menu, so it is this frame's refresh that must
    // re-mark the lines.
    frames(1);
    EXPECT_THAT(marks(), ::testing::Each(true));
    EXPECT_TRUE(menu->resourcesEnabled);
    // Down from 7, as no missing resources are left to pay for.
    EXPECT_EQ(menu->priceTitle->text(), "5");
    EXPECT_FALSE(menu->getResourcesButton->isVisible);
    EXPECT_LT(menu->awardsGroup->y, rewardsAt);
    menu->hide();
    frames(2);  // the refresh ended with the window
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildingMenuClassTest, EachButtonSendsItsRequestAndClosesTheMenu) {
    plenty();
    auto first = open("16");
    press(*first->updateButton);
    first->hide();
    auto upgrade = open("2", {{"showUpdateBuildingMenu", true}});
    EXPECT_EQ(upgrade->goldUpdateButton->getLabel(), "updateInstantly");
    press(*upgrade->goldUpdateButton);
    // The prison goes out at level 0 without a userBuildingId, since it has no record yet. The
    // sawmill's upgrade names its record and carries forGoldFlag because the gold button was
    // pressed.
    EXPECT_THAT(buildRequests(), ElementsAre(json{{"buildingId", "16"}, {"level", 0}},
                                             json{{"buildingId", "2"}, {"level", "1"}, {"userBuildingId", "102"},
                                                  {"forGoldFlag", true}}));
    EXPECT_THAT(doubles.navigation->calls, ElementsAre("closeMenu", "closeMenu"));
    upgrade->hide();

    user()["resources"]["6"]["value"] = 4;  // below the price of 10
    auto broke = open("2", {{"showUpdateBuildingMenu", true}});
    press(*broke->goldUpdateButton);
    // Still the two requests from above: the press without enough gold opened the popup and sent
    // nothing.
    EXPECT_EQ(buildRequests().size(), 2u);
    EXPECT_THAT(doubles.popups->shown, ElementsAre("noGold opm"));
}

// The completions come as the server link's answer, which reaches the open menu's callback.
TEST_F(BuildingMenuClassTest, ACompletionWhileTheWindowIsOpenMovesItsRowsOrRedrawsItForTheNextLevel) {
    plenty();
    user()["queuesRange"]["buildingsQueue"] = 0;
    auto menu = open("2", {{"showUpdateBuildingMenu", true}});
    // A completion is passed to the menu on show; without this the answer would not reach it.
    doubles.navigation->shown = menu.get();
    ASSERT_EQ(menu->infoLines.count("infoLine0"), 1u);
    EXPECT_FALSE(menu->goldEnabled);
    // A handle to the line itself, so the test can see later that the object is gone and not
    // merely dropped from infoLines.
    const auto fullQueueLine = menu->infoLines["infoLine0"];
    const double titleAt = menu->requirementsTitle->y, buttonAt = menu->getResourcesButton->y;
    const double rewardsAt = menu->awardsGroup->y;
    // Each remaining line with its y at the start, to tell a moved line from one made anew.
    std::map<std::string, std::pair<engine::Handle<engine::Group>, double>> rows;
    for (const auto& [key, row] : menu->infoLines)
        if (key != "infoLine0") rows[key] = {row, row->y};
    ASSERT_FALSE(rows.empty());

    // Another building finished: its slot came back, the full-queue line goes and the rest close up.
    user()["queuesRange"]["buildingsQueue"] = 1;
    // Building 5 is not the one on show, so the window must keep its level and lose just the
    // full-queue line.
    finished({{"buildingId", "5"}, {"level", 2}, {"userBuildingId", "105"}, {"slotId", "5"}});
    EXPECT_EQ(menu->infoLines.count("infoLine0"), 0u);
    EXPECT_FALSE(fullQueueLine.alive());
    // A line is 64 high and the gap 9.6. The lines and the resources button move up by both, 73.6,
    // but the rewards by the 64 alone.
    const double line = 640 * 0.1, gap = 640 * 0.015;
    for (const auto& [key, row] : rows) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(row.first.alive()) << "the other lines are moved, not made anew";
        EXPECT_EQ(menu->infoLines[key], row.first);
        EXPECT_DOUBLE_EQ(row.first->y, row.second - line - gap);
    }
    // The title stands above the lines, so it stays where it was.
    EXPECT_DOUBLE_EQ(menu->requirementsTitle->y, titleAt);
    EXPECT_DOUBLE_EQ(menu->getResourcesButton->y, buttonAt - line - gap);
    EXPECT_DOUBLE_EQ(menu->awardsGroup->y, rewardsAt - line);
    EXPECT_EQ(menu->level, "1");
    frames(1);
    EXPECT_TRUE(menu->goldEnabled);
    EXPECT_TRUE(menu->resourcesEnabled);

    // Its own upgrade finished: level 2 of 3, the lists for level 3.
    finished({{"buildingId", 2}, {"level", 2}, {"userBuildingId", "102"}, {"slotId", "2"}});
    // The answer named the building by the number 2 while the menu was opened with the text "2";
    // they must match, and the level is kept as text.
    EXPECT_EQ(menu->level, "2");
    EXPECT_EQ(menu->levelTitle->text(), "2/3");
    EXPECT_EQ(menu->priceTitle->text(), "15");
    // Here the lines are made anew for the next level, unlike the move above, so old handles are
    // dead.
    EXPECT_FALSE(rows.begin()->second.first.alive());
    frames(1);
    // Checked again after a frame: the refresh must agree with the redraw and not bring back the
    // price of the old level.
    EXPECT_EQ(menu->priceTitle->text(), "15");
    // 405 s is 540 s less the 25 % of the build speed bonus.
    EXPECT_EQ(menu->createTimeTitle->text(), string::timeFormat(405));
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The raw pointer is cleared before menu goes out of scope.
    doubles.navigation->shown = nullptr;
}

TEST_F(BuildingMenuClassTest, AtTheTopLevelNothingIsOfferedAndDuringAConstructionItsRowTakesTheButtonsPlace) {
    plenty();
    user()["resources"]["6"]["value"] = 1000;
    user()["farm"]["buildings"]["102"]["level"] = "3";  // the sawmill's last level
    auto top = open("2", {{"showUpdateBuildingMenu", true}});
    frames(1);
    // Resources, gold and a slot are all there, so it is the last level alone that turns both
    // buttons off.
    EXPECT_FALSE(top->goldEnabled);
    EXPECT_FALSE(top->resourcesEnabled);
    EXPECT_EQ(top->priceTitle->text(), "0");
    press(*top->goldUpdateButton);
    press(*top->updateButton);
    EXPECT_TRUE(buildRequests().empty());
    top->hide();

    user()["farm"]["buildings"]["102"] = {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "102"},
                                          {"inBuildFlag", true}, {"endBuiltClient", 60}};
    // The running process is found under "1/102", type 1 and the user building's id; 30 of 90 have
    // passed or remain as the panel counts them.
    doubles.panel->rows["1/102"] = {.currentValue = 30, .maxValue = 90};
    auto building = open("2", {{"showUpdateBuildingMenu", true}});
    frames(1);
    ASSERT_TRUE(building->buttonsGroup);
    EXPECT_FALSE(building->buttonsGroup->isVisible) << "the buttons give way to the running construction";
    // The group is held weakly, so lock() gives null once the row has been destroyed.
    EXPECT_TRUE(building->progressBarGroup.lock()) << "its progress row shows";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildingMenuClassTest, InProgressPanelFollowsTheRunningProcessAndSpeedsUpFromItsCurrentValues) {
    auto menu = open("2");
    // No row "1/101" exists yet: the call must report one error and return an empty panel, not
    // throw.
    auto missing = menu->createObjetInProgressGroup({.id = "101"});
    EXPECT_FALSE(missing.group);
    EXPECT_THAT(errors, ElementsAre("BuildingMenuClass:createObjetInProgressGroup: no running process 1/101"));

    doubles.panel->rows["1/101"] = {.currentValue = 30, .maxValue = 120};
    auto panel = menu->createObjetInProgressGroup({.id = "101", .objectName = "Sawmill"});
    ASSERT_TRUE(panel.group);
    // The panel comes back without being on the stage; the caller inserts it.
    stage->root().insert(panel.group);
    // With no notify text given, the field holds a single space.
    EXPECT_EQ(panel.notifyText->text(), " ");
    EXPECT_EQ(panel.objectName->text(), "Sawmill");
    ASSERT_TRUE(panel.progressBar);
    EXPECT_EQ(panel.progressBar->key, "minor1");
    EXPECT_THAT(doubles.panel->minorBars, ElementsAre("1/101"));

    // Changed after the panel was made. The speed-up menu must be opened with 75 and not 30, so
    // the values are read at the press.
    doubles.panel->rows["1/101"].currentValue = 75;
    press(*panel.accelerateButton);
    EXPECT_THAT(doubles.navigation->calls,
                ElementsAre(R"(openUniqueMenu acceleratorsListMenu {"currentValue":75,"id":"101","maxValue":120,"typeOfProgress":"1"})"));
}

TEST_F(BuildingMenuClassTest, PanelBackgroundsLeaveTheirBottomsAtTheTopForTheCaller) {
    auto menu = open("2");
    auto panel = menu->createGroupWithPanelBackgrounds();
    ASSERT_TRUE(panel.group);
    for (const auto* image : {&panel.mainBackgroundTop, &panel.mainBackgroundCenter, &panel.secondBackgroundTop,
                              &panel.secondBackgroundCenter})
        EXPECT_TRUE(*image);
    // Both bottoms are left at y 0, and placing them is up to the caller.
    EXPECT_EQ(panel.mainBackgroundBottom->y, 0);
    EXPECT_EQ(panel.secondBackgroundBottom->y, 0);
    EXPECT_GT(panel.secondBackgroundTop->y, panel.mainBackgroundTop->y) << "the inner panel starts half an indent down";
    EXPECT_LT(panel.secondBackgroundTop->contentBounds().width(), panel.mainBackgroundTop->contentBounds().width());
}

TEST_F(BuildingMenuClassTest, InfoButtonOpensTheLevelTableOfTheBuildingAtItsLevel) {
    auto menu = open("2", {{"showUpdateBuildingMenu", true}});
    ASSERT_TRUE(menu->infoButton);
    // The popup gets the building's id and its present level, "1", both as text.
    press(*menu->infoButton);
    EXPECT_THAT(doubles.popups->shown,
                ElementsAre(R"(BuildingsAndResearchesInfoFullWindowPopupClass {"level":"1","objectId":"2","type":"buildings"})"));
    EXPECT_THAT(doubles.sound->played, ElementsAre("buttonClick"));
}

}  // namespace
}  // namespace client::testing
