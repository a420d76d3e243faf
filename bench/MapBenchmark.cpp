// The world map over a logged-in player on the headless renderer (bench/MapScene.h).
// - BM_EmptyMapFrame: the same stage without the map (the baseline, measured first).
// - BM_ReplayRecordedMapGlide: such a frame's draw list (bench/drawlists/map-glide) replayed by bare
//   SDL calls, measured before the glide.
// - BM_MapGlideFrame: one frame while the map glides east fast enough to shift a strip of cells
//   every frame: the glide step, the strip's re-targeting with its cached objects, the frame drawn;
//   vsReplay is its ratio to the replay.
//   objectsBefore / objectsAfter count the stage's objects around the run (the pool never grows).
// - BM_MapAtRestWithAMarch/0, /1: the map still under a walking army, drawn plainly and as the client draws.
// - BM_WholePoolShift: one move wider than the window, so every cell of the pool is re-targeted.
// - BM_GoToCellJump: a jump to a far cell with the answers of all the areas it asked for applied.
// - BM_SignatureWalk/0, /1: the drawer's walk of the still map's whole tree for its signature alone,
//   the tree in the caches (/0) and pushed out of them before each walk (/1), as in a window, where
//   the walk comes a tenth of a second after other work. perObjectNs divides by the objects walked.
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeapCounter.h"
#include "MapScene.h"
#include "Peers.h"
#include "engine/render/SceneDrawer.h"

namespace {

using Clock = std::chrono::steady_clock;

using MapScene = bench::MapScene;

double emptyFrameMs = 0;
double replayMs = 0;  // the recorded gliding frame replayed by bare SDL calls

void BM_ReplayRecordedMapGlide(benchmark::State& state) { replayMs = bench::replayRecordedFrame(state, "map-glide"); }

void report(benchmark::State& state, double ms, size_t allocations) {
    const double perFrame = ms / static_cast<double>(state.iterations());
    state.counters["msPerFrame"] = perFrame;
    state.counters["ofBudget"] = perFrame / 33.3;
    if (emptyFrameMs > 0) state.counters["vsEmpty"] = perFrame / emptyFrameMs;
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void BM_EmptyMapFrame(benchmark::State& state) {
    MapScene scene;
    scene.frame();
    const size_t allocationsBefore = heap::allocations.load();
    const auto started = Clock::now();
    for (auto _ : state) scene.frame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    emptyFrameMs = ms / static_cast<double>(state.iterations());
    report(state, ms, heap::allocations.load() - allocationsBefore);
}

void BM_MapGlideFrame(benchmark::State& state) {
    MapScene scene;
    if (!scene.makeMap()) {
        state.SkipWithError("the map did not fill its pool");
        return;
    }
    scene.frame();
    const double objectsBefore = double(scene.stage.allObjects().size());
    const long long firstColumn = scene.view->minX;
    double ms = 0;
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.glideACellAFrame(100, 1900);  // turning back before the world's edge
        scene.answerAreas();
        state.ResumeTiming();
        const size_t allocationsBefore = heap::allocations.load();
        const auto started = Clock::now();
        scene.frame();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        allocations += heap::allocations.load() - allocationsBefore;
    }
    report(state, ms, allocations);
    if (replayMs > 0) state.counters["vsReplay"] = ms / double(state.iterations()) / replayMs;
    state.counters["columnsMoved"] = double(std::llabs(scene.view->minX - firstColumn));
    state.counters["objectsBefore"] = objectsBefore;
    state.counters["objectsAfter"] = double(scene.stage.allObjects().size());
    state.counters["pool"] = double(scene.view->cells.size());
}

// The map standing still under a march whose army walks its line (an ambient motion: in a window it
// is shown ten times a second); per frame the loop's turn and the frame drawn. /0 draws plainly (the
// march line's turned pieces and the army's mirror turned at every draw, opaque fills blended),
// /1 as the client draws: the ratio of the two is the saving.
void BM_MapAtRestWithAMarch(benchmark::State& state) {
    MapScene scene;
    if (!scene.makeMap()) {
        state.SkipWithError("the map did not fill its pool");
        return;
    }
    scene.addMarch();
    scene.renderer.drawer().setDrawsPlainly(state.range(0) == 0);
    for (int i = 0; i < 60; ++i) scene.frame();
    const size_t allocationsBefore = heap::allocations.load();
    const auto started = Clock::now();
    for (auto _ : state) scene.frame();
    report(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count(),
           heap::allocations.load() - allocationsBefore);
    state.counters["marches"] = double(scene.view->marches.size());
}

void BM_WholePoolShift(benchmark::State& state) {
    MapScene scene;
    if (!scene.makeMap()) {
        state.SkipWithError("the map did not fill its pool");
        return;
    }
    const double jump = scene.view->geometry.cellWidth * 9;
    bool eastwards = true;
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (eastwards && scene.view->maxX > 1900) eastwards = false;
        if (!eastwards && scene.view->minX < 100) eastwards = true;
        engine::TouchEvent event;
        event.phase = engine::TouchPhase::began;
        event.x = event.xStart = 320;
        event.y = event.yStart = 568;
        scene.view->touch(event);
        scene.answerAreas();
        event.phase = engine::TouchPhase::moved;
        event.x = 320 + (eastwards ? -jump : jump);
        // Far moves pass the drag bound; keep the layer in range by starting from the window's centre.
        scene.view->mainMap->x = (scene.view->drag.bounds.minX + scene.view->drag.bounds.maxX) / 2;
        state.ResumeTiming();
        const auto started = Clock::now();
        scene.view->touch(event);
        ms += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        state.PauseTiming();
        event.phase = engine::TouchPhase::ended;
        scene.view->touch(event);
        state.ResumeTiming();
    }
    state.counters["msPerShift"] = ms / static_cast<double>(state.iterations());
    state.counters["pool"] = double(scene.view->cells.size());
}

void BM_GoToCellJump(benchmark::State& state) {
    MapScene scene;
    if (!scene.makeMap()) {
        state.SkipWithError("the map did not fill its pool");
        return;
    }
    long long target = 100;
    double ms = 0;
    for (auto _ : state) {
        target = target >= 1900 ? 100 : target + 37;
        const auto started = Clock::now();
        scene.view->goToCell(double(target), double(2000 - target));
        scene.answerAreas();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    state.counters["msPerJump"] = ms / static_cast<double>(state.iterations());
    state.counters["areasCached"] = double(scene.view->areasInfo.size());
}

// Writes over a buffer larger than the last-level cache, so the next walk finds nothing there.
void pushOutOfCaches() {
    static std::vector<uint64_t> sweep(64u << 20 >> 3);
    for (size_t i = 0; i < sweep.size(); i += 8) sweep[i] += i;
    benchmark::DoNotOptimize(sweep.data());
}

void BM_SignatureWalk(benchmark::State& state) {
    MapScene scene;
    if (!scene.makeMap()) {
        state.SkipWithError("the map did not fill its pool");
        return;
    }
    for (int i = 0; i < 10; ++i) scene.frame();
    engine::SceneDrawer& drawer = scene.renderer.drawer();
    const bool cold = state.range(0) == 1;
    const uint64_t first = drawer.signatureOf(scene.stage);
    double ms = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            pushOutOfCaches();
            state.ResumeTiming();
        }
        const auto started = Clock::now();
        const uint64_t signature = drawer.signatureOf(scene.stage);
        ms += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        if (signature != first) {
            state.SkipWithError("the still map's signature changed");
            return;
        }
    }
    const double objects = double(scene.stage.allObjects().size());
    state.counters["msPerWalk"] = ms / double(state.iterations());
    state.counters["perObjectNs"] = ms * 1e6 / double(state.iterations()) / objects;
    state.counters["objects"] = objects;
}

}  // namespace

BENCHMARK(BM_EmptyMapFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayRecordedMapGlide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapGlideFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_MapAtRestWithAMarch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePoolShift)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoToCellJump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignatureWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
