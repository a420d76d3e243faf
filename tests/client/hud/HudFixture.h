#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/shell/ConstantClass.h"
#include "client/hud/InstallHud.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Shop.h"
#include "client/ports/Toasts.h"
#include "client/shell/Guard.h"
#include "client/shop/ItemAnswers.h"
#include "client/town/InstallTown.h"
#include "engine/services/testing/RecordingAudio.h"
#include "engine/services/testing/TestNotifications.h"
#include "support/ScreenFixture.h"

namespace client::testing {

// What the player record and the answers asked of the neighbouring subsystems, in order.
struct RecordingNeighbours final : Toasts, ProcessPanel, Popups, Header {
    std::vector<json> toasts;
    std::vector<std::pair<std::string, json>> panel;  // operation, argument
    std::vector<json> popups;
    std::vector<std::string> header;

    void create(const json& note) override { toasts.push_back(note); }
    void createProgress(const json& options) override { panel.emplace_back("createProgress", options); }
    void removeProgress(const json& options) override { panel.emplace_back("removeProgress", options); }
    void updateProgressBarValue(const json& options) override {
        panel.emplace_back("updateProgressBarValue", options);
    }
    void showPopup(const json& options, PopupActions) override { popups.push_back(options); }
    void openPopup(const std::string& title, const std::string& stencil, const json& data,
                   std::function<void()>) override {
        popups.push_back({{"mainTitle", title}, {"stencil", stencil}, {"data", data}});
    }
    void updateHeroButton() override { header.push_back("updateHeroButton"); }
    void changeHeroAvatar(const std::string& heroId) override { header.push_back("avatar " + heroId); }
    void changeBonusesItemsCounter(int delta) override { header.push_back("bonuses " + std::to_string(delta)); }
};

// The item folder's use function of the free chest's prize, as its port offers it.
struct ItemStores : Shop {
    void temporaryChestsUseFunction(const nlohmann::json& result) override {
        callItemUseFunction("temporaryChestsUseFunction", result, nullptr);
    }
};

// The server link on the manual clock with the hud's and the town's answers, planned screens and
// steps installed, the test audio and notifications as the platform's (a logged-in player when a
// test calls logIn), and the recording `neighbours` a test may put in place of the real ones.
class HudFixture : public ScreenFixture {
protected:
    HudFixture() {
        Platform& chosen = services().platform;
        chosen.audio = &audio;
        chosen.notifications = &notifications;
        // Neither the screen registry nor the process panel exists until a test makes its own.
        services().uninstall<Navigation>();
        services().uninstall<ProcessPanel>();
        installHud();
        installTown();
        // The item stores the free chest's prize goes into.
        services().adopt<Shop>(std::make_shared<ItemStores>());
    }
    // The recording toasts, process panel, popups and header stand in for the real ones.
    void recordNeighbours() {
        services().install<Toasts>(neighbours);
        services().install<ProcessPanel>(neighbours);
        services().install<Popups>(neighbours);
        services().install<Header>(neighbours);
    }
    // Logs in with `reply`; guarded failures are recorded from here on rather than sent as error
    // reports.
    void logIn(json reply = {}) {
        bootAndLogIn(std::move(reply));
        recordErrors();
    }
    void recordFailures() { recordErrors(); }

    engine::RecordingAudio audio{loop};
    engine::TestNotifications notifications{loop};
    std::vector<std::string>& failures = errors;
    std::shared_ptr<RecordingNeighbours> neighbours = std::make_shared<RecordingNeighbours>();
};

}  // namespace client::testing
