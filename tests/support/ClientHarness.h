#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Stage.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/services/MemoryCredentials.h"
#include "engine/services/testing/MemoryFiles.h"
#include "engine/services/testing/RecordingAnalytics.h"
#include "engine/services/testing/RecordingAudio.h"
#include "engine/services/testing/RecordingBrowser.h"
#include "engine/services/testing/ScriptedStore.h"
#include "engine/services/testing/TestDevice.h"
#include "engine/services/testing/TestNotifications.h"
#include "engine/widgets/Alerts.h"
#include "engine/widgets/KeyboardFocus.h"
#include "support/ScriptedServer.h"

namespace support {

// The whole client, headless on a manual clock, against the scripted in-process server: every engine
// service is a test one the scenario can inspect. boot() runs the real start-up; the destructor
// releases every process-wide object, so scenarios can follow each other in one process.
class ClientHarness {
public:
    explicit ClientHarness(int width = 640, int height = 1136);
    ~ClientHarness();
    ClientHarness(const ClientHarness&) = delete;
    ClientHarness& operator=(const ClientHarness&) = delete;

    void boot();
    void advance(int64_t ms) { loop.advance(clock, ms); }

    // The stand-in server's login answer for a guest ({"f": "authorization", "p": {...}}).
    static nlohmann::json loginAnswer();
    // Answers every "auth" with loginAnswer() and every queue fetch with an empty queue.
    void answerLoginsAndQueues();

    // Draws the current frame and writes it as PNG; false with the reason on failure.
    bool screenshot(const std::string& path);

    engine::ManualClock clock;
    engine::EventLoop loop{clock};
    engine::Stage stage;
    ScriptedServer server{loop};
    engine::MemoryFiles files;
    engine::MemoryCredentials credentials{loop};
    engine::TestNotifications notifications{loop};
    engine::RecordingAudio audio{loop};
    engine::ScriptedStore store;
    engine::RecordingAnalytics analytics;
    engine::RecordingBrowser browser;
    engine::TestDevice device;
    engine::Alerts alerts{stage};
    engine::KeyboardFocus keyboard;

private:
    std::unique_ptr<engine::SurfaceRenderer> renderer_;
};

}  // namespace support
