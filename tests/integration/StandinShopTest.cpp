// The stand-in's items over real HTTP on loopback: a person can buy, open, use and speed up with them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

class StandinShopTest : public support::StandinSessionTest {
protected:
    double gold(const json& record) { return record["resources"]["6"]["value"].get<double>(); }
};

TEST_F(StandinShopTest, BuyingChargesTheGoldAndTheNextLoginHoldsTheItem) {
    const double before = gold(data);
    const double held = data["chests"]["2"]["count"].get<double>();
    const json bought = post("buyItem", {{"itemId", "2"}, {"itemType", "chests"}, {"count", 1}});
    ASSERT_EQ(bought["f"], "buyItem");
    EXPECT_EQ(bought["p"]["item"]["count"], held + 1);
    const json again = logInAgain();
    EXPECT_EQ(again["chests"]["2"]["count"], held + 1);
    EXPECT_LE(gold(again), before - 45 + 1);  // gold grows a little between requests
    EXPECT_EQ(post("buyItem", {{"itemId", "99"}, {"itemType", "chests"}, {"count", 1}}), 404);
    EXPECT_EQ(post("buyItem", {{"itemId", "1"}, {"itemType", "farm"}, {"count", 1}}), 404);
}

TEST_F(StandinShopTest, AChestPutsItsContentsIntoTheStoresAndAPackFillsItsResource) {
    ASSERT_EQ(data["chests"]["1"]["count"], 1);
    const json opened = post("useItem", {{"itemId", "1"}, {"itemType", "chests"}, {"count", 1}});
    ASSERT_EQ(opened["f"], "useItem");
    EXPECT_EQ(opened["p"]["itemData"], (json{{"itemId", "1"}, {"itemType", "chests"}}));
    ASSERT_EQ(opened["p"]["result"]["items"].size(), 2u);
    const double wood = data["resources"]["1"]["value"].get<double>();
    const json used = post("useItem", {{"itemId", "1"}, {"itemType", "resourcesPacks"}, {"count", 1}});
    ASSERT_EQ(used["f"], "useItem");
    const json again = logInAgain();
    EXPECT_FALSE(again["chests"].contains("1")) << "the last one was opened";
    EXPECT_EQ(again["accelerators"]["1"]["count"], data["accelerators"]["1"]["count"].get<double>() + 2);
    EXPECT_GE(again["resources"]["1"]["value"].get<double>(), wood + 1000);
}

TEST_F(StandinShopTest, ACrystalChestGivesACrystalTheNextLoginHolds) {
    const json opened = post("useItem", {{"itemId", "2"}, {"itemType", "chests"}, {"count", 1}});
    ASSERT_EQ(opened["f"], "useItem");
    ASSERT_EQ(opened["p"]["result"]["crystals"].size(), 1u);
    const json crystal = opened["p"]["result"]["crystals"][0];
    EXPECT_EQ(crystal["levelId"], 1);
    EXPECT_EQ(logInAgain()["crystals"][crystal["id"].get<std::string>()], crystal);
}

// A timed bonus runs as process 10 of its item until its end; one of the same kind replaces it.
TEST_F(StandinShopTest, ATimedBonusRunsIntoTheNextLoginAndAnotherOfItsKindReplacesIt) {
    const json used = post("useItem", {{"itemId", "3"}, {"itemType", "bonusesItems"}, {"count", 1}});
    ASSERT_EQ(used["f"], "useItem");
    const json running = used["p"]["result"]["bonusInProgress"];
    EXPECT_EQ(running["giveBonusObjectId"], "3");
    EXPECT_EQ(running["remainingTime"], 3600);
    EXPECT_EQ(running["endTime"].get<double>() - running["bonusStartTime"].get<double>(), 3600);
    EXPECT_FALSE(used["p"]["result"].contains("removeBonusItemId"));
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "10"}, {"func", "checkEndOfBonus"}, {"bonusId", "3"}}), 404)
        << "not over yet";

    const json replaced = post("useItem", {{"itemId", "3"}, {"itemType", "bonusesItems"}, {"count", 1}});
    ASSERT_EQ(replaced["f"], "useItem") << "bought and used: none left";
    EXPECT_EQ(replaced["p"]["result"]["removeBonusItemId"], "3");
    const json again = logInAgain();
    EXPECT_EQ(again["bonusesInProgress"]["3"]["giveBonusObjectId"], "3");
    EXPECT_TRUE(again["bonusesInProgress"].contains("2")) << "the process table's bonus stays";
}

TEST_F(StandinShopTest, ASpeedUpItemLongerThanTheTimeLeftEndsTheConstructionAndTakesThePiece) {
    ASSERT_EQ(data["farm"]["buildings"]["9"]["inBuildFlag"], 1);
    const double held = data["accelerators"]["1"]["count"].get<double>();
    const json ended = post("accelerate", {{"acceleratorId", "1"}, {"typeOfProgress", 1}, {"userBuildingId", "9"}});
    ASSERT_EQ(ended["f"], "endProgress") << ended.dump();
    EXPECT_EQ(ended["p"]["func"], "buildUpgradeBuildingResponse");
    EXPECT_EQ(ended["p"]["doAccelerate"], 1);
    EXPECT_EQ(ended["p"]["params"]["userBuildingId"], "9");
    EXPECT_EQ(post("accelerate", {{"acceleratorId", "1"}, {"typeOfProgress", 1}, {"userBuildingId", "9"}}), 404)
        << "nothing runs any more";
    const json again = logInAgain();
    EXPECT_EQ(again["farm"]["buildings"]["9"]["inBuildFlag"], 0);
    EXPECT_EQ(again["accelerators"]["1"]["count"], held - 1);
}

}  // namespace
