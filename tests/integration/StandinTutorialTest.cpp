// The stand-in keeps a new account's place in the tutorial over its logins and its own restart, and
// answers the lesson's name form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// These tests hold a server to what it remembers of an account's lesson: a phase or name is
// posted, and a later login must show it. The first tests use the session the fixture opens; a
// second fixture starts the server with an option for a new player's town and checks that building
// 5 can be raised there. The last test uses no fixture, because it has to start two servers in
// turn on one state file and carry the account's credentials from the first to the second.
class StandinTutorial : public support::StandinSessionTest {};

TEST_F(StandinTutorial, ANewAccountStartsTheLessonAndResumesAtThePhaseStored) {
    // The default of value() is null, so a login without the key fails here instead of passing as
    // 0.
    EXPECT_EQ(data.value("tutorialFlag", json()), 0);
    post("setTutorialPhase", {{"phase", 3}});
    post("setTutorialPhase", {{"phase", 2}});  // a late, older store does not take the count back
    EXPECT_EQ(logInAgain().value("tutorialFlag", json()), 3);
    post("setTutorialPhase", {{"phase", 24}});
    EXPECT_FALSE(logInAgain().contains("tutorialFlag")) << "the lesson is over";
}

TEST_F(StandinTutorial, TheNameChecksOfTheLessonCarryItsFlagBackWhileItRuns) {
    const json lesson = post("checkLoginUnique", {{"login", "Мерлин"}, {"tutorialFlag", true}});
    // The whole object is compared, so a surplus key fails as well. That is how the profile check
    // below proves that no tutorialFlag comes back when none was sent.
    EXPECT_EQ(lesson["p"], json({{"result", true}, {"tutorialFlag", true}}));
    const json profile = post("checkLoginUnique", {{"login", "Taken"}});
    EXPECT_EQ(profile["p"], json({{"result", false}})) << "the king's profile asks without it";
    post("setTutorialPhase", {{"phase", 24}});
    // The request still carries the flag, so its absence from the answer comes from the stored
    // phase 24 and not from what was asked.
    EXPECT_FALSE(post("checkLoginUnique", {{"login", "Мерлин"}, {"tutorialFlag", true}})["p"].contains("tutorialFlag"));
}

TEST_F(StandinTutorial, TheLessonsNameIsRefusedWhenTakenAndKeptWhenFree) {
    EXPECT_EQ(post("setHeroLoginInTutorial", {{"login", "Taken"}})["p"], json({{"result", false}}));
    EXPECT_EQ(post("setHeroLoginInTutorial", {{"login", ""}})["p"], json({{"result", false}}));
    // An accepted name is answered with the login itself and no result key, unlike the refusals
    // above. The next login then shows that the name was stored.
    EXPECT_EQ(post("setHeroLoginInTutorial", {{"login", "Мерлин"}})["p"], json({{"login", "Мерлин"}}));
    EXPECT_EQ(logInAgain().value("login", ""), "Мерлин");
}

// A new player's account, as the lesson leads it: phases 2-4 build building 5 from nothing and speed it
// up for free, phases 11-13 and 17-19 add the only training and march, and the lesson's report is the
// only one in the mail.
class StandinNewPlayer : public support::StandinSessionTest {
protected:
    StandinNewPlayer() : StandinSessionTest({"--tutorial-town"}) {}
};

TEST_F(StandinNewPlayer, TheTownHasNoBuilding5NothingRunningAndNoSampleWork) {
    EXPECT_EQ(data.value("tutorialFlag", json()), 0);
    const json& buildings = data["farm"]["buildings"];
    // contains() is false for anything but an object, so a wrong shape is stopped here before the
    // checks below can mislead.
    ASSERT_TRUE(buildings.is_object());
    EXPECT_TRUE(buildings.contains("8")) << "the barracks of phases 9-11";
    for (const auto& [id, building] : buildings.items()) {
        EXPECT_NE(building["buildingId"], "5") << "building place 5 is empty";
        EXPECT_EQ(building["inBuildFlag"], 0) << "building " << id << " is under construction";
    }
    EXPECT_TRUE(data["marches"].empty()) << data["marches"].dump();
    EXPECT_FALSE(data["farm"]["units"].contains("501")) << "no training runs";
    EXPECT_TRUE(data.value("reports", json::object()).empty()) << data["reports"].dump();
    EXPECT_TRUE(data.value("bonusesInProgress", json::object()).empty());
    // Kept in locals: a range-for over items() of a temporary would read it after its end.
    const json researches = data.value("researches", json::object());
    // Entries that are not objects are skipped, because value() throws on them.
    for (const auto& [id, research] : researches.items())
        if (research.is_object()) EXPECT_NE(research.value("inBuildFlag", 0), 1) << "research " << id << " runs";
    const json queue = post("checkUpdatesQueueOnServer", json::object());
    const json entries = queue.value("p", json::array());
    for (const json& entry : entries)
        EXPECT_NE(entry.value("functionName", ""), "newReportResponse") << "no sample event: " << entry.dump();
}

// The start answer still reports level 0, since the work is only under way. It also supplies the
// userBuildingId by which the speed-up finds the construction; level 1 appears in the answer that
// ends it.
TEST_F(StandinNewPlayer, Phase3BuildsBuilding5AndPhase4sFreeSpeedUpFinishesIt) {
    const json started = post("startBuildUpgradeBuilding", {{"buildingId", "5"}, {"level", 0}});
    ASSERT_EQ(started["f"], "startBuildUpgradeBuildingResponse");
    EXPECT_EQ(started["p"]["level"], 0);
    const json finished = post("accelerate", {{"acceleratorId", 0}, {"typeOfProgress", 1},
                                              {"userBuildingId", started["p"]["userBuildingId"]}});
    ASSERT_EQ(finished["f"], "buildUpgradeBuildingResponse");
    EXPECT_EQ(finished["p"]["level"], 1);

    const json again = logInAgain();
    EXPECT_TRUE(again.value("reports", json::object()).empty()) << "a later login adds no sample work either";
    EXPECT_TRUE(again["marches"].empty());
    int built = 0;
    // Adds 1 for a building 5 at level 1 and 0 for one at another level. A sum of exactly 1
    // therefore rules out a lost upgrade (0) as well as a second finished copy (2).
    for (const auto& [id, building] : again["farm"]["buildings"].items())
        if (building["buildingId"] == "5") built += building["level"] == 1;
    EXPECT_EQ(built, 1);
}

TEST(StandinTutorialState, ThePhaseSurvivesARestartOfTheStandIn) {
    // The process id keeps test processes running at the same time from sharing a state file. The
    // remove() that follows clears a leftover of that name and does not fail when there is none.
    const fs::path state = fs::temp_directory_path() / ("standin-tutorial-state-" + std::to_string(::getpid()));
    fs::remove(state);
    json credentials;
    {
        // Server and client live in this inner block, so both are destroyed before the second
        // server opens the same state file.
        support::StandinServer server(0, {"--state", state.string()});
        httplib::Client http("127.0.0.1", server.httpPort);
        auto post = [&](const std::string& route, json p) {
            auto response = http.Post("/" + route, p.dump(), "application/json");
            // No response becomes null, and a body that is not JSON becomes a discarded value
            // instead of an exception.
            return response ? json::parse(response->body, nullptr, false) : json();
        };
        const json login = post("auth", {{"autoConfigData", json::object()}, {"globalDataVersion", 1000}});
        // Copied to a variable outside the block, because the second server must be asked for this
        // same account.
        credentials = login["p"]["autoConfigData"];
        // This local post adds nothing to the request, so the user id and hash from the login are
        // passed by hand.
        post("setTutorialPhase", {{"phase", 9}, {"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}});
    }
    support::StandinServer again(0, {"--state", state.string()});
    httplib::Client http("127.0.0.1", again.httpPort);
    auto response = http.Post("/auth", json{{"autoConfigData", credentials}, {"globalDataVersion", 1000}}.dump(), "application/json");
    ASSERT_TRUE(response);
    EXPECT_EQ(json::parse(response->body)["p"]["data"].value("tutorialFlag", json()), 9);
    fs::remove(state);
}

}  // namespace
