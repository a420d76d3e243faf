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


json shippedGameData() {
    std::ifstream in(BRENVALE_GAME_DATA, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// Every place built at level 1, resources half way to what the next levels ask, one free slot.
std::string loginAnswer(const json& gameData) {
    json resources, growth, buildings;
    for (int id = 1; id <= 6; ++id) {
        resources[std::to_string(id)] = {{"value", 300}, {"maxValue", 5000}};
        growth[std::to_string(id)] = {{"value", 1}};
    }
    for (const auto& [id, building] : gameData["buildings"].items())
        buildings["2" + id] = {{"buildingId", id}, {"level", 1}, {"userBuildingId", "2" + id}, {"slotId", id},
                               {"inBuildFlag", false}};
    return bench::authorization({{"resources", resources},
                                 {"resourcesGrowth", growth},
                                 {"bonuses", {{"buildingBuildSpeed", {{"value", 10}}}}},
                                 {"queuesRange", {{"buildingsQueue", 1}}},
                                 {"farm", {{"buildings", buildings}, {"units", json::object()}}},
                                 {"researches", json::object()},
                                 {"items", json::object()},
                                 {"crystals", json::object()}},
                                gameData);
}

struct TownScene : bench::LoggedInClient {
    std::shared_ptr<client::FarmClass> farm;
    std::vector<std::shared_ptr<client::BuildingMenuClass>> windows;
    bool flingLeft = true;

    TownScene() : LoggedInClient(kScreenW, kScreenH, loginAnswer(shippedGameData())) {}
    ~TownScene() {
        for (auto& window : windows) window->remove();
        windows.clear();
        if (farm) farm->remove();
        farm.reset();
        client::farmManager.reset();
    }

    bool makeTown() {
        farm = client::FarmClass::create();
        client::farmManager = farm;
        return farm && farm->buildings.size() == 16;
    }
    bool openEveryBuildWindow() {
        for (const auto& [id, building] : client::DATA["buildings"].items()) {
            auto window = client::BuildingMenuClass::create(id);
            if (!window) return false;
            window->show({{"id", id}, {"showUpdateBuildingMenu", true}});
            if (!window->updateBuildInterface) return false;
            windows.push_back(window);
        }
        return windows.size() == 16;
    }

    // A drag of 90 px over two frames and the release: the glide runs for a few dozen frames.
    void fling() {
        const double x = kScreenW / 2.0, y = kScreenH / 2.0, step = flingLeft ? -45 : 45;
        auto& input = stage.input();
        input.injectTouch(engine::TouchPhase::began, x, y);
        loop.advance(clock, 33);
        input.injectTouch(engine::TouchPhase::moved, x + step, y);
        loop.advance(clock, 33);
        input.injectTouch(engine::TouchPhase::moved, x + 2 * step, y);
        input.injectTouch(engine::TouchPhase::ended, x + 2 * step, y);
        flingLeft = !flingLeft;
    }

    void frame() {
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
};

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
