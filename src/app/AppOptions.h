#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/Log.h"

namespace app {

struct AppOptions {
    std::string server = "http://127.0.0.1";
    int httpPort = 20058;
    std::string pushHost = "127.0.0.1";
    int pushPort = 20051;
    std::string documents;   // empty: the XDG default
    std::string resources;   // empty: the shipped assets
    int width = 640;
    int height = 1136;
    bool headless = false;
    std::string screenshot;  // a PNG of the last frame, written on exit
    int64_t runForMs = 0;    // 0: until the window closes
    std::string logFile;
    engine::Log::Level logLevel = engine::Log::Level::info;
    bool credentialsInMemory = false;
    bool simulatePurchases = false;
    std::string analyticsKey;
    std::string webSite;
};

// Parses the command line. Returns the exit code to end with (0 after --help, 1 after a bad flag
// with one line on stderr saying which), or nothing.
std::optional<int> parseOptions(int argc, char** argv, AppOptions& options);

// Why the client cannot start with these directories, or nothing. The documents directory is made
// when missing (owner-only) and must take files; the resources must hold the shipped game data.
std::optional<std::string> unusableDirectory(const std::filesystem::path& documents,
                                             const std::filesystem::path& resources);

}  // namespace app
