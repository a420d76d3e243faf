// The stand-in's empire quests, rituals and ratings over real HTTP on loopback.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/StandinSession.h"
#include "support/BuildPaths.h"

namespace {

using nlohmann::json;

class StandinQuestsTest : public support::StandinSessionTest {
protected:
    using StandinSessionTest::StandinSessionTest;
    json queue() { return post("checkUpdatesQueueOnServer", json::object())["p"]; }
    json entriesNamed(const json& entries, const std::string& name) {
        json found = json::array();
        for (const json& entry : entries)
            if (entry.value("functionName", "") == name) found.push_back(entry["data"]);
        return found;
    }
};

TEST_F(StandinQuestsTest, AQuestCompletesFromWhatThePlayerDoesAndItsTrophiesAreCreditedOnce) {
    EXPECT_TRUE(data["empireQuests"].empty());
    queue();  // the login's sample entries
    // Building the farm completes the first quest of the order that asks for it, not the sawmill's.
    ASSERT_EQ(post("startBuildUpgradeBuilding", {{"buildingId", "5"}, {"level", 2}, {"userBuildingId", "5"}, {"forGoldFlag", true}})["f"],
              "startBuildUpgradeBuildingResponse");
    const json completed = entriesNamed(queue(), "getEmpireQuestsQueue");
    ASSERT_EQ(completed.size(), 1u);
    ASSERT_EQ(completed[0].size(), 1u);
    EXPECT_EQ(completed[0][0]["questId"], "4");
    EXPECT_TRUE(entriesNamed(queue(), "getEmpireQuestsQueue").empty()) << "told once";

    const double wood = logInAgain()["resources"]["1"]["value"];
    const json claimed = post("getEmpireQuestsTrophies", {{"questCategory", "1"}, {"questId", "4"}});
    ASSERT_EQ(claimed["f"], "getEmpireQuestsTrophiesResponse");
    EXPECT_EQ(claimed["p"]["questId"], "4");
    const json after = logInAgain();
    EXPECT_GE(after["resources"]["1"]["value"].get<double>(), wood + 2000);
    EXPECT_EQ(after["empireQuests"]["1"]["4"]["done"], 1);
    post("getEmpireQuestsTrophies", {{"questCategory", "1"}, {"questId", "4"}});
    EXPECT_LT(logInAgain()["resources"]["1"]["value"].get<double>(), wood + 4000) << "credited once";
}

TEST_F(StandinQuestsTest, ARitualRunsOneOfATypeAtATimeAndEndsOnceOver) {
    ASSERT_FALSE(data["dailyAllianceQuests"].empty());
    std::string daily, otherDaily;
    for (const auto& [id, ritual] : data["dailyAllianceQuests"].items()) {
        if (ritual["type"] != 1) continue;
        (daily.empty() ? daily : otherDaily) = id;
    }
    ASSERT_FALSE(otherDaily.empty());
    const json started = post("startDailyAllianceQuest", {{"type", 1}, {"id", daily}});
    ASSERT_EQ(started["f"], "startDailyAllianceQuestResponse");
    EXPECT_GT(started["p"]["remainingTime"].get<double>(), 0);
    EXPECT_TRUE(post("startDailyAllianceQuest", {{"type", 1}, {"id", otherDaily}})["p"].empty()) << "one at a time";
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "12"}, {"id", daily}}), 404) << "not over yet";
    EXPECT_EQ(post("getDailyAllianceQuestsTrophies", {{"questId", daily}})["p"]["questId"], daily);
    EXPECT_TRUE(logInAgain()["dailyAllianceQuests"].contains(daily)) << "no claim before its end";
}

TEST_F(StandinQuestsTest, RatingsComeTenAtATimeAndAnAllianceAllAtOnce) {
    const json first = post("getUsersRatings", {{"rating", "power"}, {"count", 0}});
    ASSERT_EQ(first["f"], "getRatingsResponse");
    EXPECT_EQ(first["p"]["rating"], "power");
    EXPECT_EQ(first["p"]["usersRating"].size(), 10u);
    EXPECT_TRUE(first["p"]["usersRating"].contains("1"));
    const json next = post("getUsersRatings", {{"rating", "power"}, {"count", 10}});
    EXPECT_TRUE(next["p"]["usersRating"].contains("11"));
    EXPECT_TRUE(next["p"]["usersRating"].contains("20"));
    EXPECT_EQ(first["p"]["ownRating"]["userId"], session["userId"]);
    const json alliance = post("getAllianceUsersRatings", {{"allianceId", 3}, {"rating", "power"}, {"count", 0}});
    EXPECT_EQ(alliance["p"]["usersRating"].size(), 25u);
    // The player's own place in a list carries his name and tag, as the login gave them; his alliance's
    // members carry that alliance's tag.
    ASSERT_FALSE(data["login"].get<std::string>().empty());
    ASSERT_FALSE(data["alliance"]["tag"].get<std::string>().empty());
    const json& ownPlace = first["p"]["ownRating"];
    EXPECT_EQ(next["p"]["usersRating"].size(), 10u);
    EXPECT_EQ(ownPlace["name"], data["login"]);
    EXPECT_EQ(ownPlace["tag"], data["alliance"]["tag"]);
    const json& members = alliance["p"]["usersRating"];
    const json& ownMember = alliance["p"]["ownRating"];
    EXPECT_EQ(members[ownMember["place"].dump()]["name"], data["login"]);
    EXPECT_EQ(members["1"]["tag"], data["alliance"]["tag"]);
}

TEST_F(StandinQuestsTest, GodsHelpPointsRaiseTheLevelAndAnActivationEndsThroughItsCheck) {
    json used;
    for (int i = 0; i < 3; ++i) used = post("useItem", {{"itemType", "bonusesItems"}, {"itemId", "5"}});
    ASSERT_EQ(used["f"], "useItem");
    EXPECT_EQ(used["p"]["result"]["godsHelpPoints"], 450);
    EXPECT_EQ(used["p"]["result"]["godsHelp"]["currentGodsHelpLevel"], 2) << "level 2 needs 400";
    const json active = post("useItem", {{"itemType", "bonusesItems"}, {"itemId", "6"}});
    EXPECT_EQ(active["p"]["result"]["godsHelp"]["godsHelpFlag"], true);
    EXPECT_EQ(active["p"]["result"]["godsHelp"]["godsHelpLevel"], 2);
    EXPECT_GT(active["p"]["result"]["godsHelp"]["remainingTime"].get<double>(), 0);
    EXPECT_FALSE(active["p"]["result"]["quests"].empty()) << "the ritual list rides along";
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "11"}, {"godsHelpLevel", "2"}}), 404) << "still in effect";
    const json again = logInAgain();
    EXPECT_EQ(again["godsHelp"]["currentGodsHelpLevel"], 2);
    EXPECT_EQ(again["counters"]["godsHelpPoints"]["count"], 450);
    EXPECT_EQ(again["godsHelp"]["godsHelpFlag"], true);
}

TEST_F(StandinQuestsTest, AnActivationKeepsTheLevelTheLoginShowed) {
    const double shown = data["godsHelp"]["currentGodsHelpLevel"];
    const json active = post("useItem", {{"itemType", "bonusesItems"}, {"itemId", "6"}});
    ASSERT_EQ(active["f"], "useItem");
    EXPECT_EQ(active["p"]["result"]["godsHelp"]["currentGodsHelpLevel"], shown);
    EXPECT_EQ(active["p"]["result"]["godsHelp"]["godsHelpLevel"], shown) << "the level put in effect";
}

TEST_F(StandinQuestsTest, TheAccountTakesAnEmailAndPasswordAndTheOthersAreChecked) {
    const json refused = post("changeAccount", {{"autoConfigData", {{"email", "nobody@brenvale.ru"}, {"password", "x"}}}});
    EXPECT_EQ(refused["p"]["incorrectFlag"], 1);
    const json changed = post("changeProfile", {{"autoConfigData", {{"email", "king@brenvale.ru"}, {"password", "s3cret!"}}}});
    ASSERT_EQ(changed["f"], "changeProfile");
    EXPECT_EQ(changed["p"]["email"], "king@brenvale.ru");
    credentials = {{"email", "king@brenvale.ru"}, {"password", "s3cret!"}};
    const json data = logInAgain();
    EXPECT_EQ(data["userType"], 2);
    EXPECT_EQ(data["email"], "king@brenvale.ru");
    EXPECT_EQ(post("changeAccount", {{"autoConfigData", credentials}})["p"]["email"], "king@brenvale.ru");
    EXPECT_EQ(post("changeAccount", {{"autoConfigData", {{"email", "king@brenvale.ru"}, {"password", "wrong"}}}})["p"]["incorrectFlag"], 1);
    EXPECT_EQ(post("newAccount", {{"autoConfigData", credentials}})["p"]["incorrectFlag"], 1) << "the e-mail is taken";
    EXPECT_EQ(post("newAccount", {{"autoConfigData", {{"email", "heir@brenvale.ru"}, {"password", "p"}}}})["p"]["email"],
              "heir@brenvale.ru");
}

// The shipped game data with every ritual lasting one second, so a test sees one end.
std::string quickRitualsData() {
    static const std::string path = [] {
        std::ifstream shipped(support::paths::gameData());
        json data = json::parse(shipped);
        for (auto& [type, rituals] : data["dailyAllianceQuests"]["quests"].items())
            for (auto& [id, ritual] : rituals.items()) ritual["startTime"] = ritual["completeTime"] = 1;
        const auto file = std::filesystem::temp_directory_path() / ("standin-quick-rituals-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << data.dump();
        return file.string();
    }();
    return path;
}
class StandinQuickRitualsTest : public StandinQuestsTest {
protected:
    StandinQuickRitualsTest() : StandinQuestsTest({"--game-data", quickRitualsData()}) {}
};

TEST_F(StandinQuickRitualsTest, AnOverRitualEndsOnThePanelsCheckAndItsClaimTakesItOff) {
    std::string daily;
    for (const auto& [id, ritual] : data["dailyAllianceQuests"].items())
        if (ritual["type"] == 1) daily = id;
    ASSERT_FALSE(daily.empty());
    ASSERT_EQ(post("startDailyAllianceQuest", {{"type", 1}, {"id", std::stol(daily)}})["p"]["remainingTime"], 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // The process panel asks as the client does: the type as a number, the ritual as "questId".
    const json ended = post("checkProgress", {{"typeOfProgress", 12}, {"questId", daily}});
    ASSERT_TRUE(ended.is_object()) << "no end for the panel's check";
    EXPECT_EQ(ended["f"], "endDailyAllianceQuestsResponse");
    EXPECT_EQ(ended["p"]["done"], 1);
    EXPECT_TRUE(entriesNamed(queue(), "endDailyAllianceQuestsResponse").empty()) << "told once";
    EXPECT_EQ(post("getDailyAllianceQuestsTrophies", {{"questId", daily}})["p"]["questId"], daily);
    EXPECT_FALSE(logInAgain()["dailyAllianceQuests"].contains(daily));
}

// The state file keeps accounts across a restart, never their passwords in the clear.
std::string stateFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("standin-quests-state-" + std::to_string(::getpid()) + ".json")).string();
    return path;
}
class StandinStateFileTest : public support::StandinSessionTest {
protected:
    StandinStateFileTest() : StandinSessionTest({"--state", stateFile()}) {}
    ~StandinStateFileTest() override { std::filesystem::remove(stateFile()); }
};

TEST_F(StandinStateFileTest, AnAccountsPasswordNeverReachesTheStateFile) {
    ASSERT_EQ(post("changeProfile", {{"autoConfigData", {{"email", "king@brenvale.ru"}, {"password", "s3cret-Password"}}}})["f"],
              "changeProfile");
    std::ifstream file(stateFile());
    std::stringstream saved;
    saved << file.rdbuf();
    ASSERT_NE(saved.str().find("king@brenvale.ru"), std::string::npos) << "the account is kept";
    EXPECT_EQ(saved.str().find("s3cret-Password"), std::string::npos);
    EXPECT_EQ(saved.str().find(credentials["password"].get<std::string>()), std::string::npos) << "nor the guest's";
}

}  // namespace
