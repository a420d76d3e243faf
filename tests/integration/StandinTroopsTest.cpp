// The stand-in's army and academy over real HTTP on loopback: a person can train, treat and research.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

}  // namespace
