/*
 * Prepares a logged-in player 57 with the alliance's answers, a real alliance screen and doubles
 * that record what is asked of the navigation and the header. SetUp installs the ports before it
 * makes the screen, and TearDown lets the screen go before it removes them. Tests pick a record
 * with member() or outsider() and read the results from popups(), toasts(), navigation->calls and
 * header->refreshed.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/InstallAlliance.h"
#include "client/ports/AllianceNavigation.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "client/town/TownFixture.h"
#include "AllianceScreenData.h"
#include "support/NavigationCalls.h"

namespace client::testing {

// The screen registry with the one alliance screen: shown while its showFlag is set, registered always.
struct RecordingAllianceNavigation : NavigationCalls, AllianceNavigation {
    std::shared_ptr<AllianceMenuClass> screen;
    // Not owned: a test that sets it must keep the menu alive. It goes before the alliance screen
    // in shownMenu().
    ScreenClass* other = nullptr;  // another menu standing as the open one
    ScreenClass* shownMenu() override {
        if (other) return other;
        return screen && screen->showFlag ? screen.get() : nullptr;
    }
    ScreenClass* registeredAllianceMenu() override { return screen.get(); }
    void allianceButtonListner() override { calls.push_back("allianceButtonListner"); }
    // nlohmann json dumps object keys in sorted order, so tests can compare the whole string.
    void updateAllianceMenu(const nlohmann::json& options) override { calls.push_back("updateAllianceMenu " + options.dump()); }
};

struct AllianceHeaderDouble : Header {
    int refreshed = 0;
    void updateAllianceHelpProcessButton() override { ++refreshed; }
};

// A logged-in player with the alliance's answers, the alliance screen made as the login makes it,
// and recording neighbours.
class AllianceFixture : public TownFixture {
protected:
    using TownFixture::TownFixture;
    void SetUp() override {
        installAlliance();
        TownFixture::SetUp();
        // One object serves both ports, so calls through either land in the same list in their
        // true order.
        services().install<Navigation>(navigation);
        services().install<AllianceNavigation>(navigation);
        services().install<Header>(header);
        navigation->screen = std::make_shared<AllianceMenuClass>();
        // The id lives in the user data and on USER; both must agree.
        user()["userId"] = 57;
        USER->userId = 57;
    }
    void TearDown() override {
        if (navigation->screen) navigation->screen->hide();
        navigation->screen.reset();
        services().uninstall<Header>();
        services().uninstall<AllianceNavigation>();
        TownFixture::TearDown();
    }
    AllianceMenuClass& screen() { return *navigation->screen; }
    json& alliance() { return user()["alliance"]; }
    void member(int rank) { alliance() = allianceData::memberRecord(rank); }
    void outsider() { alliance() = allianceData::outsiderRecord(); }
    // Popups and toasts as "title text".
    std::vector<std::string> popups() const { return doubles.popups->shown; }
    // A missing title or desc counts as empty, so a toast with a title alone ends in a space.
    std::vector<std::string> toasts() const {
        std::vector<std::string> shown;
        for (const auto& toast : doubles.toasts->shown)
            shown.push_back(toast.value("title", "") + " " + toast.value("desc", ""));
        return shown;
    }
    static json summary(int id, int power, int access = 0) { return allianceData::summary(id, power, access); }

    std::shared_ptr<RecordingAllianceNavigation> navigation = std::make_shared<RecordingAllianceNavigation>();
    std::shared_ptr<AllianceHeaderDouble> header = std::make_shared<AllianceHeaderDouble>();
};

}  // namespace client::testing
