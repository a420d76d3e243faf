// The stand-in's army and academy over real HTTP on loopback: a person can train, treat and research.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

class StandinTroopsTest : public support::StandinSessionTest {};

TEST_F(StandinTroopsTest, ATrainingBatchChargesRunsAndJoinsTheReadyUnitsWhenSpedUp) {
    const double wood = data["resources"]["1"]["value"];
    // The login's own batch (of the process table) keeps the barracks busy: the wall trains.
    const json started = post("startCreatingUnits", {{"unitId", "9"}, {"count", 3}});
    ASSERT_EQ(started["f"], "startCreatingUnitsResponse");
    const std::string batch = started["p"]["userUnitId"];
    EXPECT_EQ(started["p"]["units"][batch]["enable"], -1);
    EXPECT_LT(started["p"]["resources"]["1"]["value"].get<double>(), wood);
    EXPECT_LE(started["p"]["units"][batch]["remainingTime"].get<double>(), 20);
    EXPECT_EQ(post("startCreatingUnits", {{"unitId", "10"}, {"count", 1}}), 404) << "one batch at the wall";
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "6"}, {"userUnitId", batch}}), 404) << "not over yet";

    const json ended = post("accelerate", {{"typeOfProgress", "6"}, {"id", batch}});
    ASSERT_EQ(ended["f"], "endCreatingUnitsResponse");
    EXPECT_EQ(ended["p"]["removeUserUnitsId"], batch);
    EXPECT_EQ(ended["p"]["count"], 13);  // the 10 ready stakes and the 3 trained
    const json again = logInAgain();
    EXPECT_FALSE(again["farm"]["units"].contains(batch));
    EXPECT_EQ(again["farm"]["units"][ended["p"]["userUnitId"].get<std::string>()]["count"], 13);
}

TEST_F(StandinTroopsTest, TheWoundedOfTheLoginAreTreatedAndComeBackReady) {
    std::string woundedId;
    for (const auto& [id, unit] : data["farm"]["units"].items())
        if (unit["enable"] == -2 && unit["unitId"] == "1") woundedId = id;
    ASSERT_FALSE(woundedId.empty()) << "the login holds wounded units";
    const json started = post("startTreat", {{"treatUnits", {{woundedId, {{"unitId", "1"}, {"count", 5}}}}}});
    ASSERT_EQ(started["f"], "startTreatResponse");
    EXPECT_EQ(started["p"]["unitsCount"], 5);
    EXPECT_EQ(started["p"]["units"][woundedId]["count"], 7);
    const std::string treatId = started["p"]["id"];
    const json ended = post("accelerate", {{"typeOfProgress", "5"}, {"treatId", treatId}});
    ASSERT_EQ(ended["f"], "endTreatResponse");
    EXPECT_EQ(ended["p"]["treatId"], treatId);
    EXPECT_EQ(ended["p"]["expendFoodUnits"]["1"]["count"], 5);
    EXPECT_EQ(ended["p"]["treatUnits"], (json::array({{{"unitId", "1"}, {"count", 5}}})));
    EXPECT_EQ(post("accelerate", {{"typeOfProgress", "5"}, {"treatId", treatId}}), 404) << "ended once";
}

TEST_F(StandinTroopsTest, AResearchStartsAtTheNextLevelAndEndsWithItsRecord) {
    EXPECT_EQ(post("startResearch", {{"categoryId", "3"}, {"typeId", "4"}, {"level", 2}, {"userTypeId", "false"}}), 404)
        << "not the next level";
    // The login's running research holds the queue until it ends.
    EXPECT_EQ(post("startResearch", {{"categoryId", "3"}, {"typeId", "4"}, {"level", 1}, {"userTypeId", "false"}}), 404);
    const json fixtureEnd = post("accelerate", {{"typeOfProgress", "4"}, {"typeId", "2"}});
    ASSERT_EQ(fixtureEnd["f"], "endProgress");
    EXPECT_EQ(logInAgain()["researches"]["2"]["inBuildFlag"], 0);

    const json started = post("startResearch", {{"categoryId", "3"}, {"typeId", "4"}, {"level", 1},
                                                {"userTypeId", "false"}, {"forGoldFlag", true}});
    ASSERT_EQ(started["f"], "startResearchResponse");
    EXPECT_EQ(started["p"]["level"], 0);
    EXPECT_EQ(started["p"]["inBuildFlag"], 1);
    EXPECT_EQ(started["p"]["forGoldFlag"], 1);
    const std::string userTypeId = started["p"]["userTypeId"];
    const json ended = post("accelerate", {{"typeOfProgress", "4"}, {"typeId", "4"}});
    ASSERT_EQ(ended["f"], "endResearchResponse");
    EXPECT_EQ(ended["p"], (json{{"typeId", "4"}, {"categoryId", "3"}, {"level", 1}, {"userTypeId", userTypeId}}));
    EXPECT_EQ(logInAgain()["researches"]["4"]["level"], 1);
}

// The power each finished piece of work adds reaches the client with the next queue fetch, as the
// server's counter event, however the work ended.
TEST_F(StandinTroopsTest, FinishedWorkAddsItsPowerThroughTheNextQueueFetch) {
    const auto powerEvents = [this] {
        std::vector<double> gains;
        const json queue = post("checkUpdatesQueueOnServer", json::object());
        for (const auto& entry : queue["p"])
            if (entry["functionName"] == "updateUserCountersResponse" && entry["data"].contains("power"))
                gains.push_back(entry["data"]["power"].get<double>());
        return gains;
    };
    powerEvents();  // the login's sample events
    // Three stakes at the wall (power 5 each in the sample data), sped up.
    const std::string batch = post("startCreatingUnits", {{"unitId", "9"}, {"count", 3}})["p"]["userUnitId"];
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "6"}, {"id", batch}})["f"], "endCreatingUnitsResponse");
    EXPECT_EQ(powerEvents(), std::vector<double>{15});
    EXPECT_EQ(powerEvents(), std::vector<double>{}) << "told once";
    // A research of level 1 (power 5), after the login's own research ends.
    post("accelerate", {{"typeOfProgress", "4"}, {"typeId", "2"}});
    EXPECT_EQ(powerEvents(), std::vector<double>{5}) << "the login's own research";
    ASSERT_EQ(post("startResearch", {{"categoryId", "3"}, {"typeId", "4"}, {"level", 1}, {"userTypeId", "false"},
                                     {"forGoldFlag", true}})["f"],
              "startResearchResponse");
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "4"}, {"typeId", "4"}})["f"], "endResearchResponse");
    EXPECT_EQ(powerEvents(), std::vector<double>{5});
}

// The header shows the login's power plus what each counter event adds: the sample's own batch and
// research, ended while the client watches, must add what the next login counts for them.
TEST_F(StandinTroopsTest, TheLoginsOwnWorkAddsThePowerTheNextLoginCounts) {
    double shown = data["counters"]["power"]["count"].get<double>();
    const auto addEvents = [&] {
        const json queue = post("checkUpdatesQueueOnServer", json::object());
        for (const auto& entry : queue["p"])
            if (entry["functionName"] == "updateUserCountersResponse" && entry["data"].contains("power"))
                shown += entry["data"]["power"].get<double>();
    };
    addEvents();
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "2"}, {"userUnitId", "501"}})["f"], "endCreatingUnitsResponse");
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "4"}, {"typeId", "2"}})["f"], "endProgress");
    addEvents();
    EXPECT_EQ(logInAgain()["counters"]["power"]["count"].get<double>(), shown);
}

}  // namespace
