// The stand-in's gold store over real HTTP on loopback: a forwarded gold pack credits its gold once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/StandinServer.h"

namespace {

using nlohmann::json;

class StandinStoreTest : public ::testing::Test {
protected:
    support::StandinServer server{0};
    httplib::Client http{"127.0.0.1", server.httpPort};
    json session, credentials;
    double gold = 0;

    void SetUp() override {
        ASSERT_TRUE(server.running());
        const json login = post("auth", {{"autoConfigData", json::object()}, {"globalDataVersion", 1000}});
        session = {{"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}};
        credentials = login["p"]["autoConfigData"];
        gold = login["p"]["data"]["resources"]["6"]["value"];
        post("checkUpdatesQueueOnServer", json::object());  // the login's sample entries
    }
    json post(const std::string& route, json p) {
        for (const auto& [key, value] : session.items()) p[key] = value;
        auto response = http.Post("/" + route, p.dump(), "application/json");
        if (!response) return nullptr;
        return json::parse(response->body, nullptr, false);
    }
    json forward(const std::string& state, const std::string& identifier) {
        return post("makePurchase", {{"market", "g"},
                                     {"transaction", {{"state", state}, {"productIdentifier", "brenvale_gold10"},
                                                      {"identifier", identifier}, {"receipt", "\"r\""}}}});
    }
    double goldAfterLogin() {
        return post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 1000}})["p"]["data"]["resources"]["6"]["value"];
    }
};

TEST_F(StandinStoreTest, APurchasedPackCreditsItsGoldOncePerTransactionAndEveryForwardingIsAcknowledged) {
    const json answer = forward("purchased", "desktop-7");
    ASSERT_EQ(answer["f"], "makePurchaseResponse");
    EXPECT_FALSE(answer["p"].empty()) << "the client drops an answer without a payload";
    const json queue = post("checkUpdatesQueueOnServer", json::object());
    ASSERT_EQ(queue["p"].size(), 1u);
    EXPECT_EQ(queue["p"][0]["functionName"], "updateResourcesValues");
    EXPECT_EQ(queue["p"][0]["data"][0]["resources"]["6"]["value"], 1000);

    for (const char* state : {"purchased", "consumed"}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(forward(state, "desktop-7")["f"], "makePurchaseResponse");
        EXPECT_TRUE(post("checkUpdatesQueueOnServer", json::object())["p"].empty()) << "nothing credited again";
    }
    EXPECT_GE(goldAfterLogin(), gold + 1000);
    EXPECT_LT(goldAfterLogin(), gold + 2000);
}

}  // namespace
