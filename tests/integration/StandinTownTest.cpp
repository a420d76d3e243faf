// The stand-in's town over real HTTP on loopback: a person can build and upgrade against it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/StandinServer.h"

namespace {

using nlohmann::json;

class StandinTownTest : public ::testing::Test {
protected:
    support::StandinServer server{0};
    httplib::Client http{"127.0.0.1", server.httpPort};
    json session;

    void SetUp() override {
        ASSERT_TRUE(server.running());
        const json login = post("auth", {{"autoConfigData", json::object()}, {"globalDataVersion", 1000}});
        session = {{"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}};
        credentials = login["p"]["autoConfigData"];
        farm = login["p"]["data"]["farm"]["buildings"];
        gold = login["p"]["data"]["resources"]["6"]["value"];
    }
    json post(const std::string& route, json p) {
        for (const auto& [key, value] : session.items()) p[key] = value;
        auto response = http.Post("/" + route, p.dump(), "application/json");
        if (!response) return nullptr;
        return json::parse(response->body, nullptr, false);
    }
    json farm, credentials;
    double gold = 0;
};

TEST_F(StandinTownTest, TheLoginTownHasBuiltPlacesAnEmptySlotAndARunningConstruction) {
    EXPECT_TRUE(farm.contains("1"));
    EXPECT_FALSE(farm.contains("16"));
    EXPECT_EQ(farm["9"]["inBuildFlag"], 1);
    EXPECT_GT(farm["9"]["endBuiltClient"].get<double>(), 0);
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "1"}, {"id", "9"}}), 404) << "not over yet";
}

TEST_F(StandinTownTest, BuildingChargesStartsAConstructionAndASpeedUpFinishesIt) {
    const json started = post("startBuildUpgradeBuilding", {{"buildingId", "16"}, {"level", 0}});
    ASSERT_EQ(started["f"], "startBuildUpgradeBuildingResponse");
    const std::string id = started["p"]["userBuildingId"];
    EXPECT_EQ(started["p"]["buildingId"], "16");
    EXPECT_EQ(started["p"]["inBuildFlag"], 1);
    EXPECT_FALSE(started["p"].contains("forGoldFlag"));
    EXPECT_EQ(post("startBuildUpgradeBuilding", {{"buildingId", "16"}, {"level", 0}, {"userBuildingId", id}}), 404)
        << "one construction per building";

    const json finished = post("accelerate", {{"typeOfProgress", 1}, {"id", id}});
    ASSERT_EQ(finished["f"], "buildUpgradeBuildingResponse");
    EXPECT_EQ(finished["p"], (json{{"buildingId", "16"}, {"level", 1}, {"userBuildingId", id}, {"slotId", "16"}}));

    const json upgraded = post("startBuildUpgradeBuilding",
                               {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "2"}, {"forGoldFlag", true}});
    ASSERT_EQ(upgraded["f"], "startBuildUpgradeBuildingResponse");
    EXPECT_EQ(upgraded["p"]["forGoldFlag"], 1);

    // The account's next login shows what was built and paid.
    const json again = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 1000}});
    const json& town = again["p"]["data"]["farm"]["buildings"];
    EXPECT_EQ(town[id]["level"], 1);
    EXPECT_EQ(town[id]["inBuildFlag"], 0);
    EXPECT_EQ(town["2"]["inBuildFlag"], 1);
    EXPECT_LT(again["p"]["data"]["resources"]["1"]["value"].get<double>(), 1500);
}

TEST_F(StandinTownTest, AnotherSessionsTownIsNotTouched) {
    session["verifyHash"] = "forged";
    EXPECT_EQ(post("startBuildUpgradeBuilding", {{"buildingId", "16"}, {"level", 0}}), 404);
    EXPECT_EQ(post("accelerate", {{"typeOfProgress", 1}, {"id", "9"}}), 404);
}

}  // namespace
