#include "MapFixture.h"
#include "client/map/MarchClass.h"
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
    EXPECT_GE(doubles.tutorial->phases, 2);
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
    EXPECT_FALSE(p.contains("evil"));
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
