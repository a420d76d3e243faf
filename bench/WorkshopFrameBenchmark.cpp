// The royal workshop over a logged-in player with the shipped game data, headless.
// - BM_EmptyWorkshopFrame: the same stage with nothing open (the baseline, measured first).
// - BM_RecipeWindowFrame: a recipe window open; per frame its refresh (a fresh materials check over
//   every stack, the two buttons, the gold price, the silver line) and the frame drawn, silver
//   changing every frame.
// - BM_RecipeRefreshOnly: that refresh alone, without drawing.
// - BM_InventoryOpen: the inventory window opened with every one of the server's cells taken by a
//   finished cloth, and drawn once.
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "FrameBudget.h"
#include "client/Globals.h"
#include "client/king/BuildingSmithyMenuClass.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int kScreenW = 640, kScreenH = 1136;

// The workshop built, forty material stacks, and as many finished clothes as the server's cells.
std::string loginAnswer(const json& gameData) {
    json resources, buildings, stacks, clothes;
    for (int id = 1; id <= 6; ++id) resources[std::to_string(id)] = {{"value", 3000}, {"maxValue", 50000}};
    for (const auto& [id, building] : gameData["buildings"].items())
        buildings["2" + id] = {{"buildingId", id}, {"level", 1}, {"userBuildingId", "2" + id}, {"slotId", id}};
    const int materials = static_cast<int>(gameData["clothesInfo"]["materials"].size());
    for (int i = 1; i <= 40; ++i)
        stacks[std::to_string(i)] = {{"id", std::to_string(i)}, {"materialId", std::to_string(1 + i % materials)},
                                     {"materialLevel", 1 + i % 6}, {"count", 1 + i % 5}};
    const int cells = gameData["constants"]["clothesSlotsCount"].get<int>();
    const int kinds = static_cast<int>(gameData["clothesInfo"]["clothes"].size());
    for (int i = 1; i <= cells; ++i)
        clothes[std::to_string(i)] = {{"id", std::to_string(i)}, {"clothId", std::to_string(1 + i % kinds)},
                                      {"clothLevel", 1 + i % 6}, {"wear", 0}, {"slotId", 0}, {"endTime", 1000 + i}};
    return bench::authorization({{"resources", resources},
                                 {"queuesRange", {{"clothesQueue", 1}}},
                                 {"farm", {{"buildings", buildings}}},
                                 {"hero", {{"heroId", "1"}, {"heroLevel", 1}, {"exp", 0}}},
                                 {"clothesMaterials", stacks},
                                 {"clothes", clothes},
                                 {"clothesSlotsCount", cells},
                                 {"items", json::object()}},
                                gameData);
}

struct WorkshopScene : bench::LoggedInClient {
    std::shared_ptr<client::BuildingSmithyMenuClass> workshop;

    WorkshopScene() : LoggedInClient(kScreenW, kScreenH, loginAnswer(bench::shippedGameData())) {}
    ~WorkshopScene() {
        if (workshop) workshop->remove();
    }
    void open() {
        workshop = client::BuildingSmithyMenuClass::create();
        workshop->show({{"id", "12"}});
    }
    void frame() {
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
};

void BM_EmptyWorkshopFrame(benchmark::State& state) { bench::measureEmptyFrame<WorkshopScene>(state); }

bool openRecipe(WorkshopScene& scene, benchmark::State& state) {
    scene.open();
    scene.workshop->createOneRecipeMenu("1");
    if (!scene.workshop->oRM) {
        state.SkipWithError("the recipe window did not open");
        return false;
    }
    return true;
}

void BM_RecipeWindowFrame(benchmark::State& state) {
    WorkshopScene scene;
    if (!openRecipe(scene, state)) return;
    scene.frame();
    double silver = 50;
    const auto started = Clock::now();
    for (auto _ : state) {
        silver += 1;  // the price and the silver line follow the amount held
        client::USER->fields["resources"]["5"]["value"] = silver;
        scene.frame();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
}

void BM_RecipeRefreshOnly(benchmark::State& state) {
    WorkshopScene scene;
    if (!openRecipe(scene, state)) return;
    double silver = 50;
    const auto started = Clock::now();
    for (auto _ : state) {
        silver += 1;
        client::USER->fields["resources"]["5"]["value"] = silver;
        scene.workshop->smithEnterFrame();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
}

void BM_InventoryOpen(benchmark::State& state) {
    WorkshopScene scene;
    scene.open();
    scene.frame();
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.workshop->createInventoryMenu();
        scene.frame();
        state.PauseTiming();
        if (auto window = scene.workshop->iM.lock()) window->removeSelf();
        scene.workshop->iM = {};
        state.ResumeTiming();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    state.counters["tiles"] = double(scene.workshop->inventoryTiles.size());
}

}  // namespace

BENCHMARK(BM_EmptyWorkshopFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecipeWindowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecipeRefreshOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryOpen)->Unit(benchmark::kMillisecond);
