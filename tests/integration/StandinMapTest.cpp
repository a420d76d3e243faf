// The stand-in's world map over real HTTP on loopback: what a person needs to try the map's screens
// (the scouting report of a hostile march, map notes, marches from the castle's cell, other
// players' marches and place changes, each castle's own cell information, a war block's start).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/StandinSession.h"
#include "support/BuildPaths.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

long long cellOf(long long x, long long y) { return (y - 1) * 2000 + x; }
// Areas are squares of 10 by 10 cells, 200 to a row, numbered from 1. (1003, 990) gives 98 * 200 +
// 100 + 1 = 19701; dividing before multiplying is what puts ten rows of cells into one area.
long long areaOf(long long x, long long y) { return ((y - 1) / 10) * 200 + (x - 1) / 10 + 1; }
// Ids come as strings or as numbers, and dump() on a string would add quotes, so both are brought
// to one bare form before comparing.
std::string text(const json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

class StandinMapTest : public support::StandinSessionTest {
protected:
    std::string me() const { return text(session["userId"]); }
    // The cells of the areas around the castle.
    json cellsNearby() {
        json cells = json::object();
        // These four squares meet between cells 1000 and 1001 on both axes. Cell keys hold the
        // coordinates, so merging does not overwrite one area's cells with another's.
        for (const char* area : {"19900", "20100", "20101", "19901"}) cells.update(post("getAreasInfo", {{"areaId", area}})["p"]["cells"]);
        return cells;
    }
    std::string hostileMarch() {
        // The first march of another user is taken; an empty id means there is none, which callers
        // assert before using it.
        for (const auto& [id, march] : data["marches"].items())
            if (text(march["userId"]) != me()) return id;
        return {};
    }
    // The march's legs until it is home: each answer's change.
    std::vector<json> legs(const json& marchId) {
        std::vector<json> changes;
        // The flag in the last answer ends the loop, and the limit of three ends it if the flag
        // never comes. The empty check stands first because back() on an empty vector is
        // undefined.
        for (int leg = 0; leg < 3 && (changes.empty() || !changes.back().value("removeMarchFlag", 0)); ++leg)
            changes.push_back(post("accelerate", {{"typeOfProgress", "3"}, {"marchId", marchId}})["p"]);
        return changes;
    }
};

TEST_F(StandinMapTest, TheScoutingReportOfAHostileMarchNamesTheMarchAndItsSender) {
    const std::string hostile = hostileMarch();
    ASSERT_FALSE(hostile.empty()) << "the login holds a march coming in";
    const json answer = post("getMarchScoutingInfo", {{"marchId", hostile}});
    ASSERT_EQ(answer["f"], "getMarchScoutingInfoResponse");
    EXPECT_EQ(text(answer["p"]["marchId"]), hostile);
    EXPECT_EQ(answer["p"]["userInfo"]["userName"], data["marches"][hostile]["userName"]);
    EXPECT_TRUE(answer["p"]["userInfo"].contains("userHeroId"));
    EXPECT_TRUE(answer["p"]["userInfo"]["userBonuses"].is_object());
    EXPECT_EQ(post("getMarchScoutingInfo", {{"marchId", "77777"}}), 404);
}

TEST_F(StandinMapTest, AMapNoteIsAnsweredAsTheNoteAskedAndKeptUntilDeleted) {
    const json first = post("addMapNotes", {{"x", 13}, {"y", 14}, {"title", "Замок соседки"}});
    ASSERT_EQ(first["f"], "addMapNotesResponse");
    EXPECT_EQ(first["p"]["x"], 13);
    EXPECT_EQ(first["p"]["y"], 14);
    EXPECT_EQ(first["p"]["title"], "Замок соседки");
    ASSERT_TRUE(first["p"].contains("id"));
    const json second = post("addMapNotes", {{"x", 5}, {"y", 3}, {"title", "Поле"}})["p"];
    EXPECT_NE(second["id"], first["p"]["id"]);
    json notes = logInAgain()["mapNotes"];
    EXPECT_EQ(notes.size(), 2u);
    // Notes are keyed by their id as text, and the stored note must equal the answer to
    // addMapNotes in full.
    EXPECT_EQ(notes[text(second["id"])], second);
    post("deleteMapNotes", {{"id", second["id"]}});
    notes = logInAgain()["mapNotes"];
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[text(first["p"]["id"])], first["p"]);
}

// An attack or a camp brings loot home; a reinforcement comes home with what it took, nothing more.
TEST_F(StandinMapTest, OnlyAnAttackComesHomeWithLoot) {
    struct Case {
        int targetType;
        bool loot;
    };
    // Each case marches to the same cell and is sped through its legs before the next begins.
    for (const Case c : {Case{1, true}, Case{4, false}, Case{7, true}}) {
        SCOPED_TRACE(c.targetType);
        const json march =
            post("createMarch", {{"sendUnits", json::object()}, {"targetCellId", cellOf(1003, 990)}, {"targetType", c.targetType}})["p"][0];
        const std::vector<json> changes = legs(march["marchId"]);
        ASSERT_FALSE(changes.empty());
        // The first change is the arrival, where the march turns back. For a reinforcement the
        // loot and winner fields must be absent, not just empty.
        const json& turned = changes.front();
        EXPECT_EQ(turned.value("retrieveMarchFlag", 0), 1);
        EXPECT_EQ(turned.contains("stoleResources"), c.loot);
        EXPECT_EQ(turned.contains("winner"), c.loot);
    }
}

TEST_F(StandinMapTest, AreaAnswersDrawOtherPlayersMarches) {
    const std::string hostile = hostileMarch();
    ASSERT_FALSE(hostile.empty());
    const long long from = std::stoll(text(data["marches"][hostile]["userCellId"]));
    // Undoes cellOf. Taking 1 off first keeps the last column right: cell 2000 gives x = 1999 %
    // 2000 + 1 = 2000 and y = 1, where 2000 % 2000 would give 0.
    const long long x = (from - 1) % 2000 + 1, y = (from - 1) / 2000 + 1;
    const json area = post("getAreasInfo", {{"areaId", areaOf(x, y)}})["p"];
    ASSERT_TRUE(area["mapMarches"].contains(hostile)) << "the march on its way from the sender's castle";
    int others = 0;
    // The four squares around the castle and the two west of them, x 981 to 990.
    for (const char* id : {"19900", "20100", "20101", "19901", "20099", "19899"}) {
        const json marches = post("getAreasInfo", {{"areaId", id}})["p"]["mapMarches"];
        for (const auto& [marchId, march] : marches.items()) {
            SCOPED_TRACE(marchId);
            EXPECT_NE(text(march["userId"]), me());
            EXPECT_GT(march["arrivalTime"].get<double>(), march["startTime"].get<double>());
            EXPECT_TRUE(march.contains("userCellId") && march.contains("targetCellId"));
            ++others;
        }
    }
    EXPECT_GT(others, 1) << "the areas' own marches beside the one coming in";
}

TEST_F(StandinMapTest, ABeatenCampLeavesTheMapAndTheChangeIsPushed) {
    // Reading them now keeps them out of the queue read after the march.
    post("checkUpdatesQueueOnServer", json::object());  // the login's sample entries
    json camp;
    // items() only refers to its object, so the cells need a named variable that lives as long as
    // the loop.
    const json nearby = cellsNearby();
    for (const auto& [key, cell] : nearby.items())
        if (cell["objectType"] == 3) camp = cell;
    // camp stays null when no cell matches, and null is not an object.
    ASSERT_TRUE(camp.is_object());
    const long long x = camp["x"], y = camp["y"];
    const json march = post("createMarch", {{"sendUnits", json::object()}, {"targetCellId", cellOf(x, y)}, {"targetType", 7}})["p"][0];
    // One acceleration is enough: the camp is beaten on arrival, so the place change must be
    // queued before the march is home.
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "3"}, {"marchId", march["marchId"]}})["p"].value("retrieveMarchFlag", 0), 1);
    json pushed;
    const json queue = post("checkUpdatesQueueOnServer", json::object());
    for (const auto& entry : queue["p"])
        if (entry["functionName"] == "npcPlaceChange") pushed = entry["data"];
    ASSERT_TRUE(pushed.is_array()) << "the place change reaches the client";
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0]["type"], "d");
    EXPECT_EQ(pushed[0]["x"], x);
    EXPECT_EQ(pushed[0]["y"], y);
    const json cells = post("getAreasInfo", {{"areaId", areaOf(x, y)}})["p"]["cells"];
    EXPECT_FALSE(cells.contains(std::to_string(x) + "." + std::to_string(y))) << "the area no longer draws it";
}

// The popup's dome and owner come from the cell asked about, as the area drew it, so the send
// window's dome check and the dome on the map agree.
TEST_F(StandinMapTest, EachCastleAnswersItsOwnOwnerAndDome) {
    int castles = 0, domes = 0;
    const json nearby = cellsNearby();
    for (const auto& [key, cell] : nearby.items()) {
        if (cell["objectType"] != 1) continue;
        SCOPED_TRACE(key);
        const json info = post("getCellInfo", {{"x", cell["x"]}, {"y", cell["y"]}, {"objectType", 1}})["p"]["info"];
        EXPECT_EQ(text(info["userId"]), text(cell["userId"]));
        EXPECT_EQ(info["shieldFlag"], cell["shieldFlag"]);
        // A castle drawn without a tag has no alliance, which the popup tells with 1.
        EXPECT_EQ(info["notInAllianceFlag"], cell.contains("tag") ? 0 : 1);
        ++castles;
        domes += cell["shieldFlag"].get<int>();
    }
    // Keeps the test from passing on a loop that compared too few castles.
    EXPECT_GT(castles, 2);
    EXPECT_GT(domes, 0) << "the areas hold a castle under its dome";
}

// The player's own castle tells the power his header shows: the login's total and what finished
// work added since (here the login's own research, of power 5).
TEST_F(StandinMapTest, TheOwnCastleTellsThePowerTheHeaderShows) {
    const json castle = data["castle"];
    // Asks the server anew at each call, so one lambda gives the power before and after the
    // research ends.
    const auto ownPower = [&] {
        const json info = post("getCellInfo", {{"x", castle["X"]}, {"y", castle["Y"]}, {"objectType", 1}})["p"]["info"];
        EXPECT_EQ(text(info["userId"]), text(session["userId"]));
        return info["power"].get<double>();
    };
    const double login = data["counters"]["power"]["count"].get<double>();
    EXPECT_EQ(ownPower(), login);
    ASSERT_EQ(post("accelerate", {{"typeOfProgress", "4"}, {"typeId", "2"}})["f"], "endProgress");
    EXPECT_EQ(ownPower(), login + 5);
}

TEST_F(StandinMapTest, AWarAttackAnswersTheNewBlock) {
    json target;
    const json nearby = cellsNearby();
    for (const auto& [key, cell] : nearby.items())
        if (cell["objectType"] == 1) target = cell;
    ASSERT_TRUE(target.is_object());
    const json sendUnits = {{"1", {{"count", 30}, {"level", 1}, {"unitId", "1"}, {"userUnitId", "1"}}}};
    const json answer = post("createAllianceWarAttack",
                             {{"sendUnits", sendUnits}, {"targetCellId", cellOf(target["x"], target["y"])}, {"targetType", 5},
                              {"wTime", 5}, {"targetId", target["userId"]}, {"targetAllianceId", 0}, {"allianceId", "7"},
                              {"unitsMaxCount", 70}});
    ASSERT_EQ(answer["f"], "allianceWarCreateResponse");
    ASSERT_EQ(answer["p"].size(), 1u);
    const json& block = answer["p"][0];
    EXPECT_EQ(block["warType"], 1);
    EXPECT_EQ(text(block["creatorId"]), me());
    EXPECT_EQ(block["targetId"], target["userId"]);
    EXPECT_EQ(block["targetInfo"]["login"], target["objectName"]);
    // The wTime of 5 comes back as 300, five times 60, and the end must lie just as far from the
    // start.
    EXPECT_EQ(block["remainingTime"], 300);
    EXPECT_EQ(block["endTime"].get<double>() - block["startTime"].get<double>(), 300);
    // The army is held under the creator's id and then the unit key, with the total armyCount
    // beside the user entry.
    EXPECT_EQ(block["armyInfo"][me()]["army"]["1"]["count"], 30);
    EXPECT_EQ(block["armyInfo"]["armyCount"], 30);
    // Equal to the 70 of the request plus the 30 units sent.
    EXPECT_EQ(block["unitsMaxCount"], 100);
    EXPECT_GT(block["emptySlotsCount"].get<int>() - block["busySlotsCount"].get<int>(), 0);
    EXPECT_TRUE(block["id"].is_string());
}

// A copy of the shipped fixtures whose player's castle stands elsewhere.
fs::path fixturesWithCastleAt(int x, int y) {
    // The process id keeps parallel runs apart, and clearing the path first spares fs::copy
    // existing files, on which it would fail.
    const fs::path copy = fs::temp_directory_path() / ("standin-castle-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(support::paths::standinFixtures(), copy, fs::copy_options::recursive);
    std::ifstream in(copy / "auth.json");
    json login = json::parse(in);
    in.close();
    // Replaces the whole castle object, so any other field it had is gone from this copy.
    login["p"]["data"]["castle"] = {{"X", x}, {"Y", y}};
    std::ofstream(copy / "auth.json") << login.dump();
    return copy;
}

class StandinCastleElsewhereTest : public support::StandinSessionTest {
protected:
    StandinCastleElsewhereTest() : StandinSessionTest({"--fixtures", fixturesWithCastleAt(420, 630).string()}) {}
    ~StandinCastleElsewhereTest() override { fs::remove_all(fs::temp_directory_path() / ("standin-castle-" + std::to_string(::getpid()))); }
};

TEST_F(StandinCastleElsewhereTest, MarchesStartAtTheCastlesCell) {
    // Cell (420, 630) is 629 * 2000 + 420 = 1258420.
    const std::string home = std::to_string(cellOf(420, 630));
    int own = 0;
    for (const auto& [id, march] : data["marches"].items()) {
        SCOPED_TRACE(id);
        if (text(march["userId"]) == text(session["userId"])) {
            EXPECT_EQ(text(march["userCellId"]), home);
            ++own;
        } else {
            EXPECT_EQ(text(march["targetCellId"]), home) << "the hostile march comes to the castle";
        }
    }
    EXPECT_GE(own, 2);
    // The target lies five columns and three rows away, about 5.8 cells in a straight line.
    const json sent = post("createMarch", {{"sendUnits", json::object()}, {"targetCellId", cellOf(425, 633)}, {"targetType", 1}})["p"][0];
    EXPECT_EQ(text(sent["userCellId"]), home);
    EXPECT_LT(sent["remainingTime"].get<double>(), 40) << "timed from the castle, a few cells away";
}

}  // namespace
