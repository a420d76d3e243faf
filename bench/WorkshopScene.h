/*
 * Turns the game data into a login answer and starts a logged-in client with it, so workshop
 * windows can be opened and timed headless. The scene's constructor hands the answer to its base,
 * and the workshop pointer stays null until open() runs. openRecipe() calls open() itself, so a
 * caller needs only one of them before frame().
 */
#pragma once
// The royal workshop over a logged-in player with the shipped game data, headless: the workshop
// built, forty material stacks, and as many finished clothes as the server's cells.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "ShippedGameData.h"
#include "client/Globals.h"
#include "client/king/BuildingSmithyMenuClass.h"

namespace bench {

using nlohmann::json;

inline std::string workshopLoginAnswer(const json& gameData) {
    json resources, buildings, stacks, clothes;
    for (int id = 1; id <= 6; ++id) resources[std::to_string(id)] = {{"value", 3000}, {"maxValue", 50000}};
    for (const auto& [id, building] : gameData["buildings"].items())
        buildings["2" + id] = {{"buildingId", id}, {"level", 1}, {"userBuildingId", "2" + id}, {"slotId", id}};
    const int materials = static_cast<int>(gameData["clothesInfo"]["materials"].size());
    // The remainders spread the stacks over the materials and keep levels in 1 to 6 and counts in
    // 1 to 5: stack 5 gets level 6 and count 1, stack 6 level 1 and count 2. The material list
    // must not be empty, since i % 0 is undefined.
    for (int i = 1; i <= 40; ++i)
        stacks[std::to_string(i)] = {{"id", std::to_string(i)}, {"materialId", std::to_string(1 + i % materials)},
                                     {"materialLevel", 1 + i % 6}, {"count", 1 + i % 5}};
    const int cells = gameData["constants"]["clothesSlotsCount"].get<int>();
    const int kinds = static_cast<int>(gameData["clothesInfo"]["clothes"].size());
    for (int i = 1; i <= cells; ++i)
        clothes[std::to_string(i)] = {{"id", std::to_string(i)}, {"clothId", std::to_string(1 + i % kinds)},
                                      {"clothLevel", 1 + i % 6}, {"wear", 0}, {"slotId", 0}, {"endTime", 1000 + i}};
    return authorization({{"resources", resources},
                          {"queuesRange", {{"clothesQueue", 1}}},
                          {"farm", {{"buildings", buildings}}},
                          {"hero", {{"heroId", "1"}, {"heroLevel", 1}, {"exp", 0}}},
                          {"clothesMaterials", stacks},
                          {"clothes", clothes},
                          {"clothesSlotsCount", cells},
                          {"items", json::object()}},
                         gameData);
}

struct WorkshopScene : LoggedInClient {
    std::shared_ptr<client::BuildingSmithyMenuClass> workshop;

    WorkshopScene() : LoggedInClient(640, 1136, workshopLoginAnswer(shippedGameData())) {}
    // Runs before the base class is destroyed, so the window is removed while the stage and loop
    // still exist.
    ~WorkshopScene() {
        if (workshop) workshop->remove();
    }
    void open() {
        workshop = client::BuildingSmithyMenuClass::create();
        workshop->show({{"id", "12"}});
    }
    void frame() {
        // Time moves first, so the picture shows what this step changed.
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
    // The recipe window of the first cloth, over the workshop's main window.
    bool openRecipe() {
        open();
        workshop->createOneRecipeMenu("1");
        return bool(workshop->oRM);
    }
};

}  // namespace bench
