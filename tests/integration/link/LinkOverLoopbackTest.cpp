// The server link over real HTTP and TCP on 127.0.0.1 against the stand-in server, on the system clock.
#include <gmock/gmock.h>


#include <fstream>
#include <optional>
#include <sstream>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/link/NetworkClass.h"
#include "client/Services.h"
#include "support/ServicesDouble.h"
#include "client/player/UserClass.h"
#include "client/ports/Shell.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/PosixTcpConnector.h"
#include "engine/services/MemoryCredentials.h"
#include "engine/services/testing/TestDevice.h"
#include "support/StandinServer.h"
#include "support/BuildPaths.h"

namespace client::testing {
namespace {

using nlohmann::json;

// Each test gets a fresh fixture, so loop, connections, server and recorded lists start anew.
// Members are built from top to bottom and destroyed in reverse: the clock precedes the loop that
// reads it, and the loop precedes the HTTP, TCP and credential services built on it, so none of
// them outlives what it refers to.
class LinkOverLoopbackTest : public ::testing::Test {
protected:
    support::ServicesDouble doubles;  // first made, last gone
    engine::SystemClock clock;
    engine::EventLoop loop{clock};
    engine::CurlHttpClient http{loop};
    engine::PosixTcpConnector tcp{loop};
    engine::MemoryCredentials credentials{loop};
    engine::TestDevice device;
    support::StandinServer server{1};
    std::shared_ptr<NetworkClass> link;
    std::vector<std::string> routesSent;
    std::vector<std::string> queueRuns;

    void SetUp() override {
        // A fatal failure here ends SetUp and the test body is skipped, but TearDown still runs,
        // with link and perhaps USER still null.
        ASSERT_GT(server.httpPort, 0) << "the stand-in server did not start";
        config_data._IP = "http://127.0.0.1";
        config_data._PORTLISTTEN = server.httpPort;
        config_data._SOCKETIP = "127.0.0.1";
        config_data._SOCKETPORTLISTTEN = server.pushPort;
        // The platform receives plain pointers to fixture members, so they must stay alive for as
        // long as client code can use them.
        setPlatform({.loop = &loop, .clock = &clock, .http = &http, .tcp = &tcp,
                     .device = &device, .credentials = &credentials});

        // The prefix up to and including the opening quote is 9 characters long. For a line
        // starting request "auth" the closing quote is found at 13, so substr(9, 4) records auth;
        // other lines are ignored.
        doubles.onLine = [this](std::string_view line) {
            if (line.rfind("request \"", 0) == 0) routesSent.emplace_back(line.substr(9, line.find('"', 9) - 9));
        };
        // Newer game data comes with the answer; otherwise the shipped one stays.
        services().adopt<Shell>(std::make_shared<support::ShellTakingGameData>([](json& reply) {
            if (auto sent = reply.find("globalData"); sent != reply.end() && sent->is_object()) {
                DATA = std::move(*sent);
            } else {
                std::ifstream shipped(support::paths::gameData());
                // With exceptions turned off, a missing or malformed file yields a discarded
                // value, which is no object, so the check below returns false instead of throwing.
                DATA = json::parse(shipped, nullptr, false);
            }
            return DATA.is_object() && !DATA.empty();
        }));
        link = std::make_shared<NetworkClass>(loop);
        // Both handlers only note their name, so queueRuns keeps the order in which the link ran
        // them. They are added before any login, so no answer can arrive ahead of them.
        link->responses.add("updateUserCountersResponse", [this](json&) { queueRuns.emplace_back("counters"); });
        link->responses.add("updateMapAreasInfo", [this](json&) { queueRuns.emplace_back("map"); });
    }
    void TearDown() override {
        // USER was created with a reference to the link, so it is dropped first. DATA and
        // config_data are globals and would otherwise carry over into the next test.
        USER.reset();
        link.reset();
        DATA = json::object();
        config_data = {};
    }
    // Runs the loop until the condition holds, for at most `limitMs`.
    bool runUntil(const std::function<bool()>& condition, int64_t limitMs) {
        const int64_t deadline = loop.now() + limitMs;
        // The check runs inside the loop every 10 ms and quits it on success or at the deadline.
        // It captures this call's locals by reference, so it has to be cancelled before returning.
        // The condition is evaluated once more for the result, so it should have no side effects.
        const auto check = loop.every(10, [&](int) {
            if (condition() || loop.now() >= deadline) loop.quit();
        });
        loop.run();
        loop.cancel(check);
        return condition();
    }
    size_t sentCount(const std::string& route) const {
        return static_cast<size_t>(std::count(routesSent.begin(), routesSent.end(), route));
    }
};

TEST_F(LinkOverLoopbackTest, AGuestLogsInGrowsFetchesOnPushSignalsAndLogsInAgain) {
    USER = UserClass::create(*link, json::object());
    // USER is tested before it is used because the pointer may be null while the loop runs.
    ASSERT_TRUE(runUntil([&] { return USER && USER->loggedIn(); }, 10'000));
    const std::string firstId = USER->userId.get<std::string>();
    ASSERT_TRUE(credentials.values().count("auto_config"));
    // The stored value is itself JSON text and needs parsing before the password can be read.
    const json account = json::parse(credentials.values().at("auto_config"));
    EXPECT_FALSE(account.value("password", "").empty()) << "the guest's credentials are stored";
    EXPECT_FALSE(DATA.empty());

    // The amount is taken before the loop runs again, so the later comparison shows growth since
    // login.
    const double wood = USER->fields["resources"]["1"]["value"].get<double>();
    ASSERT_TRUE(runUntil([&] { return sentCount("checkUpdatesQueueOnServer") >= 3; }, 5'000))
        << "the first tick's fetch and the push signals' fetches";
    EXPECT_GT(USER->fields["resources"]["1"]["value"].get<double>(), wood);
    // Waiting for two entries also keeps the indexing below in range; an ASSERT stops the test if
    // they never come.
    ASSERT_TRUE(runUntil([&] { return queueRuns.size() >= 2; }, 3'000));
    EXPECT_EQ(queueRuns[0], "counters");
    EXPECT_EQ(queueRuns[1], "map");
    EXPECT_EQ(sentCount("makeClientsErrorLogs"), 0u);

    link->relogin();
    ASSERT_TRUE(runUntil([&] { return USER && USER->loggedIn(); }, 10'000));
    // Equality with the first id is what tells a login to the stored account from the creation of
    // another guest.
    EXPECT_EQ(USER->userId, firstId) << "the stored account logs in again";
}

TEST_F(LinkOverLoopbackTest, ARequestBodyOverEightKilobytesReachesTheStandIn) {
    // A body libcurl called a form was refused by the stand-in's form parser beyond 8 KB.
    const json report = {{"error", std::string(20 * 1024, 'e')}, {"functionName", "X:y"}, {"clientVersion", "1.2.2"}};
    std::optional<engine::HttpEvent> ended;
    engine::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.httpPort) + "/makeClientsErrorLogs";
    // The error text alone is 20 * 1024 = 20480 bytes, well past the 8 KB limit even before the
    // JSON around it.
    request.body = json{{"route", "makeClientsErrorLogs"}, {"p", report}}.dump();
    http.request(request, [&](const engine::HttpEvent& event) {
        // Events before the final one are dropped, so ended stays empty until the request has
        // succeeded or failed.
        if (event.isFinal()) ended = event;
    });
    ASSERT_TRUE(runUntil([&] { return ended.has_value(); }, 5'000));
    EXPECT_FALSE(ended->isError) << ended->errorMessage;
    EXPECT_EQ(ended->status, 200);
}

}  // namespace
}  // namespace client::testing
