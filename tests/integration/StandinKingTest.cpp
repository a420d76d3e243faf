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
#include "support/BuildPaths.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

fs::path fixturesCopy() { return fs::temp_directory_path() / ("standin-king-" + std::to_string(getpid())); }

// The stand-in's fixtures with a captivity of one-second stages that begins at the login.
fs::path quickCaptivityFixtures() {
    const fs::path copy = fixturesCopy();
    // Files left at this path would make fs::copy fail, since no overwrite option is given.
    // Removing a path that does not exist is no error.
    fs::remove_all(copy);
    fs::copy(support::paths::standinFixtures(), copy, fs::copy_options::recursive);
    std::ifstream in(copy / "king" / "king.json");
    json king = json::parse(in);
    // Closed before the same file is opened for writing below.
    in.close();
    king["captivity"]["startsAfter"] = 0;
    for (auto& stage : king["captivity"]["stages"]) stage["seconds"] = 1;
    // The temporary stream truncates the file and closes at the end of this statement, so the JSON
    // is fully written before the path is handed on.
    std::ofstream(copy / "king" / "king.json") << king.dump();
    return copy;
}

class StandinKingTest : public support::StandinSessionTest {
protected:
    StandinKingTest() : StandinSessionTest({"--fixtures", quickCaptivityFixtures().string()}) {}
    ~StandinKingTest() override { fs::remove_all(fixturesCopy()); }

    // The king's status entries of the queue, fetched until `count` came or `seconds` passed.
    std::vector<json> heroEntries(size_t count, int seconds = 5) {
        // The deadline turns a missing entry into a short vector instead of a hang, so callers
        // check the size. One answer may hold several entries, and all are kept, so the result can
        // exceed count.
        std::vector<json> found;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (found.size() < count && std::chrono::steady_clock::now() < until) {
            const json queue = post("checkUpdatesQueueOnServer", json::object());
            // The data is keyed by user id. dump() gives bare digits for a numeric id, while a
            // string id would keep its quotes.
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
    // The name was asked about as "taken" and is sent here as "Taken", so letter case must not
    // matter. The answer still carries the function's name; only the missing login tells of the
    // refusal.
    const json refused = post("useItem", {{"itemId", "14"}, {"itemType", "bonusesItems"}, {"additionalData", {{"login", "Taken"}}}});
    EXPECT_EQ(refused["f"], "useItem");
    EXPECT_FALSE(refused["p"]["result"].contains("login")) << "a taken name is refused";
    const json renamed = post("useItem", {{"itemId", "14"}, {"itemType", "bonusesItems"}, {"additionalData", {{"login", "Мерлин"}}}});
    EXPECT_EQ(renamed["p"]["result"]["login"], "Мерлин");
    EXPECT_EQ(renamed["p"]["itemData"], json({{"itemId", "14"}, {"itemType", "bonusesItems"}}));
    EXPECT_EQ(logInAgain()["bonusesItems"]["14"]["count"], 2) << "one piece for the new name, none for the taken one";
    const json repainted = post("useItem", {{"itemId", "15"}, {"itemType", "bonusesItems"}, {"additionalData", {{"heroId", "4"}}}});
    EXPECT_EQ(repainted["p"]["result"]["heroId"], "4");

    // Without a clothId the slot is emptied, with one the cloth is put on. Whole objects are
    // compared, so an extra field fails too.
    EXPECT_EQ(post("wearOnCloth", {{"slotId", "1"}})["p"], json({{"slotId", "1"}}));
    EXPECT_EQ(post("wearOnCloth", {{"slotId", "1"}, {"clothId", "505"}})["p"], json({{"slotId", "1"}, {"clothId", "505"}}));
}

TEST_F(StandinKingTest, TheCaptivityGoesThroughItsStatusesKeepsTheRewardAndEnds) {
    const auto first = heroEntries(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["status"], 0);
    EXPECT_EQ(first[0]["captorName"], "Мордред");
    // Has to arrive while status 0 lasts, one second here, because the very next entry is expected
    // to carry the 40.
    EXPECT_EQ(post("setReward", {{"reward", 40}})["p"]["reward"], 40);
    // Still to come are statuses 1, 2 and 3 and the end; with one-second stages they fit the
    // default five seconds.
    const auto rest = heroEntries(4);
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[0]["status"], 1);
    EXPECT_EQ(rest[0]["executionTime"], 1);
    EXPECT_EQ(rest[0]["reward"], 40) << "the reward stays offered";
    EXPECT_EQ(rest[1]["status"], 2);
    EXPECT_EQ(rest[2]["status"], 3);
    EXPECT_EQ(rest[3], json({{"executeFlag", true}})) << "the sample captivity ends with the execution";
    EXPECT_TRUE(heroEntries(1, 2).empty()) << "once per account";
    const json after = logInAgain();
    for (const auto& [id, cloth] : after["clothes"].items()) EXPECT_EQ(cloth["wear"], 0) << id << ": what he wore is lost";
    EXPECT_TRUE(after["clothes"].contains("503")) << "what he did not wear stays";
    EXPECT_FALSE(after["hero"].contains("status"));
}

// A captive of the prison is executed with the execution item of the game data: the answer names
// him and the clothes he wore, which become trophies; he is gone from the prison.
TEST_F(StandinKingTest, ACaptiveIsExecutedWithTheExecutionItemAndHisClothesBecomeTrophies) {
    // Asked with version 0 to get the game data, where the execution item is found by its
    // bonusType, not by a fixed id.
    const json login = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 0}});
    session["verifyHash"] = login["p"]["verifyHash"];
    std::string itemId;
    for (const auto& [id, item] : login["p"]["globalData"]["bonusesItems"].items())
        if (item["bonusType"] == 11) itemId = id;
    ASSERT_FALSE(itemId.empty()) << "the game data holds an execution item";
    ASSERT_TRUE(data["prison"].contains("5001"));
    const double gold = login["p"]["data"]["resources"]["6"]["value"];
    const json executed =
        post("useItem", {{"itemId", itemId}, {"itemType", "bonusesItems"}, {"additionalData", {{"captiveId", "5001"}}}});
    ASSERT_EQ(executed["f"], "useItem");
    EXPECT_EQ(executed["p"]["itemData"], json({{"itemId", itemId}, {"itemType", "bonusesItems"}}));
    const json& result = executed["p"]["result"];
    EXPECT_EQ(result["captiveId"], "5001");
    // Without this, the loop over the clothes below could pass on nothing.
    ASSERT_FALSE(result["clothes"].empty());
    const json again = logInAgain();
    EXPECT_FALSE(again["prison"].contains("5001"));
    for (const auto& [key, trophy] : result["clothes"].items()) EXPECT_EQ(again["executeClothes"][key], trophy);
    EXPECT_LT(again["resources"]["6"]["value"].get<double>(), gold) << "the item was bought";
    EXPECT_EQ(post("useItem", {{"itemId", itemId}, {"itemType", "bonusesItems"}, {"additionalData", {{"captiveId", "5001"}}}}), 404)
        << "executed once";
}

// The login's bonuses are the fixture's plus those of what the king wears at its quality.
TEST_F(StandinKingTest, TheLoginsBonusesFollowTheKingsClothes) {
    const json gameData = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 0}})["p"]["globalData"];
    // Sums kingExp over the worn clothes, looked up in the game data by clothId and then by level
    // as a text key, so level 3 is read under "3". A cloth without that bonus counts as 0.
    const auto worn = [&](const json& player) {
        double kingExp = 0;
        for (const auto& [id, cloth] : player["clothes"].items())
            if (cloth["wear"] == 1)
                kingExp += gameData["clothesInfo"]["clothes"][cloth["clothId"].get<std::string>()]["levels"]
                                   [std::to_string(cloth["clothLevel"].get<int>())]["bonuses"].value("kingExp", 0.0);
        return kingExp;
    };
    json player = logInAgain();
    ASSERT_GT(worn(player), 0);
    // What remains of the login's total without the clothes' share. It has to stay the same
    // through the changes of clothes below.
    const double base = player["bonuses"]["kingExp"]["value"].get<double>() - worn(player);
    post("wearOnCloth", {{"slotId", "1"}, {"clothId", "505"}});  // a sixth-quality cloth for a third-quality one
    player = logInAgain();
    EXPECT_EQ(player["clothes"]["505"]["wear"], 1);
    EXPECT_DOUBLE_EQ(player["bonuses"]["kingExp"]["value"].get<double>(), base + worn(player));
    post("wearOnCloth", {{"slotId", "1"}});
    post("wearOnCloth", {{"slotId", "2"}});
    EXPECT_DOUBLE_EQ(logInAgain()["bonuses"]["kingExp"]["value"].get<double>(), base) << "nothing worn, nothing added";
}

}  // namespace
