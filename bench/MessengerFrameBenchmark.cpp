// The chat and the mail over a logged-in player with the shipped game data, headless.
// - BM_EmptyMessengerFrame: the same stage with nothing open (the baseline, measured first).
// - BM_ChatWhileLinesArrive: the chat open; ten lines arrive in every second (one each third frame),
//   each put in front of the record and drawn at the bottom, the list following the newest.
// - BM_ChatAtRestAfterLines/N: the chat open at rest after N lines arrived while it was open, ten
//   to an answer; only the bubbles near the view are kept, so the frame must not grow with N. Its
//   memory: heapGrowMB is the heap the lines took (store and chat), storeMB the store's part of it,
//   rssGrowMB the resident memory they added; run one size alone for its RSS
//   (--benchmark_filter='BM_ChatAtRestAfterLines/10000$').
// - BM_ChatAnswerOfLines/N: one answer of N state-chat lines handled with the chat open (the store
//   and the screen); its cost must grow in proportion to N (compare N = 100, 1000, 10000).
// - BM_MailOpenWith200Reports: the mail opened (its lists built, ten rows each) with 200 reports stored.
// - BM_BattleReportWithDetails: a stored battle report opened in the viewer with its details window.
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FrameBudget.h"
#include "HeapCounter.h"
#include "MessengerScene.h"
#include "client/Globals.h"
#include "client/link/AnswerContext.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/messenger/MessengerAnswers.h"
#include "client/player/UserClass.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using bench::MessengerScene;
using bench::chatLine;

void BM_EmptyMessengerFrame(benchmark::State& state) { bench::measureEmptyFrame<MessengerScene>(state); }

void BM_ChatWhileLinesArrive(benchmark::State& state) {
    MessengerScene scene;
    scene.chat = std::make_shared<client::ChatClass>();
    scene.chat->show(json::object());
    scene.frame();
    int frame = 0, id = 100;
    const auto started = Clock::now();
    for (auto _ : state) {
        if (++frame % 3 == 0) {
            const json lines = json::array({chatLine(++id)});
            client::USER->fields["chat"].insert(client::USER->fields["chat"].begin(), lines[0]);
            scene.chat->addChatMessage(lines);
        }
        scene.frame();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
}

json linesFrom(int first, int count) {
    json lines = json::array();
    for (int id = first; id < first + count; ++id) lines.push_back(chatLine(id));
    return lines;
}

// The process's resident memory in MB (VmRSS).
double rssMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void BM_ChatAtRestAfterLines(benchmark::State& state) {
    MessengerScene scene;
    scene.chat = std::make_shared<client::ChatClass>();
    scene.chat->show(json::object());
    scene.frame();
    const int received = static_cast<int>(state.range(0));
    const double rssBefore = rssMB();
    const size_t heapBefore = heap::liveBytes.load();
    size_t storeBytes = 0;  // what the stored lines themselves take
    for (int id = 100; id < 100 + received; id += 10) {
        const json lines = linesFrom(id, 10);
        auto& stored = client::USER->fields["chat"].get_ref<json::array_t&>();
        const size_t storeBefore = heap::liveBytes.load();
        stored.insert(stored.begin(), lines.rbegin(), lines.rend());
        storeBytes += heap::liveBytes.load() - storeBefore;
        scene.chat->addChatMessage(lines);
        scene.frame();
    }
    for (int i = 0; i < 60; ++i) scene.frame();  // the list has glided to its newest line
    // The resident memory of the first run of a size (a later run reuses what the earlier one freed).
    static std::map<int, std::pair<double, double>> firstRun;
    firstRun.try_emplace(received, rssMB(), rssMB() - rssBefore);
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["rssMB"] = firstRun[received].first;
    state.counters["rssGrowMB"] = firstRun[received].second;
    state.counters["heapGrowMB"] = double(heap::liveBytes.load() - heapBefore) / kMB;
    state.counters["storeMB"] = double(storeBytes) / kMB;
    const auto started = Clock::now();
    for (auto _ : state) scene.frame();
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    state.counters["bubbles"] = double(scene.chat->lists.at("state").message.size());
}

void BM_ChatAnswerOfLines(benchmark::State& state) {
    MessengerScene scene;
    client::registerMessengerAnswers(client::AnswerContext(scene.link->responses, *scene.link));
    scene.chat = std::make_shared<client::ChatClass>();
    const json answer = linesFrom(100, static_cast<int>(state.range(0)));
    const json stored = client::USER->fields["chat"];
    for (auto _ : state) {
        state.PauseTiming();
        client::USER->fields["chat"] = stored;
        scene.chat->show(json::object());
        scene.frame();
        json p = answer;
        state.ResumeTiming();
        scene.link->responses.call("chatSendMessageResponse", p);
        scene.chat->addChatMessage(p);
        scene.frame();
        state.PauseTiming();
        scene.chat->hide();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_MailOpenWith200Reports(benchmark::State& state) {
    MessengerScene scene;
    scene.mail = std::make_shared<client::MailClass>();
    scene.frame();
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.mail->show(json::object());
        scene.frame();
        state.PauseTiming();
        scene.mail->hide();
        state.ResumeTiming();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    state.counters["rows"] = double(scene.mail->reportsSequence.size());
}

void BM_BattleReportWithDetails(benchmark::State& state) {
    MessengerScene scene;
    scene.mail = std::make_shared<client::MailClass>();
    scene.mail->show(json::object());
    scene.frame();
    const json& stored = client::USER->fields["reports"]["200"];
    const json army = stored["params"]["userArmy"];
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.mail->showReportInfo(stored);
        scene.mail->createMoreArmyInfoInterface(army, army);
        scene.frame();
        state.PauseTiming();
        scene.mail->closeReport();
        state.ResumeTiming();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
}

}  // namespace

BENCHMARK(BM_EmptyMessengerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatWhileLinesArrive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatAtRestAfterLines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatAnswerOfLines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_MailOpenWith200Reports)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleReportWithDetails)->Unit(benchmark::kMillisecond);
