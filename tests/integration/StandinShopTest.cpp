// The stand-in's items over real HTTP on loopback: a person can buy, open, use and speed up with them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

// Tests here compare three views of one account: the record of the first login in data, the
// answers to single requests, and the record a later login returns. data is the baseline and keeps
// its old values, so a change shows only in an answer or in a fresh login.
class StandinShopTest : public support::StandinSessionTest {
protected:
    // Gold is resource "6". The record is const, and indexing a const json by a key it lacks is
    // undefined, so pass a full login record and not a refusal.
    double gold(const json& record) { return record["resources"]["6"]["value"].get<double>(); }
};

TEST_F(StandinShopTest, BuyingChargesTheGoldAndTheNextLoginHoldsTheItem) {
    const double before = gold(data);
    // Taken from the login, so the later checks are relative and hold for whatever count the login
    // starts with.
    const double held = data["chests"]["2"]["count"].get<double>();
    const json bought = post("buyItem", {{"itemId", "2"}, {"itemType", "chests"}, {"count", 1}});
    ASSERT_EQ(bought["f"], "buyItem");
    EXPECT_EQ(bought["p"]["item"]["count"], held + 1);
    const json again = logInAgain();
    // The count may be an integer in the record while held is a double; the json comparison
    // converts between number types, so 3 equals 3.0.
    EXPECT_EQ(again["chests"]["2"]["count"], held + 1);
    EXPECT_LE(gold(again), before - 45 + 1);  // gold grows a little between requests
    // A refusal compares equal to the bare number 404 and has no fields, so the whole answer is
    // compared. This request has a known type with an unknown id; the next has an id that exists
    // elsewhere under a type that is not for sale.
    EXPECT_EQ(post("buyItem", {{"itemId", "99"}, {"itemType", "chests"}, {"count", 1}}), 404);
    EXPECT_EQ(post("buyItem", {{"itemId", "1"}, {"itemType", "farm"}, {"count", 1}}), 404);
}

TEST_F(StandinShopTest, AChestPutsItsContentsIntoTheStoresAndAPackFillsItsResource) {
    // Exactly one must be held: opening it has to bring the count to zero, which is what makes the
    // entry vanish from the next login.
    ASSERT_EQ(data["chests"]["1"]["count"], 1);
    const json opened = post("useItem", {{"itemId", "1"}, {"itemType", "chests"}, {"count", 1}});
    ASSERT_EQ(opened["f"], "useItem");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(opened["p"]["itemData"], (json{{"itemId", "1"}, {"itemType", "chests"}}));
    ASSERT_EQ(opened["p"]["result"]["items"].size(), 2u);
    // Read from the first login, before the chest was opened, so the bound below is a minimum:
    // growth or other income may lift the wood above the 1000 expected.
    const double wood = data["resources"]["1"]["value"].get<double>();
    const json used = post("useItem", {{"itemId", "1"}, {"itemType", "resourcesPacks"}, {"count", 1}});
    ASSERT_EQ(used["f"], "useItem");
    const json again = logInAgain();
    EXPECT_FALSE(again["chests"].contains("1")) << "the last one was opened";
    // The login starts with 2 of these pieces, so the record must now hold 4.
    EXPECT_EQ(again["accelerators"]["1"]["count"], data["accelerators"]["1"]["count"].get<double>() + 2);
    EXPECT_GE(again["resources"]["1"]["value"].get<double>(), wood + 1000);
}

TEST_F(StandinShopTest, ACrystalChestGivesACrystalTheNextLoginHolds) {
    const json opened = post("useItem", {{"itemId", "2"}, {"itemType", "chests"}, {"count", 1}});
    ASSERT_EQ(opened["f"], "useItem");
    ASSERT_EQ(opened["p"]["result"]["crystals"].size(), 1u);
    const json crystal = opened["p"]["result"]["crystals"][0];
    EXPECT_EQ(crystal["levelId"], 1);
    // The whole crystal is compared, not just its id, so the record must keep each field exactly
    // as the answer announced it.
    EXPECT_EQ(logInAgain()["crystals"][crystal["id"].get<std::string>()], crystal);
}

// A timed bonus runs as process 10 of its item until its end; one of the same kind replaces it.
TEST_F(StandinShopTest, ATimedBonusRunsIntoTheNextLoginAndAnotherOfItsKindReplacesIt) {
    const json used = post("useItem", {{"itemId", "3"}, {"itemType", "bonusesItems"}, {"count", 1}});
    ASSERT_EQ(used["f"], "useItem");
    const json running = used["p"]["result"]["bonusInProgress"];
    EXPECT_EQ(running["giveBonusObjectId"], "3");
    EXPECT_EQ(running["remainingTime"], 3600);
    // Checks that the two timestamps agree with the remaining time: an hour lies between start and
    // end.
    EXPECT_EQ(running["endTime"].get<double>() - running["bonusStartTime"].get<double>(), 3600);
    // Bonus "2" is already running at login, yet nothing is reported as removed, because it is of
    // another kind than "3".
    EXPECT_FALSE(used["p"]["result"].contains("removeBonusItemId"));
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "10"}, {"func", "checkEndOfBonus"}, {"bonusId", "3"}}), 404)
        << "not over yet";

    // The first bonus is still running, so this use has something to replace. The removed id
    // equals the new one because the same item is used twice.
    const json replaced = post("useItem", {{"itemId", "3"}, {"itemType", "bonusesItems"}, {"count", 1}});
    ASSERT_EQ(replaced["f"], "useItem") << "bought and used: none left";
    EXPECT_EQ(replaced["p"]["result"]["removeBonusItemId"], "3");
    const json again = logInAgain();
    // Both bonuses must be present: the replacement removes only the one of its own kind.
    EXPECT_EQ(again["bonusesInProgress"]["3"]["giveBonusObjectId"], "3");
    EXPECT_TRUE(again["bonusesInProgress"].contains("2")) << "the process table's bonus stays";
}

TEST_F(StandinShopTest, ASpeedUpItemLongerThanTheTimeLeftEndsTheConstructionAndTakesThePiece) {
    // The speed-up needs work in progress, so the login has to bring building 9 under
    // construction.
    ASSERT_EQ(data["farm"]["buildings"]["9"]["inBuildFlag"], 1);
    const double held = data["accelerators"]["1"]["count"].get<double>();
    const json ended = post("accelerate", {{"acceleratorId", "1"}, {"typeOfProgress", 1}, {"userBuildingId", "9"}});
    ASSERT_EQ(ended["f"], "endProgress") << ended.dump();
    EXPECT_EQ(ended["p"]["func"], "buildUpgradeBuildingResponse");
    // The value 1 means a held piece was used; the test of the other kinds of work below expects 2
    // when the piece is bought with gold.
    EXPECT_EQ(ended["p"]["doAccelerate"], 1);
    EXPECT_EQ(ended["p"]["params"]["userBuildingId"], "9");
    EXPECT_EQ(post("accelerate", {{"acceleratorId", "1"}, {"typeOfProgress", 1}, {"userBuildingId", "9"}}), 404)
        << "nothing runs any more";
    const json again = logInAgain();
    EXPECT_EQ(again["farm"]["buildings"]["9"]["inBuildFlag"], 0);
    // The refused second request must not cost anything: from 2 pieces the account goes to 1, not
    // to 0.
    EXPECT_EQ(again["accelerators"]["1"]["count"], held - 1);
}

// A speed-up item on a training, a treatment or a research: one held piece, else its gold price,
// and the work ends through `endProgress` with the speed-up's bookkeeping.
TEST_F(StandinShopTest, ASpeedUpOfTrainingTreatmentOrResearchTakesThePieceOrTheGold) {
    std::string woundedId;
    // Finds a stack of wounded units of kind "1" to treat. If several match, the last one is used.
    for (const auto& [id, unit] : data["farm"]["units"].items())
        if (unit["enable"] == -2 && unit["unitId"] == "1") woundedId = id;
    ASSERT_FALSE(woundedId.empty());
    // The login's own research has to end before the "4" case can start another. No accelerator is
    // named, and the piece count expected below shows that none is taken for this.
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "4"}, {"typeId", "2"}})["f"], "endProgress");  // frees the academy
    struct Case {
        const char* type;
        // A function and not a ready value, so each work starts only when its turn comes in the
        // loop and the ids it returns come from that start.
        std::function<json()> start;  // the id fields naming the work started
        const char* func;
    };
    // The order matters: two pieces are held, so the first two cases use them (2 to 1 to 0) and
    // the last two must pay gold.
    const std::vector<Case> cases = {
        {"6", [&] { return json{{"userUnitId", post("startCreatingUnits", {{"unitId", "9"}, {"count", 3}})["p"]["userUnitId"]}}; },
         "endCreatingUnitsResponse"},
        {"5",
         [&] {
             return json{{"treatId", post("startTreat", {{"treatUnits", {{woundedId, {{"unitId", "1"}, {"count", 2}}}}}})["p"]["id"]}};
         },
         "endTreatResponse"},
        {"4",
         [&] {
             // This start is paid in gold itself. The loop reads the balance after it, so its cost
             // does not mix with the price of the speed-up. The answer is not checked here; a
             // refused start shows up when the speed-up finds nothing to end.
             post("startResearch", {{"categoryId", "3"}, {"typeId", "4"}, {"level", 1}, {"userTypeId", "false"}, {"forGoldFlag", true}});
             return json{{"typeId", "4"}};
         },
         "endResearchResponse"},
        {"2", [] { return json{{"userUnitId", "501"}}; }, "endCreatingUnitsResponse"},
    };
    const double price = 5;  // the five-minute speed-up's gold price
    double pieces = data["accelerators"]["1"]["count"].get<double>();
    // With any other number the loop would not cover both the held piece and the purchase as
    // planned.
    ASSERT_EQ(pieces, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Must run before the gold is read, since starting the work can change the balance.
        json request = c.start();
        request.update({{"typeOfProgress", c.type}, {"acceleratorId", "1"}});
        const double goldBefore = gold(logInAgain());
        const json ended = post("accelerate", request);
        ASSERT_EQ(ended["f"], "endProgress") << ended.dump();
        EXPECT_EQ(ended["p"]["func"], c.func);
        EXPECT_EQ(ended["p"]["acceleratorId"], "1");
        const json after = logInAgain();
        if (pieces > 0) {
            EXPECT_EQ(ended["p"]["doAccelerate"], 1);
            --pieces;
            // Once the last piece is used the entry may be gone, so a missing one counts as 0.
            EXPECT_EQ(after["accelerators"].value("1", json::object()).value("count", 0.0), pieces);
            EXPECT_GE(gold(after), goldBefore);
        } else {
            EXPECT_EQ(ended["p"]["doAccelerate"], 2) << "none held: bought";
            EXPECT_NEAR(gold(after), goldBefore - price, 1);
        }
        // The same request must find nothing to end. If it took a piece or gold all the same, the
        // count expected in the next round would no longer fit.
        EXPECT_EQ(post("accelerate", request), 404) << "ended once";
    }
}

TEST_F(StandinShopTest, TheAllianceShopSellsForLoyaltyAndTheCatalogStocksItForTalants) {
    ASSERT_EQ(data["alliance"]["talants"], 5000) << "the shop's second currency";
    ASSERT_EQ(data["counters"]["loyalty"]["count"], 3000);
    ASSERT_EQ(data["alliance"]["shop"]["bonusesItems"]["2"]["count"], 3);
    // Empties the queue, so the read after the purchase finds only what the purchase put there.
    post("checkUpdatesQueueOnServer", json::object());  // the login's sample entries

    const json bought = post("buyItemByLoyalty", {{"itemId", "2"}, {"itemType", "bonusesItems"}, {"count", 1}});
    ASSERT_EQ(bought["f"], "buyItemByLoyalty");
    EXPECT_EQ(bought["p"]["item"]["count"], data["bonusesItems"]["2"]["count"].get<double>() + 1);
    EXPECT_EQ(bought["p"]["updateAlianceItem"], (json{{"categoryName", "bonusesItems"}, {"itemId", "2"}, {"count", 2}}));
    // Stays null if no counter event arrives, and then the comparison below fails.
    json loyalty;
    const json queue = post("checkUpdatesQueueOnServer", json::object());
    for (const auto& entry : queue["p"])
        if (entry["functionName"] == "updateUserCountersResponse") loyalty = entry["data"]["loyalty"];
    // The event carries the change and not the balance: 3000 held less 200 gives the 2800 the next
    // login shows.
    EXPECT_EQ(loyalty, -200) << "the loyalty spent, as the counter event";

    const json stocked = post("buyItemByTalants", {{"itemId", "1"}, {"itemType", "accelerators"}, {"count", 1}});
    ASSERT_EQ(stocked["f"], "allianceUpdateItemCountResponse");
    ASSERT_EQ(stocked["p"].size(), 1u);
    // One piece costs the alliance 100 of its 5000, and goes into the shop's stock and not to the
    // player.
    EXPECT_EQ(stocked["p"][0]["talants"], 4900);
    EXPECT_EQ(stocked["p"][0]["updateAlianceItem"]["count"], 6);

    const json again = logInAgain();
    EXPECT_EQ(again["alliance"]["talants"], 4900);
    EXPECT_EQ(again["counters"]["loyalty"]["count"], 2800);
    EXPECT_EQ(again["alliance"]["shop"]["accelerators"]["1"]["count"], 6);
    EXPECT_EQ(again["alliance"]["shop"]["bonusesItems"]["2"]["count"], 2);
    // Out of the alliance's stock, or more than the loyalty held: refused.
    EXPECT_EQ(post("buyItemByLoyalty", {{"itemId", "3"}, {"itemType", "bonusesItems"}, {"count", 1}}), 404);
    EXPECT_EQ(post("buyItemByLoyalty", {{"itemId", "1"}, {"itemType", "farm"}, {"count", 1}}), 404);
}

// A use the stand-in refuses gets the error answer the link drops, never an answer of a handler
// the client does not have.
TEST_F(StandinShopTest, ARefusedUseGetsTheErrorAnswer) {
    EXPECT_EQ(post("useItem", {{"itemId", "1"}, {"itemType", "accelerators"}}), 404) << "speed-ups are used on a process";
    EXPECT_EQ(post("useItem", {{"itemId", "99"}, {"itemType", "chests"}}), 404);
    // A refusal would be a number, on which value() throws, so this fails for a refusal as well as
    // for a wrong answer name.
    EXPECT_EQ(post("useItem", {{"itemId", "13"}, {"itemType", "bonusesItems"}, {"additionalData", {{"captiveId", "1"}}}})
                  .value("f", ""),
              "useItem")
        << "the rally banner is used";
}

}  // namespace
