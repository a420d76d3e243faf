// The town over a logged-in player with the shipped game data on the headless renderer.
// - BM_EmptyTownFrame: the same stage without the town (the baseline, measured first).
// - BM_TownGlideFrame: one frame of the town with all sixteen places built while it glides after a
//   fling: the glide step, the parallax layers, the clouds' drift, the frame drawn. A new fling starts
//   (outside the timing) whenever the glide has run out.
// - BM_BuildWindowRefresh: the build window of every building type open at once, and per frame the
//   refresh each window runs (re-marking its requirements, its buttons, gold price and time).
// - BM_IdleTownFrame: the town with the header and the bar, left alone (clouds, marquee, header),
//   drawn whole from the kept picture (/0) and in the areas that changed (/1).
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
// Peers in the same run: BM_ReplayRecordedTownGlide replays by bare SDL calls the draw list of a
// gliding frame recorded before the engine's speed work (bench/drawlists/town-glide: vsReplay), and
// BM_MemcpyBandwidth gives the time memcpy needs to write the bytes a frame wrote (vsMemoryLimit).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "Peers.h"
#include "TownScene.h"
#include "HeapCounter.h"
#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/buildings/BuildingMenuClass.h"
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

// The baselines, measured first in this run.
double emptyFrameMs = 0;
double replayMs = 0;         // the recorded gliding frame replayed by bare SDL calls
double memcpyBytesPerMs = 0;  // the machine's memory bandwidth

void BM_ReplayRecordedTownGlide(benchmark::State& state) {
    replayMs = bench::replayRecordedFrame(state, "town-glide");
}

void BM_MemcpyBandwidth(benchmark::State& state) { memcpyBytesPerMs = bench::memcpyBytesPerMs(state); }

// Against the peers: the replayed draw list, and the time memcpy takes to write as many bytes as
// the frame wrote (vsMemoryLimit); screensWritten is those bytes in screens of 640 x 1136.
void reportAgainstPeers(benchmark::State& state, double perFrame, double bytesPerFrame) {
    if (replayMs > 0) state.counters["vsReplay"] = perFrame / replayMs;
    state.counters["screensWritten"] = bytesPerFrame / (kScreenW * kScreenH * 4.0);
    if (memcpyBytesPerMs > 0 && bytesPerFrame > 0)
        state.counters["vsMemoryLimit"] = perFrame / (bytesPerFrame / memcpyBytesPerMs);
}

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
    scene.settle();
    double ms = 0, bytes = 0;
    size_t allocations = 0;
    int glideFrames = 0;
    heap::traceSites(true);
    heap::pauseSites(true);
    for (auto _ : state) {
        if (!scene.farm->gliding()) {
            state.PauseTiming();
            scene.fling();
            state.ResumeTiming();
        }
        const size_t allocationsBefore = heap::allocations.load();
        heap::pauseSites(false);
        const auto started = Clock::now();
        scene.frame();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        heap::pauseSites(true);
        allocations += heap::allocations.load() - allocationsBefore;
        bytes += double(scene.renderer.drawer().canvas().bytesWritten());
        if (scene.farm->gliding()) ++glideFrames;
    }
    heap::printSites(size_t(state.iterations()));
    report(state, ms, allocations);
    reportAgainstPeers(state, ms / double(state.iterations()), bytes / double(state.iterations()));
    state.counters["glidingShare"] = double(glideFrames) / double(state.iterations());
    state.counters["drawn"] = double(scene.renderer.drawer().lastFrame().drawn);
}

// The town after login with the header and the bar, left alone: the clouds drift, the quest name
// scrolls, the header refreshes itself every frame. Each frame is drawn (the headless renderer
// draws every frame it is asked for), so this is the cost of one idle frame and its allocations.
void BM_IdleTownFrame(benchmark::State& state) {
    TownScene scene;
    if (!scene.makeTown() || !scene.addHud()) {
        state.SkipWithError("the town, the header or the bar is incomplete");
        return;
    }
    // 0: every frame drawn whole from the kept picture (how near the drawing comes to the memory
    // limit); 1: over a target that keeps its pixels, only the areas that changed.
    scene.renderer.drawer().setTargetKeepsPixels(state.range(0) != 0);
    for (int i = 0; i < 40; ++i) scene.frame();  // caches settle
    double bytes = 0;
    const size_t allocationsBefore = heap::allocations.load();
    heap::traceSites(true);
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.frame();
        bytes += double(scene.renderer.drawer().canvas().bytesWritten());
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    heap::printSites(size_t(state.iterations()));
    report(state, ms, heap::allocations.load() - allocationsBefore);
    reportAgainstPeers(state, ms / double(state.iterations()), bytes / double(state.iterations()));
}

// The idle town's frames start from the kept picture of the still town under the clouds (with a
// third argument of 1, over a target that keeps its pixels, as a window's: only the areas that
// changed are drawn again); each is compared pixel for pixel with the same tree drawn whole by a
// fresh renderer (drawn twice, so its scaled copies are in use as the kept renderer's are), at both
// screen sizes.
void BM_IdleTownFromKeptPictureAsWhole(benchmark::State& state) {
    TownScene scene(int(state.range(0)), int(state.range(1)));
    if (!scene.makeTown() || !scene.addHud()) {
        state.SkipWithError("the town, the header or the bar is incomplete");
        return;
    }
    scene.renderer.drawer().setTargetKeepsPixels(state.range(2) != 0);
    for (int i = 0; i < 40; ++i) scene.frame();
    const uint64_t resumedBefore = scene.renderer.drawer().framesResumed();
    const uint64_t inPartBefore = scene.renderer.drawer().framesInPart();
    size_t frames = 0, differing = 0;
    for (auto _ : state) {
        scene.frame();
        ++frames;
        state.PauseTiming();
        engine::SurfaceRenderer whole(scene.renderer.width(), scene.renderer.height());
        whole.renderFrame(scene.stage);
        whole.renderFrame(scene.stage);
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const SDL_Color a = whole.pixel(x, y), b = scene.renderer.pixel(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        state.ResumeTiming();
    }
    const double resumed = double(scene.renderer.drawer().framesResumed() - resumedBefore);
    state.counters["resumedShare"] = resumed / double(frames);
    state.counters["inPartShare"] = double(scene.renderer.drawer().framesInPart() - inPartBefore) / double(frames);
    state.counters["pixelsDiffering"] = double(differing);
    if (differing) state.SkipWithError("a frame from the kept picture differs from the whole frame");
}
BENCHMARK(BM_IdleTownFromKeptPictureAsWhole)
    ->Args({640, 1136, 0})
    ->Args({480, 800, 0})
    ->Args({640, 1136, 1})
    ->Args({480, 800, 1})
    ->Iterations(25);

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
BENCHMARK(BM_ReplayRecordedTownGlide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyBandwidth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownGlideFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleTownFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWindowRefresh)->Unit(benchmark::kMillisecond);
