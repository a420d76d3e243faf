/*
 * Sets up the chat and the mail with the ports around them replaced by recorders, so a test can
 * drive the screens and read back what they asked for. `SetUp` logs the player in, installs the
 * recorders as services and only then builds the two screens. Tests open a screen by name through
 * the navigation recorder, which keeps one open at a time. That recorder and the fixture both own
 * the screens, so `TearDown` has to release them in both places.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/link/NetworkClass.h"
#include "client/messenger/ChatClass.h"
#include "client/messenger/InstallMessenger.h"
#include "client/messenger/MailClass.h"
#include "client/ports/MailBadge.h"
#include "client/ports/Messenger.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/ports/Tutorial.h"
#include "client/ports/WorldMap.h"
#include "client/shell/TranslateClass.h"
#include "MessengerScreenData.h"
#include "support/LanguageFiles.h"
#include "support/ScreenFixture.h"

namespace client::testing {

// The screen registry as the messenger uses it: its two unique menus, opened and closed by name,
// and the bottom bar's mail badge.
struct MessengerNavigation : Navigation, MailBadge {
    std::map<std::string, std::shared_ptr<ScreenClass>> unique;
    std::string open;
    // Each value in the order it was set: `back()` is what the badge shows now, and empty means it
    // was never set.
    std::vector<double> mailCounter;
    std::vector<std::string> calls;
    // `open` is set before `show`, so code running inside `show` already finds the new name here.
    // The name must be registered, as `at` throws otherwise; null data reaches the screen as an
    // empty object.
    void openUniqueMenu(const std::string& name, const nlohmann::json& data) override {
        closeUniqueMenu();
        open = name;
        unique.at(name)->show(data.is_null() ? nlohmann::json::object() : data);
    }
    // With nothing open this returns without a record, so the first opening leaves no
    // "closeUniqueMenu" in `calls`, while changing from chat to mail leaves one.
    void closeUniqueMenu() override {
        if (open.empty()) return;
        unique.at(open)->hide();
        open.clear();
        calls.push_back("closeUniqueMenu");
    }
    void closeMenu() override { calls.push_back("closeMenu"); }
    void toMapFromCastle() override { calls.push_back("toMapFromCastle"); }
    // A screen whose own `showFlag` is off counts as not shown even while its name is still in
    // `open`. The pointer is borrowed; `unique` keeps the screen alive.
    ScreenClass* shownUniqueMenu() override {
        if (open.empty()) return nullptr;
        auto& screen = unique.at(open);
        return screen->showFlag ? screen.get() : nullptr;
    }
    // Finds a closed screen too, and gives null for an unknown name where the opening would throw.
    ScreenClass* registeredUniqueMenu(const std::string& name) override {
        auto found = unique.find(name);
        return found == unique.end() ? nullptr : found->second.get();
    }
    void setMailCounterValue(double value) override { mailCounter.push_back(value); }
};

struct MessengerSound : Sound {
    std::vector<std::string> played;
    void playSound(const std::string& name) override { played.push_back(name); }
};

struct MessengerPopups : Popups {
    std::vector<std::string> opened;
    // Only the title is kept, empty if absent; the actions are dropped, so a test cannot press a
    // popup's buttons through this recorder.
    void showPopup(const nlohmann::json& options, PopupActions) override { opened.push_back("popup " + options.value("mainTitle", "")); }
    void openUserPowerMenu(const nlohmann::json* profile) override { opened.push_back(profile ? "profile" : "own statistics"); }
};

struct MessengerTutorial : Tutorial {
    int phases = 0;
    void startNewPhase() override { ++phases; }
};

struct MessengerMap : WorldMap {
    std::vector<std::pair<double, double>> cells;
    // A coordinate left out is recorded as -1: no `x` and `y` 4 gives (-1, 4).
    void goToCell(std::optional<double> x, std::optional<double> y) override { cells.emplace_back(x.value_or(-1), y.value_or(-1)); }
};

// A logged-in player (id 57) with the shipped game data and texts, the messenger installed, and its
// two screens in a recording registry.
class MessengerFixture : public ScreenFixture {
protected:
    explicit MessengerFixture(double width = 640, double height = 1136) : ScreenFixture(width, height) {}

    void SetUp() override {
        installMessenger();
        logInWithShippedData();
        // Built on an empty owner, this pointer only refers to the object that `network` owns; the
        // reset in `TearDown` therefore deletes nothing.
        client::networkManager = std::shared_ptr<NetworkClass>(std::shared_ptr<void>(), network.get());
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        // The same object serves as Navigation and MailBadge, so menu calls and badge values end
        // up in one recorder.
        services().install<Navigation>(navigation);
        services().install<MailBadge>(navigation);
        services().install<Sound>(sound);
        services().install<Popups>(popups);
        services().install<Tutorial>(tutorial);
        services().install<WorldMap>(worldMap);
        // The player is 57 by the session, as the server's login says it; its data holds no id.
        ASSERT_EQ(USER->userId, "57");
        user().erase("userId");
        user()["login"] = "Guest";
        // The chat is a list, newest first; the other three are objects keyed by id text, and the
        // tests index them that way.
        user()["chat"] = json::array();
        user()["dialogs"] = json::object();
        user()["mail"] = json::object();
        user()["reports"] = json::object();
        chat = std::make_shared<ChatClass>();
        mail = std::make_shared<MailClass>();
        navigation->unique["chatMenu"] = chat;
        navigation->unique["mailMenu"] = mail;
    }
    void TearDown() override {
        // The map's references go first and `chat` and `mail` follow, all before the display is
        // closed.
        navigation->unique.clear();
        services().uninstall<MailBadge>();
        services().uninstall<Messenger>();
        chat.reset();
        mail.reset();
        T.reset();
        setErrorReporter({});
        client::USER.reset();
        client::networkManager.reset();
        client::DATA = json::object();
        closeDisplay();
    }

    static json line(int id, int userId, const std::string& text, double time, const std::string& dialogId = "") {
        return messengerData::line(id, userId, text, time, dialogId);
    }
    static json lines(int count, int userId = 8, const std::string& dialogId = "") {
        return messengerData::lines(count, userId, dialogId);
    }
    static json dialog(const std::string& id, int userId, int addresseeId, double time, int unread) {
        return messengerData::dialog(id, userId, addresseeId, time, unread);
    }
    static json reportRecord(int id, int type, double time, int readed = 0) {
        return messengerData::reportRecord(id, type, time, readed);
    }
    // `count` reports 1…count, report n sent at time n (so report count is the newest).
    void storeReports(int count, int type = 5) {
        // Odd ids are stored as read and even ones as unread: `storeReports(4)` leaves 2 and 4
        // unread.
        for (int i = 1; i <= count; ++i) user()["reports"][std::to_string(i)] = reportRecord(i, type, i, i % 2);
    }
    void openChat(json data = json::object()) { navigation->openUniqueMenu("chatMenu", data); }
    void openMail(json data = json::object()) { navigation->openUniqueMenu("mailMenu", data); }
    // Throws if the mail has no list for `tab`, so open the mail first.
    MessengerConstructor::RowList& rows(const std::string& tab) { return mail->rowLists.at(tab); }
    // Taps the row of `id` on the mail's list of `tab`.
    void tapRow(const std::string& tab, const std::string& id) { ASSERT_TRUE(messengerData::tapRow(*mail, tab, id)) << id; }
    // A touch that begins and ends on the shown object named `name`, whatever lies over it.
    void touchNamed(const std::string& name) {
        auto* object = named<engine::DisplayObject>(name);
        // An ASSERT in a helper ends only the helper: the calling test goes on, already marked as
        // failed.
        ASSERT_TRUE(object) << name;
        engine::TouchEvent event;
        event.phase = engine::TouchPhase::began;
        object->dispatchTouch(event);
        event.phase = engine::TouchPhase::ended;
        object->dispatchTouch(event);
    }
    void tap(const engine::Handle<KitButton>& button) {
        ASSERT_TRUE(button);
        press(*button);
    }
    int sentCount(const std::string& route) const { return static_cast<int>(payloads(route).size()); }

    std::shared_ptr<MessengerNavigation> navigation = std::make_shared<MessengerNavigation>();
    std::shared_ptr<MessengerSound> sound = std::make_shared<MessengerSound>();
    std::shared_ptr<MessengerPopups> popups = std::make_shared<MessengerPopups>();
    std::shared_ptr<MessengerTutorial> tutorial = std::make_shared<MessengerTutorial>();
    std::shared_ptr<MessengerMap> worldMap = std::make_shared<MessengerMap>();
    // Null until the end of `SetUp`, because the screens are built after the services are
    // installed.
    std::shared_ptr<ChatClass> chat;
    std::shared_ptr<MailClass> mail;
};

}  // namespace client::testing
