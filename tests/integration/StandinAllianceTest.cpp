// The stand-in's alliances over real HTTP on loopback: a person leads his alliance, leaves it, and as
// an outsider browses, searches and pages the list, asks to join, and founds one of his own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <thread>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

// An answer is read as an object: "f" names the client function it is meant for and "p" holds the
// payload. Several payloads are lists whose first entry carries the result, hence the many
// ["p"][0] below.
class StandinAllianceTest : public support::StandinSessionTest {
protected:
    json queue() { return post("checkUpdatesQueueOnServer", json::object())["p"]; }
    // Gives the data of the first entry with this function name, or JSON null when there is none,
    // so callers test is_array() or is_null() before reading it. The data is returned as a copy
    // and outlives a queue passed in as a temporary.
    json entryOf(const json& entries, const std::string& name) {
        for (const json& entry : entries)
            if (entry["functionName"] == name) return entry["data"];
        return nullptr;
    }
    // Leaving is removing oneself: the player's own id goes out as the member to remove. It works
    // for alliance 7 only, the one the account starts in. The helper returns void because gtest's
    // ASSERT macros require it.
    void leave() {
        const json left = post("allianceExit", {{"removeUserId", session["userId"]}, {"allianceId", "7"}});
        ASSERT_EQ(left["f"], "allianceExitResponse");
        ASSERT_EQ(left["p"][0]["result"], true);
    }
};

TEST_F(StandinAllianceTest, TheAccountLeadsItsAllianceWithMembersByRank) {
    const json& alliance = data["alliance"];
    EXPECT_EQ(alliance["inAllianceFlag"], true);
    EXPECT_EQ(alliance["tag"], "BV");
    EXPECT_EQ(alliance["userInfo"]["rang"], 4);
    EXPECT_FALSE(alliance["process"].empty()) << "the login's help requests";
    const json members = post("getAllianceMembers", {{"allianceId", "7"}, {"buttonType", 2}})["p"];
    EXPECT_EQ(members["buttonType"], 2);
    // The loop compares neighbours and the rank change below takes entry 1, so a short list must
    // stop the test here.
    ASSERT_GE(members["members"].size(), 4u);
    for (size_t i = 1; i < members["members"].size(); ++i)
        EXPECT_GE(members["members"][i - 1]["rang"], members["members"][i]["rang"]) << "by rank, highest first";
    const json rank = post("allianceChangeMemberRang",
                           {{"memberId", members["members"][1]["userId"]}, {"allianceId", "7"}, {"newRang", 2}, {"count", 2}});
    EXPECT_EQ(rank["p"][0]["result"], true);
    EXPECT_EQ(rank["p"][0]["count"], 2) << "the position is echoed";
}

TEST_F(StandinAllianceTest, AnOutsiderPagesTheListAndSearchesIt) {
    leave();
    const json first = post("getAllianceList", json::object())["p"];
    ASSERT_EQ(first["allianceList"].size(), 5u);
    EXPECT_EQ(first["allianceEnd"], false);
    // Neighbours may be equal: the order is by falling power, not strictly falling.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_GE(first["allianceList"][i - 1]["power"], first["allianceList"][i]["power"]);
    // The first page held entries 0 to 4, so the next one starts at position 5.
    const json second = post("getAllianceList", {{"moreFlag", true}, {"startPosition", 5}})["p"];
    EXPECT_EQ(second["moreFlag"], true);
    EXPECT_NE(second["allianceList"][0]["allianceId"], first["allianceList"][0]["allianceId"]);
    // The search text is the beginning of a name, "Кречеты", which the founding test uses as one
    // already taken.
    const json found = post("getAllianceList", {{"searchFlag", true}, {"searchRequest", "Кре"}})["p"];
    ASSERT_EQ(found["allianceList"].size(), 1u);
    EXPECT_EQ(found["allianceList"][0]["tag"], "KR");
    EXPECT_EQ(found["searchFlag"], true);
}

TEST_F(StandinAllianceTest, ARequestIsAcceptedByTheLeaderAfterAFewSeconds) {
    leave();
    const json asked = post("allianceEnter", {{"allianceId", "3"}})["p"];
    ASSERT_TRUE(asked.contains("invite"));
    // Asking the same alliance twice reports the request that exists, while a full alliance
    // answers noPlaces. Neither may disturb the first request, which is still to be accepted.
    EXPECT_EQ(post("allianceEnter", {{"allianceId", "3"}})["p"]["inviteExist"], 1);
    EXPECT_EQ(post("allianceEnter", {{"allianceId", "12"}})["p"]["noPlaces"], 1);
    // The server runs in real time and the queue is asked just once afterwards, so the sleep must
    // outlast the leader's delay. Shortening it can make the test fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(4300));
    const json joined = entryOf(queue(), "allianceInviteAcceptResponse");
    ASSERT_TRUE(joined.is_array());
    EXPECT_EQ(joined[0]["alliance"]["tag"], "KR");
    // A new login shows that the server kept the membership and did not merely announce it in the
    // queue.
    EXPECT_EQ(logInAgain()["alliance"]["allianceId"], "3");
}

TEST_F(StandinAllianceTest, ConscriptionJoinsAtOnceAndAFoundingNeedsAFreeNameAndTag) {
    leave();
    // The answer is the joined alliance itself, where an alliance that takes requests answers with
    // an invite.
    const json joined = post("allianceEnter", {{"allianceId", "4"}})["p"];
    EXPECT_EQ(joined["inAllianceFlag"], true);
    EXPECT_EQ(joined["allianceId"], "4");
    // leave() names alliance 7, so leaving alliance 4 is written out here.
    const json left = post("allianceExit", {{"removeUserId", session["userId"]}, {"allianceId", "4"}});
    ASSERT_EQ(left["p"][0]["result"], true);
    // A result of true means the value is free, false that it is taken.
    EXPECT_EQ(post("checkAllianceDataUnique", {{"obj", "tag"}, {"value", "KR"}})["p"]["result"], false);
    EXPECT_EQ(post("checkAllianceDataUnique", {{"obj", "name"}, {"value", "Новый"}})["p"]["result"], true);
    // The tag is free and the name is taken, which is enough for a refusal: an empty object. The
    // refused call must not use up the tag "NEW", since the next call founds an alliance with it.
    EXPECT_EQ(post("allianceCreate", {{"name", "Кречеты"}, {"tag", "NEW"}, {"icon", {2, 3}}})["p"], json::object());
    const json made = post("allianceCreate", {{"name", "Новый"}, {"tag", "NEW"}, {"slogan", ""}, {"desc", ""}, {"icon", {2, 3}}})["p"];
    EXPECT_EQ(made["inAllianceFlag"], true);
    EXPECT_EQ(made["userInfo"]["rang"], 4);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(made["icon"], (json{2, 3}));
}

TEST_F(StandinAllianceTest, HelpIsGivenOnceAndAnEndedRequestSaysSo) {
    const json& process = data["alliance"]["process"];
    // Requests are nested by process type, then by id. The loop skips the player's own and ends
    // with the last one of somebody else; both keys are needed to name it again.
    std::string type, id;
    for (const auto& [t, requests] : process.items())
        for (const auto& [i, request] : requests.items())
            if (request["userId"] != session["userId"]) type = t, id = i;
    ASSERT_FALSE(id.empty());
    // One real request and one with a made-up id go out together, and the answers are expected in
    // the same order: help counted for the first, an ended request for the second.
    const json helped = post("allianceGiveHelpProcess",
                             {{"processes", {{{"processType", type}, {"processId", id}}, {{"processType", "1"}, {"processId", "x"}}}}})["p"];
    ASSERT_EQ(helped.size(), 2u);
    EXPECT_TRUE(helped[0].contains("helpCount"));
    EXPECT_EQ(helped[1]["endProccessFlag"], 1);
    EXPECT_EQ(logInAgain()["alliance"]["myProcessHelp"][type][id], true);
}

TEST_F(StandinAllianceTest, AMarchSentIntoABlockJoinsItAndTheJoinEventFollows) {
    const json sendUnits = {{"1", {{"count", 10}, {"level", 1}, {"unitId", "1"}, {"userUnitId", "1"}}}};
    const json opened = post("createAllianceWarAttack", {{"sendUnits", sendUnits}, {"targetCellId", 26013}, {"targetType", 5},
                                                         {"wTime", 5}, {"targetId", 90}, {"allianceId", "7"},
                                                         {"unitsMaxCount", 70}});
    ASSERT_EQ(opened["f"], "allianceWarCreateResponse");
    const json warId = opened["p"][0]["id"];
    // The id may arrive as a text or a number, but it is used below as an object key, so it is
    // brought to text.
    const std::string me = session["userId"].is_string() ? session["userId"].get<std::string>() : session["userId"].dump();
    ASSERT_EQ(post("getAllianceWar", {{"allianceId", "7"}})["p"]["warAttack"].size(), 1u) << "the book keeps the block";

    // This march has the same units, cell and target type as a joining one but no warId, so the
    // block must not pick it up by its target.
    const json plain = post("createMarch", {{"sendUnits", sendUnits}, {"targetCellId", 26013}, {"targetType", 4}});
    ASSERT_EQ(plain["f"], "createMarchResponse");
    EXPECT_TRUE(entryOf(queue(), "allianceWarJoinMemberResponse").is_null()) << "a march of no block joins none";

    const json march = post("createMarch", {{"sendUnits", {{"1", {{"count", 15}}}}}, {"targetCellId", 26013},
                                            {"targetType", 4}, {"warId", warId}, {"openSlotFlag", true}});
    ASSERT_EQ(march["f"], "createMarchResponse");
    const json joined = entryOf(queue(), "allianceWarJoinMemberResponse");
    ASSERT_TRUE(joined.is_array());
    ASSERT_EQ(joined.size(), 1u);
    const json& block = joined[0];
    EXPECT_EQ(block["id"], warId);
    EXPECT_EQ(block["joinedMemberId"], me);
    // If the plain march's 10 units had been added as well, the count would be 35 instead of 25.
    EXPECT_EQ(block["armyInfo"][me]["army"]["1"]["count"], 25) << "the creator's 10 and the march's 15";
    EXPECT_EQ(block["armyInfo"]["armyCount"], 25);
    EXPECT_TRUE(block["armyInfo"]["helpMarches"].contains(march["p"][0]["marchId"].get<std::string>()));
    EXPECT_EQ(block["busySlotsCount"], 1);
    EXPECT_EQ(block["emptySlotsCount"], 3) << "the slot the march opened";
    // Both times come from the same event, so the test's own clock plays no part in the
    // difference.
    EXPECT_EQ(block["endTime"].get<double>() - block["currentTime"].get<double>(), 300) << "one clock for its times";
}

TEST_F(StandinAllianceTest, MembersHaveWholePowerAndTheLeaderTurnsConscriptionOnByTheClientsText) {
    const json members = post("getAllianceMembers", {{"allianceId", "7"}, {"buttonType", 2}})["p"]["members"];
    ASSERT_FALSE(members.empty());
    for (const json& member : members) {
        const double power = member["power"].get<double>();
        EXPECT_EQ(power, std::floor(power)) << member.dump();
    }
    // The switch arrives as the text "true" or "false".
    ASSERT_EQ(post("allianceConscriptionChange", {{"allianceId", "7"}, {"access", "true"}})["p"]["result"], true);
    EXPECT_EQ(post("getAllianceProfile", {{"allianceId", "7"}})["p"]["access"], 1);
    // "false" is a text that is not empty, so a server that merely tested for presence would leave
    // the switch on. Reading the profile back catches that.
    post("allianceConscriptionChange", {{"allianceId", "7"}, {"access", "false"}});
    EXPECT_EQ(post("getAllianceProfile", {{"allianceId", "7"}})["p"]["access"], 0);
}

TEST_F(StandinAllianceTest, ResourceHelpSendsAMarchToTheMembersCastleThatComesBack) {
    const json members = post("getAllianceMembers", {{"allianceId", "7"}, {"buttonType", 3}})["p"]["members"];
    std::string helped;
    // Takes the first member who is not of rank 4, since help goes to another member and never to
    // the player himself.
    for (const json& member : members)
        if (member["rang"] != 4 && helped.empty()) helped = member["userId"].get<std::string>();  // not the leader, the player
    ASSERT_FALSE(helped.empty());
    const json house = post("getAllianceMemberAllianceHouseValues", {{"helpType", 3}, {"helpUserId", helped}, {"allianceId", "7"}})["p"];
    const json sent = post("allianceResourceHelpSend",
                           {{"helpUserId", helped}, {"allianceId", "7"},
                            {"resources", {{"1", 300}, {"2", 0}, {"3", 0}, {"4", 100}, {"5", 0}}}});
    ASSERT_EQ(sent["f"], "createMarchResponse") << sent.dump();
    const json& march = sent["p"][0];
    EXPECT_EQ(march["marchType"], 3);
    EXPECT_EQ(march["targetType"], 3);
    EXPECT_EQ(march["oponentId"], helped);
    EXPECT_EQ(march["sendResources"]["1"]["valueWithTax"], 300);
    EXPECT_EQ(march["sendResources"]["1"]["value"], 270) << "the house's tax of 10 %";
    EXPECT_FALSE(march["sendResources"].contains("2")) << "nothing sent of a resource left at 0";
    const long long x = house["castle"]["X"], y = house["castle"]["Y"];
    // Cells are numbered row by row, 2000 to a row, with rows counted from 1: X 13, Y 14 gives 13
    // * 2000 + 13 = 26013. The march carries the number as text.
    EXPECT_EQ(march["targetCellId"], std::to_string((y - 1) * 2000 + x)) << "the castle the house values named";
    EXPECT_LT(march["remainingTime"].get<double>(), 120) << "a member near enough to watch the march";
    // The march is the world's: its end is answered like any other march's.
    const json ended = post("accelerate", {{"typeOfProgress", "3"}, {"marchId", march["marchId"]}});
    EXPECT_EQ(ended["f"], "checkMarchEndResponse") << ended.dump();
    EXPECT_EQ(ended["p"]["sendResourcesFlag"], 1) << "delivered: the load stays with the member";
    // Its sender's report: the help delivered, with what reached the member.
    json reports = json::array();
    // Other kinds of report may be among the new ones; just those of type 3 are kept, and there
    // must be exactly one.
    for (const json& report : newReports())
        if (report["type"] == 3) reports.push_back(report);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["params"]["result"], 2);
    EXPECT_EQ(reports[0]["params"]["target"], march["oponentName"]);
    const json full = post("getReportInfo", {{"id", reports[0]["reportId"]}});
    ASSERT_EQ(full["f"], "getReportInfoResponse");
    // After the tax 300 becomes 270 and 100 becomes 90. The comparison is exact, so the resources
    // sent as 0 must be absent.
    EXPECT_EQ(full["p"]["params"]["resources"], (json{{"1", {{"value", 270}}}, {"4", {{"value", 90}}}}));
    const std::string me = session["userId"].is_string() ? session["userId"].get<std::string>()
                                                          : std::to_string(session["userId"].get<long long>());
    EXPECT_EQ(full["p"]["params"]["userId"], me) << "the sender: the viewer's own help";
    // The refusal is the bare number 404 in place of the usual object, so the whole answer is
    // compared.
    EXPECT_EQ(post("allianceResourceHelpSend", {{"helpUserId", helped}, {"allianceId", "7"},
                                                {"resources", {{"1", 0}}}}),
              json(404))
        << "an empty load sends nothing";
}

TEST_F(StandinAllianceTest, TheGameDataHoldsThePricedRenameAndLogoItems) {
    const json items = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 0}})["p"]["globalData"]["bonusesItems"];
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        int found = 0;
        // The defaults let items without these fields pass by, and "data" is read only once the
        // bonus type has matched.
        for (const auto& [id, item] : items.items())
            if (item.value("bonusType", 0) == 12 && item["data"].value("t", 0) == kind) {
                ++found;
                EXPECT_GT(item["goldPrice"].get<double>(), 0);
            }
        // Exactly one item per kind: a missing one and a duplicate both fail.
        EXPECT_EQ(found, 1);
    }
}

}  // namespace
