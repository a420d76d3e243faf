// The stand-in's marches over real HTTP on loopback: every own march of a login, the ones the world
// makes and the one the process table holds, is answered leg by leg until it ends.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

// These tests follow armies through the server's world: marches found in the login or created by
// request are sped up leg by leg until an answer carries removeMarchFlag. Cells come from area
// answers and are turned into the cell numbers that createMarch expects. The unit tests compare
// the town's counts before, during and after a march, so the order of sending, training and coming
// home matters. The map tests check that march, area and cell answers agree about the same place.
class StandinWorldTest : public support::StandinSessionTest {};

TEST_F(StandinWorldTest, EveryOwnMarchOfTheLoginComesHomeAndEnds) {
    // The marches hold their owner's id as text, so the session's id is turned into text once for
    // the comparison. A march without a userId gives null, matches nothing and is skipped.
    const std::string me = session["userId"].dump();
    int own = 0;
    for (const auto& [id, march] : data["marches"].items()) {
        if (march.value("userId", json()) != me) continue;
        ++own;
        SCOPED_TRACE(id);
        // The whole way, from start to arrival, can't be shorter than what is left of it. With
        // start 100 and arrival 160, a remaining time of 45 fits and one of 75 would betray two
        // different clocks.
        const double length = march["arrivalTime"].get<double>() - march["startTime"].get<double>();
        EXPECT_GE(length, march["remainingTime"].get<double>()) << "its times run on one clock";
        // Starts as an empty object, so that the loop condition can already ask it for the flag
        // before the first answer.
        json change = json::object();
        // At most three legs: gathering (a field), home, the end.
        for (int leg = 0; leg < 3 && !change.value("removeMarchFlag", 0); ++leg) {
            const json answer = post("accelerate", {{"typeOfProgress", "3"}, {"marchId", id}});
            // A refusal is a plain number, on which the lookups below and in the loop condition
            // would throw; the test stops here with the leg and the answer shown.
            ASSERT_TRUE(answer.is_object()) << "leg " << leg << ": " << answer.dump();
            EXPECT_EQ(answer["f"], "checkMarchEndResponse");
            change = answer["p"];
            EXPECT_EQ(change["marchId"], id);
        }
        EXPECT_EQ(change.value("removeMarchFlag", 0), 1);
        EXPECT_EQ(change.value("checkMarchResultFlag", 0), 0) << "the result is told once, when the army turns home";
        EXPECT_EQ(post("accelerate", {{"typeOfProgress", "3"}, {"marchId", id}}), 404) << "ended once";
    }
    // Without this count the test would pass on a login that holds no own march at all.
    EXPECT_GE(own, 3) << "the world's attack and gathering and the table's march";
}

TEST_F(StandinWorldTest, TheLoginLeavesAMarchSlotFreeBesideTheOwnMarchesItHolds) {
    const std::string me = session["userId"].dump();
    int own = 0;
    // Marches flagged returnHelpUnitsFlag are left out of the count. With three counted marches
    // the queue's range must be at least 4.
    for (const auto& [id, march] : data["marches"].items())
        if (march.value("userId", json()) == me && !march.value("returnHelpUnitsFlag", 0)) ++own;
    ASSERT_GE(own, 3);
    // The client takes a slot for each of them when it rebuilds its process rows.
    EXPECT_GE(data["queuesRange"]["marchesQueue"].get<double>() - own, 1);
}

TEST_F(StandinWorldTest, AMarchNamesTheCastleFieldOrCampItWasSentTo) {
    json cells = json::object();
    // By the area formula used in the next test, these four areas meet at a corner: 19900 covers x
    // and y from 991 to 1000, and 20101 covers both from 1001 to 1010. Cells are keyed "x.y", so
    // merging the answers does not mix up different places.
    for (const char* area : {"19900", "20100", "20101", "19901"}) cells.update(post("getAreasInfo", {{"areaId", area}})["p"]["cells"]);
    std::set<int> seen;
    for (const auto& [key, cell] : cells.items()) {
        const int type = cell["objectType"].get<int>();
        // This must come before the insert below; otherwise the own castle could use up the turn
        // of type 1 and no other castle would be tried.
        if (cell.value("userId", json()) == session["userId"]) continue;  // the player's own castle
        // insert() reports false for a type already met, so one march is sent for each kind of
        // cell.
        if (!seen.insert(type).second) continue;
        SCOPED_TRACE(key);
        // Cells are numbered from 1 along rows of 2000: x 5, y 3 gives 2 * 2000 + 5 = 4005. The
        // type sent with it equals the cell's objectType except for camps, where 3 becomes 7.
        const long long cellId = (cell["y"].get<long long>() - 1) * 2000 + cell["x"].get<long long>();
        const json march = post("createMarch", {{"sendUnits", json::object()}, {"targetCellId", cellId},
                                                {"targetType", type == 3 ? 7 : type}})["p"][0];
        if (type == 1) {
            EXPECT_EQ(march["oponentName"], cell["objectName"]);
        } else if (type == 2) {
            EXPECT_EQ(march["resourcePlaceId"], cell["objectId"]);
            EXPECT_EQ(march["resourcePlaceLevel"], cell["objectLevel"]);
        } else {
            EXPECT_EQ(march["npcId"], cell["objectId"]);
            EXPECT_EQ(march["npcLevel"], cell["objectLevel"]);
        }
    }
    EXPECT_EQ(seen.size(), 3u) << "the areas hold castles, fields and camps";
}

TEST_F(StandinWorldTest, TheOwnCastleStandsInItsAreaWithThePlayersNameAndLevel) {
    const long long x = data["castle"]["X"].get<long long>(), y = data["castle"]["Y"].get<long long>();
    // Areas are squares of 10 by 10 cells, 200 to a row, numbered from 1. For x 995 and y 995 that
    // is 99 * 200 + 99 + 1 = 19900. The subtraction before the division keeps coordinate 1000 in
    // the same area as 991.
    const long long area = ((y - 1) / 10) * 200 + (x - 1) / 10 + 1;
    const json cells = post("getAreasInfo", {{"areaId", area}})["p"]["cells"];
    const std::string key = std::to_string(x) + "." + std::to_string(y);
    ASSERT_TRUE(cells.contains(key)) << cells.dump();
    const json& castle = cells[key];
    EXPECT_EQ(castle["objectType"], 1);
    EXPECT_EQ(castle["userId"].dump(), session["userId"].dump());
    EXPECT_EQ(castle["objectName"], data["login"]);
    EXPECT_EQ(castle["objectLevel"], data["farm"]["buildings"]["1"]["level"]);
}

TEST_F(StandinWorldTest, ASentArmyLeavesTheTownAndItsEndBringsItHome) {
    const json units = data["farm"]["units"];
    std::string record;
    // The record must be ready (enable 0) and hold at least 4, so that one unit or more stays in
    // the town when three leave.
    for (const auto& [id, unit] : units.items())
        if (unit["enable"] == 0 && unit["count"].get<double>() >= 4) record = id;
    ASSERT_FALSE(record.empty());
    const json unit = units[record];
    const double held = unit["count"].get<double>();
    // The id may be text or a number. dump() would put quotes around text, so text is taken as it
    // is.
    const std::string kind = unit["unitId"].is_string() ? unit["unitId"].get<std::string>() : unit["unitId"].dump();
    // Sent and home again: a town that lost them or gained them shows another count.
    const json sendUnits = {{kind, {{"count", 3}, {"level", 1}, {"unitId", unit["unitId"]}, {"userUnitId", record}}}};
    // Cell 2009001 is x 1001, y 1005, since 1004 * 2000 + 1001 gives that number.
    const json march = post("createMarch", {{"sendUnits", sendUnits}, {"targetCellId", 2009001}, {"targetType", 1}})["p"][0];
    EXPECT_EQ(logInAgain()["farm"]["units"][record]["count"].get<double>(), held - 3) << "the three are away";
    json change = json::object();
    // Three legs are the upper limit, so a march that never ends fails the check below instead of
    // looping forever.
    for (int leg = 0; leg < 3 && !change.value("removeMarchFlag", 0); ++leg)
        change = post("accelerate", {{"typeOfProgress", "3"}, {"marchId", march["marchId"]}})["p"];
    ASSERT_EQ(change.value("removeMarchFlag", 0), 1);
    ASSERT_TRUE(change.contains("units"));
    EXPECT_EQ(change["units"][record]["count"].get<double>(), held) << "the three came home";
}

// The login's batch of six militia ends while every ready militia is away: it counts onto those at home.
TEST_F(StandinWorldTest, ABatchEndingWhileTheArmyIsAwayCountsOnlyWhatItTrained) {
    const json militia = data["farm"]["units"]["1"];
    ASSERT_EQ(militia["enable"], 0);
    const double held = militia["count"].get<double>();
    const json sendUnits = {{"1", {{"count", held}, {"level", 1}, {"unitId", "1"}, {"userUnitId", "1"}}}};
    // The army has to leave before the batch ends. With the militia still at home, the count in
    // the training answer would include them and prove nothing.
    const json march = post("createMarch", {{"sendUnits", sendUnits}, {"targetCellId", 2009001}, {"targetType", 1}})["p"][0];
    const json trained = post("accelerate", {{"typeOfProgress", "2"}, {"userUnitId", "501"}});
    ASSERT_EQ(trained["f"], "endCreatingUnitsResponse");
    EXPECT_EQ(trained["p"]["count"].get<double>(), 6) << "the six trained; the others are away";
    json change = json::object();
    for (int leg = 0; leg < 3 && !change.value("removeMarchFlag", 0); ++leg)
        change = post("accelerate", {{"typeOfProgress", "3"}, {"marchId", march["marchId"]}})["p"];
    ASSERT_TRUE(change.contains("units"));
    // With 20 militia held, the training answer says 6 and the homecoming 26: the returning army
    // is added to the trained units and does not overwrite them.
    EXPECT_EQ(change["units"]["1"]["count"].get<double>(), held + 6);
}

TEST_F(StandinWorldTest, ACellsInformationTellsTheFieldOrCampTheAreaAnswerDrew) {
    int told = 0;
    for (const char* area : {"19900", "20100", "20101", "19901"}) {
        const json answer = post("getAreasInfo", {{"areaId", area}});
        ASSERT_TRUE(answer.is_object());
        for (const auto& [key, cell] : answer["p"]["cells"].items()) {
            const int type = cell["objectType"].get<int>();
            // The comparison covers fields (2) and camps (3); castles and other cells are passed
            // over.
            if (type != 2 && type != 3) continue;
            SCOPED_TRACE(key);
            const json info = post("getCellInfo", {{"x", cell["x"]}, {"y", cell["y"]}, {"objectType", type}, {"areaId", area}})["p"];
            EXPECT_EQ(info["x"], cell["x"]);
            // The area answer gives the id as text and the cell answer as a number, so both are
            // compared as numbers.
            EXPECT_EQ(info["info"]["id"].get<double>(), std::stod(cell["objectId"].get<std::string>()));
            EXPECT_EQ(info["info"]["level"], cell["objectLevel"]);
            if (type == 3) {
                EXPECT_EQ(info["info"]["count"], cell["count"]);
            }
            ++told;
        }
    }
    // Guards against areas that come back nearly empty, where the loop would have compared little
    // or nothing.
    EXPECT_GT(told, 3);
}

}  // namespace
