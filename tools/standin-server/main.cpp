// The stand-in game server: answers the client from fixture files on 127.0.0.1, for trying and testing it.
// It decides no game rule. Prints "http <port> push <port>" on stdout once both sockets listen.
#include "AccountBook.h"
#include "KingBook.h"
#include "QuestBook.h"
#include "FixtureStore.h"
#include "Log.h"
#include "PushServer.h"
#include "StandinAnswers.h"
#include "StateFile.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

namespace {

constexpr const char* loopback = "127.0.0.1";
constexpr std::size_t largestRequest = 4 * 1024 * 1024;
constexpr int clientWaitSeconds = 60;  // the client's stall time-out

int bindHttp(httplib::Server& http, int port) {
    if (port == 0) return http.bind_to_any_port(loopback);
    return http.bind_to_port(loopback, port) ? port : -1;
}

}  // namespace

int main(int argc, char** argv) {
    int httpPort = 20058;
    int pushPort = 20051;
    int pushEvery = 30;
    std::string fixturesDirectory = BRENVALE_STANDIN_FIXTURES;
    std::string gameDataFile = BRENVALE_STANDIN_GAME_DATA;
    bool quiet = false;
    std::string stateFile;
    bool tutorialTown = false;
    bool pastTutorial = false;

    CLI::App app{"Stand-in game server on 127.0.0.1: answers the client from fixture files."};
    app.add_option("--http-port", httpPort, "HTTP port (0 takes a free one)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--push-port", pushPort, "push port (0 takes a free one)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--fixtures", fixturesDirectory, "folder of the answers on file")->capture_default_str();
    app.add_option("--game-data", gameDataFile, "game data sent to a client that holds an older version")
        ->capture_default_str();
    app.add_option("--push-every", pushEvery, "seconds between fetch signals on the push socket; 0 = never")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--quiet", quiet, "log errors only");
    app.add_flag("--past-tutorial", pastTutorial, "new accounts start with the guided tutorial over");
    app.add_option("--state", stateFile,
                   "file that keeps the accounts, towns, processes and chests between runs (none: forget them)");
    app.add_flag("--tutorial-town", tutorialTown,
                 "a new account gets a new player's town, as the guided tutorial expects, and no sample events");
    CLI11_PARSE(app, argc, argv);

    // The worker threads inherit this mask, so only the sigwait below sees a stop request.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    standin::Log log(quiet);
    try {
        standin::FixtureStore fixtures(fixturesDirectory, gameDataFile);
        auto firstUserId =
            standin::StandinAnswers::idText(fixtures.loginAnswer()["p"].value("userId", nlohmann::json(1)));
        standin::AccountBook accounts(firstUserId.empty() ? 1 : std::stol(firstUserId));
        standin::TownBook towns(fixturesDirectory, fixtures.gameData());
        standin::StandinAnswers answers(fixtures, accounts, towns, log);
        answers.startNewPlayersBare(tutorialTown);
        standin::WorldBook world;
        standin::TutorialBook tutorial;
        if (pastTutorial) tutorial.startNewAccountsPastTheLesson();
        standin::StateFile state(stateFile, accounts, towns, &world, &tutorial);
        if (std::string error; !state.load(error)) {
            log.error("{}", error);
            return 1;
        }
        standin::CellBook cells(fixturesDirectory);
        answers.useCells(cells);
        answers.useWorld(world);
        world.moveArmiesWith([&towns](const std::string& userId, const nlohmann::json& sendUnits, int direction) {
            return towns.moveMarchUnits(userId, sendUnits, direction);
        });
        world.payMarchItemsWith([&towns, &fixtures](const std::string& userId, const std::string& itemId) -> std::optional<double> {
            const nlohmann::json& catalog = fixtures.gameData();
            const auto items = catalog.find("accelerators");
            if (items == catalog.end() || !items->is_object() || !items->contains(itemId)) return std::nullopt;
            const nlohmann::json& item = (*items)[itemId];
            if (!item.is_object() || item.value("type", nlohmann::json()) != 2) return std::nullopt;
            if (!towns.spendItem(userId, "accelerators", itemId)) return std::nullopt;
            return item.value("value", 0.0);
        });
        standin::MessengerBook messenger;
        answers.useMessenger(messenger);
        world.tellMarchesTo([&messenger](const std::string& userId, const nlohmann::json& march, const std::string& what) {
            messenger.marchEvent(userId, march, what);
        });
        world.queueWith([&accounts](const std::string& userId, const nlohmann::json& entries) {
            accounts.queueEntries(userId, entries);
        });
        standin::StoreBook store(fixtures.gameData(), towns, accounts);
        answers.useStore(store);
        standin::KingBook kings(fixturesDirectory, fixtures.gameData());
        answers.useKing(kings);
        standin::AllianceBook alliances;
        answers.useAlliances(alliances);
        standin::QuestBook quests(fixtures.gameData(), towns);
        answers.useQuests(quests);
        tutorial.renameWith([&kings](const std::string& userId, const std::string& login) { return kings.rename(userId, login); });
        // The name chosen in the lesson (or by a name item) is the player's name in every book from then on.
        const standin::PlayerNames names = [&kings](const std::string& userId) { return kings.nameOf(userId); };
        messenger.nameWith(names);
        if (const auto profile = fixtures.routeAnswer("getUserProfile"))
            messenger.profilesLike(nlohmann::json::parse(*profile, nullptr, false));
        world.nameWith(names);
        alliances.nameWith(names);
        kings.tellTutorialWith([&tutorial](const std::string& userId) { return tutorial.inTutorial(userId); });
        answers.useTutorial(tutorial);

        httplib::Server http;
        http.set_payload_max_length(largestRequest);
        // The client connects on one pass of its loop and sends on the next; a pass that stalls (a
        // loaded machine, a sanitized build) must not find its connection dropped after the library's
        // 5 s, so a connection waits for its request as long as the client waits for an answer.
        http.set_keep_alive_timeout(clientWaitSeconds);
        http.set_read_timeout(clientWaitSeconds, 0);
        auto reply = [](httplib::Response& response, const std::string& body) {
            // The client's start screen follows a download by this header.
            response.set_header("len", std::to_string(body.size()));
            response.set_content(body, "application/json");
        };
        http.Post("/(.*)", [&answers, &state, &log, reply](const httplib::Request& request, httplib::Response& response) {
            reply(response, answers.answer(request.matches[1].str(), request.body));
            // Written after every request, so a person's progress survives any stop.
            if (!state.save()) log.error("the state file could not be written");
        });
        // What no handler takes (another method, a path the pattern does not match, a body too large)
        // gets the body the client drops.
        http.set_error_handler([reply](const httplib::Request&, httplib::Response& response) {
            reply(response, standin::StandinAnswers::notFound);
        });
        standin::PushServer push(log, accounts, fixtures.queueAnswer()["p"], std::chrono::seconds(pushEvery));

        int boundHttp = bindHttp(http, httpPort);
        if (boundHttp < 0) {
            log.error("cannot listen on {}:{}", loopback, httpPort);
            return 1;
        }
        int boundPush = push.listenOn(pushPort);
        if (boundPush < 0) return 1;
        std::printf("http %d push %d\n", boundHttp, boundPush);
        std::fflush(stdout);
        log.info("answering from {}", fixturesDirectory);

        std::thread httpThread([&http] { http.listen_after_bind(); });
        std::thread pushThread([&push] { push.run(); });
        int received = 0;
        sigwait(&stopSignals, &received);
        log.info("stopping on signal {}", received);
        http.stop();
        push.stop();
        httpThread.join();
        pushThread.join();
        if (!state.save()) log.error("the state file could not be written");
    } catch (const std::exception& failure) {
        log.error("{}", failure.what());
        return 1;
    }
    return 0;
}
