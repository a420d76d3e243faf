#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ports/Navigation.h"
#include "client/uikit/ScreenClass.h"

namespace client::test {

// The screen registry as the popups reach it: every call in `calls` ("openMenu allianceMenu {}",
// "toMapFromCastle", …), and the shown menus the test chooses.
struct NavigationLog : Navigation {
    std::vector<std::string> calls;
    ScreenClass* menu = nullptr;
    ScreenClass* uniqueMenu = nullptr;

    void openMenu(const std::string& name, const nlohmann::json& data) override {
        calls.push_back("openMenu " + name + " " + data.dump());
    }
    void closeMenu() override { calls.push_back("closeMenu"); }
    void openUniqueMenu(const std::string& name, const nlohmann::json& data) override {
        calls.push_back("openUniqueMenu " + name + " " + data.dump());
    }
    void closeUniqueMenu() override { calls.push_back("closeUniqueMenu"); }
    void toMapFromCastle() override { calls.push_back("toMapFromCastle"); }
    ScreenClass* shownMenu() override { return menu; }
    ScreenClass* shownUniqueMenu() override { return uniqueMenu; }
    // The registry's unique menus by name, shown or not.
    std::map<std::string, ScreenClass*> registered;
    ScreenClass* registeredUniqueMenu(const std::string& name) override {
        auto screen = registered.find(name);
        return screen != registered.end() ? screen->second : nullptr;
    }
};

// A screen offering the hooks the popups call; each call lands in `calls` as {hook: argument}.
struct HookedScreen : ScreenClass {
    std::vector<nlohmann::json> calls;

    bool setRatingsFilter(const std::string& kind) override {
        calls.push_back({{"setRatingsFilter", kind}});
        return true;
    }
    bool allianceInviteCreateResponse(nlohmann::json& p) override {
        calls.push_back({{"allianceInviteCreateResponse", p}});
        return true;
    }
    bool createAllianceHelpResourceInterface(const nlohmann::json& p) override {
        calls.push_back({{"createAllianceHelpResourceInterface", p}});
        return true;
    }
};

}  // namespace client::test
