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
#include "client/shell/Guard.h"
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
        services().navigation.uninstall();
        services().processPanel.uninstall();
        installHud();
        installTown();
    }
    // The recording toasts, process panel, popups and header stand in for the real ones.
    void recordNeighbours() {
        services().toasts.install(neighbours);
        services().processPanel.install(neighbours);
        services().popups.install(neighbours);
        services().header.install(neighbours);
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
