// The shop and the speed-up list over a logged-in player with the shipped game data, headless.
// - BM_EmptyShopFrame: the same stage with nothing open (the baseline, measured first).
// - BM_ShopLongestListFill: the shop's longest list of the shipped data (the category with the most
//   offered items, in the shop tab) filled anew and drawn once, as every tab or category switch does.
// - BM_SpeedUpListFrame: the speed-up list of a construction open with its free card's countdown; per
//   frame the loop's turn (timers, the cards' countdowns) and the frame drawn.
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
// Peer in the same run: BM_ReplayRecordedShopFill replays by bare SDL calls the draw list of one fill's
// frame as the client draws it (bench/drawlists/shop-fill): the fill's vsReplay.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FrameBudget.h"
#include "Peers.h"
#include "ShopScene.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using bench::ShopScene;

void BM_EmptyShopFrame(benchmark::State& state) { bench::measureEmptyFrame<ShopScene>(state); }

double replayMs = 0;  // the recorded fill's frame replayed by bare SDL calls, measured first

void BM_ReplayRecordedShopFill(benchmark::State& state) { replayMs = bench::replayRecordedFrame(state, "shop-fill"); }

void BM_ShopLongestListFill(benchmark::State& state) {
    ShopScene scene;
    if (!bench::openLongestList(scene)) {
        state.SkipWithError("the shop listed nothing");
        return;
    }
    scene.frame();
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.shop->fillScroll();
        scene.frame();
    }
    const double perFrame =
        bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    if (replayMs > 0) state.counters["vsReplay"] = perFrame / replayMs;
    state.counters["cards"] = double(scene.shop->listed.size());
}

void BM_SpeedUpListFrame(benchmark::State& state) {
    ShopScene scene;
    scene.list->show({{"typeOfProgress", "1"}, {"id", "4"}, {"currentValue", 600}, {"maxValue", 3600}});
    if (!scene.list->accelerator0Group) {
        state.SkipWithError("the speed-up list has no free card");
        return;
    }
    scene.frame();
    const auto started = Clock::now();
    for (auto _ : state) scene.frame();
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    state.counters["cards"] = double(scene.list->listed.size() + 1);
}

}  // namespace

BENCHMARK(BM_EmptyShopFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayRecordedShopFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopLongestListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeedUpListFrame)->Unit(benchmark::kMillisecond);
