/*
 * Starts the client, runs its event loop and turns the outcome into the exit code. main parses the
 * options and reports exceptions that escape; run sets up the log, directories, platform and
 * configuration before the client starts, and takes the client down before the platform goes.
 */
#include <cstdio>
#include <exception>

#include "app/AppOptions.h"
#include "app/DesktopPlatform.h"
#include "app/HeapSettings.h"
#include "client/Globals.h"
#include "client/shell/StartUp.h"
#include "engine/display/Stage.h"
#include "engine/loop/EventLoop.h"
#include "engine/render/Renderer.h"
#include "engine/services/DesktopFiles.h"
#include "engine/services/Log.h"

namespace {

// Hosts and ports are always overwritten, but an empty key or site leaves the configuration's own
// value in place.
void configure(const app::AppOptions& options) {
    auto& config = client::config_data;
    config._IP = options.server;
    config._PORTLISTTEN = options.httpPort;
    config._SOCKETIP = options.pushHost;
    config._SOCKETPORTLISTTEN = options.pushPort;
    if (!options.analyticsKey.empty()) config.analyticsApplicationKey = options.analyticsKey;
    if (!options.webSite.empty()) config.defaultWebSite = options.webSite;
}

int run(app::AppOptions& options) {
    app::keepLargeBlocksOutOfTheHeap();
    engine::Log::setLevel(options.logLevel);
    // A log file that cannot be opened is reported, and the run goes on without it.
    if (!options.logFile.empty() && !engine::Log::setFile(options.logFile))
        std::fprintf(stderr, "cannot open the log file %s\n", options.logFile.c_str());
    // Filled in before the check, so the directories checked are the very ones the platform then
    // receives.
    if (options.documents.empty()) options.documents = engine::DesktopFiles::defaultDocumentsDirectory();
    if (options.resources.empty()) options.resources = engine::DesktopFiles::defaultResourceDirectory();
    if (auto problem = app::unusableDirectory(options.documents, options.resources)) {
        std::fprintf(stderr, "brenvale: %s\n", problem->c_str());
        return 1;
    }

    app::DesktopPlatform platform(options);
    configure(options);
    engine::Log::info("game server {}:{}, push connection {}:{}", options.server, options.httpPort, options.pushHost,
                      options.pushPort);
    // Has to come before startUp, because the client's accessors throw while the platform is
    // empty.
    client::setPlatform(platform.services());
    client::startUp();

    if (options.runForMs > 0) platform.loop().after(options.runForMs, [&] { platform.loop().quit(); });
    platform.loop().run();

    int status = 0;
    if (!options.screenshot.empty()) {
        std::string error;
        // Draws once more after the loop has ended, so the picture shows the final state. It must
        // happen before shutDown; a failed write changes only the exit code.
        platform.renderer().renderFrame(*platform.services().stage);
        if (!platform.renderer().writeScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
            status = 1;
        }
    }
    client::shutDown();
    // Drops the client's pointers before the platform they lead to is destroyed on return.
    client::setPlatform({});
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    // Tests whether there is a code, not its value: the 0 of --help ends the program here too.
    if (auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brenvale: cannot go on: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "brenvale: cannot go on: an unknown failure\n");
    }
    return 1;
}
