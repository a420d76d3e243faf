// One frame of the HUD over a logged-in player on the headless renderer: the header (its per-frame
// refresh of resources, units and power), the bottom bar with the free chest and the quest marquee,
// and the process panel with 60 rows counting down (the game clock's tick every 30th frame, the bars'
// own per-frame refresh), a touch hit-tested on a row's button, the frame drawn. Baseline in the same
// run: the empty frame of the same stage. ofBudget is the frame's share of 33.3 ms, vsEmpty its ratio
// to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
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


std::string loginAnswer() {
    json resources, growth, queues;
    for (int id = 1; id <= 6; ++id) {
        resources[std::to_string(id)] = {{"value", 100}, {"maxValue", 1000}};
        growth[std::to_string(id)] = {{"value", 1}};
    }
    return bench::authorization(
        {{"resources", resources}, {"resourcesGrowth", growth}, {"bonuses", json::object()},
         {"queuesRange", {{"buildingsQueue", 1}}},
         {"hero", {{"heroId", "1"}, {"heroLevel", 3}, {"exp", 40}}},
         {"counters", {{"power", {{"count", 1234}}}}},
         {"temporaryChest", {{"endTime", 100000}, {"currentTime", 100}}},
         {"alliance", {{"inAllianceFlag", true},
                       {"process", {{"1", {{"9", {{"userId", 12}, {"helpCount", 0}, {"maxProcessHelpCount", 5}}}}}}}}}},
        {{"resources", {{"1", {{"variable", "wood"}}}}}, {"heroesInfo", {{"levelsTable", {{"3", {{"maxExp", 900}}}}}}}});
}

// A logged-in player on a headless stage, with the panel of `rows` rows (expanded when it can be),
// and the header and the bottom bar when `withBars`.
struct HudScene : bench::LoggedInClient {
    std::shared_ptr<client::ProgressTimersMenuClass> panel;
    std::shared_ptr<client::HeaderClass> header;
    std::shared_ptr<client::BottomMenuClass> bar;
    double hitX = kScreenW / 2.0, hitY = kScreenH / 2.0;
    int frames = 0;

    explicit HudScene(int rows, bool withBars = false) : LoggedInClient(kScreenW, kScreenH, loginAnswer()) {
        if (withBars) {
            header = client::HeaderClass::create();
            client::services().header.install(header);
            bar = client::BottomMenuClass::create();
            client::bottomMenuManager = bar;
            client::services().navigation.install(bar);
            if (header) header->createAllianceHelpProcessButton();
        }
        if (rows > 0) {
            panel = std::make_shared<client::ProgressTimersMenuClass>(*link, client::DATA);
            client::services().processPanel.install(panel);
            for (int i = 0; i < rows; ++i)
                panel->createProgress({{"typeOfProgress", "5"}, {"id", std::to_string(i)}, {"maxValue", 1e6 + i * 60},
                                       {"currentValue", 0}, {"mainDesc", "Treatment"}, {"secondDesc", "12 units"}});
            panel->progressMenuOpenButtonListener();
            loop.advance(clock, 300);
            const auto& parts = panel->view()->rows.begin()->second;
            const auto at = parts.accelerator->contentBounds().centre();
            hitX = at.x;
            hitY = at.y;
        }
        frame();
    }
    ~HudScene() {
        if (panel) panel->remove();
        panel.reset();
        if (bar) bar->remove();
        bar.reset();
        client::bottomMenuManager.reset();
        if (header) header->remove();
        header.reset();
    }

    size_t frame() {
        // The game clock ticks once a second: one frame in 30 carries the tick.
        if (client::USER && ++frames % 30 == 0) {
            client::USER->globalTimerCorrectiveValue = 1;
            if (panel) panel->updateValues();
        }
        loop.advance(clock, 33);  // the bars' per-frame refresh and the loop's own frame work
        const size_t hits = stage.input().objectsAt(hitX, hitY).size();
        renderer.renderFrame(stage);
        return hits;
    }
};

double emptyFrameMs = 0;  // the baseline, measured first in this run

void runFrames(benchmark::State& state, HudScene& scene, double* keep = nullptr) {
    const size_t allocationsBefore = heap::allocations.load();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(scene.frame());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const double perFrame = ms / static_cast<double>(state.iterations());
    if (keep) *keep = perFrame;
    state.counters["msPerFrame"] = perFrame;
    state.counters["ofBudget"] = perFrame / 33.3;
    if (emptyFrameMs > 0) state.counters["vsEmpty"] = perFrame / emptyFrameMs;
    state.counters["allocations"] =
        benchmark::Counter(double(heap::allocations.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["drawn"] = double(scene.renderer.drawer().lastFrame().drawn);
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
BENCHMARK(BM_ProcessPanel60RowsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderAndBottomBarFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HudWith60RowsFrame)->Unit(benchmark::kMillisecond);
