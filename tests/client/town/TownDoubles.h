/*
 * Stands in for the game's panel, popups, toasts, navigation, sound, tutorial and local
 * notifications, keeping the calls in public fields that a test reads afterwards. TownDoubles
 * creates one recorder for each of these services, installs it in the global services() under its
 * interface and takes it out again when destroyed. Data also flows the other way: a test fills
 * fields such as rows, running or menu, and the code under test gets them back as answers.
 * RecordingScreen is not a service; code reaches it through the navigation recorder's menu or
 * uniqueMenu.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ports/ProcessTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/TownTopics.h"
#include "client/Services.h"
#include "client/link/PopupRequest.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/ports/Toasts.h"
#include "client/ports/Tutorial.h"
#include "client/uikit/ScreenClass.h"
#include "support/NavigationCalls.h"

namespace client::testing {

// Recording stand-ins for the subsystems the construction answers and the town reach.
struct RecordingPanel : ProcessPanel {
    std::vector<nlohmann::json> created;
    std::vector<std::pair<std::string, std::string>> removed, hidden;
    // Set by the test and read by runningProcesses; a type not set here counts as 0.
    std::map<std::string, int> running;
    std::map<std::string, ProcessRow> rows;  // by type + "/" + id
    std::vector<std::string> minorBars;
    // Answers from what the test put into rows: rows["4/40"] is found for type "4" and id "40".
    // Without an entry the result is nullopt, so a process has no row until a test adds one.
    std::optional<ProcessRow> progressRow(const std::string& type, const std::string& id) override {
        auto found = rows.find(type + "/" + id);
        if (found == rows.end()) return std::nullopt;
        return found->second;
    }
    std::string addToMinorProgresses(const std::string& type, const std::string& id,
                                     const std::shared_ptr<ProgressBarClass>&) override {
        minorBars.push_back(type + "/" + id);
        // The size is taken after the push, so the returned names run "minor1", "minor2" and stay
        // distinct as long as a test does not clear minorBars.
        return "minor" + std::to_string(minorBars.size());
    }
    void createProgress(const nlohmann::json& record) override { created.push_back(record); }
    void removeProgress(const nlohmann::json& key) override {
        // A missing field is recorded as an empty string, but a field that is present and not a
        // string makes value() throw, so both must arrive as strings.
        removed.emplace_back(key.value("typeOfProgress", ""), key.value("id", ""));
    }
    void hideProgress(const nlohmann::json& key) override {
        hidden.emplace_back(key.value("typeOfProgress", ""), key.value("id", ""));
    }
    // operator[] adds a zero entry for an unknown type, so asking also changes the map.
    int runningProcesses(const std::string& type) override { return running[type]; }
};
struct RecordingNotifications : LocalNotifications {
    std::vector<nlohmann::json> added;
    void add(const nlohmann::json& notification) override { added.push_back(notification); }
};
struct RecordingToasts : Toasts {
    std::vector<nlohmann::json> shown;
    void create(const nlohmann::json& toast) override { shown.push_back(toast); }
};
struct RecordingTutorial : Tutorial {
    // Counts the calls of startNewPhase and is separate from phaseCount: starting a phase does not
    // move what phase() returns, which changes through setPhase or by the test.
    int phases = 0;
    int phaseCount = 0;
    void startNewPhase() override { ++phases; }
    int phase() override { return phaseCount; }
    void setPhase(int phase) override { phaseCount = phase; }
};
// An open screen that records the callbacks it is offered.
struct RecordingScreen : ScreenClass, ConstructionTopic, ProcessTopic, AllianceHouseTopic, SpeedUpListTopic {
    std::vector<std::string> calls;
    double listType = 0, listId = 0;  // the process a speed-up list shows
    void buildUpgradeBuildingResponseListner(nlohmann::json& p) override {
        // The payload is recorded with the name here, while the other callbacks record their name
        // alone.
        calls.push_back("buildUpgradeBuildingResponseListner " + p.dump());
    }
    void endProgressListner(nlohmann::json& p) override {
        calls.push_back("endProgressListner");
    }
    void removeHelpUnits(const nlohmann::json& p) override {
        calls.push_back("removeHelpUnits");
    }
    void addHelpUnits() override { calls.push_back("addHelpUnits"); }
    // Both numbers must match. With the defaults the screen answers true for type 0 and id 0, so a
    // test sets listType and listId to the process it means.
    bool showsProcess(double type, double id) override { return type == listType && id == listId; }
};
struct RecordingNavigation : NavigationCalls {
    std::shared_ptr<RecordingScreen> menu, uniqueMenu;
    ScreenClass* shown = nullptr;  // a real menu standing as the open one, before the recording one
    // shown is a plain pointer that owns nothing: the test must keep that screen alive and clear
    // the pointer before the screen goes. With neither shown nor menu set, the result is null,
    // meaning no open menu.
    ScreenClass* shownMenu() override { return shown ? shown : menu.get(); }
    ScreenClass* shownUnique = nullptr;  // a real unique menu standing as the open one
    ScreenClass* shownUniqueMenu() override { return shownUnique ? shownUnique : uniqueMenu.get(); }
    void toMapFromCastle() override { calls.push_back("toMapFromCastle"); }
};

struct RecordingPopups : Popups {
    std::vector<std::string> shown;  // title and stencil or question
    // Filled by showPopup alone, while shown also grows with the other three popup calls, so equal
    // indexes in the two lists match only if showPopup was the sole call used.
    std::vector<PopupActions> actions;
    void showPopup(const nlohmann::json& options, PopupActions popupActions) override {
        shown.push_back(options.value("mainTitle", "") + " " + options.value("question", ""));
        actions.push_back(std::move(popupActions));
    }
    // The options and the callback are dropped, so a test cannot run that callback later;
    // openChoicePopup keeps its function in choices for that purpose.
    void openPopup(const std::string& title, const std::string& stencil, const nlohmann::json&,
                   std::function<void()>) override {
        shown.push_back(title + " " + stencil);
    }
    void openFullWindowPopup(const std::string& className, const nlohmann::json& options) override {
        shown.push_back(className + " " + options.dump());
    }
    std::vector<std::function<void(const nlohmann::json&)>> choices;  // each choice popup's function
    void openChoicePopup(const std::string& title, const std::string& stencil, const nlohmann::json&,
                         std::function<void(const nlohmann::json&)> func) override {
        shown.push_back(title + " " + stencil);
        choices.push_back(std::move(func));
    }
};
struct RecordingSound : Sound {
    std::vector<std::string> played;
    int alarms = 0;
    void playSound(const std::string& name) override { played.push_back(name); }
    void startMarchAlarm() override { ++alarms; }
    int volumeChanges = 0;
    void changeBackGroundVolume() override { ++volumeChanges; }
};

// Installs all of them for one test and takes them out again.
struct TownDoubles {
    // The recorders are built as members, so they exist before the constructor body installs them.
    // They are shared, which lets a test read them through this struct while the client calls them
    // through services().
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>();
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    std::shared_ptr<RecordingTutorial> tutorial = std::make_shared<RecordingTutorial>();
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    TownDoubles() {
        services().install<Popups>(popups);
        services().install<Sound>(sound);
        services().install<ProcessPanel>(panel);
        services().install<LocalNotifications>(notifications);
        services().install<Toasts>(toasts);
        services().install<Tutorial>(tutorial);
        services().install<Navigation>(navigation);
    }
    // Uninstalling goes by interface type and runs before the members are released, so the
    // recorders are still alive while they are taken out.
    ~TownDoubles() {
        services().uninstall<Popups>();
        services().uninstall<Sound>();
        services().uninstall<ProcessPanel>();
        services().uninstall<LocalNotifications>();
        services().uninstall<Toasts>();
        services().uninstall<Tutorial>();
        services().uninstall<Navigation>();
    }
};

}  // namespace client::testing
