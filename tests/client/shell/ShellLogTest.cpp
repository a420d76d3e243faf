// What the log tells the person running the client, at each level.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/shell/Guard.h"
#include "engine/services/Log.h"
#include "support/ClientHarness.h"

namespace {

// Owns its text, because the capture callback receives only a string_view.
struct LoggedLine {
    engine::Log::Level level;
    std::string text;
};

class ShellLog : public ::testing::Test {
protected:
    // The log is shared by the whole process, so its lines are diverted from stderr into this
    // fixture for the length of one test.
    void SetUp() override {
        engine::Log::setStderr(false);
        engine::Log::setCapture([this](engine::Log::Level level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    // The capture lambda holds this fixture's address and must be gone before the fixture is. The
    // level returns to info, which the next test relies on.
    void TearDown() override {
        engine::Log::setCapture({});
        engine::Log::setStderr(true);
        engine::Log::setLevel(engine::Log::Level::info);
    }
    std::vector<std::string> at(engine::Log::Level level) const {
        std::vector<std::string> texts;
        for (const auto& line : lines)
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }

    std::vector<LoggedLine> lines;
};

TEST_F(ShellLog, ClassLinesAreDebugAndEveryGuardedFailureAWarningWithoutSecrets) {
    // Set before the boot, so that the debug lines written during start-up are captured too.
    engine::Log::setLevel(engine::Log::Level::debug);
    support::ClientHarness client;
    client.answerLoginsAndQueues();
    client.boot();
    client.advance(1500);
    ASSERT_TRUE(client::USER && client::USER->loggedIn());
    for (const auto& line : lines) {
        if (line.text.find("IS CONNECTED") != std::string::npos) {
            EXPECT_EQ(line.level, engine::Log::Level::debug);
        }
    }
    EXPECT_FALSE(at(engine::Log::Level::debug).empty());

    // Drops the lines of the boot, so the count below covers the guarded failures alone.
    lines.clear();
    // Two equal failures give one warning; the two different ones below bring the total to three.
    for (int repeat = 0; repeat < 2; ++repeat)
        client::guard("HeaderClass:update", [] { throw std::runtime_error("header failed"); });
    client::guard("UserClass:decode", [] { throw std::runtime_error("bad text near 'guest-secret-57'"); });
    client::guard("UserClass:token", [] { throw std::runtime_error("token session-token-1 refused"); });
    const auto warnings = at(engine::Log::Level::warning);
    ASSERT_EQ(warnings.size(), 3u) << "a repeated failure is logged once (again at its 10th time)";
    EXPECT_EQ(warnings[0], "error in HeaderClass:update: header failed");
    EXPECT_NE(warnings[1].find("UserClass:decode"), std::string::npos);
    // Goes through lines of every level, not only the warnings: the label may be logged, the
    // quoted values may not.
    for (const auto& line : lines) {
        EXPECT_EQ(line.text.find("guest-secret-57"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("session-token-1"), std::string::npos) << line.text;
    }
}

// Sets no level of its own and runs at info.
TEST_F(ShellLog, AtInfoNoClassLinesAreWritten) {
    support::ClientHarness client;
    client.boot();
    client.advance(10);
    for (const auto& line : lines) EXPECT_EQ(line.text.find("IS CONNECTED"), std::string::npos) << line.text;
}

}  // namespace
