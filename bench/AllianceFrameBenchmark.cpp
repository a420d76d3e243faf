// The alliance screens over a logged-in player with the shipped game data, headless.
// - BM_EmptyAllianceFrame: the same stage with nothing open (the baseline, measured first).
// - BM_IdleTownFrame: the town with the header and the bar, left alone: the idle peer of the next.
// - BM_IdleMemberMenuFrame: the member menu open over the same town, its slogan running, left alone.
// - BM_MembersWindowFill: the members window filled with 100 members and drawn once.
// - BM_WarWindowFill: the war window with 20 block cards and their timer bars, built and drawn once.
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
#include "client/alliance/AllianceMenuClass.h"
#include "client/player/UserClass.h"
#include "engine/render/SceneDrawer.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

void member() {
    client::USER->fields["alliance"] = {
        {"inAllianceFlag", true}, {"allianceId", 7}, {"tag", "BV"}, {"name", "Бренвальцы"},
        {"slogan", "Вместе мы сила, и слава нам до самых дальних гор"}, {"icon", {3, 7}}, {"leaderName", "Гость"},
        {"leaderId", 57}, {"usersAmount", 100}, {"usersMaxAmount", 100}, {"power", 52000}, {"kill", 12},
        {"allianceWarCount", 1}, {"userInfo", {{"rang", 4}}}, {"process", json::object()},
        {"myProcessHelp", json::object()}, {"war", json::object()}, {"invites", json::object()}};
}

struct AllianceScene : bench::TownScene {
    std::shared_ptr<client::AllianceMenuClass> screen = std::make_shared<client::AllianceMenuClass>();
    ~AllianceScene() { screen->hide(); }
};

void BM_EmptyAllianceFrame(benchmark::State& state) { bench::measureEmptyFrame<AllianceScene>(state); }

void idle(benchmark::State& state, bool withMenu) {
    AllianceScene scene;
    if (!scene.makeTown() || !scene.addHud()) {
        state.SkipWithError("the town, the header or the bar is incomplete");
        return;
    }
    if (withMenu) {
        member();
        scene.screen->show({});
        if (scene.screen->sloganTransitions.size() != 1) {
            state.SkipWithError("the member menu shows no running slogan");
            return;
        }
    }
    for (int i = 0; i < 40; ++i) scene.frame();  // caches settle
    auto& drawer = scene.renderer.drawer();
    const uint64_t inPart = drawer.framesInPart(), composed = drawer.compositions();
    uint64_t drawn = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.frame();
        drawn += drawer.lastFrame().drawn;
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    // Why a frame costs what it does: how many frames drew only what changed, how many masked groups
    // were composited anew, and the leaves drawn, each a frame.
    const double frames = double(state.iterations());
    state.counters["inPart"] = double(drawer.framesInPart() - inPart) / frames;
    state.counters["composed"] = double(drawer.compositions() - composed) / frames;
    state.counters["drawn"] = double(drawn) / frames;
}

void BM_IdleTownFrame(benchmark::State& state) { idle(state, false); }
void BM_IdleMemberMenuFrame(benchmark::State& state) { idle(state, true); }

void BM_MembersWindowFill(benchmark::State& state) {
    AllianceScene scene;
    member();
    scene.screen->show({});
    json members = json::array();
    for (int i = 0; i < 100; ++i)
        members.push_back({{"userId", 1000 + i}, {"heroId", std::to_string(1 + i % 6)},
                           {"login", "Игрок " + std::to_string(i)}, {"rang", 4 - i % 4}, {"power", 100 * i}, {"kill", i}});
    scene.frame();
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.screen->showAllianceMembers({{"members", members}, {"buttonType", 2}});
        scene.frame();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    state.counters["rows"] = double(scene.screen->allianceMembers ? scene.screen->allianceMembers->size() : 0);
}

void BM_WarWindowFill(benchmark::State& state) {
    AllianceScene scene;
    member();
    scene.screen->show({});
    json attack = json::object(), defence = json::object();
    for (int i = 0; i < 20; ++i) {
        json block = {{"id", 300 + i}, {"warType", i % 2 ? 2 : 1}, {"creatorId", 12}, {"targetId", 90},
                      {"creatorInfo", {{"login", "Ольга"}, {"tag", "BV"}, {"rang", 3}}},
                      {"targetInfo", {{"login", "Разбойник"}, {"tag", "ROG"}, {"rang", 4}}},
                      {"startTime", 1000}, {"endTime", 1300 + i}, {"currentTime", 1100},
                      {"armyInfo", {{"armyCount", 100}, {"helpMarches", json::object()}}}, {"unitsMaxCount", 500},
                      {"slotsMaxCount", 5}, {"emptySlotsCount", 2}, {"busySlotsCount", 1}};
        (i % 2 ? defence : attack)[std::to_string(300 + i)] = block;
    }
    const json answer = {{"warAttack", attack}, {"warDefence", defence}};
    scene.frame();
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.screen->createAllianceWarInterface(answer);
        scene.frame();
        state.PauseTiming();
        if (scene.screen->allianceWarInterface) scene.screen->allianceWarInterface->removeSelf();
        state.ResumeTiming();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
}

}  // namespace

BENCHMARK(BM_EmptyAllianceFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleTownFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMemberMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MembersWindowFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarWindowFill)->Unit(benchmark::kMillisecond);
