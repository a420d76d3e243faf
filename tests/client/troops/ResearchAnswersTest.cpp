/*
 * Sends scripted server answers through handle() and checks what they change: the player's json
 * and the calls recorded by the panel, notification, toast and navigation doubles. SetUp logs in,
 * makes sure the research handlers are registered and lays out one research type with its level
 * table; a test then adds its own balances, costs or screens before it sends an answer. Player
 * state and recorded calls build up within a test, so a later answer is judged against what the
 * earlier ones left.
 */
#include <gmock/gmock.h>

#include "client/link/SessionHarness.h"
#include "client/town/TownDoubles.h"
#include "client/link/AnswerContext.h"
#include "client/troops/ResearchAnswers.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

// A player logged in against the scripted server, with one research type of two levels.
class ResearchAnswersTest : public SessionHarness {
protected:
    TownDoubles doubles;

    void SetUp() override {
        bootAndLogIn();
        // Registers only when the login has left no handler under this name; the one name stands
        // for the whole group of research answers.
        if (!network->responses.has("startResearchResponse")) registerResearchAnswers(AnswerContext(network->responses, *network));
        // Gold per missing unit: being 60 short of "1" costs 60 * 0.5 = 30 gold.
        DATA["resources"]["1"]["goldEquivalent"] = 0.5;
        DATA["resources"]["2"]["goldEquivalent"] = 1;
        DATA["researchesTypes"]["3"] = {{"ru_name", "Походы"}, {"categoryId", "2"}};
        // Keyed by the level being reached: a start sent at level 0 takes its cost and its
        // createTime of 1000 from entry "1".
        DATA["researches"]["2"]["3"] = {{"1", {{"createTime", 1000}, {"kingExp", 30}}},
                                        {"2", {{"createTime", 2000}, {"kingExp", 60}}}};
        user()["bonuses"]["kingExp"]["value"] = 0;
    }
    json& user() { return USER->fields; }
    json held() {
        json values;
        for (const char* id : {"1", "2", "6"}) values[id] = user()["resources"][id]["value"];
        return values;
    }
    // The record holds the level before the research, and 800 of the 1000 seconds remain. The flag
    // is added only for a gold start, so start(false) also serves as the exact record expected in
    // the player's state.
    json start(bool forGold) {
        json p = {{"categoryId", "2"}, {"typeId", 3}, {"level", 0}, {"userTypeId", 17}, {"remainingTime", 800},
                  {"inBuildFlag", 1}};
        if (forGold) p["forGoldFlag"] = 1;
        return p;
    }
};

TEST_F(ResearchAnswersTest, TheStartChargesTheNextLevelByTheShortfallRule) {
    struct Case {
        const char* name;
        json held, need;
        bool forGold;
        json after;
    };
    const std::vector<Case> cases = {
        {"gold buys what is short, whatever the listing order", {{"1", 40}, {"2", 80}, {"6", 100}},
         {{"2", 50}, {"6", 10}, {"1", 100}}, true, {{"1", 0}, {"2", 30}, {"6", 60}}},
        {"without a gold entry the shortfall alone, rounded up", {{"1", 40}, {"2", 80}, {"6", 100}},
         {{"1", 100}, {"2", 50}}, true, {{"1", 0}, {"2", 30}, {"6", 70}}},
        {"a fraction of gold rounds up", {{"1", 99}, {"2", 80}, {"6", 100}}, {{"1", 100}}, true,
         {{"1", 0}, {"2", 80}, {"6", 99}}},
        {"plain never charges the gold entry and stops at 0", {{"1", 40}, {"2", 80}, {"6", 100}},
         {{"1", 100}, {"2", 50}, {"6", 10}}, false, {{"1", 0}, {"2", 30}, {"6", 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the balances of all three resources, so no case depends on what the one before
        // it spent.
        for (const auto& [id, value] : c.held.items()) user()["resources"][id]["value"] = value;
        // Written under "1" because the start says level 0 and the charge is for the level after
        // it.
        DATA["researches"]["2"]["3"]["1"]["needResources"] = c.need;
        handle("startResearchResponse", start(c.forGold));
        EXPECT_EQ(held(), c.after);
    }
}

TEST_F(ResearchAnswersTest, TheStartStoresTheRecordAndOpensAPartlyFilledRowKeyedApartFromItsNotification) {
    handle("startResearchResponse", start(false));

    EXPECT_EQ(user()["researches"]["3"], start(false));
    ASSERT_EQ(doubles.panel->created.size(), 1u);
    // The row's currentValue is the time already spent, 1000 - 800 = 200, and its text names the
    // level being researched, 1, not the 0 in the answer.
    EXPECT_EQ(doubles.panel->created[0], (json{{"typeOfProgress", "4"}, {"id", "17"},
                                               {"mainDesc", "progressTypeMainDesc4"}, {"secondDesc", "1lv Походы"},
                                               {"maxValue", 1000}, {"currentValue", 200}}));
    ASSERT_EQ(doubles.notifications->added.size(), 1u);
    EXPECT_EQ(doubles.notifications->added[0]["id"], "3");  // the type, not the row's userTypeId
    EXPECT_EQ(doubles.notifications->added[0]["endTime"], 800);
    EXPECT_EQ(doubles.notifications->added[0]["title"], "lNResearchEndTitle");
}

TEST_F(ResearchAnswersTest, TheEndStoresTheRecordCreditsTheKingAndFreesTheRow) {
    user()["researches"]["3"] = start(false);
    user()["hero"] = {{"heroId", "1"}, {"heroLevel", 1}, {"exp", 0}};
    // Far above the experience gained here (30, 30 and 66), so the hero's exp can be compared as a
    // plain sum.
    DATA["heroesInfo"]["levelsTable"]["1"]["maxExp"] = 1000;
    doubles.navigation->uniqueMenu = std::make_shared<RecordingScreen>();
    doubles.navigation->uniqueMenu->showFlag = true;
    // The list type matches the research row's type "4", so the id alone decides whether the menu
    // closes.
    doubles.navigation->uniqueMenu->listType = 4;
    doubles.navigation->uniqueMenu->listId = 18;  // the speed-up list of another research
    doubles.navigation->menu = std::make_shared<RecordingScreen>();
    const json end = {{"categoryId", "2"}, {"typeId", "3"}, {"level", 1}, {"userTypeId", "17"}};

    handle("endResearchResponse", end);

    // The whole record is replaced: remainingTime and inBuildFlag from the start are gone.
    EXPECT_EQ(user()["researches"]["3"], end);
    // The end answer carries the level already reached, so level 1 credits entry "1", unlike the
    // start, which looks one level ahead.
    EXPECT_EQ(user()["hero"]["exp"], 30);
    EXPECT_THAT(doubles.panel->removed, ElementsAre(std::pair<std::string, std::string>{"4", "17"}));
    EXPECT_THAT(doubles.navigation->calls, ::testing::Not(::testing::Contains("closeUniqueMenu")));
    EXPECT_THAT(doubles.navigation->menu->calls, ElementsAre("endProgressListner"));
    ASSERT_EQ(doubles.toasts->shown.size(), 1u);
    EXPECT_EQ(doubles.toasts->shown[0]["desc"], "Походы 1");
    EXPECT_EQ(doubles.toasts->shown[0]["icon"], "images/notifications/icons/12.png");
    ASSERT_EQ(doubles.notifications->added.size(), 1u);
    EXPECT_EQ(doubles.notifications->added[0], (json{{"typeOfProgress", "4"}, {"id", "3"}, {"endTime", 0}}));

    // The navigation calls are never cleared, but the check above found no closing yet, so the one
    // found below comes from this second answer.
    doubles.navigation->uniqueMenu->listId = 17;  // now the list shows this very research
    handle("endResearchResponse", end);
    EXPECT_THAT(doubles.navigation->calls, ::testing::Contains("closeUniqueMenu"));

    // The king's experience bonus raises what a research gives: 60 at +10% is 66.
    user()["bonuses"]["kingExp"]["value"] = 10;
    // The two answers before have already added to exp, so only the difference shows what this one
    // gives.
    const double before = user()["hero"]["exp"].get<double>();
    handle("endResearchResponse", {{"categoryId", "2"}, {"typeId", "3"}, {"level", 2}, {"userTypeId", "17"}});
    EXPECT_EQ(user()["hero"]["exp"].get<double>() - before, 66);
}

TEST_F(ResearchAnswersTest, BonusesFoodCountersAndResourcesChangeOnlyWhatThePlayerHolds) {
    user()["bonuses"] = {{"researchSpeed", {{"value", 5}}}, {"savingFood", {{"value", 3}}}};
    // A value of 0 still overwrites the 5, a bonus missing from the answer keeps its value, and an
    // unknown one is not created.
    handle("getBonusQueue", {{"researchSpeed", {{"value", 0}}}, {"unknownBonus", {{"value", 9}}}});
    EXPECT_EQ(user()["bonuses"], (json{{"researchSpeed", {{"value", 0}}}, {"savingFood", {{"value", 3}}}}));

    handle("expendFoodUnitsResponse", {{"expendFoodUnits", {{"1", {{"count", 40}}}}}});
    EXPECT_EQ(user()["farm"]["expendFoodUnits"], (json{{"1", {{"count", 40}}}}));

    user()["counters"] = {{"power", {{"count", 120}}}, {"help", {{"count", 2}}}};
    // Counter values are changes, not new totals: 120 + 15 = 135 and 2 - 1 = 1.
    handle("updateUserCountersResponse", {{"power", 15}, {"help", -1}, {"unknown", 4}});
    EXPECT_EQ(user()["counters"], (json{{"power", {{"count", 135}}}, {"help", {{"count", 1}}}}));

    user()["resources"]["1"] = {{"value", 990}, {"maxValue", 1000}};
    user()["resources"]["2"] = {{"value", 20}, {"maxValue", 1000}};
    user()["resources"]["6"] = {{"value", 10}};
    // Resource values are changes too: 990 + 50 is cut to 1000, 20 - 30 ends at 0, and "6" has no
    // maxValue to stop it. The entry without "resources" is passed over and does not keep the one
    // after it from being applied.
    handle("updateResourcesValues", json::array({{{"resources", {{"1", {{"value", 50}}}, {"2", {{"value", -30}}}}}},
                                                 {{"other", 1}},
                                                 {{"resources", {{"6", {{"value", 5000}}}}}}}));
    EXPECT_EQ(held(), (json{{"1", 1000}, {"2", 0}, {"6", 5010}}));  // capped, never below 0, gold uncapped
}

}  // namespace
}  // namespace client::testing
