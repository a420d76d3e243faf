// The chat and the mail over a logged-in player with the shipped game data, headless.
// - BM_EmptyMessengerFrame: the same stage with nothing open (the baseline, measured first).
// - BM_ChatWhileLinesArrive: the chat open; ten lines arrive in every second (one each third frame),
//   each put in front of the record and drawn at the bottom, the list following the newest.
// - BM_MailOpenWith200Reports: the mail opened (its lists built, ten rows each) with 200 reports stored.
// - BM_BattleReportWithDetails: a stored battle report opened in the viewer with its details window.
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FrameBudget.h"
#include "MessengerScene.h"
#include "client/Globals.h"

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
BENCHMARK(BM_MailOpenWith200Reports)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleReportWithDetails)->Unit(benchmark::kMillisecond);
