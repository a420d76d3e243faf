// The stand-in's alliances over real HTTP on loopback: a person leads his alliance, leaves it, and as
// an outsider browses, searches and pages the list, asks to join, and founds one of his own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

class StandinAllianceTest : public support::StandinSessionTest {
protected:
    json queue() { return post("checkUpdatesQueueOnServer", json::object())["p"]; }
    json entryOf(const json& entries, const std::string& name) {
        for (const json& entry : entries)
            if (entry["functionName"] == name) return entry["data"];
        return nullptr;
    }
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
    for (size_t i = 1; i < 5; ++i)
        EXPECT_GE(first["allianceList"][i - 1]["power"], first["allianceList"][i]["power"]);
    const json second = post("getAllianceList", {{"moreFlag", true}, {"startPosition", 5}})["p"];
    EXPECT_EQ(second["moreFlag"], true);
    EXPECT_NE(second["allianceList"][0]["allianceId"], first["allianceList"][0]["allianceId"]);
    const json found = post("getAllianceList", {{"searchFlag", true}, {"searchRequest", "Кре"}})["p"];
    ASSERT_EQ(found["allianceList"].size(), 1u);
    EXPECT_EQ(found["allianceList"][0]["tag"], "KR");
    EXPECT_EQ(found["searchFlag"], true);
}

TEST_F(StandinAllianceTest, ARequestIsAcceptedByTheLeaderAfterAFewSeconds) {
    leave();
    const json asked = post("allianceEnter", {{"allianceId", "3"}})["p"];
    ASSERT_TRUE(asked.contains("invite"));
    EXPECT_EQ(post("allianceEnter", {{"allianceId", "3"}})["p"]["inviteExist"], 1);
    EXPECT_EQ(post("allianceEnter", {{"allianceId", "12"}})["p"]["noPlaces"], 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(4300));
    const json joined = entryOf(queue(), "allianceInviteAcceptResponse");
    ASSERT_TRUE(joined.is_array());
    EXPECT_EQ(joined[0]["alliance"]["tag"], "KR");
    EXPECT_EQ(logInAgain()["alliance"]["allianceId"], "3");
}

TEST_F(StandinAllianceTest, ConscriptionJoinsAtOnceAndAFoundingNeedsAFreeNameAndTag) {
    leave();
    const json joined = post("allianceEnter", {{"allianceId", "4"}})["p"];
    EXPECT_EQ(joined["inAllianceFlag"], true);
    EXPECT_EQ(joined["allianceId"], "4");
    const json left = post("allianceExit", {{"removeUserId", session["userId"]}, {"allianceId", "4"}});
    ASSERT_EQ(left["p"][0]["result"], true);
    EXPECT_EQ(post("checkAllianceDataUnique", {{"obj", "tag"}, {"value", "KR"}})["p"]["result"], false);
    EXPECT_EQ(post("checkAllianceDataUnique", {{"obj", "name"}, {"value", "Новый"}})["p"]["result"], true);
    EXPECT_EQ(post("allianceCreate", {{"name", "Кречеты"}, {"tag", "NEW"}, {"icon", {2, 3}}})["p"], json::object());
    const json made = post("allianceCreate", {{"name", "Новый"}, {"tag", "NEW"}, {"slogan", ""}, {"desc", ""}, {"icon", {2, 3}}})["p"];
    EXPECT_EQ(made["inAllianceFlag"], true);
    EXPECT_EQ(made["userInfo"]["rang"], 4);
    EXPECT_EQ(made["icon"], (json{2, 3}));
}

TEST_F(StandinAllianceTest, HelpIsGivenOnceAndAnEndedRequestSaysSo) {
    const json& process = data["alliance"]["process"];
    std::string type, id;
    for (const auto& [t, requests] : process.items())
        for (const auto& [i, request] : requests.items())
            if (request["userId"] != session["userId"]) type = t, id = i;
    ASSERT_FALSE(id.empty());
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
    const std::string me = session["userId"].is_string() ? session["userId"].get<std::string>() : session["userId"].dump();
    ASSERT_EQ(post("getAllianceWar", {{"allianceId", "7"}})["p"]["warAttack"].size(), 1u) << "the book keeps the block";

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
    EXPECT_EQ(block["armyInfo"][me]["army"]["1"]["count"], 25) << "the creator's 10 and the march's 15";
    EXPECT_EQ(block["armyInfo"]["armyCount"], 25);
    EXPECT_TRUE(block["armyInfo"]["helpMarches"].contains(march["p"][0]["marchId"].get<std::string>()));
    EXPECT_EQ(block["busySlotsCount"], 1);
    EXPECT_EQ(block["emptySlotsCount"], 3) << "the slot the march opened";
    EXPECT_EQ(block["endTime"].get<double>() - block["currentTime"].get<double>(), 300) << "one clock for its times";
}

}  // namespace
