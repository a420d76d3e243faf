#pragma once
#include <cstdint>
#include <optional>
#include <string>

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
    bool allowCredentialsFile = false;
    bool simulatePurchases = false;
    std::string analyticsKey;
    std::string webSite;
};

// Parses the command line. Returns the exit code to end with (for --help or an error), or nothing.
std::optional<int> parseOptions(int argc, char** argv, AppOptions& options);

}  // namespace app
