#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/SessionHarness.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "engine/display/Stage.h"
#include "engine/services/testing/MemoryFiles.h"
#include "engine/services/testing/RecordingAudio.h"
#include "engine/services/testing/TestNotifications.h"

namespace client::testing {

// The server link on the manual clock (a logged-in player when a test calls logIn) with the test
// audio and notifications as the platform's, CONSTANT made, and every guarded failure recorded.
class HudFixture : public SessionHarness {
protected:
    HudFixture() {
        Platform services;
        services.loop = &loop;
        services.clock = &clock;
        services.files = &files;
        services.stage = &stage;
        services.audio = &audio;
        services.notifications = &notifications;
        setPlatform(services);
        setErrorReporter([this](std::string_view label, std::string_view text) {
            failures.push_back(std::string(label) + ": " + std::string(text));
        });
        CONSTANT = std::make_shared<ConstantClass>(640, 1136);
    }
    ~HudFixture() override {
        client::USER.reset();
        CONSTANT.reset();
        setErrorReporter({});
        setPlatform({});
        resetMissingReports();
    }
    // Logs in with `reply` and makes the harness's record the process-wide USER.
    void logIn(json reply = {}) {
        bootAndLogIn(std::move(reply));
        client::USER = USER;
    }

    engine::MemoryFiles files;
    engine::Stage stage{loop, {640, 1136}};
    engine::RecordingAudio audio{loop};
    engine::TestNotifications notifications{loop};
    std::vector<std::string> failures;
};

}  // namespace client::testing
