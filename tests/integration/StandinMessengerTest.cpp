// The stand-in's chat, mail and reports over real HTTP on loopback: a person can write in the chat,
// answer a dialog, page older messages and read the report of every march the map sends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;

class StandinMessengerTest : public support::StandinSessionTest {};

TEST_F(StandinMessengerTest, TheLoginBringsAFullStateChatAndTwoDialogs) {
    ASSERT_TRUE(data["chat"].is_array());
    EXPECT_EQ(data["chat"].size(), 12u);
    EXPECT_EQ(data["dialogs"].size(), 2u);
    EXPECT_EQ(data["mail"]["1"].size(), 10u);  // the newest ten; the older ones page
    const std::string me = session["userId"].is_string() ? session["userId"].get<std::string>()
                                                          : std::to_string(session["userId"].get<long long>());
    EXPECT_EQ(data["dialogs"]["1"]["addresseeId"], me);  // another player wrote first
}

TEST_F(StandinMessengerTest, LinesAndMailComeBackInTheirAnswers) {
    const json line = post("chatSendMessage", {{"message", "hi \"there\""}});
    ASSERT_EQ(line["f"], "chatSendMessageResponse");
    EXPECT_EQ(line["p"][0]["message"], "hi \"there\"");
    const json mail = post("mailSendMessage", {{"message", "on my way"}, {"dialogId", "1"}, {"addresseeId", "131"}});
    ASSERT_EQ(mail["f"], "mailSendMessageResponse");
    EXPECT_EQ(mail["p"][0]["dialog"]["dialogId"], "1");
    EXPECT_EQ(mail["p"][0]["message"]["message"], "on my way");
    // A first message to a player opens a dialog with him.
    const json fresh = post("mailSendMessage", {{"message", "hello support"}, {"addresseeId", "1"}});
    ASSERT_EQ(fresh["f"], "mailSendMessageResponse");
    EXPECT_EQ(fresh["p"][0]["dialog"]["addresseeId"], "1");
    const json page = post("uploadOldMessage", {{"count", 10}, {"type", "mail"}, {"typeId", "1"}});
    ASSERT_EQ(page["f"], "uploadOldMessageResponse");
    EXPECT_EQ(page["p"]["messages"].size(), 6u);  // 16 held now, 10 shown
    EXPECT_TRUE(page["p"]["endFlag"]);
}

TEST_F(StandinMessengerTest, EveryMarchEndsInItsReportWithTheFullReportOnAsking) {
    // A march on a monster camp, sped up: it arrives (a monster report) and comes home (a return report).
    json march = post("createMarch", {{"targetCellId", (996 - 1) * 2000 + 1003}, {"targetType", 7},
                                      {"sendUnits", {{"1", {{"unitId", "1"}, {"count", 5}}}}}});
    ASSERT_EQ(march["f"], "createMarchResponse");
    const std::string id = march["p"][0]["marchId"];
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "3"}, {"marchId", id}})["f"], "checkMarchEndResponse");
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "3"}, {"marchId", id}})["f"], "checkMarchEndResponse");
    const json reports = newReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["type"], 9);
    EXPECT_EQ(reports[1]["type"], 6);
    const json full = post("getReportInfo", {{"id", reports[0]["reportId"]}});
    ASSERT_EQ(full["f"], "getReportInfoResponse");
    EXPECT_TRUE(full["p"]["params"].contains("itemsData"));
    EXPECT_TRUE(full["p"]["params"].contains("oponentInfo"));

    // A scouting march and a canceled one.
    march = post("createMarch", {{"targetCellId", (996 - 1) * 2000 + 1003}, {"targetType", 6}});
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "3"}, {"marchId", march["p"][0]["marchId"]}})["f"], "checkMarchEndResponse");
    march = post("createMarch", {{"targetCellId", (996 - 1) * 2000 + 1004}, {"targetType", 1}});
    post("marchCancel", {{"marchId", march["p"][0]["marchId"]}});
    const json more = newReports();
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[0]["type"], 8);
    EXPECT_EQ(more[0]["params"]["result"], "8.1");
    EXPECT_EQ(more[1]["type"], 7);
    // Deleted reports are gone from the next login.
    post("reportsDelete", {{"reportsToDelete", {reports[0]["reportId"]}}});
    EXPECT_EQ(post("getReportInfo", {{"id", reports[0]["reportId"]}}), 404);
    const json again = logInAgain();
    EXPECT_EQ(again["reports"].size(), 3u);
}

// The name chosen in the lesson is the player's name in lines, mail, reports and the next login.
TEST_F(StandinMessengerTest, ThePlayerIsCalledByTheNameHeChose) {
    ASSERT_EQ(post("setHeroLoginInTutorial", {{"login", "Мерлин"}})["p"]["login"], "Мерлин");
    EXPECT_EQ(post("chatSendMessage", {{"message", "hi"}})["p"][0]["params"]["login"], "Мерлин");
    const json mail = post("mailSendMessage", {{"message", "on my way"}, {"dialogId", "1"}, {"addresseeId", "131"}});
    ASSERT_EQ(mail["f"], "mailSendMessageResponse");
    EXPECT_EQ(mail["p"][0]["dialog"]["params"]["addressee"], "Мерлин");  // Rok wrote to him first
    EXPECT_EQ(mail["p"][0]["message"]["params"]["login"], "Мерлин");
    const json march = post("createMarch", {{"targetCellId", (996 - 1) * 2000 + 1004}, {"targetType", 1},
                                            {"sendUnits", {{"1", {{"unitId", "1"}, {"count", 5}}}}}});
    ASSERT_EQ(march["f"], "createMarchResponse");
    EXPECT_EQ(march["p"][0]["userName"], "Мерлин");
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "3"}, {"marchId", march["p"][0]["marchId"]}})["f"], "checkMarchEndResponse");
    const json reports = newReports();
    ASSERT_FALSE(reports.empty());
    ASSERT_EQ(reports[0]["type"], 1);
    const json full = post("getReportInfo", {{"id", reports[0]["reportId"]}});
    EXPECT_EQ(full["p"]["params"]["userInfo"]["name"], "Мерлин");  // his own side, in his name
    const json again = logInAgain();
    EXPECT_EQ(again["login"], "Мерлин");
    EXPECT_EQ(again["dialogs"]["1"]["params"]["addressee"], "Мерлин");
}

TEST_F(StandinMessengerTest, AProfileIsThatOfThePlayerAskedFor) {
    const json rok = post("getUserProfile", {{"profileUserId", "131"}});
    ASSERT_EQ(rok["f"], "getUserProfileResponse");
    EXPECT_EQ(rok["p"]["userId"], 131);
    EXPECT_EQ(rok["p"]["login"], "Rok");
    const json ivo = post("getUserProfile", {{"profileUserId", 132}});
    EXPECT_EQ(ivo["p"]["userId"], 132);
    EXPECT_EQ(ivo["p"]["login"], "Ivo");
    EXPECT_NE(ivo["p"]["hero"]["heroId"], rok["p"]["hero"]["heroId"]);
    EXPECT_EQ(post("getUserProfile", {{"profileUserId", "../1"}}), 404);
}

}  // namespace
