// The whole client, started as the application starts it, against the stand-in server over real HTTP
// and TCP on 127.0.0.1.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/player/UserClass.h"
#include "client/shell/StartUp.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/PosixTcpConnector.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"
#include "engine/services/MemoryCredentials.h"
#include "engine/services/testing/MemoryFiles.h"
#include "engine/services/testing/TestDevice.h"
#include "engine/services/testing/TestNotifications.h"
#include "engine/widgets/Alerts.h"
#include "support/RunUntil.h"
#include "support/StandinServer.h"
#include "support/BuildPaths.h"

using namespace client;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// Streams the whole file into one string. A file that cannot be opened yields an empty string
// here, without a failure of its own, so the trouble would show only later, in the tests that need
// the data.
std::string shippedGameData() {
    std::ifstream in(support::paths::gameData());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ClientOverLoopbackTest : public ::testing::Test {
protected:
    // Declaration order matters from here on: the loop takes the clock, and the stage, the network
    // classes and most of the services take the loop. Members are destroyed in reverse, so
    // whatever refers to the loop goes before it does.
    support::StandinServer server{1};
    engine::SystemClock clock;
    engine::EventLoop loop{clock};
    engine::Stage stage{loop, {640, 1136}};
    engine::CurlHttpClient http{loop};
    engine::PosixTcpConnector tcp{loop};
    engine::MemoryFiles files;
    engine::MemoryCredentials credentials{loop};
    engine::TestNotifications notifications{loop};
    engine::TestDevice device;
    engine::Alerts alerts{stage};
    std::vector<std::string> log;

    void SetUp() override {
        // A fatal failure here leaves SetUp at once, and gtest then skips the test body. The ports
        // read below come from this running server.
        ASSERT_TRUE(server.running()) << "the stand-in server did not start";
        files.resources["globalData"] = shippedGameData();
        config_data = ConfigurationValues{};
        config_data._IP = "http://127.0.0.1";
        config_data._PORTLISTTEN = server.httpPort;
        config_data._SOCKETIP = "127.0.0.1";
        config_data._SOCKETPORTLISTTEN = server.pushPort;
        Platform services;
        services.loop = &loop;
        services.clock = &clock;
        services.http = &http;
        services.tcp = &tcp;
        services.files = &files;
        services.credentials = &credentials;
        services.notifications = &notifications;
        services.device = &device;
        services.stage = &stage;
        services.alerts = &alerts;
        // The platform holds bare pointers to this fixture's members, so it must be cleared before
        // they are destroyed.
        setPlatform(services);
        engine::Log::setCapture([this](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
    }
    // The client shuts down first, while its services are still installed. The log capture holds
    // `this` and has to be removed before the fixture goes away.
    void TearDown() override {
        shutDown();
        setPlatform({});
        engine::Log::setCapture({});
        config_data = ConfigurationValues{};
    }

    // Polled before any login and again after a suspend, when USER is null, so the null test must
    // come first.
    bool loggedIn() { return USER && USER->isPresent() && USER->loggedIn(); }
    // Dereferences USER unchecked: call it only once loggedIn() has been true.
    double wood() { return engine::records::number(engine::records::at(USER->fields, "resources", "1", "value")); }
};

}  // namespace

TEST_F(ClientOverLoopbackTest, AFreshClientLogsInAsAGuestGrowsAndLogsInAgainAfterSuspendAndResume) {
    startUp();
    ASSERT_TRUE(support::runUntil(loop, [&] { return loggedIn(); }, 8s)) << "no accepted login";
    EXPECT_FALSE(startScreen);
    EXPECT_TRUE(DATA.contains("buildings"));
    // Kept as a copy, because the suspend below drops USER.
    const std::string firstUser = engine::records::idText(USER->userId);

    // The guest credentials the server made are stored for the next login.
    std::optional<std::string> stored;
    // The result comes through a callback, so the loop has to run before `stored` is filled.
    credentials.load("auto_config", [&](const engine::Credentials::Result& result) { stored = result.value; });
    ASSERT_TRUE(support::runUntil(loop, [&] { return stored.has_value(); }, 2s));
    EXPECT_NE(stored->find("password"), std::string::npos);

    // Resources grow every second on the game clock.
    const double before = wood();
    ASSERT_TRUE(support::runUntil(loop, [&] { return wood() > before; }, 4s));

    // The password never reached the log.
    const json account = json::parse(*stored);
    const std::string password = account.value("password", std::string());
    // An empty password would be found in every line, so the search below needs a real one.
    ASSERT_FALSE(password.empty());
    for (const auto& line : log) EXPECT_EQ(line.find(password), std::string::npos) << line;

    // The loop is not run before the two checks that follow: the suspend must take effect within
    // this call.
    stage.input().injectSystem(engine::SystemEventType::applicationSuspend);
    EXPECT_FALSE(USER);
    EXPECT_TRUE(startScreen);
    stage.input().injectSystem(engine::SystemEventType::applicationResume);
    ASSERT_TRUE(support::runUntil(loop, [&] { return loggedIn(); }, 8s)) << "no login after resume";
    EXPECT_EQ(engine::records::idText(USER->userId), firstUser) << "the stored guest logs in again";
}
