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

}  // namespace
