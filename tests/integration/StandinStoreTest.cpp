// The stand-in's gold store over real HTTP on loopback: a forwarded gold pack credits its gold once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

// Adds a purchase helper and the gold at login to the session fixture, so each test measures
// credits against its own starting balance.
class StandinStoreTest : public support::StandinSessionTest {
protected:
    double gold = 0;

    void SetUp() override {
        // The base has to log in first: data is read right after it.
        StandinSessionTest::SetUp();
        gold = data["resources"]["6"]["value"];
        post("checkUpdatesQueueOnServer", json::object());  // the login's sample entries
    }
    // Only the state and the transaction's identifier vary; the pack stays the same, so repeated
    // calls differ in nothing else.
    json forward(const std::string& state, const std::string& identifier) {
        return post("makePurchase", {{"market", "g"},
                                     {"transaction", {{"state", state}, {"productIdentifier", "brenvale_gold10"},
                                                      {"identifier", identifier}, {"receipt", "\"r\""}}}});
    }
    double goldAfterLogin() { return logInAgain()["resources"]["6"]["value"]; }
};

TEST_F(StandinStoreTest, APurchasedPackCreditsItsGoldOncePerTransactionAndEveryForwardingIsAcknowledged) {
    const json answer = forward("purchased", "desktop-7");
    ASSERT_EQ(answer["f"], "makePurchaseResponse");
    EXPECT_FALSE(answer["p"].empty()) << "the client drops an answer without a payload";
    const json queue = post("checkUpdatesQueueOnServer", json::object());
    ASSERT_EQ(queue["p"].size(), 1u);
    EXPECT_EQ(queue["p"][0]["functionName"], "updateResourcesValues");
    EXPECT_EQ(queue["p"][0]["data"][0]["resources"]["6"]["value"], 1000);

    // Both states reuse the identifier already credited, so each must be answered without a new
    // queue entry.
    for (const char* state : {"purchased", "consumed"}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(forward(state, "desktop-7")["f"], "makePurchaseResponse");
        EXPECT_TRUE(post("checkUpdatesQueueOnServer", json::object())["p"].empty()) << "nothing credited again";
    }
    // The two bounds tell one credit from two: from a balance of 500, one gives 1500 and passes,
    // while two give 2500 and break the upper bound.
    EXPECT_GE(goldAfterLogin(), gold + 1000);
    EXPECT_LT(goldAfterLogin(), gold + 2000);
}

}  // namespace
