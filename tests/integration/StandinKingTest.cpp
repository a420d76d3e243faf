// The stand-in's king over real HTTP on loopback: the login's clothes and items, the name and picture
// items with one name taken, the reward, and a captivity that runs through its statuses and ends.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/StandinSession.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

fs::path fixturesCopy() { return fs::temp_directory_path() / ("standin-king-" + std::to_string(getpid())); }

// The stand-in's fixtures with a captivity of one-second stages that begins at the login.
fs::path quickCaptivityFixtures() {
    const fs::path copy = fixturesCopy();
    fs::remove_all(copy);
    fs::copy(BRENVALE_STANDIN_FIXTURES, copy, fs::copy_options::recursive);
    std::ifstream in(copy / "king" / "king.json");
    json king = json::parse(in);
    in.close();
    king["captivity"]["startsAfter"] = 0;
    for (auto& stage : king["captivity"]["stages"]) stage["seconds"] = 1;
    std::ofstream(copy / "king" / "king.json") << king.dump();
    return copy;
}

class StandinKingTest : public support::StandinSessionTest {
protected:
    StandinKingTest() : StandinSessionTest({"--fixtures", quickCaptivityFixtures().string()}) {}
    ~StandinKingTest() override { fs::remove_all(fixturesCopy()); }

    // The king's status entries of the queue, fetched until `count` came or `seconds` passed.
    std::vector<json> heroEntries(size_t count, int seconds = 5) {
        std::vector<json> found;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (found.size() < count && std::chrono::steady_clock::now() < until) {
            const json queue = post("checkUpdatesQueueOnServer", json::object());
            for (const json& entry : queue["p"])
                if (entry.value("functionName", std::string()) == "updateHeroInfoResponse")
                    found.push_back(entry["data"][session["userId"].dump()]);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return found;
    }
};

TEST_F(StandinKingTest, TheLoginKingWearsClothesAndTheChangeItemsRenameUnlessTakenAndRepaint) {
    EXPECT_EQ(data["login"], "Артур");
    EXPECT_EQ(data["clothes"]["501"]["wear"], 1);
    EXPECT_EQ(data["executeClothes"].size(), 2u);
    EXPECT_EQ(data["bonusesItems"]["14"]["count"], 3);
    EXPECT_FALSE(data["hero"].contains("status")) << "free at the login";

    EXPECT_EQ(post("checkLoginUnique", {{"login", "taken"}})["p"]["result"], false);
    EXPECT_EQ(post("checkLoginUnique", {{"login", "Мерлин"}})["p"]["result"], true);
    const json refused = post("useItem", {{"itemId", "14"}, {"itemType", "bonusesItems"}, {"additionalData", {{"login", "Taken"}}}});
    EXPECT_EQ(refused["f"], "useItem");
    EXPECT_FALSE(refused["p"]["result"].contains("login")) << "a taken name is refused";
    const json renamed = post("useItem", {{"itemId", "14"}, {"itemType", "bonusesItems"}, {"additionalData", {{"login", "Мерлин"}}}});
    EXPECT_EQ(renamed["p"]["result"]["login"], "Мерлин");
    EXPECT_EQ(renamed["p"]["itemData"], json({{"itemId", "14"}, {"itemType", "bonusesItems"}}));
    EXPECT_EQ(logInAgain()["bonusesItems"]["14"]["count"], 2) << "one piece for the new name, none for the taken one";
    const json repainted = post("useItem", {{"itemId", "15"}, {"itemType", "bonusesItems"}, {"additionalData", {{"heroId", "4"}}}});
    EXPECT_EQ(repainted["p"]["result"]["heroId"], "4");

    EXPECT_EQ(post("wearOnCloth", {{"slotId", "1"}})["p"], json({{"slotId", "1"}}));
    EXPECT_EQ(post("wearOnCloth", {{"slotId", "1"}, {"clothId", "505"}})["p"], json({{"slotId", "1"}, {"clothId", "505"}}));
}

TEST_F(StandinKingTest, TheCaptivityGoesThroughItsStatusesKeepsTheRewardAndEnds) {
    const auto first = heroEntries(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["status"], 0);
    EXPECT_EQ(first[0]["captorName"], "Мордред");
    EXPECT_EQ(post("setReward", {{"reward", 40}})["p"]["reward"], 40);
    const auto rest = heroEntries(4);
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[0]["status"], 1);
    EXPECT_EQ(rest[0]["executionTime"], 1);
    EXPECT_EQ(rest[0]["reward"], 40) << "the reward stays offered";
    EXPECT_EQ(rest[1]["status"], 2);
    EXPECT_EQ(rest[2]["status"], 3);
    EXPECT_EQ(rest[3], json({{"freeFlag", true}}));
    EXPECT_TRUE(heroEntries(1, 2).empty()) << "once per run";
}

}  // namespace
