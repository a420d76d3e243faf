// The tutorial's overlay over the town on the headless renderer.
// - BM_IdleTownFrame: the town with the header and the bar, left alone (the baseline, measured first).
// - BM_TutorialOverlayFrame: the same town under the overlay: the dark mask around a hole, the
//   invisible catcher and the bobbing arrow, whose legs run for ever.
// vsIdleTown is the overlay frame's ratio to the idle town's in the same run, ofBudget a frame's share
// of 33.3 ms; allocations per frame must stay 0.
#include <benchmark/benchmark.h>

#include <chrono>

#include "HeapCounter.h"
#include "TownScene.h"
#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/tutorial/TutorialClass.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::TownScene;

double idleTownMs = 0;

double timeFrames(benchmark::State& state, TownScene& scene, size_t& allocations) {
    for (int i = 0; i < 60; ++i) scene.frame();  // caches and the arrow's first legs settle
    const size_t before = heap::allocations.load();
    const auto started = Clock::now();
    for (auto _ : state) scene.frame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    allocations = heap::allocations.load() - before;
    return ms / double(state.iterations());
}

void report(benchmark::State& state, double perFrame, size_t allocations) {
    state.counters["msPerFrame"] = perFrame;
    state.counters["ofBudget"] = perFrame / 33.3;
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void BM_IdleTownFrame(benchmark::State& state) {
    TownScene scene;
    if (!scene.makeTown() || !scene.addHud()) {
        state.SkipWithError("the town, the header or the bar is incomplete");
        return;
    }
    size_t allocations = 0;
    idleTownMs = timeFrames(state, scene, allocations);
    report(state, idleTownMs, allocations);
}

void BM_TutorialOverlayFrame(benchmark::State& state) {
    TownScene scene;
    if (!scene.makeTown() || !scene.addHud()) {
        state.SkipWithError("the town, the header or the bar is incomplete");
        return;
    }
    client::USER->fields["tutorialFlag"] = 4;
    auto tutorial = client::TutorialClass::create();
    tutorial->buildOverlay();
    // The hole over the bottom bar's quest button, as phase 5 places it.
    tutorial->changeArrowMaskListener({.maskX = -0.1 * TownScene::kScreenW, .maskY = 0.45 * TownScene::kScreenH,
                                       .maskWidth = 0.1578125 * TownScene::kScreenW,
                                       .maskHeight = 0.18125 * TownScene::kScreenW});
    size_t allocations = 0;
    const double perFrame = timeFrames(state, scene, allocations);
    report(state, perFrame, allocations);
    if (idleTownMs > 0) state.counters["vsIdleTown"] = perFrame / idleTownMs;
    tutorial->remove();
}

}  // namespace

BENCHMARK(BM_IdleTownFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutorialOverlayFrame)->Unit(benchmark::kMillisecond);
