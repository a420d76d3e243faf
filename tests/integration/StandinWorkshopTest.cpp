// The stand-in's royal workshop and prison over real HTTP on loopback: a person can craft, combine,
// take a cloth apart and free a captive.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

// These tests change the workshop's and the prison's holdings by request, then log in again to see
// that the change was kept. A crafting is started, refuses a second one beside it, and is ended by
// a speed-up that names the id from the start answer. Materials, clothes and captives are
// addressed by the ids the login lists. The last test compares the running times the server gives
// with the createTime values of its own game data.
class StandinWorkshopTest : public support::StandinSessionTest {};

TEST_F(StandinWorkshopTest, ACraftingTakesTheBestMaterialsRunsOneAtATimeAndEndsInSeconds) {
    // Recipe 1: two leather (material 1) and one steel (material 2); the login holds leather of
    // qualities 3 and 1 and steel of quality 2.
    const double silver = data["resources"]["5"]["value"];
    const json started = post("startCloth", {{"clothId", "1"}});
    ASSERT_EQ(started["f"], "startCloth");
    const json& cloth = started["p"]["newCloth"];
    EXPECT_EQ(cloth["clothLevel"], 3) << "two units of quality 3 against one of quality 2";
    // The keys are ids of the player's stacks, not material ids: the steel is material 2 but lies
    // in stack 3. Stack 1 gives two units, and the login below finds 4 of its 6 left.
    EXPECT_EQ(started["p"]["usedMaterials"], (json{{"1", {{"count", 2}}}, {"3", {{"count", 1}}}}));
    EXPECT_EQ(post("startCloth", {{"clothId", "2"}}), 404) << "one crafting at a time";
    const std::string id = cloth["id"];
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "7"}, {"clothId", id}}), 404) << "not over yet";

    const json again = logInAgain();
    // The recipe costs 100 silver. The margin of 5 absorbs what the town produces between the two
    // logins.
    EXPECT_NEAR(again["resources"]["5"]["value"].get<double>(), silver - 100, 5) << "silver grows a little meanwhile";
    EXPECT_EQ(again["clothesMaterials"]["1"]["count"], 4);
    EXPECT_EQ(again["clothes"][id]["inBuildFlag"], 1);

    // The speed-up names the crafting by id, while checkProgress above names it by clothId.
    const json ended = post("accelerate", {{"typeOfProgress", "7"}, {"id", id}});
    ASSERT_EQ(ended["f"], "endClothResponse");
    EXPECT_EQ(ended["p"]["id"], id);
    EXPECT_FALSE(ended["p"].contains("inBuildFlag"));
    EXPECT_EQ(post("accelerate", {{"typeOfProgress", "7"}, {"id", id}}), 404) << "ended once";
}

// The profile and the workshop keep one wardrobe: what is crafted can be worn, a trophy taken in can be
// taken apart, and the next login shows both.
TEST_F(StandinWorkshopTest, TheKingWearsWhatTheWorkshopMadeAndTheWorkshopTakesApartHisTrophies) {
    const json started = post("startCloth", {{"clothId", "1"}});
    ASSERT_TRUE(started.is_object());
    const std::string made = started["p"]["newCloth"]["id"];
    // The crafting is ended first, so that the king puts on a finished cloth and not one still in
    // work.
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "7"}, {"id", made}})["f"], "endClothResponse");
    const json worn = post("wearOnCloth", {{"slotId", "3"}, {"clothId", made}});
    ASSERT_TRUE(worn.is_object());
    EXPECT_EQ(worn["p"]["clothId"], made);

    // begin().key() needs an element, so an empty or missing trophy list has to stop the test
    // here.
    ASSERT_TRUE(data["executeClothes"].is_object() && !data["executeClothes"].empty());
    const std::string trophy = data["executeClothes"].begin().key();
    const json taken = post("addCltothesToInventory", {{"id", trophy}});
    ASSERT_TRUE(taken.is_object());
    const std::string kept = taken["p"]["cloth"]["id"];
    // Crafted clothes and accepted trophies share one map in the login, so equal ids would make
    // one replace the other.
    EXPECT_NE(kept, made);
    EXPECT_EQ(post("disassembleCloth", {{"clothId", kept}})["f"], "disassembleCloth");

    const json again = logInAgain();
    ASSERT_TRUE(again["clothes"].contains(made));
    EXPECT_EQ(again["clothes"][made]["wear"], 1);
    EXPECT_FALSE(again["clothes"].contains(kept));
    EXPECT_TRUE(again["clothes"].contains("501")) << "the king's own clothes stay beside the crafted ones";
}

TEST_F(StandinWorkshopTest, CombiningTakesFourOfAStackAndTakingApartGivesAMaterialBack) {
    EXPECT_EQ(post("exchangeMaterials", {{"userMaterialId", "4"}}), 404) << "three units do not combine";
    // Stack 3 holds four units of quality 2. All four go, the emptied stack is reported with count
    // 0 instead of being left out, and one unit of quality 3 comes back.
    const json combined = post("exchangeMaterials", {{"userMaterialId", "3"}});
    ASSERT_EQ(combined["f"], "exchangeMaterials");
    EXPECT_EQ(combined["p"]["oldMaterial"], (json{{"id", "3"}, {"count", 0}}));
    EXPECT_EQ(combined["p"]["newMaterial"]["materialLevel"], 3);
    EXPECT_EQ(combined["p"]["newMaterial"]["count"], 1);

    const json apart = post("disassembleCloth", {{"clothId", "1"}});
    ASSERT_EQ(apart["f"], "disassembleCloth");
    EXPECT_EQ(apart["p"]["clothId"], "1");
    EXPECT_EQ(apart["p"]["material"]["materialLevel"], 2);
    // A second try is refused, so one cloth cannot yield its material twice.
    EXPECT_EQ(post("disassembleCloth", {{"clothId", "1"}}), 404);
    EXPECT_FALSE(logInAgain()["clothes"].contains("1"));
}

TEST_F(StandinWorkshopTest, ACaptivesDetailsComeOnceAskedAndHisReleasePaysTheReward) {
    ASSERT_TRUE(data["prison"].contains("5001"));
    const json details = post("getCaptiveInfo", {{"captiveId", "5001"}});
    ASSERT_EQ(details["f"], "getCaptiveInfoResponse");
    EXPECT_EQ(details["p"]["loadInfoFlag"], true);
    EXPECT_FALSE(details["p"]["clothes"].empty());

    // Read before the release, as the base for the last check. That check is a lower bound,
    // because silver also grows by itself: from 1000 the next login must show at least 1300.
    const double silver = data["resources"]["5"]["value"];
    const json freed = post("freeCapturedHero", {{"captiveId", "5001"}});
    ASSERT_EQ(freed["f"], "freeCapturedHeroResponse");
    EXPECT_EQ(freed["p"]["reward"], 300);
    const json again = logInAgain();
    EXPECT_FALSE(again["prison"].contains("5001"));
    EXPECT_GE(again["resources"]["5"]["value"].get<double>(), silver + 300);
}

// What the build window and the recipe window promise (the game data's time, less the speed bonus,
// 0 in the sample player) is how long the row runs.
TEST_F(StandinWorkshopTest, ConstructionsAndCraftingsLastTheTimesTheirWindowsShow) {
    // Logging in with data version 0 makes the answer carry the full game data, from which the
    // promised times are read.
    const json gameData = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 0}})["p"]["globalData"];
    logInAgain();
    // A precondition: with a speed bonus other than 0 the rows would not last the plain createTime
    // compared below.
    ASSERT_EQ(data["bonuses"]["buildingBuildSpeed"]["value"], 0);
    // The answers keep their duration in different places, so a case brings its own function to
    // fetch it.
    struct Case {
        const char* route;
        json request;
        std::function<double(const json& p)> seconds;
        double promised;
    };
    const double level1 = gameData["buildings"]["16"]["levels"]["1"]["createTime"];
    // An upgrade lasts the time listed for the level it leads to. From level 4 the entry is "5";
    // the keys are strings, hence to_string.
    const double level2 = gameData["buildings"]["1"]["levels"][std::to_string(data["farm"]["buildings"]["1"]["level"].get<int>() + 1)]["createTime"];
    // The cases run in this order in one session and none is ended, so the first construction is
    // still running when the second starts with forGoldFlag set.
    const Case cases[] = {
        {"startBuildUpgradeBuilding", {{"buildingId", "16"}, {"level", 0}}, [](const json& p) { return p["endBuiltClient"].get<double>(); }, level1},
        {"startBuildUpgradeBuilding", {{"buildingId", "1"}, {"level", data["farm"]["buildings"]["1"]["level"]}, {"userBuildingId", "1"}, {"forGoldFlag", true}},
         [](const json& p) { return p["endBuiltClient"].get<double>(); }, level2},
        {"startCloth", {{"clothId", "1"}}, [](const json& p) { return p["newCloth"]["remainingTime"].get<double>(); },
         gameData["clothesInfo"]["clothes"]["1"]["createTime"]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.dump());
        // A shorter time could not tell the game data's value from a shortened one.
        ASSERT_GT(c.promised, 20) << "longer than the work the stand-in shortens";
        const json started = post(c.route, c.request);
        ASSERT_TRUE(started.is_object()) << started.dump();
        EXPECT_EQ(c.seconds(started["p"]), c.promised);
    }
    // The login comes a little after the start, so up to 5 seconds may already have run off.
    EXPECT_GT(logInAgain()["farm"]["buildings"]["1"]["endBuiltClient"].get<double>(), level2 - 5) << "and so the next login";
}

}  // namespace
