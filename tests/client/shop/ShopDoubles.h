#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Services.h"
#include "client/ports/GoldStore.h"
#include "client/ports/Header.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Sound.h"
#include "client/ports/Toasts.h"
#include "client/town/TownDoubles.h"

namespace client::testing {

// The process panel with the speed-up mark: a row of `rows` may be held once until `released`.
struct SpeedUpPanel : RecordingPanel {
    std::map<std::string, int64_t> held;  // by type + "/" + id: the time-out asked for
    std::vector<nlohmann::json> retimed;
    // Says no for a row that is unknown, no longer in progress or already held, so a second
    // request for the same process is turned down. Time does not release a hold here: the time-out
    // is just stored, and a test plays the answer or the expiry by clearing `held`.
    bool holdForSpeedUp(const std::string& type, const std::string& id, int64_t timeoutMs) override {
        const std::string key = type + "/" + id;
        auto row = rows.find(key);
        if (row == rows.end() || !row->second.inProgress || held.count(key)) return false;
        held[key] = timeoutMs;
        return true;
    }
    // Keeps the options as they came and leaves `rows` alone, so a test that needs the new time in
    // the row has to write it there itself.
    void updateProgressBarValue(const nlohmann::json& options) override { retimed.push_back(options); }
};
struct RecordingHeader : Header {
    std::vector<std::string> calls;
    void changeBonusesItemsCounter(int delta) override { calls.push_back("bonuses " + std::to_string(delta)); }
    void updateGodsHelpButton() override { calls.push_back("godsHelp"); }
    void changeHeroAvatar(const std::string& heroId) override { calls.push_back("avatar " + heroId); }
};
// The popups, keeping what each popup's yes would run.
struct ShopPopups : RecordingPopups {
    // One entry for each openPopup call, in call order: the yes of the second popup is yes[1],
    // also when the first was a plain notice.
    std::vector<std::function<void()>> yes;
    void openPopup(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                   std::function<void()> onYes) override {
        // The base gets its copy first; after the move below onYes may be empty, so the two lines
        // can't change places.
        RecordingPopups::openPopup(title, stencil, data, onYes);
        yes.push_back(std::move(onYes));
    }
};
struct RecordingGoldStore : GoldStore {
    int shown = 0;
    void show() override { ++shown; }
};
// The registry with the menu and the unique menu a test puts in view.
struct ShopNavigation : test::NavigationCalls {
    // Both pointers are borrowed and null until a test sets them, meaning that no screen is in
    // view. The screen must live as long as the code may still ask for it.
    ScreenClass* menu = nullptr;
    ScreenClass* uniqueMenu = nullptr;
    ScreenClass* shownMenu() override { return menu; }
    ScreenClass* shownUniqueMenu() override { return uniqueMenu; }
};
// An open screen that records what the item answers tell it.
struct ItemScreen : ScreenClass, ItemCountTopic, AllianceItemCountTopic, UseItemTopic {
    std::vector<std::string> calls;
    // Marks the screen as open without running a real show().
    ItemScreen() { showFlag = true; }
    // The payload is kept as compact JSON text with its keys sorted, so a test compares one string
    // whatever order the fields were set in.
    void updateItemCount(nlohmann::json& p) override { calls.push_back("updateItemCount " + p.dump()); }
    void allianceUpdateItemCount(nlohmann::json& p) override { calls.push_back("allianceUpdateItemCount " + p.dump()); }
    void useItemListner(nlohmann::json&) override { calls.push_back("useItemListner"); }
};

// Every port the item folder reaches, recording, for one test.
struct ShopDoubles {
    // Held here as well as handed to the registry, so a test can fill and read the double by its
    // concrete type, while the shop code sees just the port.
    std::shared_ptr<SpeedUpPanel> panel = std::make_shared<SpeedUpPanel>();
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    std::shared_ptr<ShopNavigation> navigation = std::make_shared<ShopNavigation>();
    std::shared_ptr<ShopPopups> popups = std::make_shared<ShopPopups>();
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    std::shared_ptr<RecordingHeader> header = std::make_shared<RecordingHeader>();
    std::shared_ptr<RecordingGoldStore> goldStore = std::make_shared<RecordingGoldStore>();
    // Each double is installed under its port's type, the type the shop code looks it up by; under
    // its own class it would not be found as that port.
    ShopDoubles() {
        services().install<Popups>(popups);
        services().install<Sound>(sound);
        services().install<ProcessPanel>(panel);
        services().install<LocalNotifications>(notifications);
        services().install<Toasts>(toasts);
        services().install<Navigation>(navigation);
        services().install<Header>(header);
        services().install<GoldStore>(goldStore);
    }
    // Goes by port type, not by object, so every port installed above needs its line here. One
    // left out would stay registered after the test that made it.
    ~ShopDoubles() {
        services().uninstall<Popups>();
        services().uninstall<Sound>();
        services().uninstall<ProcessPanel>();
        services().uninstall<LocalNotifications>();
        services().uninstall<Toasts>();
        services().uninstall<Navigation>();
        services().uninstall<Header>();
        services().uninstall<GoldStore>();
    }
};

}  // namespace client::testing
