/*
 * Feeds server answers about empire quests, rituals and ratings through handle() and checks what
 * they leave behind. SetUp() installs the quest handlers, logs in, then writes quest definitions
 * into DATA and a small account into USER->fields; the answers read the first and change the
 * second. Other effects land in recording doubles: progress rows in the panel, timers in the
 * notifications, messages in the toasts, calls on the shown screen. Several tests repeat an
 * answer, because a repeat must not credit a reward twice.
 */
#include <gmock/gmock.h>

#include "../town/TownDoubles.h"
#include "client/link/SessionHarness.h"
#include "client/ports/QuestTopics.h"
#include "client/quests/InstallQuests.h"
#include "client/quests/QuestRecords.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/TranslateClass.h"

namespace client::testing {
namespace {

// The quest menu and the ratings window as the answers reach them.
struct QuestScreen : RecordingScreen, QuestMenuTopic, RatingsTopic {
    std::vector<std::string> questCalls;
    void getEmpireQuestsQueue(json& p) override { questCalls.push_back("queue " + p.dump()); }
    void dailyAllianceUpdateListner() override { questCalls.push_back("rituals"); }
    void setRatingsFilter(const std::string&) override {}
    void setRatings(const json& p) override { questCalls.push_back("ratings " + p["rating"].get<std::string>()); }
    void startProgressListner(json& p) override { calls.push_back("startProgressListner " + p.dump()); }
};

// The bottom bar as the answers reach it: the quest badge it would show at each refresh.
struct BadgeNavigation : RecordingNavigation {
    // One entry per refresh, computed from USER at that moment, so a refresh sent before the
    // counter is updated would record the old number.
    std::vector<double> badges;
    void updateQuestMenu(const json&) override { badges.push_back(quests::questBadgeCount(*USER)); }
};

class QuestAnswersTest : public SessionHarness {
protected:
    TownDoubles doubles;
    std::shared_ptr<QuestScreen> screen = std::make_shared<QuestScreen>();

    // user() dereferences USER, so the account lines stay below bootAndLogIn(). The resource
    // starts at 900 of 1000, near enough to its cap for a reward to cross it.
    void SetUp() override {
        installQuests();
        bootAndLogIn();
        // Trophies are grouped by kind: group 2 is credited to the resource named by resourceId,
        // group 3 to the hero's experience. Group 3 holds two entries, 40 and 99, so a result of
        // 139 would show that more than the first was taken.
        DATA["empireQuests"]["quests"]["1"]["3"] = {
            {"ru_name", "Ферма"},
            {"trophies", {{"2", {{"1", {{"resourceId", "1"}, {"count", 500}}}}}, {"3", {{"1", {{"count", 40}}}, {"2", {{"count", 99}}}}}}}};
        DATA["dailyAllianceQuests"]["quests"]["1"]["2"] = {
            {"ru_name", "Охота"}, {"startTime", 600}, {"completeTime", 1800},
            {"trophies", {{"2", {{"1", {{"resourceId", "1"}, {"count", 100}}}}}}}};
        DATA["heroesInfo"]["levelsTable"] = {{"1", {{"maxExp", 1000}}}, {"2", {{"maxExp", 2000}}}};
        user()["resources"]["1"] = {{"value", 900}, {"maxValue", 1000}};
        user()["hero"] = {{"heroLevel", 1}, {"exp", 0}};
        user()["accelerators"] = {{"2", {{"count", 1}}}};
        screen->showFlag = true;
        doubles.navigation->shown = screen.get();
    }
    void TearDown() override {
        // CONSTANT is global and one test fills it, so it is emptied here to keep that test's
        // value from reaching the next.
        CONSTANT.reset();
        SessionHarness::TearDown();
    }
    json& user() { return USER->fields; }
};

TEST_F(QuestAnswersTest, CompletedQuestsCountOncePerQuestAndToastEachTime) {
    auto bar = std::make_shared<BadgeNavigation>();
    bar->shown = screen.get();
    services().install<Navigation>(bar);
    user()["noCompletedEmpireQuestsCount"] = 0;
    // One quest has numeric ids and the other string ids; both forms have to end up under the same
    // text key for category 1.
    json done = json::array({{{"questCategory", 1}, {"questId", 3}, {"done", 0}},
                             {{"questCategory", "1"}, {"questId", "4"}, {"done", 0}}});
    handle("getEmpireQuestsQueue", done);
    EXPECT_EQ(user()["noCompletedEmpireQuestsCount"], 2) << "a new category, then a new quest of it";
    EXPECT_THAT(bar->badges, ::testing::ElementsAre(2)) << "the quest badge shows both at once";
    handle("getEmpireQuestsQueue", json::array({done[0]}));
    EXPECT_EQ(user()["noCompletedEmpireQuestsCount"], 2) << "a quest held already adds nothing";
    // Two toasts come from the first answer and one from the repeat: a quest still waiting for its
    // claim is announced again although the counter stays at 2.
    EXPECT_EQ(doubles.toasts->shown.size(), 3u);
    EXPECT_EQ(doubles.toasts->shown[0]["icon"], "images/notifications/icons/17.png");
    ASSERT_EQ(screen->questCalls.size(), 2u);
    services().install<Navigation>(doubles.navigation);
}

TEST_F(QuestAnswersTest, AnEmpireQuestsTrophiesAreCreditedOnceUncappedAndTheFirstExperienceOnly) {
    // The quest has to stand in the account with done 0 beforehand. The claim's answer sets done
    // to 1, and a quest in that state is not credited again.
    user()["empireQuests"] = {{"1", {{"3", {{"questCategory", 1}, {"questId", 3}, {"done", 0}}}}}};
    user()["noCompletedEmpireQuestsCount"] = 1;
    const json answer = {{"questCategory", "1"}, {"questId", "3"},
                         {"items", {{"accelerators", {{"2", {{"count", 4}}}}}, {"materials", {{"9", {{"count", 1}}}}}}}};
    handle("getEmpireQuestsTrophiesResponse", answer);
    EXPECT_EQ(user()["empireQuests"]["1"]["3"]["done"], 1);
    EXPECT_EQ(user()["noCompletedEmpireQuestsCount"], 0);
    EXPECT_EQ(user()["resources"]["1"]["value"], 1400) << "a reward may lift a store past its cap";
    EXPECT_EQ(user()["hero"]["exp"], 40) << "only the first king-experience entry";
    // The answer's item count replaces the held one: 1 becomes 4, not 5.
    EXPECT_EQ(user()["accelerators"]["2"]["count"], 4);
    EXPECT_FALSE(user().contains("materials")) << "only the four item stores";
    // The tutorial is moved on by the repeated answer too, though that one credits nothing, hence
    // the 2 phases below.
    EXPECT_EQ(doubles.tutorial->phases, 1);
    ASSERT_EQ(doubles.toasts->shown.size(), 1u) << "the claim tells the player";
    EXPECT_EQ(doubles.toasts->shown[0]["title"], translate("getTrophyDone"));
    EXPECT_EQ(doubles.toasts->shown[0]["icon"], "images/notifications/icons/7.png");

    handle("getEmpireQuestsTrophiesResponse", answer);  // the same answer again
    EXPECT_EQ(user()["resources"]["1"]["value"], 1400);
    EXPECT_EQ(user()["noCompletedEmpireQuestsCount"], 0) << "never below the truth";
    EXPECT_EQ(doubles.tutorial->phases, 2);

    // A claim for a quest the account does not hold, and without an items field, must leave the
    // resources alone.
    handle("getEmpireQuestsTrophiesResponse", {{"questCategory", "9"}, {"questId", "9"}});
    EXPECT_EQ(user()["resources"]["1"]["value"], 1400);
}

TEST_F(QuestAnswersTest, ARitualStartsItsRowAndNotificationAndEndsThemWithItsClaimScaled) {
    handle("startDailyAllianceQuestResponse",
           {{"id", 7}, {"type", 1}, {"questId", 2}, {"quality", 0.5}, {"done", 0}, {"endTime", 99}, {"remainingTime", 1000}});
    ASSERT_EQ(doubles.panel->created.size(), 1u);
    EXPECT_EQ(doubles.panel->created[0]["typeOfProgress"], "12");
    EXPECT_EQ(doubles.panel->created[0]["maxValue"], 1200);
    // The row's length is completeTime minus startTime, 1800 - 600 = 1200; with 1000 remaining,
    // 200 have passed.
    EXPECT_EQ(doubles.panel->created[0]["currentValue"], 200);
    ASSERT_EQ(doubles.notifications->added.size(), 1u);
    // The notification's endTime takes the remainingTime of 1000, not the record's endTime of 99.
    EXPECT_EQ(doubles.notifications->added[0]["endTime"], 1000);
    EXPECT_TRUE(user()["dailyAllianceQuests"].contains("7"));
    EXPECT_THAT(screen->calls, ::testing::Contains(::testing::HasSubstr("startProgressListner")));

    handle("endDailyAllianceQuestsResponse",
           {{"id", 7}, {"type", 1}, {"questId", 2}, {"quality", 0.5}, {"done", 1}, {"endTime", 99}, {"remainingTime", 0}});
    ASSERT_EQ(doubles.panel->removed.size(), 1u);
    EXPECT_EQ(doubles.panel->removed[0], (std::pair<std::string, std::string>{"12", "7"}));
    EXPECT_EQ(doubles.notifications->added.back()["endTime"], 0);
    EXPECT_EQ(doubles.toasts->shown.back()["icon"], "images/notifications/icons/13.png");

    // In this answer questId carries the ritual's record id, 7, not the questId 2 of its
    // definition.
    handle("getDailyAllianceQuestsTrophiesResponse", {{"questId", 7}});
    // A third of the reward depends on quality: 66.7 + 33.3 x 0.5 = 83.35, floored to 83, and 900
    // + 83 = 983.
    EXPECT_EQ(user()["resources"]["1"]["value"], 983) << "floor((100 - 33.3) + 33.3 x 0.5) past nothing";
    EXPECT_FALSE(user()["dailyAllianceQuests"].contains("7"));
    EXPECT_EQ(doubles.toasts->shown.back()["title"], translate("getTrophyDone"));
    EXPECT_EQ(doubles.toasts->shown.back()["icon"], "images/notifications/icons/7.png");
    handle("getDailyAllianceQuestsTrophiesResponse", {{"questId", 7}});
    EXPECT_EQ(user()["resources"]["1"]["value"], 983) << "a claimed ritual is gone";
    EXPECT_THAT(screen->questCalls, ::testing::Contains("rituals"));
}

TEST_F(QuestAnswersTest, AnEmptyRitualStartOnlyLetsTheOverlayGo) {
    // An empty object may create neither a progress row nor a record. The account may lack the
    // list or hold an empty one; both pass.
    handle("startDailyAllianceQuestResponse", json::object());
    EXPECT_TRUE(doubles.panel->created.empty());
    EXPECT_FALSE(user().contains("dailyAllianceQuests") && !user()["dailyAllianceQuests"].empty());
}

TEST_F(QuestAnswersTest, APeriodsEndReplacesTheListAndOpensOrRestartsItsRow) {
    // The maxValue of 86400 expected below comes from this constant, so it is set before CONSTANT
    // is built and updated.
    DATA["constants"]["dailyAllianceEndTime"] = 86400;
    CONSTANT = std::make_shared<ConstantClass>(640, 1136);
    CONSTANT->updateFromServer();
    const json ended = {{"dailyAllianceEndTime", 5}, {"dailyAllianceRemaningTime", 86000}, {"quests", {{"9", {{"id", 9}}}}}};
    // Logged in without a period: the row opens now, so the countdowns have a value.
    handle("endDailyAllianceEndTimeResponse", ended);
    EXPECT_EQ(user()["dailyAllianceQuests"], (json{{"9", {{"id", 9}}}}));
    ASSERT_EQ(doubles.panel->created.size(), 1u);
    EXPECT_EQ(doubles.panel->created[0]["typeOfProgress"], "14");
    EXPECT_EQ(doubles.panel->created[0]["id"], 1) << "the rituals windows read their countdown from row 14/1";
    EXPECT_EQ(doubles.panel->created[0]["currentValue"], 400);
    EXPECT_EQ(doubles.panel->created[0]["maxValue"], 86400);

    // Now the row exists and has run to its end. The same answer must start it again under id 1 at
    // 86400 - 86000 = 400, rather than leave the full row standing.
    doubles.panel->rows["14/1"] = ProcessRow{86400, 86400};
    handle("endDailyAllianceEndTimeResponse", ended);
    ASSERT_EQ(doubles.panel->created.size(), 2u);
    EXPECT_EQ(doubles.panel->created[1]["id"], 1);
    EXPECT_EQ(doubles.panel->created[1]["currentValue"], 400);
    EXPECT_EQ(doubles.notifications->added.back()["endTime"], 86000);
    EXPECT_THAT(screen->questCalls, ::testing::Contains("rituals"));
}

// Ratings go to uniqueMenu, not to shown: the first answer finds the screen shown but not set as
// unique menu and does not reach it, the second arrives once uniqueMenu is set.
TEST_F(QuestAnswersTest, RatingsReachOnlyTheShownRatingsWindow) {
    handle("getRatingsResponse", {{"rating", "power"}});
    EXPECT_TRUE(screen->questCalls.empty()) << "the shown menu is not the unique menu";
    doubles.navigation->uniqueMenu = screen;
    handle("getRatingsResponse", {{"rating", "power"}});
    EXPECT_THAT(screen->questCalls, ::testing::ElementsAre("ratings power"));
}

TEST_F(QuestAnswersTest, AQuestCollectedStaysCollectedWhenTheServerSendsItAgain) {
    user()["empireQuests"] = {{"1", {{"3", {{"questCategory", 1}, {"questId", 3}, {"done", 0}}}}}};
    user()["noCompletedEmpireQuestsCount"] = 1;
    handle("getEmpireQuestsTrophiesResponse", {{"questCategory", "1"}, {"questId", "3"}});
    ASSERT_EQ(user()["resources"]["1"]["value"], 1400);
    const size_t toasts = doubles.toasts->shown.size();
    // This copy of the quest still says done 0. If it overwrote the stored 1, the second claim
    // below would credit again and give 1900.
    handle("getEmpireQuestsQueue", json::array({{{"questCategory", 1}, {"questId", 3}, {"done", 0}}}));
    EXPECT_EQ(user()["empireQuests"]["1"]["3"]["done"], 1) << "not waiting in Done again";
    EXPECT_EQ(user()["noCompletedEmpireQuestsCount"], 0) << "the badge leaves it out";
    EXPECT_EQ(doubles.toasts->shown.size(), toasts) << "no second completion toast";
    handle("getEmpireQuestsTrophiesResponse", {{"questCategory", "1"}, {"questId", "3"}});
    EXPECT_EQ(user()["resources"]["1"]["value"], 1400) << "credited once";
}

TEST_F(QuestAnswersTest, ARitualsEndCountsItOnTheBadgeUnderItsOwnTitle) {
    auto bar = std::make_shared<BadgeNavigation>();
    services().install<Navigation>(bar);
    user()["noCompletedEmpireQuestsCount"] = 0;
    // The ids are 8 and 9. The first ritual stays finished and unclaimed while the second runs, so
    // the badge reads 1, then 2, which is why the type can serve as the expected count.
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        const int id = 7 + type;
        handle("startDailyAllianceQuestResponse", {{"id", id}, {"type", type}, {"questId", 2}, {"quality", 0.5}, {"done", 0},
                                                   {"endTime", 99}, {"remainingTime", 1000}});
        // Drops whatever the start recorded, so that only refreshes caused by the end are
        // compared.
        bar->badges.clear();
        handle("endDailyAllianceQuestsResponse", {{"id", id}, {"type", type}, {"questId", 2}, {"quality", 0.5}, {"done", 1},
                                                  {"endTime", 99}, {"remainingTime", 0}});
        EXPECT_THAT(bar->badges, ::testing::ElementsAre(type)) << "the badge counts the finished ritual";
        EXPECT_EQ(doubles.toasts->shown.back()["title"], translate(type == 2 ? "allianceQuestCompleteTitle" : "dailyQuestCompleteTitle"));
        EXPECT_EQ(doubles.toasts->shown.back()["icon"], type == 2 ? "images/notifications/icons/14.png" : "images/notifications/icons/13.png");
    }
    // A new period's list replaces the finished ones: the badge counts the new list.
    bar->badges.clear();
    // Both finished rituals go with the old list, and the one in the new list has done 0, so the
    // badge falls from 2 to 0.
    handle("endDailyAllianceEndTimeResponse", {{"dailyAllianceEndTime", 5}, {"dailyAllianceRemaningTime", 86000},
                                               {"quests", {{"20", {{"id", 20}, {"type", 1}, {"questId", 2}, {"done", 0}}}}}});
    EXPECT_THAT(bar->badges, ::testing::ElementsAre(0));
    services().install<Navigation>(doubles.navigation);
}

}  // namespace
}  // namespace client::testing
