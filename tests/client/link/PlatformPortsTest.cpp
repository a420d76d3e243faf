/*
 * Runs a login, its push connection and its queue fetches against a scripted server, in time that
 * passes only when the loop is advanced. A test scripts the replies, creates the user directly or
 * through makePlayerRecord, runs some milliseconds and reads what reached the HTTP and TCP sides.
 * USER, DATA and the services are process-wide, so set-up fills them before the link is made and
 * tear-down clears USER and DATA.
 */
#include <gmock/gmock.h>

#include "support/ScriptedServer.h"
#include "client/Globals.h"
#include "client/Platform.h"
#include "client/link/NetworkClass.h"
#include "client/Services.h"
#include "client/link/SessionHarness.h"
#include "client/player/PlayerSession.h"
#include "client/player/UserClass.h"
#include "client/ports/Session.h"
#include "client/ports/Shell.h"
#include "client/shell/ShellSession.h"
#include "engine/services/MemoryCredentials.h"
#include "engine/services/testing/TestDevice.h"
#include "support/ServicesDouble.h"

namespace client::testing {
namespace {

// The link on the engine's own services: the scripted server's HTTP and TCP sides, credentials in
// memory, a test device, and the process-wide USER and DATA.
class PlatformPortsTest : public ::testing::Test {
protected:
    support::ServicesDouble doubles;
    engine::ManualClock clock;
    // Declaration order matters: the loop is built on the clock, and the server and the
    // credentials on the loop.
    engine::EventLoop loop{clock};
    support::ScriptedServer server{loop};
    engine::MemoryCredentials credentials{loop};
    engine::TestDevice device;
    std::shared_ptr<NetworkClass> link;

    void SetUp() override {
        // The platform gets plain addresses of this fixture's members, so each test puts its own
        // in place before it makes the link.
        setPlatform({.loop = &loop, .clock = &clock, .http = &server, .tcp = &server.tcp,
                     .device = &device, .credentials = &credentials});
        // False when the reply carries no globalData: the lookup then yields null, which counts as
        // empty.
        services().adopt<Shell>(std::make_shared<support::ShellTakingGameData>([](json& reply) {
            DATA = std::move(reply["globalData"]);
            return !DATA.empty();
        }));
        services().adopt<Session>(std::make_shared<PlayerSession>());
        link = std::make_shared<NetworkClass>(loop);
    }
    void TearDown() override {
        // USER was created on a reference to the link, so it goes first.
        USER.reset();
        link.reset();
        DATA = json::object();
    }
    // Steps of 1 rather than one jump, so a timer set during the run can still fall due within it.
    void run(int64_t ms) {
        for (int64_t step = 0; step < ms; ++step) loop.advance(clock, 1);
    }
};

TEST_F(PlatformPortsTest, AGuestLogsInStoresItsAccountAndFetchesTheQueueOnAPushSignal) {
    server.onRoute("auth", [](const support::ScriptedRequest&) {
        return support::ScriptedReply::envelope("authorization", SessionHarness::loginReply());
    });
    USER = UserClass::create(*link, json::object());
    run(10);
    ASSERT_EQ(server.requestsTo("auth").size(), 1u);
    const json& login = server.lastRequest("auth")->json;
    EXPECT_EQ(login["autoConfigData"], json::object());
    EXPECT_FALSE(login.contains("userId")) << "the credentials answer later, yet the first login carries no session";
    EXPECT_EQ(login["uid"], device.id);
    EXPECT_EQ(login["deviceModel"], "x86_64");
    EXPECT_EQ(server.lastRequest("auth")->url, "http://127.0.0.1:20058/auth");
    EXPECT_TRUE(server.lastRequest("auth")->wantProgress);

    ASSERT_TRUE(USER->loggedIn());
    EXPECT_EQ(json::parse(credentials.values().at("auto_config"))["password"], "pw-71c2e8");
    ASSERT_EQ(server.tcp.connections().size(), 1u);
    // The prefix is the length of the JSON in six digits: the text after it has 42 characters.
    EXPECT_EQ(server.tcp.lastConnection().sent, R"(000042{"userId":"57","verifyHash":"hash-5f3a9c"})");

    server.onRoute("checkUpdatesQueueOnServer", json(404));
    run(1000);
    const size_t fetches = server.requestsTo("checkUpdatesQueueOnServer").size();
    EXPECT_EQ(fetches, 1u) << "the clock's first tick";
    server.tcp.pushFrame({{"p", 0}});
    // Far less than the 1000 the first tick took, so the added fetch comes from the push frame.
    run(100);
    EXPECT_EQ(server.requestsTo("checkUpdatesQueueOnServer").size(), fetches + 1);
}

TEST_F(PlatformPortsTest, ARefusedPushConnectionChangesNothingElse) {
    // Set before the login, since a successful login is what opens the connection.
    server.tcp.setConnectOutcome(support::ScriptedTcp::ConnectOutcome::refuse);
    server.onRoute("auth", [](const support::ScriptedRequest&) {
        return support::ScriptedReply::envelope("authorization", SessionHarness::loginReply());
    });
    USER = UserClass::create(*link, json::object());
    // Long enough for the login and one clock tick, too short for a second, hence exactly one
    // fetch below.
    run(1100);
    EXPECT_TRUE(USER->loggedIn());
    EXPECT_TRUE(server.requestsTo("makeClientsErrorLogs").empty());
    EXPECT_EQ(server.requestsTo("checkUpdatesQueueOnServer").size(), 1u);
}

TEST_F(PlatformPortsTest, TheShellMakesAndRemovesTheRecordThroughTheProcessWideLink) {
    // makePlayerRecord takes no link and finds it here.
    networkManager = link;
    makePlayerRecord(1000);
    run(999);
    EXPECT_TRUE(server.requestsTo("auth").empty());
    run(1);
    ASSERT_EQ(server.requestsTo("auth").size(), 1u);
    EXPECT_EQ(server.lastRequest("auth")->json["userId"], 0) << "the delayed login carries the new record's session";
    // No route is scripted for auth in this test, so the waiting request is answered by hand.
    server.answer(*server.lastRequest("auth"), support::ScriptedReply::envelope("authorization", SessionHarness::loginReply()));
    run(10);
    ASSERT_TRUE(USER && USER->loggedIn());

    removePlayerRecord();
    EXPECT_EQ(USER, nullptr);
    EXPECT_EQ(server.tcp.lastConnection().state, engine::TcpState::closed) << "the push connection goes with it";
    // A second owner: left set, it would keep the link alive after tear-down, past the loop it
    // runs on.
    networkManager.reset();
}

}  // namespace
}  // namespace client::testing
