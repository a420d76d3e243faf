#pragma once
#include <string>

namespace client {

// The configuration values, set once at start-up (from the settings and the command line) and never
// changed afterwards, and the layout globals computed from the screen.
struct ConfigurationValues {
    std::string _IP = "http://127.0.0.1";   // the game server: scheme and host, no port or path
    int _PORTLISTTEN = 20058;               // HTTP port of the game server
    std::string _SOCKETIP = "127.0.0.1";    // the push host
    int _SOCKETPORTLISTTEN = 20051;         // the push port
    bool _DEBUG = false;
    std::string _CLIENTVERSION = "1.2.2";
    int _GLOBAL_DATA_VERSION = 18;           // version of the game data shipped in the resource directory

    // Settings of the deployment; none of them is built into the code's logic.
    std::string defaultWebSite = "https://brenvale.example";
    std::string analyticsApplicationKey;     // 20 upper-case letters and digits when analytics is used
    std::string pushSenderProjectNumber;     // 12 digits when push registration is used

    // Layout globals, computed from the screen before anything else is loaded.
    double _W = 640;
    double _H = 1136;
    std::string _ENVIRONMENT = "device";
    std::string _DEVICE = "win";
    std::string _IMAGES_DERICTORY;
    std::string gameFont = "CyrillicHover";
};

// The family name the client reports for a platform name: "apple", "android", "mac" or "win".
std::string deviceFamily(const std::string& platformName);

}  // namespace client
