#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/link/HttpExchange.h"
#include "client/link/PopupRequest.h"
#include "client/link/PushConnection.h"
#include "engine/services/Credentials.h"

namespace client {

class UserClass;

struct LinkConfig {
    std::string ip = "127.0.0.1";
    int port = 20058;
    std::string socketIp = "127.0.0.1";
    int socketPort = 20051;
    std::optional<std::string> clientVersion = std::string("1.2.2");
    int shippedGlobalDataVersion = 18;
};

// The device facts a login request and a new account carry.
struct RegistrationInfo {
    std::string uid;
    std::string langLocale;
    std::string device;  // "apple", "android", "mac" or "win"
    std::string deviceSystemVersion;
    std::string deviceModel;
    std::string processorInfo;
    double width = 0;  // usable screen size
    double height = 0;
};

// Everything the server link and the player session reach outside their own folders. The shell wires
// these to the platform services and the process-wide objects; tests wire them to fakes. An empty
// function means the object behind it does not exist (yet), and the caller skips it.
struct SessionPorts {
    // --- platform ---
    std::function<void(const HttpRequest&, HttpListener)> post;
    std::function<std::unique_ptr<PushConnection>()> makePushConnection;
    // Credentials by name; both complete on a later turn of the loop.
    std::function<void(const std::string& name, engine::Credentials::LoadCallback)> readCredentials;
    std::function<void(const std::string& name, const std::string& text)> writeCredentials;
    std::function<RegistrationInfo()> registration;
    std::function<std::string()> deviceToken;
    std::function<void(std::string_view line)> log;

    // --- shell ---
    std::function<LinkConfig()> config;
    std::function<int()> settingsGlobalDataVersion;
    std::function<std::string(const std::string& key)> translate;
    ShowPopup showPopup;
    std::function<void()> tearDown;  // the suspend's tear-down; removes USER as well
    std::function<void()> removeLocalNotifications;
    std::function<std::optional<double>()> startScreenBar;  // nothing while there is no start screen
    std::function<void(int step)> startScreenProgress;
    std::function<void()> removeStartScreen;
    // Installs DATA from the login reply by the version rule; false when it came out absent or empty.
    std::function<bool(nlohmann::json& reply)> getGlobalData;
    std::function<const nlohmann::json*()> data;  // DATA when not set
    std::function<void(const nlohmann::json& reply)> updateFromServer;
    std::function<void(const std::string& url)> goToWebStore;

    // --- later subsystems ---
    std::function<void()> updateProcessPanel;  // the process panel's updateValues
    std::function<void()> closeMenu;            // the bottom bar's closeMenu
    std::function<void(nlohmann::json& p)> tutorialCheckLoginUnique;
    // Set only while the king's profile is the open, shown menu.
    std::function<void(nlohmann::json& p)> heroMenuCheckLoginUnique;

    // Where USER lives: the process-wide one when not set.
    std::shared_ptr<UserClass>* user = nullptr;
};

}  // namespace client
