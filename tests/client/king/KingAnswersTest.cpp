/*
 * Hands server answers to a logged-in client session and checks what they change: the held user
 * record on one side, and the calls that reach the screen, town, progress panel, notifications,
 * popups and toasts on the other. Each test writes its starting state straight into the user
 * record, passes an answer by name to handle, then reads the same record and the recording doubles
 * back. State carries over between steps of one test, so later expectations build on earlier
 * answers, and a log is cleared where a step must be seen alone. The king's handlers and the town
 * have to be in place before the session boots and logs in.
 */
#include <gmock/gmock.h>

#include "../town/TownDoubles.h"
#include "client/king/InstallKing.h"
#include "client/link/SessionHarness.h"
#include "client/ports/KingTopics.h"
#include "client/ports/Town.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

// The king's profile and the workshop as the answers reach them.
struct KingScreen : RecordingScreen, HeroTopic, WorkshopTopic, PrisonTopic {
    // One log for all the overrides, so a test can check the order across different calls.
    // Payloads are kept as dumped JSON, which also shows the type of a value: a slot sent as 2 and
    // one sent as "2" give different entries.
    std::vector<std::string> kingCalls;
    void createHeroMenuClothImage(const nlohmann::json& p) override { kingCalls.push_back("create " + p.dump()); }
    void removeHeroMenuClothImage(const nlohmann::json& p) override { kingCalls.push_back("remove " + p.dump()); }
    void closeClothCategoryWindow() override { kingCalls.push_back("closeWindow"); }
    void materialsChanged(const nlohmann::json& keep) override { kingCalls.push_back("materials " + keep.dump()); }
    void inventoryChanged() override { kingCalls.push_back("inventory"); }
    void createHeroCellInterface(const std::string& id) override { kingCalls.push_back("cell " + id); }
};

// The town view as the answers reach it: its quest arrow.
struct ArrowTown : Town {
    int arrows = 0;
    void showBuildingQuestsHelperArrow() override { ++arrows; }
};

class KingAnswersTest : public SessionHarness {
protected:
    TownDoubles doubles;
    std::shared_ptr<KingScreen> screen = std::make_shared<KingScreen>();
    std::shared_ptr<ArrowTown> town = std::make_shared<ArrowTown>();

    // The order matters: handlers and town go in first, then the session boots, and only then are
    // the catalog and the user's fields filled, since both are written into the logged-in state.
    void SetUp() override {
        installKing();
        services().install<Town>(town);
        bootAndLogIn();
        // The price of 100 is above the 70 silver held below, so crafting this cloth has to meet
        // the floor at 0. The createTime of 60 is the length its progress row is measured against.
        DATA["clothesInfo"]["clothes"]["3"] = {{"ru_name", "Шлем"}, {"silverPrice", 100}, {"createTime", 60}};
        DATA["clothesInfo"]["levelsTypes"]["2"] = {{"ru_name", "Обычный"}};
        user()["resources"]["5"]["value"] = 70;
        user()["resources"]["5"]["maxValue"] = 10000;
        user()["resources"]["6"]["value"] = 50;
        // The screen counts as open only with this flag set and with the navigation double
        // pointing at it. The pointer is a bare one, so the fixture's shared_ptr must keep the
        // object alive.
        screen->showFlag = true;
        doubles.navigation->shown = screen.get();
    }
    void TearDown() override {
        services().uninstall<Town>();
        SessionHarness::TearDown();
    }
    // Returns a reference to the live fields, not a copy. Writing through it changes what the
    // handlers see, and indexing a missing key with [] creates that key.
    json& user() { return USER->fields; }
};

TEST_F(KingAnswersTest, CraftingStartsChargesAndEndsItsRowAndNotification) {
    // Three outcomes for used materials: stack 7 holds 2 and loses 2, so it is erased rather than
    // left at 0; stack 8 goes from 5 to 4; stack 9 is used in the answer but not held, and must
    // not appear.
    user()["clothesMaterials"] = {{"7", {{"id", "7"}, {"count", 2}}}, {"8", {{"id", "8"}, {"count", 5}}}};
    handle("startCloth", {{"newCloth", {{"id", 41}, {"clothId", "3"}, {"clothLevel", 2}, {"inBuildFlag", true}, {"remainingTime", 45}}},
                          {"usedMaterials", {{"7", {{"count", 2}}}, {"8", {{"count", 1}}}, {"9", {{"count", 1}}}}},
                          {"forGoldFlag", true},
                          {"goldPrice", 12}});
    // 70 held less the price of 100 would be -30, so the value stops at 0.
    EXPECT_EQ(user()["resources"]["5"]["value"], 0) << "silver falls by the full price, not below 0";
    // 50 gold less the goldPrice of 12; it is paid because forGoldFlag is true.
    EXPECT_EQ(user()["resources"]["6"]["value"], 38);
    EXPECT_EQ(user()["clothesMaterials"], (json{{"8", {{"id", "8"}, {"count", 4}}}}));
    ASSERT_TRUE(user()["clothes"].contains("41"));
    ASSERT_EQ(doubles.panel->created.size(), 1u);
    // Rows and notifications of crafting go under type "7", with the cloth's id as text although
    // the answer sends the number 41. The removal further down must use the same pair to find the
    // row.
    EXPECT_EQ(doubles.panel->created[0]["typeOfProgress"], "7");
    EXPECT_EQ(doubles.panel->created[0]["id"], "41");
    // The row shows time already spent: createTime 60 less remainingTime 45 is 15. The
    // notification takes the 45 seconds still to go.
    EXPECT_EQ(doubles.panel->created[0]["currentValue"], 15);
    EXPECT_EQ(doubles.panel->created[0]["maxValue"], 60);
    ASSERT_EQ(doubles.notifications->added.size(), 1u);
    EXPECT_EQ(doubles.notifications->added[0]["endTime"], 45);
    EXPECT_EQ(town->arrows, 1) << "the town puts its quest arrow back once the crafting started";

    // An open menu bound to the same type and id as the row. Once the cloth is finished the menu
    // has nothing left to show, so the answer has to close it.
    doubles.navigation->uniqueMenu = std::make_shared<RecordingScreen>();
    doubles.navigation->uniqueMenu->listType = 7;
    doubles.navigation->uniqueMenu->listId = 41;
    // The finished cloth arrives without inBuildFlag, and the flag must vanish from the held
    // record too; other code tells a cloth in crafting by that key.
    handle("endClothResponse", {{"id", 41}, {"clothId", "3"}, {"clothLevel", 2}, {"wear", 0}, {"slotId", 0}, {"endTime", 100}});
    EXPECT_FALSE(user()["clothes"]["41"].contains("inBuildFlag"));
    EXPECT_THAT(doubles.panel->removed, ElementsAre(std::pair<std::string, std::string>("7", "41")));
    // The end is sent as a notification with endTime 0 under the same type and id, which cancels
    // the one added at the start.
    EXPECT_EQ(doubles.notifications->added.back(), (json{{"typeOfProgress", "7"}, {"id", "41"}, {"endTime", 0}}));
    EXPECT_THAT(doubles.navigation->calls, ::testing::Contains("closeUniqueMenu"));
    EXPECT_THAT(screen->calls, ElementsAre("endProgressListner"));
    EXPECT_EQ(doubles.toasts->shown.size(), 1u);

    // Row log and arrow count are reset so that the checks below see the empty answer alone. Gold
    // is not reset and stays at 38 for the rest of the test.
    doubles.panel->created.clear();
    town->arrows = 0;
    handle("startCloth", {{"newCloth", json::object()}});
    EXPECT_EQ(town->arrows, 0);
    EXPECT_TRUE(doubles.panel->created.empty()) << "an empty newCloth changes nothing";
    EXPECT_EQ(user()["resources"]["6"]["value"], 38);

    // Crafted with what is held: the gold price the answer names is not paid.
    handle("startCloth", {{"newCloth", {{"id", 42}, {"clothId", "3"}, {"clothLevel", 1}, {"remainingTime", 45}}},
                          {"forGoldFlag", false},
                          {"goldPrice", 12}});
    // This answer has no usedMaterials key at all, so the handler must also cope with its absence.
    EXPECT_TRUE(user()["clothes"].contains("42"));
    EXPECT_EQ(user()["resources"]["6"]["value"], 38);
}

// The level held and the level in the answer may differ, and a row could stand under either, so
// both are cleared.
TEST_F(KingAnswersTest, GodsHelpEndRemovesTheRowsOfTheLevelHeldAndOfTheAnswer) {
    // Level 2 is held while the answer says 3. The row of the new level is removed first, then
    // that of the old one, but only the held level 2 has its notification cancelled.
    user()["godsHelp"] = {{"godsHelpLevel", 2}, {"godsHelpFlag", true}};
    handle("checkGodsHelpResponse", {{"godsHelpLevel", 3}, {"godsHelpFlag", false}});
    EXPECT_EQ(user()["godsHelp"]["godsHelpLevel"], 3);
    EXPECT_EQ(doubles.notifications->added, (std::vector<json>{{{"typeOfProgress", "11"}, {"id", "2"}, {"endTime", 0}}}));
    EXPECT_THAT(doubles.panel->removed, ElementsAre(std::pair<std::string, std::string>("11", "3"),
                                                    std::pair<std::string, std::string>("11", "2")));
    // Without a held record there is no earlier level to take a notification from, so the handler
    // must not invent one.
    user().erase("godsHelp");
    doubles.notifications->added.clear();
    handle("checkGodsHelpResponse", {{"godsHelpLevel", 1}});
    EXPECT_TRUE(doubles.notifications->added.empty()) << "no state held: nothing to cancel";
}

TEST_F(KingAnswersTest, WearingAClothTakesOffTheSlotsClothFirstAndNeverPutsOnOneInCrafting) {
    // Ids and slots are mixed on purpose: cloth 1 holds slot "2" as text while the answer sends
    // the number 2. The match has to ignore that difference, or cloth 1 would stay on beside cloth
    // 2.
    user()["clothes"] = {{"1", {{"clothId", "3"}, {"clothLevel", 1}, {"wear", 1}, {"slotId", "2"}}},
                         {"2", {{"clothId", "4"}, {"clothLevel", 5}, {"wear", 0}, {"slotId", 0}}},
                         {"3", {{"clothId", "4"}, {"clothLevel", 5}, {"wear", 0}, {"slotId", 0}, {"inBuildFlag", true}}}};
    handle("wearOnCloth", {{"slotId", 2}, {"clothId", "2"}});
    EXPECT_EQ(user()["clothes"]["1"]["wear"], 0);
    // A cloth taken off gets slot 0 as well as wear 0, the same pair a never worn cloth has.
    EXPECT_EQ(user()["clothes"]["1"]["slotId"], 0);
    EXPECT_EQ(user()["clothes"]["2"]["wear"], 1);
    EXPECT_EQ(user()["clothes"]["2"]["slotId"], 2);
    // The old picture must go before the new one is created in the same slot. The remove payload
    // repeats the slot as it was sent, while the create payload adds clothId and clothLevel from
    // the held cloth.
    EXPECT_THAT(screen->kingCalls, ElementsAre("remove {\"slotId\":2}", "create {\"clothId\":\"4\",\"clothLevel\":5,\"slotId\":2}", "closeWindow"));

    screen->kingCalls.clear();
    // Types are swapped this time: slot as text, cloth as number. Cloth 3 has inBuildFlag, so slot
    // 2 is emptied and the window closes, yet no create follows.
    handle("wearOnCloth", {{"slotId", "2"}, {"clothId", 3}});
    EXPECT_EQ(user()["clothes"]["2"]["wear"], 0);
    EXPECT_EQ(user()["clothes"]["3"]["wear"], 0) << "a cloth in crafting is not put on";
    EXPECT_THAT(screen->kingCalls, ElementsAre("remove {\"slotId\":\"2\"}", "closeWindow"));
}

TEST_F(KingAnswersTest, DisassemblyAndCombiningKeepTheMaterialStacks) {
    // A stack new to the player is stamped with this id, as the text "9".
    USER->userId = 9;
    user()["clothes"] = {{"41", {{"clothId", "3"}}}};
    user()["clothesMaterials"] = {{"7", {{"id", "7"}, {"count", 4}}}};
    // Stack 7 is already held, so it only grows from 4 to 5. The second answer names cloth 99,
    // which is not held: its material is still stored, as new stack 8 with count 1 and its ids
    // turned to text.
    handle("disassembleCloth", {{"clothId", 41}, {"material", {{"id", 7}, {"materialId", 2}, {"materialLevel", 3}}}});
    handle("disassembleCloth", {{"clothId", 99}, {"material", {{"id", 8}, {"materialId", 2}, {"materialLevel", 3}}}});
    EXPECT_FALSE(user()["clothes"].contains("41"));
    EXPECT_EQ(user()["clothesMaterials"]["7"]["count"], 5);
    EXPECT_EQ(user()["clothesMaterials"]["8"], (json{{"count", 1}, {"id", "8"}, {"userId", "9"}, {"materialId", "2"}, {"materialLevel", "3"}}));
    EXPECT_EQ(doubles.popups->shown.size(), 2u);
    EXPECT_THAT(screen->kingCalls, ElementsAre("inventory", "inventory"));

    screen->kingCalls.clear();
    // Counts in an exchange are new totals, not differences: stack 8 held 1 and ends at 2, not 3.
    // A total of 0, even as the text "0", removes the stack, and stack 10 is stored just as sent.
    handle("exchangeMaterials", {{"oldMaterial", {{"id", 7}, {"count", 1}}}, {"newMaterial", {{"id", 8}, {"count", 2}}}});
    handle("exchangeMaterials", {{"oldMaterial", {{"id", 7}, {"count", "0"}}}, {"newMaterial", {{"id", 10}, {"count", 1}}}});
    EXPECT_FALSE(user()["clothesMaterials"].contains("7"));
    EXPECT_EQ(user()["clothesMaterials"]["8"]["count"], 2);
    EXPECT_EQ(user()["clothesMaterials"]["10"], (json{{"id", 10}, {"count", 1}}));
    // The screen is told which stack to keep. It is "7" while that stack still has units and null
    // once it is used up.
    EXPECT_THAT(screen->kingCalls, ElementsAre("materials \"7\"", "materials null"));
}

TEST_F(KingAnswersTest, TrophiesAndCaptivesFollowTheServer) {
    user()["executeClothes"] = {{"5", {{"clothId", "3"}}}};
    // The trophy is taken out under its own id 5, but enters the clothes under 44, the id of the
    // cloth the server made from it.
    handle("addCltothesToInventoryResponse", {{"id", 5}, {"cloth", {{"id", 44}, {"clothId", "3"}}}});
    EXPECT_TRUE(user()["executeClothes"].empty());
    EXPECT_TRUE(user()["clothes"].contains("44"));

    user()["prison"] = {{"77", {{"captiveId", "77"}, {"status", 2}, {"reward", 500}}}, {"78", {{"captiveId", "78"}}}};
    // Details are merged into the held captive: heroId is added while status 2, which the answer
    // leaves out, stays.
    handle("getCaptiveInfoResponse", {{"captiveId", 77}, {"heroId", "3"}, {"loadInfoFlag", true}});
    EXPECT_EQ(user()["prison"]["77"]["heroId"], "3");
    EXPECT_EQ(user()["prison"]["77"]["status"], 2);
    EXPECT_THAT(screen->kingCalls, ElementsAre("cell 77"));
    // A copy of the whole prison, so the comparison would also catch an empty record created for
    // captive 12.
    const json before = user()["prison"];
    handle("getCaptiveInfoResponse", {{"captiveId", 12}});
    EXPECT_EQ(user()["prison"], before) << "a captive not held changes nothing";

    // The captor orders an execution: the captive's countdown starts; a captive new to the prison is kept.
    handle("updateHeroInPrisonResponse", json::array({{{"captiveId", "78"}, {"status", 1}, {"remainingTime", 3600}},
                                                      {{"captiveId", "79"}, {"status", 0}, {"name", "Ivo"}}}));
    EXPECT_EQ(user()["prison"]["78"]["status"], 1);
    EXPECT_EQ(user()["prison"]["79"]["name"], "Ivo");
    // Two captives are in the answer but only 78, with status 1, gets a row. Its length is the
    // remainingTime of 3600; captive 79 has status 0 and no time to count.
    ASSERT_EQ(doubles.panel->created.size(), 1u);
    EXPECT_EQ(doubles.panel->created[0]["typeOfProgress"], "15");
    EXPECT_EQ(doubles.panel->created[0]["id"], "78");
    EXPECT_EQ(doubles.panel->created[0]["maxValue"], 3600);
    user()["prison"].erase("79");

    struct Case {
        const char* captive;
        json reward;
        double silver;
    };
    // The cases share one purse: 70 plus 500 makes 570, and a reward of 0 leaves it there.
    // Swapping the cases would break the expected sums.
    for (const Case& c : std::vector<Case>{{"77", 500, 570}, {"78", 0, 570}}) {
        SCOPED_TRACE(c.captive);
        handle("freeCapturedHeroResponse", {{"captiveId", c.captive}, {"reward", c.reward}});
        EXPECT_FALSE(user()["prison"].contains(c.captive));
        EXPECT_EQ(user()["resources"]["5"]["value"], c.silver);
    }
}

TEST_F(KingAnswersTest, OwnKingStatusAndRewardMergeIntoTheKingRecord) {
    USER->userId = 9;
    user()["hero"] = {{"heroId", "2"}};
    // The answer is keyed by user id. Only entry "9" matches the own userId; its fields are merged
    // and entry "8" is passed over.
    handle("updateHeroInfoResponse", {{"8", {{"status", 2}}}, {"9", {{"status", 0}, {"captorName", "Олег"}}}});
    EXPECT_EQ(user()["hero"]["status"], 0);
    EXPECT_EQ(user()["hero"]["captorName"], "Олег");
    handle("updateHeroInfoResponse", {{"8", {{"status", 3}}}});
    EXPECT_EQ(user()["hero"]["status"], 0) << "another player's king is ignored";
    handle("setRewardResponse", {{"reward", 300}});
    EXPECT_EQ(user()["hero"]["reward"], 300);
}

}  // namespace
}  // namespace client::testing
