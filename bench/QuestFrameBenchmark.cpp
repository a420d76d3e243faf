// The quest menu, the empire-quests window and the ratings window over the town of a logged-in
// player with the shipped game data, headless.
// - BM_EmptyQuestFrame: the same stage with nothing open (the baseline, measured first).
// - BM_IdleTownFrame: the town with the header and the bar, left alone: the idle peer.
// - BM_QuestMenuFrame: the quest menu's main window open over it, its per-frame counters running
//   (a ritual running and the period's countdown), left alone; vsIdleTown is its ratio to the peer.
// - BM_EmpireQuestsWindowFill: the empire-quests window built with every quest of the shipped data
//   (none completed, so each category lists its first five) and drawn once, as each opening does.
// - BM_RatingsAfterTenPages: the ratings window with ten pages of a hundred players drawn, per frame.
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "FrameBudget.h"
#include "TownScene.h"
#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/quests/QuestMenuClass.h"
#include "client/quests/RatingsClass.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using bench::TownScene;

double idleTownMs = 0;

double measure(benchmark::State& state, TownScene& scene) {
    for (int i = 0; i < 40; ++i) scene.frame();  // caches settle
    const auto started = Clock::now();
    for (auto _ : state) scene.frame();
    return bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
}

void BM_EmptyQuestFrame(benchmark::State& state) { bench::measureEmptyFrame<TownScene>(state); }

void BM_IdleTownFrame(benchmark::State& state) {
    TownScene scene;
    if (!scene.makeTown() || !scene.addHud()) {
        state.SkipWithError("the town, the header or the bar is incomplete");
        return;
    }
    idleTownMs = measure(state, scene);
}

void BM_QuestMenuFrame(benchmark::State& state) {
    TownScene scene;
    if (!scene.makeTown() || !scene.addHud()) {
        state.SkipWithError("the town, the header or the bar is incomplete");
        return;
    }
    client::USER->fields["dailyAllianceQuests"] = {
        {"1", {{"id", 1}, {"type", 1}, {"questId", "1"}, {"quality", 0.5}, {"done", 0}, {"endTime", 99}, {"remainingTime", 40}}},
        {"2", {{"id", 2}, {"type", 1}, {"questId", "2"}, {"quality", 1}, {"done", 1}, {"endTime", 50}}}};
    auto menu = std::make_shared<client::QuestMenuClass>();
    menu->show(json::object());
    if (!menu->mainWindowButton1.group) {
        state.SkipWithError("the quest menu has no main window");
        return;
    }
    const double ms = measure(state, scene);
    if (idleTownMs > 0) state.counters["vsIdleTown"] = ms / idleTownMs;
    menu->remove();
}

void BM_EmpireQuestsWindowFill(benchmark::State& state) {
    TownScene scene;
    auto menu = std::make_shared<client::QuestMenuClass>();
    menu->show(json::object());
    scene.frame();
    size_t rows = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        menu->fillEmpireQuestsWindow();
        scene.frame();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    for (const auto& [key, block] : menu->eqwBlocks) rows += block.rows.size();
    state.counters["rows"] = double(rows);
    menu->remove();
}

void BM_RatingsAfterTenPages(benchmark::State& state) {
    TownScene scene;
    auto ratings = std::make_shared<client::RatingsClass>();
    ratings->show(json::object());
    for (int page = 0; page < 10; ++page) {
        json rows = json::object();
        for (int i = page * 10 + 1; i <= page * 10 + 10; ++i)
            rows[std::to_string(i)] = {{"place", i}, {"name", "Игрок " + std::to_string(i)}, {"tag", "BRV"},
                                       {"value", 100000 - i}, {"userId", 5000 + i}};
        ratings->setRatings({{"rating", "power"}, {"usersRating", rows}, {"ownRating", {{"place", 140}, {"value", 10}}}});
    }
    if (ratings->kinds["power"].ratingsCount != 100) {
        state.SkipWithError("the ratings window drew fewer than a hundred rows");
        return;
    }
    measure(state, scene);
    state.counters["rows"] = double(ratings->kinds["power"].ratingsCount);
    ratings->remove();
}

}  // namespace

BENCHMARK(BM_EmptyQuestFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleTownFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuestMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmpireQuestsWindowFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RatingsAfterTenPages)->Unit(benchmark::kMillisecond);
