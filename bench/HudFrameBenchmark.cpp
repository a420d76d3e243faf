// One frame of the HUD over a logged-in player on the headless renderer: the header (its per-frame
// refresh of resources, units and power), the bottom bar with the free chest and the quest marquee,
// and the process panel with 60 rows counting down (the game clock's tick every 30th frame, the bars'
// own per-frame refresh, the rows' description swap every 5 s), a touch hit-tested on a row's button,
// the frame drawn; timed after the scene settled (kSettleFrames). Baseline in the same
// run: the empty frame of the same stage. ofBudget is the frame's share of 33.3 ms, vsEmpty its ratio
// to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "HudScene.h"
#include "Peers.h"
#include "HeapCounter.h"
#include "client/Globals.h"
#include "client/Services.h"
#include "client/hud/BottomMenuClass.h"
#include "client/hud/HeaderClass.h"
#include "client/hud/ProcessPanelView.h"
#include "client/hud/ProgressTimersMenuClass.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/services/MemoryCredentials.h"
#include "engine/services/testing/MemoryFiles.h"

namespace {

using nlohmann::json;
constexpr int kScreenW = 640, kScreenH = 1136;


using bench::HudScene;

double emptyFrameMs = 0;  // the baseline, measured first in this run
// The peer: the frame of the header, the bar and 60 rows recorded before the engine's speed work
// (bench/drawlists/hud-60-rows), replayed by bare SDL calls.
double replayMs = 0;

void BM_ReplayRecordedHud60Rows(benchmark::State& state) { replayMs = bench::replayRecordedFrame(state, "hud-60-rows"); }

// Before the timed frames: the first clock tick (its one-time work: the first update-queue request)
// and two description swaps of the rows (their transition records' room grown once, and the hidden
// descriptions' textures let go of once and made again).
constexpr int kSettleFrames = 330;

void runFrames(benchmark::State& state, HudScene& scene, double* keep = nullptr) {
    for (int i = 0; i < kSettleFrames; ++i) scene.frame();
    const size_t allocationsBefore = heap::allocations.load();
    heap::traceSites(true);
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(scene.frame());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const size_t allocations = heap::allocations.load() - allocationsBefore;  // before the counters' own
    heap::printSites(size_t(state.iterations()));
    const double perFrame = ms / static_cast<double>(state.iterations());
    if (keep) *keep = perFrame;
    state.counters["msPerFrame"] = perFrame;
    state.counters["ofBudget"] = perFrame / 33.3;
    if (emptyFrameMs > 0) state.counters["vsEmpty"] = perFrame / emptyFrameMs;
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["drawn"] = double(scene.renderer.drawer().lastFrame().drawn);
    if (replayMs > 0 && scene.panel && scene.header) state.counters["vsReplay"] = perFrame / replayMs;
}

void BM_EmptyHudFrame(benchmark::State& state) {
    HudScene scene(0);
    runFrames(state, scene, &emptyFrameMs);
}

bool complete(benchmark::State& state, const HudScene& scene, int rows, bool withBars) {
    if (rows > 0 && (!scene.panel || scene.panel->progressCount != rows || scene.panel->close)) {
        state.SkipWithError("the panel did not get its rows expanded");
        return false;
    }
    if (withBars && (!scene.header || !scene.bar || !scene.header->heroButton || !scene.bar->commonChest)) {
        state.SkipWithError("the header or the bottom bar is incomplete");
        return false;
    }
    return true;
}

void BM_ProcessPanel60RowsFrame(benchmark::State& state) {
    HudScene scene(60);
    if (complete(state, scene, 60, false)) runFrames(state, scene);
}

void BM_HeaderAndBottomBarFrame(benchmark::State& state) {
    HudScene scene(0, true);
    if (complete(state, scene, 0, true)) runFrames(state, scene);
}

// The whole HUD: header, bottom bar and the 60 rows.
void BM_HudWith60RowsFrame(benchmark::State& state) {
    HudScene scene(60, true);
    if (complete(state, scene, 60, true)) runFrames(state, scene);
}

}  // namespace

BENCHMARK(BM_EmptyHudFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayRecordedHud60Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessPanel60RowsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderAndBottomBarFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HudWith60RowsFrame)->Unit(benchmark::kMillisecond);
