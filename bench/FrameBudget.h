#pragma once
// What the screens' frame benchmarks share: the shipped sample game data, and the counters that
// put a frame against the 33.3 ms budget and against the empty frame measured first in the same
// run (`msPerFrame`, `ofBudget`, `vsEmpty`). Compare ratios, not milliseconds: the machine is shared.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ShippedGameData.h"

namespace bench {


// The empty frame of this run in ms: its benchmark sets it and runs first.
inline double& emptyFrameMs() {
    static double ms = 0;
    return ms;
}

// `ms` spent over the state's iterations, one frame each.
inline double reportFrame(benchmark::State& state, double ms) {
    const double perFrame = ms / static_cast<double>(state.iterations());
    state.counters["msPerFrame"] = perFrame;
    state.counters["ofBudget"] = perFrame / 33.3;
    if (emptyFrameMs() > 0) state.counters["vsEmpty"] = perFrame / emptyFrameMs();
    return perFrame;
}

// The empty frame of a logged-in `Scene` (its `frame()` advances the loop and draws): the run's
// baseline, measured first.
template <class Scene>
void measureEmptyFrame(benchmark::State& state) {
    Scene scene;
    scene.frame();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) scene.frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    emptyFrameMs() = ms / static_cast<double>(state.iterations());
    reportFrame(state, ms);
}

}  // namespace bench
