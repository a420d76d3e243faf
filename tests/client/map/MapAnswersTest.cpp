#include "MapFixture.h"
#include "client/map/InstallMap.h"
#include "client/map/MarchClass.h"
#include "client/ports/TroopsTopics.h"
#include "client/uikit/ScrollView.h"
#include "client/map/MarchScoutingFullWindowPopupClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client::testing {
namespace {

class MapAnswersTest : public MapFixture {
protected:
    // An own gathering march from the castle to the field at 1003, 1004.
    json ownMarch(const std::string& id = "77") {
        return {{"marchId", id}, {"marchType", 2}, {"targetType", 2}, {"userId", 57}, {"userName", "Me"},
                {"oponentId", 0}, {"userCellId", world::cellId(1000, 1000)}, {"targetCellId", world::cellId(1003, 1004)},
                {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 2}, {"startTime", 0}, {"arrivalTime", 40},
                {"remainingTime", 40}, {"sendUnits", {{"1", {{"count", 5}}}}}};
    }
    double marchSlots() { return engine::records::number(user()["queuesRange"]["marchesQueue"]); }
    // A hostile attack on the player's castle, stored.
    json attackOnMe(const std::string& id) {
        json attack = ownMarch(id);
        attack["userId"] = 8;
        attack["oponentId"] = 57;
        attack["marchType"] = 1;
        attack["targetType"] = 1;
        return attack;
    }
};

// The open hospital, as the march answers reach it.
struct HospitalScreen : ScreenClass, WoundedUnitsTopic {
    int updates = 0;
    void updateWoundedUnitsCount() override { ++updates; }
};

// The tutorial with its own map, recording what reaches that map.
struct TutorialWithMap : RecordingTutorial {
    std::vector<std::string> mapCalls;
    void mapCreateMarchResponse(const json& march) override { mapCalls.push_back("create " + idText(march["marchId"])); }
    void mapCheckMarchEndResponse(const json& change) override { mapCalls.push_back("change " + change.dump()); }
    static std::string idText(const json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }
};

TEST_F(MapAnswersTest, AnOwnMarchTakesASlotGoesOutGathersComesHomeAndGivesItBack) {
    user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 5}, {"enable", 0}, {"level", 1}}},
                               {"12", {{"unitId", 2}, {"count", 9}, {"enable", 0}, {"level", 1}}}};
    openMap();
    call("createMarchResponse", json::array({ownMarch()}));
    EXPECT_TRUE(user()["marches"].contains("77"));
    EXPECT_EQ(marchSlots(), 1);
    EXPECT_FALSE(user()["farm"]["units"].contains("11"));  // all five sent: the record goes
    ASSERT_EQ(doubles.panel->created.size(), 1u);
    EXPECT_EQ(doubles.panel->created[0]["typeOfProgress"], "3");
    EXPECT_EQ(doubles.panel->created[0]["maxValue"], 40);
    ASSERT_TRUE(view->marches.count("77"));
    EXPECT_FLOAT_EQ(view->marches["77"].marchGroup->alpha, 1);

    // Case B: gathering starts; the row restarts for the gathering time and the army hides.
    call("checkMarchEndResponse", {{"marchId", "77"}, {"marchGatherResourceFlag", 1}, {"startTime", 40},
                                   {"arrivalTime", 140}, {"remainingTime", 100}, {"marchType", 2}});
    EXPECT_EQ(doubles.panel->created.back()["maxValue"], 100);
    EXPECT_FLOAT_EQ(view->marches["77"].marchGroup->alpha, 0);
    // Case A: home with the loot.
    call("checkMarchEndResponse", {{"marchId", "77"}, {"retrieveMarchFlag", 1}, {"marchGatherResourceFlag", 0}, {"startTime", 140},
                                   {"arrivalTime", 180}, {"remainingTime", 40}, {"marchType", 2}});
    EXPECT_TRUE(user()["marches"]["77"]["retrieveMarchFlag"].get<bool>());
    EXPECT_FALSE(user()["marches"]["77"].contains("marchGatherResourceFlag"));
    EXPECT_FLOAT_EQ(view->marches["77"].marchGroup->alpha, 1);
    EXPECT_TRUE(view->marches["77"].army.retrieveMarchFlag);
    EXPECT_EQ(doubles.panel->created.back()["mainDesc"], translate("progressTypeMainDesc3Retrieve"));
    // Case C: over; the record, the row and the army go and the slot comes back.
    call("checkMarchEndResponse", {{"marchId", "77"}, {"removeMarchFlag", 1}, {"marchType", 2}});
    EXPECT_FALSE(user()["marches"].contains("77"));
    ASSERT_EQ(doubles.panel->removed.size(), 1u);
    EXPECT_EQ(doubles.panel->removed[0], (std::pair<std::string, std::string>{"3", "77"}));
    EXPECT_EQ(marchSlots(), 2);
    EXPECT_FALSE(view->marches.count("77"));
}

TEST_F(MapAnswersTest, AMarchAlreadyHeldIsAChangeAndOtherPlayersMarchesOnlyShowOnTheMap) {
    openMap();
    call("createMarchResponse", json::array({ownMarch()}));
    call("createMarchResponse", json::array({ownMarch()}));  // the same march again
    EXPECT_EQ(marchSlots(), 1);
    EXPECT_EQ(doubles.panel->created.size(), 1u);
    json stranger = ownMarch("88");
    stranger["userId"] = 5;
    stranger["marchType"] = 1;
    call("createMarchResponse", {{"88", stranger}});
    EXPECT_FALSE(user()["marches"].contains("88"));
    EXPECT_EQ(marchSlots(), 1);
    ASSERT_TRUE(view->marches.count("88"));
    EXPECT_FLOAT_EQ(view->marches["88"].middle->alpha, 0);  // a stranger's hostile march shows only its caps
    EXPECT_TRUE(doubles.toasts->shown.empty());
}

TEST_F(MapAnswersTest, TheTutorialMarchGivesBackNoSlotItNeverTook) {
    json tutorial = ownMarch("9");
    tutorial["marchType"] = 9;
    tutorial["targetType"] = 9;
    call("createMarchResponse", json::array({tutorial}));
    EXPECT_EQ(marchSlots(), 2);
    call("checkMarchEndResponse", {{"marchId", "9"}, {"removeMarchFlag", 1}});
    EXPECT_EQ(marchSlots(), 2);
    EXPECT_EQ(doubles.tutorial->phases, 1);  // its end goes to the tutorial's map, which moves on itself
}

TEST_F(MapAnswersTest, StolenResourcesNeverTakeTheTownBelowZero) {
    json attack = ownMarch("5");
    attack["userId"] = 8;
    attack["oponentId"] = 57;
    attack["marchType"] = 1;
    attack["targetType"] = 1;
    call("createMarchResponse", json::array({attack}));
    const double wood = engine::records::number(user()["resources"]["1"]["value"]);
    call("checkMarchEndResponse", {{"marchId", "5"}, {"retrieveMarchFlag", 1}, {"remainingTime", 30},
                                   {"stoleResources", {{"1", {{"value", wood + 500}}}, {"2", {{"value", 10}}}}}});
    EXPECT_EQ(engine::records::number(user()["resources"]["1"]["value"]), 0);
    EXPECT_EQ(engine::records::number(user()["resources"]["2"]["value"]), 90);
}

TEST_F(MapAnswersTest, AnAccelerationRetimesTheRecordTheRowAndTheArmy) {
    openMap();
    call("createMarchResponse", json::array({ownMarch()}));
    call("accelerateMarchResponse", {{"77", {{"marchId", "77"}, {"userId", 57}, {"remainingTime", 4}}}});
    EXPECT_EQ(user()["marches"]["77"]["remainingTime"], 4);
    loop.advance(clock, 4100);
    const auto& army = view->marches["77"].army;
    EXPECT_NEAR(army.sprite->x, army.endX, 1e-6);
    EXPECT_NEAR(army.sprite->y, army.endY, 1e-6);
}

TEST_F(MapAnswersTest, AMarchTheServerRetimesWalksOnFromItsNewTime) {
    installMap();
    openMap();
    call("createMarchResponse", json::array({ownMarch()}));
    loop.advance(clock, 10000);
    const auto& army = view->marches["77"].army;
    const double before = army.sprite->x;
    // 30 s were left; the speed-up leaves 4.
    call("restartProgress", {{"typeOfProgress", 3}, {"params", {{"id", 77}, {"value", 4}}}});
    EXPECT_EQ(user()["marches"]["77"]["remainingTime"], 4);
    loop.advance(clock, 4100);
    EXPECT_NE(army.sprite->x, before);
    EXPECT_NEAR(army.sprite->x, army.endX, 1e-6);
    EXPECT_NEAR(army.sprite->y, army.endY, 1e-6);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MapAnswersTest, TheCastlePictureOnTheMapFollowsItsUpgrade) {
    installMap();
    openMap();
    const std::string area = world::areaId(1000, 1000);
    call("updateAreaWithInfo",
         {{"areaId", area}, {"cells", {{"1000.1000", {{"objectType", 1}, {"objectName", "Me"}, {"objectLevel", 4}, {"userId", 57}}}}}});
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 4}, {"userBuildingId", 1}, {"inBuildFlag", true}};
    call("buildUpgradeBuildingResponse", {{"buildingId", "1"}, {"level", 5}, {"userBuildingId", "1"}});
    EXPECT_EQ(view->areasInfo[area]["1000.1000"]["objectLevel"], 5);
    EXPECT_EQ(view->cellAt("1000.1000")->objectName, "Me(5)");
    // Another building's level leaves the castle as it is.
    user()["farm"]["buildings"]["40"] = {{"buildingId", 3}, {"level", 1}, {"userBuildingId", 40}, {"inBuildFlag", true}};
    call("buildUpgradeBuildingResponse", {{"buildingId", "3"}, {"level", 2}, {"userBuildingId", "40"}});
    EXPECT_EQ(view->areasInfo[area]["1000.1000"]["objectLevel"], 5);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The player's castle placed anew moves the record; the map, while it is the view, draws the other
// castle into its area and goes to the player's new cell.
TEST_F(MapAnswersTest, ACastlePlacedAnewMovesTheRecordAndTheMapRedraws) {
    installMap();
    const json places = json::array(
        {{{"type", "a"}, {"x", 1201}, {"y", 1300}, {"areaId", world::areaId(1201, 1300)}, {"userId", 8}, {"objectType", 1}},
         {{"type", "a"}, {"x", 1200}, {"y", 1300}, {"areaId", world::areaId(1200, 1300)}, {"userId", "57"}, {"objectType", 1}}});
    call("castlePlaceChange", places);
    EXPECT_EQ(user()["castle"], (json{{"X", 1200}, {"Y", 1300}}));

    user()["castle"] = {{"X", 1000}, {"Y", 1000}};
    openMap();
    const std::string area = world::areaId(1201, 1300);
    view->areasInfo[area] = json::object();
    ASSERT_EQ(view->cellAt("1200.1300"), nullptr);
    call("castlePlaceChange", places);
    EXPECT_EQ(user()["castle"], (json{{"X", 1200}, {"Y", 1300}}));
    EXPECT_EQ(view->areasInfo[area]["1201.1300"]["userId"], 8);
    EXPECT_NE(view->cellAt("1200.1300"), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MapAnswersTest, TheOpenHospitalHearsOfNewWoundedWhenAnAttackOnTheCastleTurnsOrEnds) {
    HospitalScreen hospital;
    doubles.navigation->shown = &hospital;
    call("createMarchResponse", json::array({attackOnMe("5"), attackOnMe("6")}));
    const json units = {{"11", {{"unitId", 1}, {"count", 3}, {"enable", 0}, {"level", 1}, {"wounded", 4}}}};
    call("checkMarchEndResponse", {{"marchId", "5"}, {"retrieveMarchFlag", 1}, {"remainingTime", 30}, {"oponentsUnits", units}});
    EXPECT_EQ(hospital.updates, 1);
    EXPECT_EQ(user()["farm"]["units"], units);
    call("checkMarchEndResponse", {{"marchId", "6"}, {"removeMarchFlag", 1}, {"oponentsUnits", units}});
    EXPECT_EQ(hospital.updates, 2);
    // The player's own march coming home is no news for the hospital.
    call("createMarchResponse", json::array({ownMarch("77")}));
    call("checkMarchEndResponse", {{"marchId", "77"}, {"retrieveMarchFlag", 1}, {"remainingTime", 30}});
    EXPECT_EQ(hospital.updates, 2);
    doubles.navigation->shown = nullptr;
}

TEST_F(MapAnswersTest, TheTutorialMarchGoesToTheTutorialsMapAndNeverToTheWorldMap) {
    auto tutorial = std::make_shared<TutorialWithMap>();
    services().tutorial.install(tutorial);
    installMap();
    openMap();
    json march = ownMarch("9");
    march["marchType"] = 9;
    march["targetType"] = 9;
    call("createMarchResponse", json::array({march}));
    call("restartProgress", {{"typeOfProgress", "3"}, {"params", {{"id", 9}, {"value", 5}}}});
    call("checkMarchEndResponse", {{"marchId", "9"}, {"retrieveMarchFlag", 1}, {"remainingTime", 5}});
    call("checkMarchEndResponse", {{"marchId", "9"}, {"removeMarchFlag", 1}});
    ASSERT_EQ(tutorial->mapCalls.size(), 4u);
    EXPECT_EQ(tutorial->mapCalls[0], "create 9");
    EXPECT_EQ(json::parse(tutorial->mapCalls[1].substr(7)), (json{{"marchId", "9"}, {"restartProgressFlag", true}}));
    EXPECT_EQ(json::parse(tutorial->mapCalls[3].substr(7))["removeMarchFlag"], 1);
    EXPECT_FALSE(view->marches.count("9"));
    services().tutorial.install(doubles.tutorial);
}

TEST_F(MapAnswersTest, AScoutingReportOfAMarchNoLongerHeldDoesNotOpen) {
    MarchScoutingFullWindowPopupClass report;
    report.show({{"marchId", "404"}});
    EXPECT_FALSE(report.showFlag);
    ASSERT_FALSE(doubles.navigation->calls.empty());
    EXPECT_EQ(doubles.navigation->calls.back(), "closeUniqueMenu");
}

TEST_F(MapAnswersTest, TheScoutingReportBlursCountsAsTheBellAllows) {
    json& bell = DATA["buildings"]["14"]["levels"]["1"]["scoutingTypes"];
    bell = {{"unitsTotal", {{"koef", 1.2}}}, {"unitsTypes", 1}, {"unitsName", 1}};
    user()["farm"]["buildings"]["30"] = {{"buildingId", 14}, {"level", 1}, {"userBuildingId", 30}};
    json attack = ownMarch("6");
    attack["userId"] = 8;
    attack["oponentId"] = 57;
    attack["marchType"] = 1;
    attack["sendUnits"] = {{"1", {{"count", 12}}}, {"2", {{"count", 19}}}};
    user()["marches"]["6"] = attack;
    MarchScoutingFullWindowPopupClass report;
    report.show({{"marchId", "6"}});
    EXPECT_TRUE(report.showFlag);
    EXPECT_EQ(report.mainTitle, translate("foreignMarchStart"));
    const auto& lines = report.lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), translate("scroutingPopupTotalUnitsCount") + ": 30"), lines.end());
    report.hide();
}

TEST_F(MapAnswersTest, TheScoutingReportScrollsWhenItsBlocksAreTallerThanTheScreen) {
    json& bell = DATA["buildings"]["14"]["levels"]["1"]["scoutingTypes"];
    bell = {{"userInfo", 1}, {"unitsReinforcementTotal", 1}, {"unitsReinforcementTypes", 1}, {"unitsReinforcementName", 1}};
    user()["farm"]["buildings"]["30"] = {{"buildingId", 14}, {"level", 1}, {"userBuildingId", 30}};
    json war = attackOnMe("6");
    war["marchType"] = 5;
    for (int member = 100; member < 130; ++member)
        war["army"][std::to_string(member)] = json::array({{{"unitId", "1"}, {"count", 3}}, {{"unitId", "3"}, {"count", 4}}});
    user()["marches"]["6"] = war;
    MarchScoutingFullWindowPopupClass report;
    report.show({{"marchId", "6"}, {"userInfo", {{"userName", "Ivo"}, {"userLevel", 3}}}});
    ASSERT_TRUE(report.showFlag);
    ASSERT_TRUE(report.scroll);
    auto& scroll = *report.scroll;
    // Under the sender's block and down to the frame's border.
    const auto box = scroll.contentBounds();
    EXPECT_GT(box.yMin, config_data._W * 0.129);
    EXPECT_NEAR(box.yMax, config_data._H - config_data._W * 0.017, 1);
    const double content = scroll.inner()->contentBounds().height();
    EXPECT_GT(content, box.height()) << ::testing::PrintToString(report.lines);
    scroll.scrollToPosition({.y = -(content - box.height()), .time = 0});
    EXPECT_NEAR(scroll.getContentPosition().y, -(content - box.height()), 1);
    report.hide();
}

TEST_F(MapAnswersTest, TheSendWindowKeepsOnlyTheFieldsItReadsAndSendsTheChoice) {
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 1}, {"userBuildingId", 1}};
    DATA["buildings"]["1"]["levels"]["1"]["values"]["maxUnitsOnOneMarch"] = 1000;  // the castle's cap per march
    user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 700}, {"enable", 0}, {"level", 1}, {"userUnitId", 11}}},
                               {"12", {{"unitId", 2}, {"count", 600}, {"enable", 0}, {"level", 1}, {"userUnitId", 12}}}};
    MarchClass window;
    window.show({{"commonMarchFlag", true}, {"x", 1003}, {"y", 1004}, {"name", "Field"}, {"objectType", 2},
                 {"info", {{"shieldFlag", 0}, {"ownerName", "x"}, {"secret", "y"}}}, {"evil", "z"}});
    EXPECT_TRUE(window.showFlag);
    EXPECT_EQ(window.target.info, (json{{"shieldFlag", 0}}));
    EXPECT_EQ(window.cellId, world::cellId(1003, 1004));
    EXPECT_EQ(window.choice.cap, 1000);
    window.autoFillMarch();
    EXPECT_EQ(window.choice.currentCount, 1000);
    window.sendMarch();
    const json p = last("createMarch").body;
    EXPECT_EQ(p["targetType"], 2);
    EXPECT_EQ(p["sendUnits"]["1"]["count"], 700);
    EXPECT_EQ(p["sendUnits"]["2"]["count"], 300);
    EXPECT_TRUE(p["sendUnits"]["2"]["count"].is_number_integer()) << "a count, not 300.0";
    EXPECT_FALSE(p.contains("evil"));
    window.hide();
}

TEST_F(MapAnswersTest, ASendRowShowsTheUnitsTypeAndTheTypesItBeatsAndLosesTo) {
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 1}, {"userBuildingId", 1}};
    // Infantry defending 10 stands between siege and cavalry above it and remote and traps below.
    DATA["units"]["1"]["levels"]["1"].update(
        {{"infantryDefence", 10}, {"remoteDefence", 5}, {"cavalryDefence", 15}, {"siegeDefence", 20}, {"trapDefence", 1}});
    user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 7}, {"enable", 0}, {"level", 1}, {"userUnitId", 11}}}};
    MarchClass window;
    window.show({{"commonMarchFlag", true}, {"x", 1003}, {"y", 1004}, {"name", "Field"}, {"objectType", 2}});
    ASSERT_EQ(window.rows.size(), 1u);
    const auto pictures = [](const std::vector<engine::Handle<engine::Image>>& icons, float r, float g, float b) {
        std::vector<std::string> paths;
        for (const auto& icon : icons) {
            EXPECT_EQ(icon->fill.r, r);
            EXPECT_EQ(icon->fill.g, g);
            EXPECT_EQ(icon->fill.b, b);
            paths.push_back(icon->source().path);
        }
        return paths;
    };
    const std::string dir = "images/farm/unitsTypesIcones/";
    EXPECT_EQ(pictures(window.rows[0].typeIcons, 1, 1, 0), std::vector<std::string>{dir + "1.png"});
    EXPECT_EQ(pictures(window.rows[0].strongerIcons, 0, 1, 0), (std::vector<std::string>{dir + "4.png", dir + "3.png"}));
    EXPECT_EQ(pictures(window.rows[0].weakerIcons, 1, 0, 0), (std::vector<std::string>{dir + "5.png", dir + "2.png"}));
    window.hide();
}

TEST_F(MapAnswersTest, AnOpeningThatEndsInAPopupReleasesTheRegistry) {
    struct Case {
        const char* name;
        json data;
    };
    const std::vector<Case> cases = {
        {"no alliance house", {{"helpType", 4}}},
        {"reinforcement question", {{"buildingExistFlag", 1}, {"helpType", 4}, {"values", {{"allianceUnitsDefenceHelpCount", 10}}}, {"unitsCount", 3}, {"castle", {{"X", 5}, {"Y", 6}}}}},
        {"war block without room", {{"buildingExistFlag", 1}, {"helpType", 5}, {"unitsMaxCount", 10}, {"unitsCount", 10}, {"castle", {{"X", 5}, {"Y", 6}}}}},
    };
    for (const Case& c : cases) {
        doubles.navigation->calls.clear();
        MarchClass window;
        window.show(c.data);
        EXPECT_FALSE(window.showFlag) << c.name;
        ASSERT_FALSE(doubles.navigation->calls.empty()) << c.name;
        EXPECT_EQ(doubles.navigation->calls.back(), "closeUniqueMenu") << c.name;
    }
}

}  // namespace
}  // namespace client::testing
