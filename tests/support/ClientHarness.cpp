/*
 * Wires a whole client to test services and takes it down again. The constructor loads the game
 * data and language files into memory and registers the platform, after which a scenario sets the
 * server's answers and calls boot(). The destructor clears the client's global state while the
 * services are still alive.
 */
#include "support/ClientHarness.h"

#include "client/shell/Guard.h"
#include "client/Services.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/StartUp.h"
#include "support/LanguageFiles.h"
#include "support/BuildPaths.h"

namespace support {

namespace {
// Reads in binary so the bytes arrive unchanged, and throws on a file that cannot be opened, so a
// wrong path fails at once.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::StageSettings stageOf(int width, int height) {
    engine::StageSettings settings;
    settings.width = width;
    settings.height = height;
    return settings;
}
}  // namespace

// The stage takes its size at construction, so it is set up in the initialiser list; the members
// declared after it, such as alerts, can then refer to it.
ClientHarness::ClientHarness(int width, int height) : stage(loop, stageOf(width, height)) {
    files.resources["globalData"] = readWhole(support::paths::gameData());
    addShippedLanguageFiles(files);
    client::config_data = client::ConfigurationValues{};
    client::Platform services;
    services.loop = &loop;
    services.clock = &clock;
    services.http = &server;
    services.tcp = &server.tcp;
    services.files = &files;
    services.device = &device;
    services.credentials = &credentials;
    services.notifications = &notifications;
    services.audio = &audio;
    services.store = &store;
    services.analytics = &analytics;
    services.browser = &browser;
    services.stage = &stage;
    services.alerts = &alerts;
    services.keyboard = &keyboard;
    client::setPlatform(services);
}

ClientHarness::~ClientHarness() {
    // Members are destroyed only after this body ends, so the client shuts down while the loop and
    // services it points to still exist.
    client::shutDown();
    client::resetServices();
    client::resetMissingReports();
    client::forgetRepeatedFailures();
    client::config_data = client::ConfigurationValues{};
}

void ClientHarness::boot() { client::startUp(); }

nlohmann::json ClientHarness::loginAnswer() {
    // The fixture is read and parsed on the first call only. Callers get a copy, so a scenario can
    // alter its answer without affecting the next one.
    static const nlohmann::json answer = [] {
        auto fixture = nlohmann::json::parse(readWhole(support::paths::standinFixtures() + "/auth.json"));
        fixture["p"]["verifyHash"] = "session-token-1";
        fixture["p"]["autoConfigData"] = {{"email", "guest57@brenvale.test"}, {"password", "guest-secret-57"}};
        return fixture;
    }();
    return answer;
}

void ClientHarness::answerLoginsAndQueues() {
    server.onRoute("auth", loginAnswer());
    server.onRoute("checkUpdatesQueueOnServer",
                   nlohmann::json{{"f", "checkUpdatesQueueOnServerResponse"}, {"p", nlohmann::json::array()}});
    server.onRoute("makeClientsErrorLogs", nlohmann::json(404));
}

bool ClientHarness::screenshot(const std::string& path) {
    // The renderer is created at the first screenshot with the stage's size at that moment and is
    // reused afterwards.
    if (!renderer_)
        renderer_ = std::make_unique<engine::SurfaceRenderer>(static_cast<int>(stage.width()),
                                                               static_cast<int>(stage.height()));
    renderer_->renderFrame(stage);
    return renderer_->writeScreenshot(path);
}

}  // namespace support
