#include <cstdio>

#include "app/AppOptions.h"
#include "app/DesktopPlatform.h"
#include "client/Globals.h"
#include "client/shell/StartUp.h"
#include "engine/display/Stage.h"
#include "engine/loop/EventLoop.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

namespace {

void configure(const app::AppOptions& options) {
    auto& config = client::config_data;
    config._IP = options.server;
    config._PORTLISTTEN = options.httpPort;
    config._SOCKETIP = options.pushHost;
    config._SOCKETPORTLISTTEN = options.pushPort;
    if (!options.analyticsKey.empty()) config.analyticsApplicationKey = options.analyticsKey;
    if (!options.webSite.empty()) config.defaultWebSite = options.webSite;
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
    if (!options.logFile.empty() && !engine::Log::setFile(options.logFile))
        std::fprintf(stderr, "cannot open the log file %s\n", options.logFile.c_str());

    app::DesktopPlatform platform(options);
    configure(options);
    client::setPlatform(platform.services());
    client::startUp();

    if (options.runForMs > 0) platform.loop().after(options.runForMs, [&] { platform.loop().quit(); });
    platform.loop().run();

    int status = 0;
    if (!options.screenshot.empty()) {
        std::string error;
        platform.renderer().renderFrame(*platform.services().stage);
        if (!platform.renderer().writeScreenshot(options.screenshot, &error)) {
            std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
            status = 1;
        }
    }
    client::shutDown();
    client::setPlatform({});
    return status;
}
