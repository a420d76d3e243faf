#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ports/Navigation.h"
#include "support/TestNamespace.h"

namespace client::testing {

// The screen registry as a test watches it: every open and close in `calls`, in order
// ("openMenu allianceMenu {}", "closeMenu", "openUniqueMenu mailMenu {\"addresseeId\":8}", …).
struct NavigationCalls : Navigation {
    std::vector<std::string> calls;

    void openMenu(const std::string& name, const nlohmann::json& data) override {
        calls.push_back("openMenu " + name + " " + data.dump());
    }
    void closeMenu() override { calls.push_back("closeMenu"); }
    void openUniqueMenu(const std::string& name, const nlohmann::json& data) override {
        calls.push_back("openUniqueMenu " + name + " " + data.dump());
    }
    void closeUniqueMenu() override { calls.push_back("closeUniqueMenu"); }
};

}  // namespace client::testing
