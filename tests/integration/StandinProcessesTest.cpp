// The stand-in's running processes over real HTTP on loopback: a guest's login counts them down and
// the end of each is answered once, by the id field the client names it with.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

// Checks the countdowns a guest's login holds and how each is brought to its end. Every process is
// named by its typeOfProgress and by an id field that differs with the type, and accelerate
// settles it. A settled process is gone from the server, so asking again gives the status 404 in
// place of an answer.
class StandinProcessesTest : public support::StandinSessionTest {};

TEST_F(StandinProcessesTest, TheLoginHoldsProcessesOfSeveralTypesEndingWithinTwoMinutes) {
    const json* running[] = {&data["farm"]["units"]["501"], &data["researches"]["2"], &data["marches"]["m1"],
                             &data["bonusesInProgress"]["2"], &data["farm"]["buildings"]["9"]};
    for (const json* record : running) {
        SCOPED_TRACE(record->dump());
        // Some records count down in endBuiltClient and the others in remainingTime; the first is
        // preferred where it exists.
        const double left = record->contains("endBuiltClient") ? (*record)["endBuiltClient"].get<double>()
                                                               : (*record)["remainingTime"].get<double>();
        EXPECT_GT(left, 0);
        EXPECT_LE(left, 120);
    }
    EXPECT_EQ(data["marches"]["m1"]["userId"], session["userId"].dump()) << "the guest's own march";
    EXPECT_GE(data["hero"]["heroLevel"].get<int>(), 2);
    EXPECT_EQ(data["dialogs"]["1"]["unreadCount"], 2);
    EXPECT_EQ(data["alliance"]["inAllianceFlag"], true);
    EXPECT_TRUE(data["farm"]["units"].contains("1")) << "the login's own units stay";
}

TEST_F(StandinProcessesTest, EachEndIsAnsweredOnceByTheFieldTheClientNamesItWith) {
    struct Case {
        json p;
        const char* route;
        const char* f;
    };
    // The type is sent as text in some cases and as a number in another, and both forms must be
    // understood.
    const Case cases[] = {
        {{{"typeOfProgress", "2"}, {"userUnitId", "501"}}, "accelerate", "endCreatingUnitsResponse"},
        {{{"typeOfProgress", 4}, {"typeId", "2"}, {"acceleratorId", 0}}, "accelerate", "endProgress"},
        {{{"typeOfProgress", "10"}, {"func", "checkEndOfBonus"}, {"bonusId", "2"}}, "accelerate",
         "checkEndOfBonusResponse"},
        {{{"typeOfProgress", "1"}, {"userBuildingId", "9"}}, "accelerate", "buildUpgradeBuildingResponse"},
    };
    // Asking does not end a march early, and the refusal leaves it in place: m1 is still found by
    // the scouting request at the end.
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "3"}, {"func", "checkMarchResult"}, {"marchId", "m1"}}), 404)
        << "a march not over yet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.dump());
        EXPECT_EQ(post(c.route, c.p).value("f", ""), c.f);
        EXPECT_EQ(post(c.route, c.p), 404) << "settled once";
    }
    EXPECT_EQ(post("allianceAskForHelpProcess", {{"processType", "4"}, {"processId", "2"}, {"allianceId", "7"}})["f"],
              "allianceAskForHelpProcessResponse");
    EXPECT_EQ(post("getMarchScoutingInfo", {{"marchId", "m1"}})["f"], "getMarchScoutingInfoResponse");

}

}  // namespace
