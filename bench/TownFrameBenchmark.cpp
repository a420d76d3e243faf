// The town over a logged-in player with the shipped game data on the headless renderer.
// - BM_EmptyTownFrame: the same stage without the town (the baseline, measured first).
// - BM_TownGlideFrame: one frame of the town with all sixteen places built while it glides after a
//   fling: the glide step, the parallax layers, the clouds' drift, the frame drawn. A new fling starts
//   (outside the timing) whenever the glide has run out.
// - BM_BuildWindowRefresh: the build window of every building type open at once, and per frame the
//   refresh each window runs (re-marking its requirements, its buttons, gold price and time).
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "TownScene.h"
#include "HeapCounter.h"
#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/town/BuildingMenuClass.h"
#include "client/town/FarmClass.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/services/MemoryCredentials.h"
#include "engine/services/testing/MemoryFiles.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int kScreenW = 640, kScreenH = 1136;


using bench::TownScene;

double emptyFrameMs = 0;  // the baseline, measured first in this run

void report(benchmark::State& state, double ms, size_t allocations) {
    const double perFrame = ms / static_cast<double>(state.iterations());
    state.counters["msPerFrame"] = perFrame;
    state.counters["ofBudget"] = perFrame / 33.3;
    if (emptyFrameMs > 0) state.counters["vsEmpty"] = perFrame / emptyFrameMs;
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void BM_EmptyTownFrame(benchmark::State& state) {
    TownScene scene;
    scene.frame();
    const size_t allocationsBefore = heap::allocations.load();
    const auto started = Clock::now();
    for (auto _ : state) scene.frame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    emptyFrameMs = ms / static_cast<double>(state.iterations());
    report(state, ms, heap::allocations.load() - allocationsBefore);
}

void BM_TownGlideFrame(benchmark::State& state) {
    TownScene scene;
    if (!scene.makeTown()) {
        state.SkipWithError("the town did not get its sixteen places");
        return;
    }
    scene.frame();
    double ms = 0;
    size_t allocations = 0;
    int glideFrames = 0;
    for (auto _ : state) {
        if (!scene.farm->gliding()) {
            state.PauseTiming();
            scene.fling();
            state.ResumeTiming();
        }
        const size_t allocationsBefore = heap::allocations.load();
        const auto started = Clock::now();
        scene.frame();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        allocations += heap::allocations.load() - allocationsBefore;
        if (scene.farm->gliding()) ++glideFrames;
    }
    report(state, ms, allocations);
    state.counters["glidingShare"] = double(glideFrames) / double(state.iterations());
    state.counters["drawn"] = double(scene.renderer.drawer().lastFrame().drawn);
}

void BM_BuildWindowRefresh(benchmark::State& state) {
    TownScene scene;
    if (!scene.openEveryBuildWindow()) {
        state.SkipWithError("not every building type opened its build window");
        return;
    }
    const size_t allocationsBefore = heap::allocations.load();
    const auto started = Clock::now();
    for (auto _ : state) {
        for (auto& window : scene.windows) {
            window->checkUpdateWindowObjectRequirementsStatus();
            window->setUpdateWindowButtonsEnable();
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    report(state, ms, heap::allocations.load() - allocationsBefore);
    state.counters["msPerWindow"] = ms / static_cast<double>(state.iterations()) / double(scene.windows.size());
}

}  // namespace

BENCHMARK(BM_EmptyTownFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownGlideFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWindowRefresh)->Unit(benchmark::kMillisecond);
