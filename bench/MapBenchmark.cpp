// The world map over a logged-in player on the headless renderer, its castle at 1000, 1000, every
// area answered from a simple generator (a castle, a field or a camp on one cell in seven).
// - BM_EmptyMapFrame: the same stage without the map (the baseline, measured first).
// - BM_MapGlideFrame: one frame while the map glides east fast enough to shift a strip of cells
//   every frame: the glide step, the strip's re-targeting with its cached objects, the frame drawn.
//   objectsBefore / objectsAfter count the stage's objects around the run (the pool never grows).
// - BM_WholePoolShift: one move wider than the window, so every cell of the pool is re-targeted.
// - BM_GoToCellJump: a jump to a far cell with the answers of all the areas it asked for applied.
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
#include "HeapCounter.h"
#include "client/Globals.h"
#include "client/link/NetworkClass.h"
#include "client/map/MapAnswers.h"
#include "client/map/MapClass.h"
#include "client/map/PerlinClass.h"
#include "client/player/UserClass.h"
#include "engine/display/Stage.h"
#include "engine/render/SceneDrawer.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int kScreenW = 640, kScreenH = 1136;

json areaAnswer(const std::string& area) {
    const long long id = std::stoll(area);
    json cells = json::object();
    if (id >= 1 && id <= 40000) {
        const long long ax = (id - 1) % 200, ay = (id - 1) / 200;
        for (long long y = ay * 10 + 1; y <= ay * 10 + 10; ++y)
            for (long long x = ax * 10 + 1; x <= ax * 10 + 10; ++x) {
                const long long pick = (x * 31 + y * 17) % 21;
                const std::string key = std::to_string(x) + "." + std::to_string(y);
                if (pick == 0) cells[key] = {{"objectType", 1}, {"objectName", "Ivo"}, {"objectLevel", 1 + x % 20}};
                if (pick == 1) cells[key] = {{"objectType", 2}, {"objectId", "1"}, {"objectLevel", 2}, {"userId", 0}, {"marchId", 0}};
                if (pick == 2) cells[key] = {{"objectType", 3}, {"objectId", "1"}, {"objectLevel", 3}, {"count", 30}};
            }
    }
    return {{"areaId", area}, {"cells", cells}};
}

struct MapScene : bench::LoggedInClient {
    std::shared_ptr<client::MapClass> view;
    std::shared_ptr<client::NetworkClass> alias;

    MapScene()
        : LoggedInClient(kScreenW, kScreenH,
                         bench::authorization({{"castle", {{"X", 1000}, {"Y", 1000}}},
                                               {"farm", {{"buildings", json::object()}, {"units", json::object()}}},
                                               {"marches", json::object()},
                                               {"queuesRange", {{"marchesQueue", 2}}}},
                                              bench::shippedGameData())) {
        alias = std::shared_ptr<client::NetworkClass>(std::shared_ptr<void>(), link.get());
        client::networkManager = alias;
        if (!client::perlinNoise) client::perlinNoise = std::make_shared<client::PerlinClass>();
    }
    ~MapScene() {
        if (view) view->remove();
        view.reset();
        client::map.reset();
        client::networkManager.reset();
    }
    // Answers every area the view asked for since the last call.
    void answerAreas() {
        for (const auto& [area, cached] : view->areasInfo.items())
            if (cached.empty()) {
                json answer = areaAnswer(area);
                view->updateArea(answer);
            }
    }
    bool makeMap() {
        view = client::MapClass::create();
        client::map = view;
        if (!view) return false;
        answerAreas();
        return view->cells.size() == 160;
    }
    void frame() {
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
};

double emptyFrameMs = 0;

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
    bool eastwards = true;
    for (auto _ : state) {
        state.PauseTiming();
        // One cell width per 33 ms frame, after the frame's friction; turn back before the world's edge.
        if (eastwards && scene.view->maxX > 1900) eastwards = false;
        if (!eastwards && scene.view->minX < 100) eastwards = true;
        const double speed = scene.view->geometry.cellWidth / 33.0 / (scene.view->drag.glide.friction * 0.97);
        scene.view->glideWith(eastwards ? -speed : speed, 0);
        scene.answerAreas();
        state.ResumeTiming();
        const size_t allocationsBefore = heap::allocations.load();
        const auto started = Clock::now();
        scene.frame();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        allocations += heap::allocations.load() - allocationsBefore;
    }
    report(state, ms, allocations);
    state.counters["columnsMoved"] = double(std::llabs(scene.view->minX - firstColumn));
    state.counters["objectsBefore"] = objectsBefore;
    state.counters["objectsAfter"] = double(scene.stage.allObjects().size());
    state.counters["pool"] = double(scene.view->cells.size());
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

}  // namespace

BENCHMARK(BM_EmptyMapFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapGlideFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_WholePoolShift)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoToCellJump)->Unit(benchmark::kMillisecond);
