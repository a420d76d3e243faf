// The stand-in across a client's absence and its own restart: work that ended meanwhile has ended
// at the next login, work still running keeps running, and the sample events happen once.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/StandinServer.h"
#include "support/BuildPaths.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A copy of the shipped fixtures whose processes table runs `seconds` each and whose king is taken
// captive at once.
fs::path fixturesWithProcessesOf(long seconds) {
    const fs::path copy = fs::temp_directory_path() / ("standin-fixtures-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(support::paths::standinFixtures(), copy, fs::copy_options::recursive);
    std::ifstream in(copy / "town" / "processes.json");
    json table = json::parse(in);
    in.close();
    for (auto& process : table["processes"]) process["seconds"] = seconds;
    std::ofstream(copy / "town" / "processes.json") << table.dump();
    std::ifstream kingFile(copy / "king" / "king.json");
    json king = json::parse(kingFile);
    kingFile.close();
    king["captivity"]["startsAfter"] = 0;
    std::ofstream(copy / "king" / "king.json") << king.dump();
    return copy;
}

// One run of the stand-in with a state file; `post` adds the session once logged in.
struct StandinRun {
    support::StandinServer server;
    httplib::Client http;
    json session = json::object();
    StandinRun(const fs::path& fixtures, const fs::path& state)
        : server(0, {"--fixtures", fixtures.string(), "--state", state.string()}), http("127.0.0.1", server.httpPort) {}
    json post(const std::string& route, json p) {
        for (const auto& [key, value] : session.items()) p[key] = value;
        auto response = http.Post("/" + route, p.dump(), "application/json");
        return response ? json::parse(response->body, nullptr, false) : json();
    }
    // The player data of a login with `credentials` (none: a new guest, whose credentials are kept).
    json logIn(json& credentials) {
        const json login = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 1000}});
        if (credentials.empty()) credentials = login["p"]["autoConfigData"];
        session = {{"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}};
        return login["p"]["data"];
    }
    std::vector<std::string> queueFunctions() {
        std::vector<std::string> names;
        const json queue = post("checkUpdatesQueueOnServer", json::object());
        for (const auto& entry : queue["p"]) names.push_back(entry["functionName"]);
        return names;
    }
};

class StandinRestartTest : public ::testing::Test {
protected:
    fs::path fixtures = fixturesWithProcessesOf(1);
    fs::path state = fs::temp_directory_path() / ("standin-restart-" + std::to_string(::getpid()) + ".json");
    json credentials = json::object();
    void SetUp() override { fs::remove(state); }
    void TearDown() override {
        fs::remove(state);
        fs::remove_all(fixtures);
    }
};

TEST_F(StandinRestartTest, TrainingAndResearchThatEndedWhileAwayHaveEndedAndTheQueuesAreFree) {
    std::string wallBatch;
    {
        StandinRun first(fixtures, state);
        ASSERT_TRUE(first.server.running());
        const json data = first.logIn(credentials);
        ASSERT_EQ(data["farm"]["units"]["501"]["enable"], -1) << "the table's batch trains";
        // A batch at the wall, still running when the stand-in stops.
        const json started = first.post("startCreatingUnits", {{"unitId", "9"}, {"count", 3}});
        ASSERT_EQ(started["f"], "startCreatingUnitsResponse");
        wallBatch = started["p"]["userUnitId"];
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    StandinRun second(fixtures, state);
    ASSERT_TRUE(second.server.running());
    const json data = second.logIn(credentials);
    EXPECT_FALSE(data["farm"]["units"].contains("501")) << "the batch ended while the player was away";
    EXPECT_EQ(data["farm"]["units"]["1"]["count"], 56) << "and joined the ready units";
    EXPECT_EQ(data["researches"]["2"]["level"], 1);
    EXPECT_EQ(data["researches"]["2"]["inBuildFlag"], 0);
    ASSERT_TRUE(data["farm"]["units"].contains(wallBatch)) << "work started before the restart runs on";
    EXPECT_GT(data["farm"]["units"][wallBatch]["remainingTime"].get<double>(), 0);

    EXPECT_EQ(second.post("startCreatingUnits", {{"unitId", "1"}, {"count", 2}})["f"], "startCreatingUnitsResponse");
    EXPECT_EQ(second.post("startResearch", {{"categoryId", "2"}, {"typeId", "2"}, {"level", 2}, {"userTypeId", "2"},
                                            {"forGoldFlag", true}})["f"],
              "startResearchResponse");
    EXPECT_EQ(second.post("accelerate", {{"typeOfProgress", "6"}, {"userUnitId", wallBatch}})["f"], "endCreatingUnitsResponse")
        << "the batch from before the restart ends";
    EXPECT_EQ(second.post("startCreatingUnits", {{"unitId", "2"}, {"count", 1}}), 404)
        << "the barracks train one batch at a time: a refused start gets the error answer";
}

// The header shows the login's power plus what the counter events add: work that ended while the
// player was away is in the next login's power once, not again in an event after it.
TEST_F(StandinRestartTest, WorkEndedWhileAwayCountsOnceInTheHeadersPower) {
    const auto powerShown = [](StandinRun& run, const json& data) {
        double shown = data["counters"]["power"]["count"].get<double>();
        const json queue = run.post("checkUpdatesQueueOnServer", json::object());
        for (const auto& entry : queue["p"])
            if (entry["functionName"] == "updateUserCountersResponse" && entry["data"].contains("power"))
                shown += entry["data"]["power"].get<double>();
        return shown;
    };
    double before = 0;
    {
        StandinRun first(fixtures, state);
        ASSERT_TRUE(first.server.running());
        before = powerShown(first, first.logIn(credentials));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the table's batch and research end

    StandinRun second(fixtures, state);
    ASSERT_TRUE(second.server.running());
    const double shown = powerShown(second, second.logIn(credentials));
    EXPECT_EQ(shown, before + 6 + 5) << "six militia of power 1 and a research level of power 5";
    EXPECT_EQ(powerShown(second, second.logIn(credentials)), shown) << "the same after logging in again";
}

TEST_F(StandinRestartTest, TheSampleEventsHappenOncePerAccountAcrossLoginsAndRestarts) {
    const auto sampleAttacks = [](const json& data) {
        int count = 0;
        for (const auto& [id, march] : data["marches"].items()) count += march.value("userName", "") == "Rok";
        return count;
    };
    {
        StandinRun first(fixtures, state);
        const json data = first.logIn(credentials);
        EXPECT_EQ(sampleAttacks(data), 1);
        const auto firstQueue = first.queueFunctions();
        EXPECT_GT(firstQueue.size(), 1u) << "the sample queue entries at the first login";
        EXPECT_NE(std::find(firstQueue.begin(), firstQueue.end(), "updateHeroInfoResponse"), firstQueue.end())
            << "the king is taken captive";
        const json again = first.logIn(credentials);
        EXPECT_EQ(sampleAttacks(again), 1) << "the same attack, not a second";
        EXPECT_TRUE(first.queueFunctions().empty());
    }
    StandinRun second(fixtures, state);
    const json data = second.logIn(credentials);
    EXPECT_EQ(sampleAttacks(data), 1) << "the attack still on its way, none new";
    const auto queue = second.queueFunctions();
    EXPECT_EQ(std::find(queue.begin(), queue.end(), "updateHeroInfoResponse"), queue.end()) << "the king is not captured again";
    EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
