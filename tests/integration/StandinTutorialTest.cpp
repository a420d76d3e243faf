// The stand-in keeps a new account's place in the tutorial over its logins and its own restart, and
// answers the lesson's name form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class StandinTutorial : public support::StandinSessionTest {};

TEST_F(StandinTutorial, ANewAccountStartsTheLessonAndResumesAtThePhaseStored) {
    EXPECT_EQ(data.value("tutorialFlag", json()), 0);
    post("setTutorialPhase", {{"phase", 3}});
    post("setTutorialPhase", {{"phase", 2}});  // a late, older store does not take the count back
    EXPECT_EQ(logInAgain().value("tutorialFlag", json()), 3);
    post("setTutorialPhase", {{"phase", 24}});
    EXPECT_FALSE(logInAgain().contains("tutorialFlag")) << "the lesson is over";
}

TEST_F(StandinTutorial, TheNameChecksOfTheLessonCarryItsFlagBackWhileItRuns) {
    const json lesson = post("checkLoginUnique", {{"login", "Мерлин"}, {"tutorialFlag", true}});
    EXPECT_EQ(lesson["p"], json({{"result", true}, {"tutorialFlag", true}}));
    const json profile = post("checkLoginUnique", {{"login", "Taken"}});
    EXPECT_EQ(profile["p"], json({{"result", false}})) << "the king's profile asks without it";
    post("setTutorialPhase", {{"phase", 24}});
    EXPECT_FALSE(post("checkLoginUnique", {{"login", "Мерлин"}, {"tutorialFlag", true}})["p"].contains("tutorialFlag"));
}

TEST_F(StandinTutorial, TheLessonsNameIsRefusedWhenTakenAndKeptWhenFree) {
    EXPECT_EQ(post("setHeroLoginInTutorial", {{"login", "Taken"}})["p"], json({{"result", false}}));
    EXPECT_EQ(post("setHeroLoginInTutorial", {{"login", ""}})["p"], json({{"result", false}}));
    EXPECT_EQ(post("setHeroLoginInTutorial", {{"login", "Мерлин"}})["p"], json({{"login", "Мерлин"}}));
    EXPECT_EQ(logInAgain().value("login", ""), "Мерлин");
}

TEST(StandinTutorialState, ThePhaseSurvivesARestartOfTheStandIn) {
    const fs::path state = fs::temp_directory_path() / ("standin-tutorial-state-" + std::to_string(::getpid()));
    fs::remove(state);
    json credentials;
    {
        support::StandinServer server(0, {"--state", state.string()});
        httplib::Client http("127.0.0.1", server.httpPort);
        auto post = [&](const std::string& route, json p) {
            auto response = http.Post("/" + route, p.dump(), "application/json");
            return response ? json::parse(response->body, nullptr, false) : json();
        };
        const json login = post("auth", {{"autoConfigData", json::object()}, {"globalDataVersion", 1000}});
        credentials = login["p"]["autoConfigData"];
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
