#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace app {

namespace {
bool parseSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    try {
        width = std::stoi(text.substr(0, cross));
        height = std::stoi(text.substr(cross + 1));
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0;
}
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Brenvale client"};
    std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
    cli.add_option("--server", options.server, "Scheme and host of the game server")->capture_default_str();
    cli.add_option("--http-port", options.httpPort, "HTTP port of the game server")->capture_default_str();
    cli.add_option("--push-host", options.pushHost, "Host of the push socket")->capture_default_str();
    cli.add_option("--push-port", options.pushPort, "Port of the push socket")->capture_default_str();
    cli.add_option("--documents", options.documents, "Documents directory (settings, caches)");
    cli.add_option("--resources", options.resources, "Resource directory (images, sounds, shipped game data)");
    cli.add_option("--size", size, "Screen size WxH")->capture_default_str();
    cli.add_flag("--headless", options.headless, "No window: draw with the software renderer");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame on exit");
    cli.add_option("--run-for", options.runForMs, "Quit after this many milliseconds");
    cli.add_option("--log", options.logFile, "Write the log to this file");
    cli.add_flag("--allow-credentials-file", options.allowCredentialsFile,
                 "Without a secret service, keep the account in a private file instead of memory");
    cli.add_flag("--simulate-purchases", options.simulatePurchases, "Let the desktop store simulate purchases");
    cli.add_option("--analytics-key", options.analyticsKey, "Application key of the analytics service");
    cli.add_option("--web-site", options.webSite, "The default web site");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    if (!parseSize(size, options.width, options.height)) {
        fprintf(stderr, "--size takes WxH, for example 640x1136\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
