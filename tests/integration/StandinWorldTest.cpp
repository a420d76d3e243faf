// The stand-in's marches over real HTTP on loopback: every own march of a login, the ones the world
// makes and the one the process table holds, is answered leg by leg until it ends.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

class StandinWorldTest : public support::StandinSessionTest {};

TEST_F(StandinWorldTest, EveryOwnMarchOfTheLoginComesHomeAndEnds) {
    const std::string me = session["userId"].dump();
    int own = 0;
    for (const auto& [id, march] : data["marches"].items()) {
        if (march.value("userId", json()) != me) continue;
        ++own;
        SCOPED_TRACE(id);
        const double length = march["arrivalTime"].get<double>() - march["startTime"].get<double>();
        EXPECT_GE(length, march["remainingTime"].get<double>()) << "its times run on one clock";
        json change = json::object();
        // At most three legs: gathering (a field), home, the end.
        for (int leg = 0; leg < 3 && !change.value("removeMarchFlag", 0); ++leg) {
            const json answer = post("accelerate", {{"typeOfProgress", "3"}, {"marchId", id}});
            ASSERT_TRUE(answer.is_object()) << "leg " << leg << ": " << answer.dump();
            EXPECT_EQ(answer["f"], "checkMarchEndResponse");
            change = answer["p"];
            EXPECT_EQ(change["marchId"], id);
        }
        EXPECT_EQ(change.value("removeMarchFlag", 0), 1);
        EXPECT_EQ(change.value("checkMarchResultFlag", 0), 0) << "the result is told once, when the army turns home";
        EXPECT_EQ(post("accelerate", {{"typeOfProgress", "3"}, {"marchId", id}}), 404) << "ended once";
    }
    EXPECT_GE(own, 3) << "the world's attack and gathering and the table's march";
}

TEST_F(StandinWorldTest, ACellsInformationTellsTheFieldOrCampTheAreaAnswerDrew) {
    int told = 0;
    for (const char* area : {"19900", "20100", "20101", "19901"}) {
        const json answer = post("getAreasInfo", {{"areaId", area}});
        ASSERT_TRUE(answer.is_object());
        for (const auto& [key, cell] : answer["p"]["cells"].items()) {
            const int type = cell["objectType"].get<int>();
            if (type != 2 && type != 3) continue;
            SCOPED_TRACE(key);
            const json info = post("getCellInfo", {{"x", cell["x"]}, {"y", cell["y"]}, {"objectType", type}, {"areaId", area}})["p"];
            EXPECT_EQ(info["x"], cell["x"]);
            EXPECT_EQ(info["info"]["id"].get<double>(), std::stod(cell["objectId"].get<std::string>()));
            EXPECT_EQ(info["info"]["level"], cell["objectLevel"]);
            if (type == 3) {
                EXPECT_EQ(info["info"]["count"], cell["count"]);
            }
            ++told;
        }
    }
    EXPECT_GT(told, 3);
}

}  // namespace
