/*
 * Checks the questions the client asks of the player's record (building levels, army counts, queue
 * slots, alliance rights, unread mail) and the updates that change it (counters, map notes, the
 * hero's fate and experience). Tests log in with richReply, whose tables are small enough to work
 * results out by hand, then overwrite parts of USER->fields and compare the answers. Side effects
 * are read from the recorded neighbours: popups, toasts, header and panel calls. Reported errors
 * end up in failures.
 */
#include <gmock/gmock.h>

#include "client/ports/KingTopics.h"
#include "client/hud/HudFixture.h"
#include "client/ports/Navigation.h"
#include "client/uikit/ScreenClass.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class PlayerQueriesTest : public HudFixture {
protected:
    // Runs before each test body, which can then read neighbours without any set-up of its own.
    PlayerQueriesTest() { recordNeighbours(); }

    // Game data with a bell (14) of two levels, a castle (1) of three, units 1 (infantry) and 5 (a trap).
    json richReply() {
        json reply = loginReply();
        json& data = reply["globalData"];
        data["buildings"]["14"]["levels"] = {{"1", {{"values", {{"a", 1}}}, {"scoutingTypes", {{"1", 1}}}}},
                                             {"2", {{"values", {{"a", 2}}}}}};
        data["buildings"]["1"]["levels"] = {{"1", {{"values", {{"b", 1}}}}}, {"2", {{"values", {{"b", 2}}}}},
                                            {"3", {{"values", {{"b", 3}}}}}};
        // A food cost of 0.0101 a second makes 36.36 an hour, a fraction on purpose so that the
        // rounding step shows in the army test.
        data["units"]["1"] = {{"type", 1}, {"levels", {{"1", {{"capacity", 10}, {"expendFood", 0.0101}}}}}};
        data["units"]["5"] = {{"type", 5}, {"levels", {{"1", {{"capacity", 99}, {"expendFood", 1}}}}}};
        data["queuesRange"]["4"] = {{"queueName", "researchesQueue"}};
        data["queuesRange"]["1"] = {{"queueName", "buildingsQueue"}};
        // maxExp is what a level takes before the next one begins: 30 for level 1, then 50, then
        // 80.
        data["heroesInfo"]["levelsTable"] = {{"1", {{"maxExp", 30}}}, {"2", {{"maxExp", 50}}}, {"3", {{"maxExp", 80}}}};
        json& user = reply["data"];
        // The castle stands at level 2 of 3 with an upgrade running, so queries must answer with
        // level 2 and not with the one under construction.
        user["farm"]["buildings"] = {{"b1", {{"buildingId", 1}, {"level", 2}, {"inBuildFlag", true}}}};
        // The values are free slots, so 0 means a full queue. One is given as text because counts
        // may come in either form.
        user["queuesRange"] = {{"marchesQueue", 0}, {"researchesQueue", "0"}, {"buildingsQueue", 1}};
        user["hero"] = {{"heroId", "4"}, {"heroLevel", 1}, {"exp", 0}};
        user["bonuses"]["kingExp"] = {{"value", 10}};
        return reply;
    }
};

TEST_F(PlayerQueriesTest, BuildingQueriesReadTheOwnedBuildingsCurrentLevel) {
    logIn(richReply());
    EXPECT_EQ(USER->getBuildingLevel({{"buildingId", 14}}), json::object()) << "no bell";
    EXPECT_EQ(USER->getBuildingValues({{"buildingId", "14"}}), json::object());
    EXPECT_EQ(USER->getBuildingValues({{"buildingId", "1"}}), json({{"b", 2}})) << "the level being left";
    EXPECT_EQ(USER->getBuildingLevel({{"buildingId", 1}}), json({{"level", 2}, {"isMaxLevel", false}}));
    // The id is stored as text here and asked for as a number below; the two must match. Level 2
    // is the bell's last, hence isMaxLevel.
    USER->fields["farm"]["buildings"]["b2"] = {{"buildingId", "14"}, {"level", 2}};
    EXPECT_EQ(USER->getBuildingLevel({{"buildingId", 14}}), json({{"level", 2}, {"isMaxLevel", true}}));
    // Only the bell's level 1 carries scoutingTypes, so the level goes down before the question is
    // asked.
    USER->fields["farm"]["buildings"]["b2"]["level"] = 1;
    EXPECT_EQ(USER->getBuildingScoutingTypes({{"buildingId", 14}}), json({{"1", 1}}));
}

TEST_F(PlayerQueriesTest, ArmyCountsLeaveOutTrapsUnitsInTrainingOrWoundedAndAllies) {
    logIn(richReply());
    // The counts are chosen so that any entry wrongly let in changes the sum recognisably. Only
    // entries 1 and 6 qualify, 10 + 3 = 13: the player's own units, not traps, with enable at 0.
    // Entry 6 has its id and enable as text and must still count.
    USER->fields["farm"]["units"] = {
        {"1", {{"unitId", 1}, {"count", 10}, {"enable", 0}, {"ownerId", 57}}},
        {"2", {{"unitId", 1}, {"count", 20}, {"enable", -1}, {"ownerId", "57"}}},
        {"3", {{"unitId", 1}, {"count", 40}, {"enable", -2}, {"ownerId", "57"}}},
        {"4", {{"unitId", 1}, {"count", 80}, {"enable", -3}, {"ownerId", "9"}}},
        {"5", {{"unitId", 5}, {"count", 160}, {"enable", 0}, {"ownerId", "57"}}},
        {"6", {{"unitId", "1"}, {"count", 3}, {"enable", "0"}, {"ownerId", "57"}}},
    };
    EXPECT_EQ(USER->getActiveUnitsCount(), 13);

    USER->fields["bonuses"]["savingFood"]["value"] = 50;
    // These totals come from expendFoodUnits, not from the unit entries above, so the answer is 10
    // units and not 13. The 7 traps are left out here too, which keeps the capacity at 10 × 10 =
    // 100.
    USER->fields["farm"]["expendFoodUnits"] = {{"1", {{"count", 10}}}, {"5", {{"count", 7}}}};
    const json spend = USER->getActiveUnitsCountCapacityFoodSpend();
    EXPECT_EQ(spend["unitsAvailable"], 10);
    EXPECT_EQ(spend["availableCapacity"], 100);
    // Rounding one unit's hourly cost before multiplying gives 10 × 37 × 0.5 = 185; multiplying
    // first would give 181.8.
    EXPECT_DOUBLE_EQ(spend["expendFood"].get<double>(), 10 * 37 * 0.5) << "36.36 an hour rounds up to 37 first";
    EXPECT_EQ(spend["unitsArray"], json({{"1", 10}}));
}

TEST_F(PlayerQueriesTest, AFullQueueSaysSoUnlessTheCallerSilencesIt) {
    logIn(richReply());
    struct Case {
        json type;
        bool popup;
        bool result;
        const char* question;  // nullptr: no popup
    };
    // The game data turns a type into a queue name, and the record holds that queue's free slots:
    // none for 3 and 4, one for 1. Only the march queue has a question of its own. Type 9 answers
    // false without a popup even though popups are allowed, and it accounts for the single failure
    // expected after the loop.
    const Case cases[] = {
        {"3", true, false, "fullQueueMarchQuestion"},
        {4, true, false, "fullQueueOthersQuestion"},
        {"4", false, false, nullptr},
        {"1", true, true, nullptr},
        {"9", true, false, nullptr},  // a type the game data lacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.dump());
        // Cleared per case, so that entry 0 below belongs to this call.
        neighbours->popups.clear();
        EXPECT_EQ(USER->checkQueuesRange(c.type, c.popup), c.result);
        if (!c.question) {
            EXPECT_THAT(neighbours->popups, IsEmpty());
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below index the list and must not run on an
        // empty one.
        ASSERT_THAT(neighbours->popups, SizeIs(1));
        EXPECT_EQ(neighbours->popups[0]["mainTitle"], "fullQueue");
        EXPECT_EQ(neighbours->popups[0]["question"], c.question);
        EXPECT_EQ(neighbours->popups[0]["buttons"], json::object());
    }
    EXPECT_THAT(failures, ElementsAre(::testing::StartsWith("UserClass:checkQueuesRange")));
}

TEST_F(PlayerQueriesTest, AllianceAndMailQuestions) {
    logIn(richReply());
    // A reference into the record, so assignments through it change what the queries read.
    json& alliance = USER->fields["alliance"];
    alliance = {{"inAllianceFlag", true}, {"allianceId", 12}, {"userInfo", {{"rang", 1}}}};
    std::vector<bool> mayInvite;
    // Inviting needs rank 3 or higher, whether the rank comes as a number or as text.
    for (json rank : {json(1), json("2"), json(3), json("4")}) {
        alliance["userInfo"]["rang"] = rank;
        mayInvite.push_back(USER->checkCreateAllianceInvite());
    }
    EXPECT_THAT(mayInvite, ElementsAre(false, false, true, true));
    EXPECT_TRUE(USER->checkComrade({{"allianceId", "12"}}));
    EXPECT_FALSE(USER->checkComrade({{"allianceId", 13}}));

    // Five helps are running and two can be given, "a" and "b". The others drop out for one reason
    // each: "own" belongs to player 57 himself, "done" is already marked in myProcessHelp, and
    // "full" has 3 of its 3 helps.
    alliance["process"] = {{"1", {{"a", {{"userId", 8}, {"helpCount", 1}, {"maxProcessHelpCount", 3}}},
                                  {"own", {{"userId", "57"}, {"helpCount", 0}, {"maxProcessHelpCount", 3}}},
                                  {"done", {{"userId", 8}, {"helpCount", 1}, {"maxProcessHelpCount", 3}}},
                                  {"full", {{"userId", 8}, {"helpCount", "3"}, {"maxProcessHelpCount", 3}}}}},
                           {"4", {{"b", {{"userId", 9}, {"helpCount", 0}, {"maxProcessHelpCount", 2}}}}}};
    alliance["myProcessHelp"] = {{"1", {{"done", true}}}, {"4", json::object()}};
    EXPECT_EQ(USER->checkAllianceProcess(), 2);

    // After the reset, alliance 12, which matched a moment ago, no longer makes anyone a comrade.
    USER->initializeUserAllianceArray();
    EXPECT_FALSE(USER->checkComrade({{"allianceId", 12}}));
    EXPECT_EQ(USER->fields["alliance"]["inAllianceFlag"], false);
    EXPECT_FALSE(USER->fields["alliance"].contains("chat"));

    USER->fields["dialogs"] = {{"1", {{"unreadCount", 2}}}, {"2", {{"unreadCount", "3"}}}};
    USER->fields["reports"] = {{"7", {{"readed", "0"}}}, {"8", {{"readed", 1}}}};
    // Dialogs add their unread messages and reports count one each while unread: 2 + 3 + 1 = 6.
    EXPECT_EQ(USER->getMailCounterValue(), 6);
}

TEST_F(PlayerQueriesTest, CountersRatingsAndMapNotesChangeOnlyWhatTheRecordHolds) {
    logIn(richReply());
    USER->fields["counters"] = {{"power", {{"count", 10}}}, {"help", {{"count", 1}}}};
    // Counters take differences: 10 + 5 = 15 and 1 − 1 = 0, where the entry stays at 0 instead of
    // vanishing. The unknown key must not create an entry.
    USER->updateUserCounters({{"power", 5}, {"help", -1}, {"unknown", 3}});
    EXPECT_EQ(USER->fields["counters"], json({{"power", {{"count", 15}}}, {"help", {{"count", 0}}}}));

    USER->fields["ratings"] = {{"power", 40}};
    // Ratings are replaced, not added to: 40 becomes 12. A rating the record lacks is ignored.
    USER->updateRatings({{"power", 12}, {"kills", 3}});
    EXPECT_EQ(USER->fields["ratings"], json({{"power", 12}}));

    USER->fields["mapNotes"] = json::object();
    USER->addMapNotes({{"id", 5}, {"title", "Ore"}, {"x", 10}, {"y", 2.5}});
    ASSERT_THAT(neighbours->toasts, SizeIs(1));
    // Coordinates print in their shortest form, so 10 has no decimals while 2.5 keeps its own.
    EXPECT_EQ(neighbours->toasts[0]["desc"], "Ore (X: 10, Y: 2.5)");
    EXPECT_EQ(neighbours->toasts[0]["icon"], "images/notifications/icons/18.png");
    USER->deleteMapNotes({{"id", 5}});
    EXPECT_EQ(USER->fields["mapNotes"], json::object());
}

TEST_F(PlayerQueriesTest, TheKingsStatusAndHisCaptives) {
    logIn(richReply());
    USER->fields["clothes"] = {{"1", {{"wear", 1}, {"slotId", 2}}}, {"2", {{"wear", 0}}}};
    USER->fields["prison"] = json::object();
    // Captivity with an execution time starts a progress bar from 0 to 600, under the player's own
    // id.
    USER->updateHeroInfo({{"status", 1}, {"executionTime", 600}, {"captorName", "Orm"}});
    EXPECT_THAT(neighbours->panel, ElementsAre(std::pair<std::string, json>(
                                       "createProgress", {{"typeOfProgress", "15"}, {"id", "57"}, {"maxValue", 600},
                                                          {"currentValue", 0}})));
    // Being freed must take status, executionTime and captorName out again, leaving the hero
    // exactly as he logged in.
    USER->updateHeroInfo({{"freeFlag", 1}});
    EXPECT_EQ(USER->fields["hero"], json({{"heroId", "4"}, {"heroLevel", 1}, {"exp", 0}}));
    USER->updateHeroInfo({{"executeFlag", 1}, {"heroId", 9}});
    EXPECT_EQ(USER->fields["clothes"], json({{"2", {{"wear", 0}}}})) << "worn clothes go with the executed king";
    // One button refresh for each of the three updates; the avatar changes only with the
    // execution, which brought heroId 9.
    EXPECT_THAT(neighbours->header, ElementsAre("updateHeroButton", "updateHeroButton", "avatar 9", "updateHeroButton"));

    // A rescue notice for a captive who isn't held must not add him to the prison.
    USER->updateHeroInPrison({{"captiveId", 3}, {"rescueHero", true}});
    EXPECT_EQ(USER->fields["prison"], json::object());
    USER->updateHeroInPrison({{"captiveId", 3}, {"status", 1}, {"remainingTime", 60}});
    // The captive was stored under a numeric id and is released by its text form. A reward of 0
    // leaves the silver at 100, while the later reward of 50 is paid out.
    USER->freeCapturedHero({{"captiveId", "3"}, {"reward", 0}});
    EXPECT_EQ(USER->fields["prison"], json::object());
    EXPECT_EQ(USER->fields["resources"]["5"]["value"], 100);
    USER->updateHeroInPrison({{"captiveId", 4}});
    USER->freeCapturedHero({{"captiveId", 4}, {"reward", 50}});
    EXPECT_EQ(USER->fields["resources"]["5"]["value"], 150);
}

// Plays the open menu that listens for hero changes. It keeps a copy of each object it is handed,
// so later changes to the record don't alter what was seen.
class HeroMenu final : public ScreenClass, public HeroTopic {
public:
    std::vector<json> heroes;
    void updateHeroInfo(json& hero) override {
        heroes.push_back(hero);
    }
};

// Hands out the menu as a raw pointer while the shared pointer here keeps it alive, and counts the
// requests for casino coins.
struct MenuNavigation final : Navigation {
    std::shared_ptr<ScreenClass> menu;
    int casinoCoins = 0;
    ScreenClass* shownMenu() override { return menu.get(); }
    void createCasinoCoinObjects() override { ++casinoCoins; }
};

TEST_F(PlayerQueriesTest, ExperienceRaisesSeveralLevelsAndStopsAtTheLastLevelsMaximum) {
    logIn(richReply());
    auto navigation = std::make_shared<MenuNavigation>();
    auto menu = std::make_shared<HeroMenu>();
    navigation->menu = menu;
    // Must be in place before the first experience update, which looks for the shown menu and asks
    // for the coins.
    services().install<Navigation>(navigation);

    // Level 1 takes 30 of the 100 and level 2 takes 50, leaving 20 at level 3. Two levels gained
    // make two toasts, but the coins are created once.
    USER->updateHeroExp({{"exp", 100}});
    EXPECT_EQ(USER->fields["hero"]["heroLevel"], 3);
    EXPECT_EQ(USER->fields["hero"]["exp"], 20);
    ASSERT_THAT(neighbours->toasts, SizeIs(2));
    EXPECT_EQ(neighbours->toasts[1]["desc"], "newLevelDesc");
    EXPECT_EQ(neighbours->toasts[1]["icon"], "images/items/bonusesItems/3.png");
    EXPECT_EQ(navigation->casinoCoins, 1) << "the free chest shows from level 2 on";
    EXPECT_EQ(menu->heroes.back(), json({{"heroLevel", 3}, {"exp", 20}}));

    // The login data gives a kingExp bonus of 10 percent: 15 × 1.1 = 16.5, rounded up to 17, and
    // 20 + 17 = 37.
    USER->updateHeroExp({{"exp", 15}, {"withBonus", true}});
    EXPECT_EQ(USER->fields["hero"]["exp"], 37) << "16.5 rounds up to 17";
    // 37 + 500 is far beyond 80, but there is no level 4, so the experience stops at 80 without a
    // further toast or coins.
    USER->updateHeroExp({{"exp", 500}});
    EXPECT_EQ(USER->fields["hero"]["heroLevel"], 3);
    EXPECT_EQ(USER->fields["hero"]["exp"], 80) << "the last level keeps at most its maximum";
    EXPECT_THAT(neighbours->toasts, SizeIs(2));
    EXPECT_EQ(navigation->casinoCoins, 1);
    EXPECT_THAT(failures, IsEmpty());
}

}  // namespace
}  // namespace client::testing
