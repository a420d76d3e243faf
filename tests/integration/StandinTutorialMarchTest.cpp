// The tutorial's march on the stand-in over real HTTP on loopback: sent to the field beside the
// castle, sped up by the march item, home again with one report in the mail.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

class StandinTutorialMarchTest : public support::StandinSessionTest {
protected:
    long long castleX() { return data["castle"]["X"].get<long long>(); }
    long long castleY() { return data["castle"]["Y"].get<long long>(); }
    static long long cellId(long long x, long long y) { return (y - 1) * 2000 + x; }
};

TEST_F(StandinTutorialMarchTest, TheMarchToTheFieldIsSpedUpTurnsHomeWithItsReportAndEnds) {
    newReports();  // what the account's first login queued
    const long long field = cellId(castleX() - 1, castleY() - 2);
    EXPECT_EQ(post("createMarch", {{"sendUnits", json::object()}, {"targetCellId", field + 1}, {"targetType", 9}}), 404)
        << "only to the field beside the castle";
    const json created = post("createMarch", {{"sendUnits", json::object()}, {"targetCellId", field}, {"targetType", 9}});
    ASSERT_EQ(created["f"], "createMarchResponse");
    const json march = created["p"][0];
    EXPECT_EQ(march["marchType"], 9);
    EXPECT_EQ(march["targetType"], 9);
    EXPECT_EQ(march["targetCellId"], std::to_string(field));
    EXPECT_EQ(march["resourcePlaceId"], "1");
    const std::string id = march["marchId"];
    EXPECT_EQ(post("createMarch", {{"sendUnits", json::object()}, {"targetCellId", field}, {"targetType", 9}}), 404)
        << "one tutorial march at a time";

    // The march item (type 2, value 50) halves the time left; a timer item does not apply.
    const double gold = data["resources"]["6"]["value"];
    EXPECT_EQ(post("accelerate", {{"acceleratorId", "1"}, {"typeOfProgress", 3}, {"marchId", id}, {"func", "checkMarchResult"}}),
              404);
    const json retimed = post("accelerate", {{"acceleratorId", "3"}, {"typeOfProgress", 3}, {"marchId", id}, {"func", "checkMarchResult"}});
    ASSERT_EQ(retimed["f"], "restartProgress");
    EXPECT_EQ(retimed["p"]["typeOfProgress"], "3");
    EXPECT_EQ(retimed["p"]["params"]["id"], id);
    const double left = retimed["p"]["params"]["value"];
    EXPECT_GE(left, 29);
    EXPECT_LE(left, 30);
    EXPECT_LT(logInAgain()["resources"]["6"]["value"].get<double>(), gold) << "paid for in gold";
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "3"}, {"marchId", id}}), 404) << "not there yet";

    const json home = post("accelerate", {{"typeOfProgress", "3"}, {"marchId", id}});
    ASSERT_EQ(home["f"], "checkMarchEndResponse");
    EXPECT_EQ(home["p"]["retrieveMarchFlag"], 1);
    const json turned = newReports();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0]["type"], 5);
    const json ended = post("accelerate", {{"typeOfProgress", "3"}, {"marchId", id}});
    EXPECT_EQ(ended["p"]["removeMarchFlag"], 1);
    EXPECT_TRUE(newReports().empty()) << "the tutorial account has one report";
}

}  // namespace
