/*
 * Turns the command line into an AppOptions record and checks that the directories a run will use
 * are fit for it. parseOptions lets CLI11 write straight into the caller's record, except for the
 * size and the log level, which arrive as text in locals and are converted after the parse.
 * unusableDirectory is a separate step because both directory options may still be empty after
 * parsing and get their defaults later. Both functions answer with an empty optional when start-up
 * may go on.
 */
#include "app/AppOptions.h"

#include <unistd.h>

#include <map>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/services/DiskIo.h"

namespace app {

namespace {
// Splits at the first 'x': "640x1136" gives 640 and 1136, while "640", "x1136" and "0x5" are
// refused. After a refusal width and height may already be changed, as with "800x", which sets
// width before the height fails.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    // stoi throws both on text without a number and on one too large for an int; either counts as
    // a refusal.
    try {
        width = std::stoi(text.substr(0, cross));
        height = std::stoi(text.substr(cross + 1));
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0;
}

// The keys must match the names the --log-level check accepts, since the lookup after the parse
// throws on a name not found here.
const std::map<std::string, engine::Log::Level> logLevels = {{"error", engine::Log::Level::error},
                                                             {"warning", engine::Log::Level::warning},
                                                             {"info", engine::Log::Level::info},
                                                             {"debug", engine::Log::Level::debug}};
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Brenvale client"};
    // Built from the record's defaults, so --help shows them and a run without --size parses back
    // to the same numbers.
    std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
    const CLI::Range port(1, 65535);
    cli.add_option("--server", options.server, "Scheme and host of the game server")->capture_default_str();
    cli.add_option("--http-port", options.httpPort, "HTTP port of the game server")->capture_default_str()->check(port);
    cli.add_option("--push-host", options.pushHost, "Host of the push socket")->capture_default_str();
    cli.add_option("--push-port", options.pushPort, "Port of the push socket")->capture_default_str()->check(port);
    cli.add_option("--documents", options.documents, "Documents directory (settings, caches)");
    cli.add_option("--resources", options.resources, "Resource directory (images, sounds, shipped game data)");
    cli.add_option("--size", size, "Screen size WxH")->capture_default_str();
    cli.add_flag("--headless", options.headless, "No window: draw with the software renderer");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame on exit");
    cli.add_option("--run-for", options.runForMs, "Quit after this many milliseconds");
    cli.add_option("--log", options.logFile, "Write the log to this file");
    std::string level = "info";
    cli.add_option("--log-level", level, "Least level written: error, warning, info or debug")
        ->check(CLI::IsMember({"error", "warning", "info", "debug"}))
        ->capture_default_str();
    cli.add_flag("--credentials-in-memory", options.credentialsInMemory,
                 "Keep the account's credentials in memory for this session only (no keyring, no file)");
    // Without a Secret Service the credentials now go to a private file anyway; the old flag that
    // allowed it is still accepted so existing command lines keep working.
    cli.add_flag("--allow-credentials-file")->group("");
    cli.add_flag("--simulate-purchases", options.simulatePurchases, "Let the desktop store simulate purchases");
    cli.add_option("--analytics-key", options.analyticsKey, "Application key of the analytics service");
    cli.add_option("--web-site", options.webSite, "The default web site");
    try {
        // --help also arrives as an exception. CallForHelp derives from ParseError, so its handler
        // must stand first or help would end as an error with code 1.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "brenvale: %s\n", error.what());
        return 1;
    }
    options.logLevel = logLevels.at(level);
    if (!parseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "brenvale: --size takes WxH, for example 640x1136\n");
        return 1;
    }
    return std::nullopt;
}

std::optional<std::string> unusableDirectory(const std::filesystem::path& documents,
                                             const std::filesystem::path& resources) {
    try {
        engine::disk::makeDirectories(documents);
    } catch (const std::exception& e) {
        return fmt::format("the documents directory is unusable: {}", e.what());
    }
    // An existing directory may still be read-only. Creating a file in it takes both write and
    // search permission.
    if (::access(documents.c_str(), W_OK | X_OK) != 0)
        return fmt::format("the documents directory {} does not take files", documents.string());
    // With an error code these checks answer false instead of throwing, so a path that cannot be
    // examined also ends in a message.
    std::error_code error;
    if (!std::filesystem::is_directory(resources, error))
        return fmt::format("the resources directory {} does not exist", resources.string());
    if (!std::filesystem::is_regular_file(resources / "globalData", error))
        return fmt::format("the resources directory {} lacks the shipped game data (globalData)", resources.string());
    return std::nullopt;
}

}  // namespace app
