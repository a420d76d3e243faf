// The stand-in's town over real HTTP on loopback: a person can build and upgrade against it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>
#include <thread>
#include <nlohmann/json.hpp>

#include "support/StandinServer.h"

namespace {

using nlohmann::json;

// One request to a stand-in over loopback: its JSON answer, null when nothing came back.
json postTo(httplib::Client& http, const std::string& route, const json& p) {
    // The route is given without its leading slash, which is added here.
    auto response = http.Post("/" + route, p.dump(), "application/json");
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing.
    return response ? json::parse(response->body, nullptr, false) : json();
}

// GoogleTest builds a new fixture object for each test, so each has its own server and account and
// can change the town without affecting the next.
class StandinTownTest : public ::testing::Test {
protected:
    // Must stay declared before the client: members are initialised in order of declaration, and
    // the client reads the port from the server.
    support::StandinServer server{0};
    httplib::Client http{"127.0.0.1", server.httpPort};
    json session;

    // Logs in with empty credentials and keeps what later requests need. If the server does not
    // run, the fatal assertion ends the setup and GoogleTest skips the test body.
    void SetUp() override {
        ASSERT_TRUE(server.running());
        // The session is still null here, and iterating a null json yields nothing, so this first
        // request goes out without session fields.
        const json login = post("auth", {{"autoConfigData", json::object()}, {"globalDataVersion", 1000}});
        session = {{"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}};
        credentials = login["p"]["autoConfigData"];
        farm = login["p"]["data"]["farm"]["buildings"];
        data = login["p"]["data"];
        gold = login["p"]["data"]["resources"]["6"]["value"];
    }
    // Sends the request with the session's fields added, which is why the body is taken by value.
    // Session fields overwrite fields of the same name, so a test that alters the session alters
    // each request after it.
    json post(const std::string& route, json p) {
        for (const auto& [key, value] : session.items()) p[key] = value;
        auto response = http.Post("/" + route, p.dump(), "application/json");
        // Turns a failed connection into a json null, which differs from the number 404 a refusal
        // gives.
        if (!response) return nullptr;
        return json::parse(response->body, nullptr, false);
    }
    // Uses the credentials of the first login to reach the same account again, and returns its
    // current record while data keeps the old one.
    json logInAgain() { return post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 1000}})["p"]["data"]; }
    json farm, credentials, data;
    double gold = 0;
};

TEST_F(StandinTownTest, TheLoginTownHasBuiltPlacesAnEmptySlotAndARunningConstruction) {
    EXPECT_TRUE(farm.contains("1"));
    EXPECT_FALSE(farm.contains("16"));
    EXPECT_EQ(farm["9"]["inBuildFlag"], 1);
    EXPECT_GT(farm["9"]["endBuiltClient"].get<double>(), 0);
    // Asking about the end of a construction does not end it early: building 9 is still running,
    // so the check is refused.
    EXPECT_EQ(post("checkProgress", {{"typeOfProgress", "1"}, {"id", "9"}}), 404) << "not over yet";
}

TEST_F(StandinTownTest, BuildingChargesStartsAConstructionAndASpeedUpFinishesIt) {
    // A new building has no id of its own yet, so none is sent; the answer assigns the one used
    // from here on.
    const json started = post("startBuildUpgradeBuilding", {{"buildingId", "16"}, {"level", 0}});
    ASSERT_EQ(started["f"], "startBuildUpgradeBuildingResponse");
    const std::string id = started["p"]["userBuildingId"];
    EXPECT_EQ(started["p"]["buildingId"], "16");
    EXPECT_EQ(started["p"]["inBuildFlag"], 1);
    // The flag appears only when gold was used; the upgrade further down sends it and gets 1 back.
    EXPECT_FALSE(started["p"].contains("forGoldFlag"));
    // Now the id is sent, as for an upgrade, so the running construction is what stands in the
    // way.
    EXPECT_EQ(post("startBuildUpgradeBuilding", {{"buildingId", "16"}, {"level", 0}, {"userBuildingId", id}}), 404)
        << "one construction per building";

    // No accelerator is named here, and the answer is the building's own response, with the level
    // raised from 0 to 1.
    const json finished = post("accelerate", {{"typeOfProgress", 1}, {"id", id}});
    ASSERT_EQ(finished["f"], "buildUpgradeBuildingResponse");
    EXPECT_EQ(finished["p"], (json{{"buildingId", "16"}, {"level", 1}, {"userBuildingId", id}, {"slotId", "16"}}));

    const json upgraded = post("startBuildUpgradeBuilding",
                               {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "2"}, {"forGoldFlag", true}});
    ASSERT_EQ(upgraded["f"], "startBuildUpgradeBuildingResponse");
    EXPECT_EQ(upgraded["p"]["forGoldFlag"], 1);

    // The account's next login shows what was built and paid.
    const json again = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 1000}});
    // A reference into again, which has to outlive it.
    const json& town = again["p"]["data"]["farm"]["buildings"];
    EXPECT_EQ(town[id]["level"], 1);
    EXPECT_EQ(town[id]["inBuildFlag"], 0);
    // Paying with gold did not finish the upgrade: building 2 is still under construction, unlike
    // the new one that was sped up.
    EXPECT_EQ(town["2"]["inBuildFlag"], 1);
    // An upper bound and not an exact amount, because wood keeps growing between the requests.
    EXPECT_LT(again["p"]["data"]["resources"]["1"]["value"].get<double>(), 1500);
}

TEST_F(StandinTownTest, AnotherSessionsTownIsNotTouched) {
    // Both requests below would otherwise be accepted, since slot 16 is free and building 9 is
    // under construction. The hash alone is the reason for the refusal.
    session["verifyHash"] = "forged";
    EXPECT_EQ(post("startBuildUpgradeBuilding", {{"buildingId", "16"}, {"level", 0}}), 404);
    EXPECT_EQ(post("accelerate", {{"typeOfProgress", 1}, {"id", "9"}}), 404);
}

TEST_F(StandinTownTest, CrystalsAreWornTakenOffAndCombinedInTheAccountsRecord) {
    // The steps rely on this crystal being worn at the start: it is refused for slot 3 and later
    // taken out of slot 1.
    ASSERT_EQ(data["crystals"]["701"]["wear"], 1);
    struct Step {
        const char* route;
        json p;
        const char* answer;  // null: refused
    };
    // The steps run in order on one account, and each depends on those before. Crystal 706 fills
    // slot 2, so 702 is refused there; 701 can be taken off once, so the second try finds slot 1
    // empty; the first exchange uses up the crystals the second would need.
    const Step steps[] = {
        {"wearOnCrystal", {{"slotId", "2"}, {"crystalId", "706"}}, "wearOnCrystalResponse"},
        {"wearOnCrystal", {{"slotId", "2"}, {"crystalId", "702"}}, nullptr},   // the slot is taken
        {"wearOnCrystal", {{"slotId", "3"}, {"crystalId", "701"}}, nullptr},   // worn elsewhere
        {"wearOnCrystal", {{"slotId", "7"}, {"crystalId", "702"}}, nullptr},   // needs a castle of level 3
        {"wearOffCrystal", {{"slotId", "1"}}, "wearOffCrystalResponse"},
        {"wearOffCrystal", {{"slotId", "1"}}, nullptr},                         // nothing left in it
        {"exchangeCrystals", {{"crystalId", "2"}, {"levelId", "2"}}, "exchangeCrystalsResponse"},
        {"exchangeCrystals", {{"crystalId", "2"}, {"levelId", "2"}}, nullptr},  // the four are gone
    };
    // Holds the payloads of accepted steps only, so the indexes below count successes and not
    // steps.
    std::vector<json> answers;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.route) + " " + step.p.dump());
        const json answer = post(step.route, step.p);
        if (!step.answer) {
            EXPECT_EQ(answer, 404);
            continue;
        }
        // Stops before the field access if a step that should succeed was refused or got no
        // answer.
        ASSERT_TRUE(answer.is_object());
        EXPECT_EQ(answer["f"], step.answer);
        answers.push_back(answer["p"]);
    }
    // Guards the indexing that follows: a missing answer ends the test here.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], (json{{"crystalId", "706"}, {"slotId", "2"}}));
    // Taking a crystal off keeps it: the flag is false, and the later login still lists 701, no
    // longer worn.
    EXPECT_EQ(answers[1], (json{{"crystalId", "701"}, {"slotId", "1"}, {"deleteFlag", false}}));
    // A list of plain strings becomes a json array, so the order of the four ids is compared too.
    EXPECT_EQ(answers[2]["oldCrystalsId"], (json{"702", "703", "704", "705"}));
    const std::string made = answers[2]["newCrystal"]["id"];
    // Four crystals of level 2 became one of level 3.
    EXPECT_EQ(answers[2]["newCrystal"]["levelId"], 3);

    const json crystals = logInAgain()["crystals"];
    EXPECT_EQ(crystals["706"]["wear"], 1);
    // The slot was sent as the string "2" but is recorded as a number.
    EXPECT_EQ(crystals["706"]["slotId"], 2);
    EXPECT_EQ(crystals["701"]["wear"], 0);
    EXPECT_FALSE(crystals.contains("702"));
    EXPECT_EQ(crystals[made]["crystalId"], "2");
}

TEST_F(StandinTownTest, DismissedAlliedUnitsGoHomeOnce) {
    // This refers to the first login's record, which the requests below do not change.
    const json& units = data["farm"]["units"];
    ASSERT_EQ(units["601"]["enable"], -3);
    const json p = {{"allianceId", "7"}};
    EXPECT_EQ(post("returnDefenceUnits", p), (json{{"f", "returnDefenceUnitsResponse"}, {"p", {{"userUnitsIds", {"601", "602"}}}}}));
    // A repeated dismissal is not refused: it succeeds with an empty list, as both units have
    // already left.
    EXPECT_EQ(post("returnDefenceUnits", p)["p"]["userUnitsIds"], json::array());
    EXPECT_FALSE(logInAgain()["farm"]["units"].contains("601"));
}

TEST_F(StandinTownTest, ResourcesGrowAtTheClientsRatesBetweenRequests) {
    // Slightly over a second, so that wood at 1 a second gains about 1.1 and clears the lower
    // bound of 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const json later = logInAgain();
    // The growth of one resource between the login in the setup and the later one.
    const auto gained = [&](const char* id) {
        return later["resources"][id]["value"].get<double>() - data["resources"][id]["value"].get<double>();
    };
    // Wood grows 1 a second; food 4 a second raised by its 10 % bonus; gold does not grow.
    EXPECT_GE(gained("1"), 1.0);
    // Leaves room for a slow machine: the test still passes if almost five seconds went by.
    EXPECT_LT(gained("1"), 5.0);
    // Dividing by the wood cancels the elapsed time. After 1.1 seconds food has gained 4.84 and
    // wood 1.1, which gives 4.4, and any other duration gives the same ratio.
    EXPECT_NEAR(gained("4") / gained("1"), 4.4, 0.01);
    EXPECT_EQ(gained("6"), 0);
}

// With a state file, a second run of the stand-in knows the account, its town, its running
// construction and its chest's countdown; without the file it starts from the fixtures.
TEST(StandinState, AStateFileKeepsEachAccountsTownAndChestAcrossRestarts) {
    // The process id keeps test processes running at the same time from sharing one state file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("standin-state-" + std::to_string(::getpid()) + ".json");
    // A file left by an earlier run would otherwise be loaded as state. Removing a file that does
    // not exist is no error.
    std::filesystem::remove(file);
    const std::vector<std::string> withState = {"--state", file.string()};
    // Declared outside the block because the checks need them after the first server is gone.
    json credentials, started, userId;
    double woodAfterStart = 0;
    {
        // Lives only to the end of this block, so the second server starts after it and can know
        // the account only through the file.
        support::StandinServer first(0, withState);
        ASSERT_TRUE(first.running());
        httplib::Client http("127.0.0.1", first.httpPort);
        const auto post = [&http](const std::string& route, const json& p) { return postTo(http, route, p); };
        const json login = post("auth", {{"autoConfigData", json::object()}, {"globalDataVersion", 1000}});
        credentials = login["p"]["autoConfigData"];
        userId = login["p"]["userId"];
        const json session = {{"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}};
        json build = {{"buildingId", "16"}, {"level", 0}};
        // The helper used here does not add the session, so each request has to carry it itself.
        build.update(session);
        started = post("startBuildUpgradeBuilding", build);
        ASSERT_EQ(started["f"], "startBuildUpgradeBuildingResponse");
        json chest = {{"type", "commonChest"}};
        chest.update(session);
        ASSERT_EQ(post("getTemporaryChestPrize", chest)["f"], "getTemporaryChestPrizeResponse");
        EXPECT_GT(post("checkTemporaryChest", chest)["p"].value("restartTimerTime", 0), 3500) << "the next gift waits";
        // Read after the construction was paid, so the restarted server is compared with the
        // reduced amount and not with the starting one.
        woodAfterStart = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 1000}})["p"]["data"]
                             ["resources"]["1"]["value"];
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    // Masking leaves just the permission bits, which must be exactly read and write for the owner
    // and nothing for anyone else.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    support::StandinServer second(0, withState);
    ASSERT_TRUE(second.running());
    httplib::Client http("127.0.0.1", second.httpPort);
    auto response = http.Post("/auth", json{{"autoConfigData", credentials}, {"globalDataVersion", 1000}}.dump(),
                              "application/json");
    ASSERT_TRUE(response);
    const json again = json::parse(response->body);
    const json& data = again["p"]["data"];
    const std::string id = started["p"]["userBuildingId"];
    EXPECT_EQ(again["p"]["userId"], userId) << "the same account";
    EXPECT_EQ(data["farm"]["buildings"][id]["buildingId"], "16") << "the construction is still there";
    // The allowance of 1 covers rounding of the amount, and the 100 above covers growth while the
    // server restarts.
    EXPECT_GE(data["resources"]["1"]["value"].get<double>(), woodAfterStart - 1) << "what was paid stays paid";
    EXPECT_LT(data["resources"]["1"]["value"].get<double>(), woodAfterStart + 100);
    // The time left is the difference of two values from the same record, so the test's own clock
    // plays no part. It must still be close to the full hour: the restart may not reset or lose
    // the countdown.
    const double chestLeft = data["temporaryChest"]["endTime"].get<double>() - data["temporaryChest"]["currentTime"].get<double>();
    EXPECT_GT(chestLeft, 3500);
    EXPECT_LE(chestLeft, 3600);

    // Started without a state file but given the same credentials, to show that the town came from
    // the file and not from the credentials.
    support::StandinServer fresh(0);
    ASSERT_TRUE(fresh.running());
    httplib::Client other("127.0.0.1", fresh.httpPort);
    auto forgotten = other.Post("/auth", json{{"autoConfigData", credentials}, {"globalDataVersion", 1000}}.dump(),
                                "application/json");
    ASSERT_TRUE(forgotten);
    EXPECT_FALSE(json::parse(forgotten->body)["p"]["data"]["farm"]["buildings"].contains(id))
        << "without the state file the town is the fixture's";
    std::filesystem::remove(file);
}

}  // namespace

namespace {

// The counts a player reads of his army: the header's (own units of every type but 5 that are
// neither in training nor wounded), the castle's (the food eaters of every type but 5) and the power.
struct ArmyCounts {
    double header = 0, castle = 0, power = 0;
};
// Builds the counts from one login record. The unit types come from the game data, which has to be
// passed separately because a login does not always carry it.
ArmyCounts armyCounts(const json& data, const json& userId, const json& gameData) {
    ArmyCounts counts;
    const json& units = data["farm"]["units"];
    const auto typeOf = [&](const json& unitId) {
        // Ids occur as strings and as numbers. A number's dump is its digits, while the dump of a
        // string would add quotes and miss the key, so strings are taken as they are.
        const std::string id = unitId.is_string() ? unitId.get<std::string>() : unitId.dump();
        return gameData["units"][id]["type"].get<double>();
    };
    const std::string me = userId.is_string() ? userId.get<std::string>() : userId.dump();
    for (const auto& [id, unit] : units.items()) {
        // A unit without an owner gets null here, whose dump "null" matches no user id, so it is
        // not counted as the player's own.
        const json owner = unit.value("ownerId", json());
        const double enable = unit.value("enable", 0.0);
        // Type 5 covers the traps; -1 marks units in training and -2 the wounded.
        if (typeOf(unit["unitId"]) == 5 || enable == -1 || enable == -2) continue;
        if ((owner.is_string() ? owner.get<std::string>() : owner.dump()) != me) continue;
        counts.header += unit["count"].get<double>();
    }
    // A second, independent source for the army's size: this list is grouped by unit kind, with
    // the kind's id as the key.
    for (const auto& [unitId, eater] : data["farm"]["expendFoodUnits"].items())
        if (typeOf(unitId) != 5) counts.castle += eater["count"].get<double>();
    counts.power = data["counters"]["power"]["count"].get<double>();
    return counts;
}

// One count of the army from the same records everywhere, and the same power, before and after a
// batch of traps is built and across a restart of the stand-in.
TEST(StandinState, TheArmysCountsAndThePowerAgreeAndSurviveARestart) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("standin-army-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    const std::vector<std::string> withState = {"--state", file.string()};
    // Kept outside the block, since the second login is evaluated with the first one's game data
    // and user id.
    json credentials, userId, gameData;
    ArmyCounts trained;
    {
        support::StandinServer first(0, withState);
        ASSERT_TRUE(first.running());
        httplib::Client http("127.0.0.1", first.httpPort);
        const auto post = [&http](const std::string& route, const json& p) { return postTo(http, route, p); };
        // An old game data version: the login carries the game data.
        const json login = post("auth", {{"autoConfigData", json::object()}, {"globalDataVersion", 1}});
        credentials = login["p"]["autoConfigData"];
        userId = login["p"]["userId"];
        gameData = login["p"]["globalData"];
        ASSERT_TRUE(gameData.contains("units"));
        const ArmyCounts before = armyCounts(login["p"]["data"], userId, gameData);
        EXPECT_GT(before.header, 0);
        // The two numbers come from different parts of the record, so their equality shows that
        // the parts agree.
        EXPECT_EQ(before.header, before.castle);
        // Traps at the wall (the barracks are busy with the process table's batch), paid in gold: at once.
        json order = {{"unitId", "9"}, {"count", 3}, {"forGoldFlag", 1},
                      {"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}};
        const json started = post("startCreatingUnits", order);
        ASSERT_EQ(started["f"], "startCreatingUnitsResponse") << started.dump();
        // The batch ends only when it is asked for: the order starts it, and this check brings it
        // into the army's records.
        json check = {{"typeOfProgress", "6"}, {"userUnitId", started["p"]["userUnitId"]},
                      {"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}};
        ASSERT_EQ(post("checkProgress", check)["f"], "endCreatingUnitsResponse");
        const json again = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 1000}});
        trained = armyCounts(again["p"]["data"], userId, gameData);
        EXPECT_EQ(trained.header, before.header) << "traps are no army";
        EXPECT_EQ(trained.castle, trained.header);
        // Three traps of power 5 add 15, although the army's size stays the same.
        EXPECT_EQ(trained.power, before.power + 15) << "a trap of kind 9 has power 5";
    }
    support::StandinServer second(0, withState);
    ASSERT_TRUE(second.running());
    httplib::Client http("127.0.0.1", second.httpPort);
    const json again = postTo(http, "auth", {{"autoConfigData", credentials}, {"globalDataVersion", 1000}});
    ASSERT_TRUE(again.is_object());
    const ArmyCounts restarted = armyCounts(again["p"]["data"], userId, gameData);
    // Compared with the counts after the traps were built and not with those at the start, so the
    // added power must survive the restart as well.
    EXPECT_EQ(restarted.header, trained.header);
    EXPECT_EQ(restarted.castle, trained.castle);
    EXPECT_EQ(restarted.power, trained.power);
    std::filesystem::remove(file);
}

}  // namespace
