// The royal workshop over a logged-in player with the shipped game data, headless.
// - BM_EmptyWorkshopFrame: the same stage with nothing open (the baseline, measured first).
// - BM_RecipeWindowFrame: a recipe window open; per frame its refresh (the stacks compared with those
//   the materials were checked against, the two buttons, the gold price, the silver line) and the
//   frame drawn, silver changing every frame.
// - BM_RecipeRefreshOnly: that refresh alone, without drawing, with its allocations per refresh.
// - BM_InventoryOpen/0, /1: the inventory window opened with every one of the server's cells taken by
//   a finished cloth, and drawn once: drawn plainly, and as the client draws.
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FrameBudget.h"
#include "HeapCounter.h"
#include "WorkshopScene.h"
#include "engine/render/SceneDrawer.h"

namespace {

using Clock = std::chrono::steady_clock;
using WorkshopScene = bench::WorkshopScene;

void BM_EmptyWorkshopFrame(benchmark::State& state) { bench::measureEmptyFrame<WorkshopScene>(state); }

bool openRecipe(WorkshopScene& scene, benchmark::State& state) {
    if (!scene.openRecipe()) {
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
    const size_t allocationsBefore = heap::allocations.load();
    const auto started = Clock::now();
    for (auto _ : state) {
        silver += 1;
        client::USER->fields["resources"]["5"]["value"] = silver;
        scene.workshop->smithEnterFrame();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    // The silver line's label is written anew each refresh here (the amount changes every frame).
    state.counters["allocations"] = benchmark::Counter(double(heap::allocations.load() - allocationsBefore),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_InventoryOpen(benchmark::State& state) {
    WorkshopScene scene;
    // /0 draws plainly (opaque fills blended and hiding nothing, turned pictures turned at every
    // draw), /1 as the client draws: the same pixels.
    scene.renderer.drawer().setDrawsPlainly(state.range(0) == 0);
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
BENCHMARK(BM_InventoryOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
