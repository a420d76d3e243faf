#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ports/AllianceTopics.h"
#include "client/ports/QuestTopics.h"
#include "client/uikit/ScreenClass.h"
#include "support/NavigationCalls.h"

namespace client::testing {

// The screen registry as the popups reach it: every call in `calls` (the opens and closes, and
// "toMapFromCastle"), and the shown menus the test chooses.
struct NavigationLog : NavigationCalls {
    ScreenClass* menu = nullptr;
    ScreenClass* uniqueMenu = nullptr;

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
struct HookedScreen : ScreenClass, AllianceMenuTopic, RatingsTopic {
    std::vector<nlohmann::json> calls;

    void setRatingsFilter(const std::string& kind) override {
        calls.push_back({{"setRatingsFilter", kind}});
    }
    void setRatings(const nlohmann::json& p) override { calls.push_back({{"setRatings", p}}); }
    void allianceInviteCreateResponse(nlohmann::json& p) override {
        calls.push_back({{"allianceInviteCreateResponse", p}});
    }
    void createAllianceHelpResourceInterface(const nlohmann::json& p) override {
        calls.push_back({{"createAllianceHelpResourceInterface", p}});
    }
};

}  // namespace client::testing
