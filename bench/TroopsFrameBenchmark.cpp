// The unit screens and the academy over a logged-in player with the shipped game data, headless.
// - BM_EmptyTroopsFrame: the same stage with nothing open (the baseline, measured first).
// - BM_BarracksRefresh: the barracks open; per frame its refresh (amounts held, the maximum, the
//   locks and the ready counts of every cell) and the frame drawn, resources changing every frame.
// - BM_AcademyTreeBuild: the tree of the largest research category of the shipped data built anew
//   (tiles, locks, connector pieces and their lighting) and drawn once.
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
#include "client/troops/BuildingAcademyMenuClass.h"
#include "client/troops/UnitInterfaceConstructor.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int kScreenW = 640, kScreenH = 1136;

// Every place built at level 1, an army of every unit, two researches reached.
std::string loginAnswer(const json& gameData) {
    json resources, growth, buildings, units;
    for (int id = 1; id <= 6; ++id) {
        resources[std::to_string(id)] = {{"value", 3000}, {"maxValue", 50000}};
        growth[std::to_string(id)] = {{"value", 1}};
    }
    for (const auto& [id, building] : gameData["buildings"].items())
        buildings["2" + id] = {{"buildingId", id}, {"level", 1}, {"userBuildingId", "2" + id}, {"slotId", id}};
    for (const auto& [id, unit] : gameData["units"].items())
        units["3" + id] = {{"userUnitId", "3" + id}, {"unitId", id}, {"count", 20}, {"level", 1}, {"enable", 0}};
    return bench::authorization({{"resources", resources},
                                 {"resourcesGrowth", growth},
                                 {"bonuses", {{"attackUnitsTrainingSpeed", {{"value", 10}}}}},
                                 {"queuesRange", {{"unitsQueue", 1}, {"researchesQueue", 1}}},
                                 {"farm", {{"buildings", buildings}, {"units", units}}},
                                 {"researches", {{"2", {{"typeId", "2"}, {"categoryId", "2"}, {"level", 1}}}}},
                                 {"items", json::object()}},
                                gameData);
}

// The category with the most research types.
std::string largestCategory() {
    std::string largest;
    size_t most = 0;
    for (const auto& [id, types] : client::DATA["researches"].items())
        if (types.size() > most) {
            most = types.size();
            largest = id;
        }
    return largest;
}

struct TroopsScene : bench::LoggedInClient {
    std::shared_ptr<client::BuildingBarracksMenuClass> barracks;
    std::shared_ptr<client::BuildingAcademyMenuClass> academy;

    TroopsScene() : LoggedInClient(kScreenW, kScreenH, loginAnswer(bench::shippedGameData())) {}
    ~TroopsScene() {
        if (barracks) barracks->remove();
        if (academy) academy->remove();
    }
    void frame() {
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
};

void BM_EmptyTroopsFrame(benchmark::State& state) { bench::measureEmptyFrame<TroopsScene>(state); }

void BM_BarracksRefresh(benchmark::State& state) {
    TroopsScene scene;
    scene.barracks = client::BuildingBarracksMenuClass::create("8");
    scene.barracks->show({{"id", "8"}});
    if (scene.barracks->unitStencilGroup.size() != 8) {
        state.SkipWithError("the barracks did not list its eight units");
        return;
    }
    scene.frame();
    double value = 3000;
    const auto started = Clock::now();
    for (auto _ : state) {
        // The amounts change every frame, as the game clock and answers change them.
        value += 1;
        client::USER->fields["resources"]["1"]["value"] = value;
        scene.frame();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
}

// The refresh alone, without drawing: what the barracks adds to a frame's work.
void BM_BarracksRefreshOnly(benchmark::State& state) {
    TroopsScene scene;
    scene.barracks = client::BuildingBarracksMenuClass::create("8");
    scene.barracks->show({{"id", "8"}});
    double value = 3000;
    const auto started = Clock::now();
    for (auto _ : state) {
        value += 1;
        client::USER->fields["resources"]["1"]["value"] = value;
        scene.barracks->enterFrame();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
}

void BM_AcademyTreeBuild(benchmark::State& state) {
    TroopsScene scene;
    scene.academy = client::BuildingAcademyMenuClass::create();
    scene.academy->show({{"id", "9"}});
    const std::string category = largestCategory();
    scene.frame();
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.academy->createCategoryTree(category);
        scene.frame();
        state.PauseTiming();
        if (auto tree = scene.academy->categoryTreeInterface.lock()) tree->removeSelf();
        state.ResumeTiming();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    state.counters["tiles"] = double(scene.academy->researchesTypeGroup.size());
}

}  // namespace

BENCHMARK(BM_EmptyTroopsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarracksRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarracksRefreshOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcademyTreeBuild)->Unit(benchmark::kMillisecond);
