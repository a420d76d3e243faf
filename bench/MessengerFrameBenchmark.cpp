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

#include "BenchLogin.h"
#include "FrameBudget.h"
#include "ShippedGameData.h"
#include "client/Globals.h"
#include "client/messenger/ChatClass.h"
#include "client/messenger/MailClass.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int kScreenW = 640, kScreenH = 1136;

json chatLine(int id) {
    return {{"id", id}, {"userId", 8}, {"message", "A line of the state chat number " + std::to_string(id)}, {"sendTime", 1767000000 + id},
            {"params", {{"heroId", 2}, {"login", "Rok"}}}};
}

json battle(int id) {
    const json side = {{"name", "Rok"}, {"ava", 2}, {"rang", 2}, {"xp", 40}, {"power", 120}};
    json army = json::object();
    for (int unit = 1; unit <= 8; ++unit) army[std::to_string(unit)] = {{"a", 100}, {"d", 30}, {"w", 10}};
    return {{"reportId", id}, {"type", 1}, {"sendTime", 1767000000 + id}, {"readed", id % 2}, {"loaded", true},
            {"params", {{"result", 1}, {"userId", 57}, {"oponentId", 8}, {"target", "Rok"}, {"x", 3}, {"y", 4}, {"userInfo", side},
                        {"oponentInfo", side}, {"userArmy", army}, {"oponentArmy", army},
                        {"resources", {{"1", {{"value", 1500}}}, {"2", {{"value", 80}}}}}}}};
}

std::string loginAnswer(const json& gameData) {
    json chat = json::array(), reports = json::object();
    for (int id = 10; id >= 1; --id) chat.push_back(chatLine(id));
    for (int id = 1; id <= 200; ++id) reports[std::to_string(id)] = battle(id);
    return bench::authorization({{"chat", chat}, {"reports", reports}, {"dialogs", json::object()}, {"mail", json::object()}}, gameData);
}

struct MessengerScene : bench::LoggedInClient {
    std::shared_ptr<client::ChatClass> chat;
    std::shared_ptr<client::MailClass> mail;

    MessengerScene() : LoggedInClient(kScreenW, kScreenH, loginAnswer(bench::shippedGameData())) {}
    ~MessengerScene() {
        if (chat) chat->remove();
        if (mail) mail->remove();
    }
    void frame() {
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
};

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
