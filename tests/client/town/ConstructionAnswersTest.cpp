/*
 * Feeds the server's answers about construction, training and treatment to the handlers of a
 * logged-in session and checks what they change. An answer passes through handle(), which updates
 * the player record in USER using the game data in DATA; the doubles record the progress rows,
 * reminders, toasts and menu calls that follow. A start opens a row and sets a reminder, and an
 * end stores the result, removes the row and shows a toast. Several tests run cases in a loop on
 * one session, so state that a case depends on is set again at the top of each round.
 */
#include <gmock/gmock.h>

#include "TownDoubles.h"
#include "client/link/SessionHarness.h"
#include "client/town/InstallTown.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A player logged in against the scripted server, with a little game data of buildings and units.
class ConstructionAnswersTest : public SessionHarness {
protected:
    // The doubles keep adding to their lists for the whole test, which is why checks inside loops
    // look at back().
    TownDoubles doubles;

    void SetUp() override {
        installTown();
        bootAndLogIn();
        DATA["resources"]["1"]["goldEquivalent"] = 0.2;
        DATA["resources"]["2"]["goldEquivalent"] = 0.5;
        // An answer to a construction start carries the present level, while cost and time come
        // from the next one. Level 1 in the answer therefore means level 2 here: 100 to build and
        // 30 of resource 1.
        DATA["buildings"]["3"] = {
            {"ru_name", "Mine"},
            {"levels",
             {{"1", {{"createTime", 60}, {"kingExp", 5}}},
              {"2", {{"createTime", 100}, {"needResources", {{"1", 30}}}, {"kingExp", 9}}}}}};
        // The type decides how a training is shown: unit 5 has type 5 and counts as defensive,
        // unit 1 does not.
        DATA["units"]["1"] = {{"ru_name", "Archer"}, {"type", 1}, {"levels", {{"1", {{"createTime", 3}}}}}};
        DATA["units"]["5"] = {{"ru_name", "Trap"}, {"type", 5}, {"levels", {{"1", {{"createTime", 2}}}}}};
    }
    // USER must be set, since it is dereferenced unchecked; after USER.reset() neither this nor
    // held() may be called.
    json& user() { return USER->fields; }
    // Gives resources 1, 2 and gold (6) in the shape of the cases' after column, so that the two
    // compare directly.
    json held() {
        json values;
        for (const char* id : {"1", "2", "6"}) values[id] = user()["resources"][id]["value"];
        return values;
    }
};

TEST_F(ConstructionAnswersTest, ConstructionStartChargesByTheShortfallRule) {
    struct Case {
        const char* name;
        json held;  // values of resources 1, 2 and gold before
        json need;
        bool forGold;
        json after;
    };
    // In the fourth case 130 - 100 = 30 of resource 1 are short and cost 30 * 0.2 = 6 gold; with
    // the 5 gold needed anyway, 50 - 5 - 6 = 39 remain. In the last case 0.5 is short, worth 0.1
    // gold, and a whole 1 is charged.
    const std::vector<Case> cases = {
        {"plain takes every resource and never gold", {{"1", 100}, {"2", 100}, {"6", 50}},
         {{"1", 30}, {"2", 40}, {"6", 5}}, false, {{"1", 70}, {"2", 60}, {"6", 50}}},
        {"plain empties a short resource, not below 0", {{"1", 20}, {"2", 100}, {"6", 50}}, {{"1", 30}}, false,
         {{"1", 0}, {"2", 100}, {"6", 50}}},
        {"gold with everything held pays only its own gold", {{"1", 100}, {"2", 100}, {"6", 50}},
         {{"1", 30}, {"2", 40}, {"6", 5}}, true, {{"1", 70}, {"2", 60}, {"6", 45}}},
        {"gold buys the shortfall whatever the listing order", {{"1", 100}, {"2", 100}, {"6", 50}},
         {{"2", 40}, {"1", 130}, {"6", 5}}, true, {{"1", 0}, {"2", 60}, {"6", 39}}},
        {"gold rounds the shortfall up, also without a gold need", {{"1", 100}, {"2", 10}, {"6", 50}},
         {{"1", 100.5}, {"2", 10}}, true, {{"1", 0}, {"2", 0}, {"6", 49}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases name all three resources, because the round before has already spent from them.
        for (const auto& [id, value] : c.held.items()) user()["resources"][id]["value"] = value;
        // The cost is replaced at level 2, the level that the answer with level 1 is building
        // towards.
        DATA["buildings"]["3"]["levels"]["2"]["needResources"] = c.need;
        json p = {{"buildingId", 3}, {"level", 1}, {"userBuildingId", 77}, {"endBuiltClient", 40}, {"inBuildFlag", true}};
        // The flag is left out, not set to 0, when the construction is not for gold.
        if (c.forGold) p["forGoldFlag"] = 1;
        handle("startBuildUpgradeBuildingResponse", p);
        EXPECT_EQ(held(), c.after);
    }
}

TEST_F(ConstructionAnswersTest, AnAnswerWithoutAPlayerRecordFailsTheOneWay) {
    USER.reset();
    handle("startBuildUpgradeBuildingResponse", {{"buildingId", "3"}, {"level", 1}, {"userBuildingId", 77}});
    // Exactly one error is expected, so the handler has to stop at the missing record instead of
    // going on and failing again.
    EXPECT_THAT(reportedErrors(), ElementsAre(HasSubstr("there is no player record")));
}

TEST_F(ConstructionAnswersTest, ConstructionStartStoresTheRecordAndOpensItsRowAndNotification) {
    DATA["comeFromQuest"] = true;
    handle("startBuildUpgradeBuildingResponse",
           {{"buildingId", "3"}, {"level", 1}, {"userBuildingId", 77}, {"endBuiltClient", 40}, {"inBuildFlag", true}});

    // userBuildingId arrives as the number 77 and is stored as text, both as the key and in the
    // field.
    EXPECT_EQ(user()["farm"]["buildings"]["77"],
              (json{{"buildingId", "3"}, {"level", 1}, {"userBuildingId", "77"}, {"endBuiltClient", 40}, {"inBuildFlag", true}}));
    // The row covers the full 100 of level 2's createTime. With 40 left, 100 - 40 = 60 are already
    // done. Its text names the level being built, not the one the building has.
    ASSERT_EQ(doubles.panel->created.size(), 1u);
    EXPECT_EQ(doubles.panel->created[0], (json{{"typeOfProgress", "1"},
                                               {"id", "77"},
                                               {"mainDesc", "progressTypeMainDesc1"},
                                               {"secondDesc", "2lv Mine"},
                                               {"maxValue", 100},
                                               {"currentValue", 60}}));
    ASSERT_EQ(doubles.notifications->added.size(), 1u);
    EXPECT_EQ(doubles.notifications->added[0]["id"], "77");
    EXPECT_EQ(doubles.notifications->added[0]["endTime"], 40);
    // The quest mark is used up by the start, so it cannot affect a later one.
    EXPECT_FALSE(DATA.contains("comeFromQuest"));
    EXPECT_EQ(doubles.tutorial->phases, 1);
}

TEST_F(ConstructionAnswersTest, ConstructionEndMakesTheRecordFinishesTheRowAndTellsTheOpenMenu) {
    struct Case {
        const char* name;
        double listType, listId;  // the process the open speed-up list shows
        bool listCloses;
    };
    // The open speed-up list closes when both its type and its id match the finished process. Ids
    // may repeat between types, so 77 under type 2 must stay open.
    const std::vector<Case> cases = {
        {"the list shows this construction", 1, 77, true},
        {"the list shows another construction", 1, 78, false},
        {"the list shows the same id of another type", 2, 77, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no buildings left, the answer has to create the record by itself.
        user()["farm"]["buildings"] = json::object();
        doubles.navigation->calls.clear();
        // New screens are made for each round, so the menu's size check counts this answer's call
        // alone.
        doubles.navigation->menu = std::make_shared<RecordingScreen>();
        doubles.navigation->uniqueMenu = std::make_shared<RecordingScreen>();
        doubles.navigation->uniqueMenu->listType = c.listType;
        doubles.navigation->uniqueMenu->listId = c.listId;

        handle("buildUpgradeBuildingResponse", {{"buildingId", 3}, {"level", 2}, {"userBuildingId", 77}, {"slotId", "5"}});

        // The handler adds inBuildFlag and endBuiltClient, which the answer does not carry, so
        // that the building no longer counts as under construction. buildingId stays a number, as
        // it was sent.
        EXPECT_EQ(user()["farm"]["buildings"]["77"], (json{{"buildingId", 3},
                                                           {"level", 2},
                                                           {"slotId", "5"},
                                                           {"userBuildingId", "77"},
                                                           {"inBuildFlag", false},
                                                           {"endBuiltClient", 0}}));
        EXPECT_EQ(doubles.panel->removed.back(), std::make_pair(std::string("1"), std::string("77")));
        // The emptiness test comes first, because calls[0] may not be read when the list stayed
        // open.
        EXPECT_EQ(!doubles.navigation->calls.empty() && doubles.navigation->calls[0] == "closeUniqueMenu", c.listCloses);
        ASSERT_EQ(doubles.navigation->menu->calls.size(), 1u);
        EXPECT_THAT(doubles.navigation->menu->calls[0], ::testing::StartsWith("buildUpgradeBuildingResponseListner"));
        EXPECT_EQ(doubles.toasts->shown.back()["desc"], "Mine, 2");
        EXPECT_EQ(doubles.toasts->shown.back()["icon"], "images/notifications/icons/2.png");
        // An endTime of 0 cancels the reminder set when the construction began.
        EXPECT_EQ(doubles.notifications->added.back(), (json{{"typeOfProgress", "1"}, {"id", "77"}, {"endTime", 0}}));
    }
}

// A storage built up holds more: the level's store size becomes the cap of the resources it keeps.
TEST_F(ConstructionAnswersTest, ConstructionEndRaisesTheStoreOfTheResourcesTheBuildingKeeps) {
    DATA["buildings"]["3"]["levels"]["2"]["values"] = {{"maxResourceValue", 9000}};
    // Only resource 1 is listed, so the new cap must not reach resource 2, whose whole entry is
    // compared with a copy taken before.
    DATA["buildings"]["3"]["levels"]["2"]["giveResources"] = {{"1", 1.0}};
    const json untouched = user()["resources"]["2"];
    handle("buildUpgradeBuildingResponse", {{"buildingId", 3}, {"level", 2}, {"userBuildingId", 77}, {"slotId", "5"}});
    EXPECT_EQ(user()["resources"]["1"]["maxValue"], 9000);
    EXPECT_EQ(user()["resources"]["2"], untouched);
}

TEST_F(ConstructionAnswersTest, ConstructionEndGivesTheKingTheNewLevelsExperienceWithHisBonus) {
    // maxExp is what a level needs to be completed, and any experience beyond it carries over into
    // the next level.
    DATA["heroesInfo"]["levelsTable"] = {{"1", {{"maxExp", 10}}}, {"2", {{"maxExp", 50}}}, {"3", {{"maxExp", 90}}}};
    user()["hero"] = {{"heroLevel", 1}, {"exp", 4}};
    user()["bonuses"]["kingExp"]["value"] = 50;  // 9 experience with a 50% bonus is 14 (rounded up)

    handle("buildUpgradeBuildingResponse", {{"buildingId", 3}, {"level", 2}, {"userBuildingId", 77}, {"slotId", "5"}});

    // 4 + 14 = 18 passes the 10 of level 1, which leaves 8 on level 2, well under its 50.
    EXPECT_EQ(user()["hero"]["heroLevel"], 2);
    EXPECT_EQ(user()["hero"]["exp"], 8);
    EXPECT_TRUE(reportedErrors().empty());
}

TEST_F(ConstructionAnswersTest, TrainingEndMergesTheBatchAndCountsTheUnitsAdded) {
    struct Case {
        const char* name;
        const char* unitId;
        json readyBefore;  // the ready batch "4" before, or null
        std::string process, title, toastDesc;
    };
    // The answer gives the ready batch's new total, 55. With 40 there before, the toast shows 55 -
    // 40 = 15; without a ready batch it shows all 55.
    const std::vector<Case> cases = {
        {"a new ready batch shows its whole count", "1", nullptr, "2", "endCreatingUnitsTitle", "Archer, 55"},
        {"joining a batch of 40 shows the 15 added", "1",
         {{"userUnitId", "4"}, {"unitId", "1"}, {"count", 40}, {"enable", 0}}, "2", "endCreatingUnitsTitle",
         "Archer, 15"},
        {"defensive units use their own process and title", "5", nullptr, "6", "endCreatingTrapsTitle", "Trap, 55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Batch 9 is the one in training, marked by enable -1. The answer names it in
        // removeUserUnitsId, and it must disappear in favour of batch 4.
        json units = {{"9", {{"userUnitId", "9"}, {"unitId", c.unitId}, {"count", 15}, {"enable", -1}}}};
        // A null readyBefore means that there is no batch 4 yet, so no entry is made for it.
        if (!c.readyBefore.is_null()) units["4"] = c.readyBefore;
        user()["farm"]["units"] = units;
        user()["farm"]["expendFoodUnits"] = {{"1", {{"count", 10}}}};
        doubles.tutorial->phaseCount = 8;
        // The speed-up list of this very training is open.
        doubles.navigation->calls.clear();
        doubles.navigation->uniqueMenu = std::make_shared<RecordingScreen>();
        doubles.navigation->uniqueMenu->listType = std::stod(c.process);
        doubles.navigation->uniqueMenu->listId = 9;

        handle("endCreatingUnitsResponse", {{"userUnitId", 4}, {"unitId", c.unitId}, {"count", "55"}, {"level", 1},
                                            {"enable", 0}, {"removeUserUnitsId", 9}});

        // The id 4 becomes text and the count "55" a number, while removeUserUnitsId is not stored
        // with the batch.
        EXPECT_EQ(user()["farm"]["units"],
                  (json{{"4", {{"userUnitId", "4"}, {"unitId", c.unitId}, {"count", 55}, {"level", 1}, {"enable", 0}}}}));
        // The eaters grow by 15, the size of batch 9, even where the toast says 55. Unit 5 has no
        // entry beforehand and starts from 0. The std::string makes this a comparison of text, not
        // of pointers.
        const double eatersBefore = std::string(c.unitId) == "1" ? 10 : 0;
        EXPECT_EQ(user()["farm"]["expendFoodUnits"][c.unitId]["count"], eatersBefore + 15);
        EXPECT_EQ(doubles.panel->removed.back(), std::make_pair(c.process, std::string("9")));
        EXPECT_EQ(doubles.toasts->shown.back()["title"], c.title);
        EXPECT_EQ(doubles.toasts->shown.back()["desc"], c.toastDesc);
        EXPECT_EQ(doubles.tutorial->phaseCount, 8) << "a training's end never moves the lesson's phase itself";
        EXPECT_THAT(doubles.navigation->calls, ::testing::Contains("closeUniqueMenu")) << "its speed-up list closes";
    }
}

TEST_F(ConstructionAnswersTest, TrainingAndTreatmentStartsTakeTheRecordsAndOpenTheirRows) {
    const json units = {{"9", {{"userUnitId", 9}, {"unitId", "5"}, {"count", 20}, {"level", 1}, {"remainingTime", 25}}}};
    handle("startCreatingUnitsResponse", {{"resources", {{"1", {{"value", 12}}}}}, {"units", units}, {"userUnitId", 9}});
    EXPECT_EQ(user()["resources"]["1"]["value"], 12);
    // The units from the answer replace the player's as they are, so userUnitId stays a number
    // here, although the row's id is text.
    EXPECT_EQ(user()["farm"]["units"], units);
    // Twenty units at a createTime of 2 take 40, and with 25 left, 15 are done. The type 6 follows
    // from the unit being defensive.
    EXPECT_EQ(doubles.panel->created.back(), (json{{"typeOfProgress", "6"},
                                                   {"id", "9"},
                                                   {"mainDesc", "progressTypeMainDesc2"},
                                                   {"secondDesc", "20 (Trap)"},
                                                   {"maxValue", 40},
                                                   {"currentValue", 15}}));
    EXPECT_EQ(doubles.notifications->added.back()["endTime"], 25);

    handle("startTreatResponse", {{"resources", json::object()},
                                  {"units", json::object()},
                                  {"id", 31},
                                  {"unitsCount", 12},
                                  {"maxValue", 600},
                                  {"remainingTime", 540}});
    // The empty units object also replaces what was there, so it clears the list instead of
    // leaving it alone.
    EXPECT_EQ(user()["farm"]["units"], json::object());
    // For a treatment the full length comes with the answer and not from the game data: 600 - 540
    // = 60 are done.
    EXPECT_EQ(doubles.panel->created.back(), (json{{"typeOfProgress", "5"},
                                                   {"id", "31"},
                                                   {"mainDesc", "progressTypeMainDesc5"},
                                                   {"secondDesc", "12 (unitsCount)"},
                                                   {"maxValue", 600},
                                                   {"currentValue", 60}}));
    // The device reminds the player when the treatment ends; a later speed-up only moves this reminder
    // and keeps its text, so without it the player is told nothing, or gets a reminder with no words.
    EXPECT_EQ(doubles.notifications->added.back(), (json{{"typeOfProgress", "5"},
                                                         {"id", "31"},
                                                         {"endTime", 540},
                                                         {"title", "lNTreatUnitsEndTitle"}}));
}

TEST_F(ConstructionAnswersTest, TreatmentEndFeedsTheHealedAndNamesThemInTheToast) {
    user()["farm"]["expendFoodUnits"] = {{"1", {{"count", 3}}}};
    const json units = {{"2", {{"userUnitId", "2"}, {"unitId", "1"}, {"count", 8}, {"enable", 0}}}};
    handle("endTreatResponse", {{"expendFoodUnits", {{"1", {{"count", 5}}}, {"5", {{"count", 2}}}}},
                                {"units", units},
                                {"treatId", 31},
                                {"treatUnits", {{{"unitId", "1"}, {"count", 5}}, {{"unitId", "5"}, {"count", 2}}}}});
    // Unlike units, which replace the old ones, these counts are added: unit 1 goes from 3 to 3 +
    // 5 = 8, and unit 5 gets a new entry with 2.
    EXPECT_EQ(user()["farm"]["expendFoodUnits"], (json{{"1", {{"count", 8}}}, {"5", {{"count", 2}}}}));
    EXPECT_EQ(user()["farm"]["units"], units);
    // treatId here is the id that the start of the treatment sent, so it finds the row opened
    // under "31".
    EXPECT_EQ(doubles.panel->removed.back(), std::make_pair(std::string("5"), std::string("31")));
    EXPECT_EQ(doubles.toasts->shown.back()["desc"], "Archer 5 ,Trap 2");
    EXPECT_EQ(doubles.notifications->added.back(), (json{{"typeOfProgress", "5"}, {"id", "31"}, {"endTime", 0}}))
        << "the reminder of the treatment's end is cancelled";
}

TEST_F(ConstructionAnswersTest, AnAnswerForALevelTheGameDataLacksChangesNothing) {
    // A copy of the whole record, so that a charge or a half-made building entry would show up as
    // a difference.
    const json before = user();
    // Building 3 has data for levels 1 and 2, so neither level 7 nor the next one exists. The
    // handler must find this out before it charges, stores or opens a row.
    handle("startBuildUpgradeBuildingResponse", {{"buildingId", "3"}, {"level", 7}, {"userBuildingId", 77}});
    EXPECT_EQ(user(), before);
    EXPECT_TRUE(doubles.panel->created.empty());
    EXPECT_EQ(reportedErrors().size(), 1u);
}

}  // namespace
}  // namespace client::testing
