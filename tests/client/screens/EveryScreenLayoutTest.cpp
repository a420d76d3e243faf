// Every screen the start-up's install list registers, and every window its buttons open over it,
// opened with data that fills them (the player in an alliance, with a full chat and mail), and the
// windows the alliance, chat and mail open over themselves, at both supported sizes with the shipped
// texts: each text stays on the screen, breaks only between words and lies neither over another text
// nor under a bar; each label fits its button, no two buttons lie on top of each other, and no label is
// drawn smaller at 480 x 800 than the 640 x 1136 layout draws it, scaled to the narrower screen, nor
// elsewhere on its button's picture, nor under 9 px. The alliance's windows also pass its own stricter
// check. Each screen and window is also written as "every-<name>[-<window>]-<w>x<h>.png" into the test
// directory, to be looked at and compared.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "client/Globals.h"
#include "client/buildings/BuildingMenuName.h"
#include "client/link/NetworkClass.h"
#include "client/shell/StartUp.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/ScreenClass.h"
#include "client/uikit/ScreenMakers.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"
#include "support/ScreenFixture.h"
#include "client/alliance/AllianceLayoutCheck.h"
#include "client/alliance/AllianceFixture.h"
#include "client/alliance/AllianceScreenData.h"
#include "client/messenger/MessengerScreenData.h"
#include "client/ports/Navigation.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

// The smallest size a button's label is drawn at on the 480 x 800 screen (12 px of the 640 design).
constexpr double kSmallestLabel = 9;

class EveryScreenLayoutTest : public ScreenFixture {
protected:
    void SetUp() override {
        installSubsystems();
        support::addShippedLanguageFiles(files);
    }
    void TearDown() override {
        T.reset();
        setErrorReporter({});
        USER.reset();
        client::networkManager.reset();
        DATA = json::object();
        closeDisplay();
    }

    // A logged-in player on a fresh display of that size, with records that fill every screen: every
    // place built at level 1, units ready and in the hospital, notes, a king, items held, a march.
    void logInAt(int width, int height) {
        client::networkManager.reset();
        useDisplay(width, height);
        logInWithShippedData();
        client::networkManager = std::shared_ptr<NetworkClass>(std::shared_ptr<void>(), network.get());
        T = TranslateClass::create();
        json town = json::object();
        for (int id = 1; id <= 16; ++id)
            town[std::to_string(100 + id)] = {{"buildingId", std::to_string(id)}, {"level", 1},
                                              {"userBuildingId", std::to_string(100 + id)}};
        user()["farm"]["buildings"] = town;
        user()["farm"]["units"] = {
            {"1", {{"unitId", 1}, {"count", 50}, {"enable", 0}, {"level", 1}, {"userUnitId", "1"}}},
            {"2", {{"unitId", 3}, {"count", 20}, {"enable", 0}, {"level", 1}, {"userUnitId", "2"}}},
            {"3", {{"unitId", 1}, {"count", 5}, {"enable", -2}, {"level", 1}, {"userUnitId", "3"}}}};
        user()["queuesRange"] = {{"buildingsQueue", 1}, {"unitsQueue", 1}, {"marchesQueue", 2}, {"researchesQueue", 1},
                                 {"treatmentQueue", 1}, {"trapsQueue", 1}, {"clothesQueue", 1}};
        user()["castle"] = {{"X", 1000}, {"Y", 1000}};
        user()["mapNotes"] = json::object();
        for (int id = 1; id <= 4; ++id)
            user()["mapNotes"][std::to_string(id)] = {{"id", id}, {"title", "Заметка " + std::to_string(id)}, {"x", 10}, {"y", 20}};
        user()["hero"] = {{"heroId", "1"}, {"heroLevel", 2}, {"exp", 100}};
        user()["login"] = "Артур";
        for (const char* store : {"accelerators", "chests", "resourcesPacks", "bonusesItems"})
            user()[store] = {{"1", {{"count", 2}}}};
        // In an alliance, with a full chat and mail (the alliance's and the messenger's own data).
        user()["alliance"] = allianceData::filledMemberRecord();
        user()["counters"]["loyalty"]["count"] = 1200;  // a member's loyalty, which the alliance's shop shows
        messengerData::fillChat(user());
        messengerData::fillMail(user());
        user()["marches"]["6"] = {{"marchId", "6"}, {"marchType", 1}, {"userId", 8}, {"oponentId", 57},
                                  {"userName", "Ivo"}, {"oponentName", "Guest"}, {"startTime", 0},
                                  {"arrivalTime", 40}, {"remainingTime", 30}, {"sendUnits", {{"1", {{"count", 12}}}}}};
    }

    // What each registered screen is opened with; {} for the screens that take nothing.
    static json dataFor(const std::string& name) {
        if (name.rfind("buildingMenu", 0) == 0) return {{"id", name.substr(12)}};
        if (name == "marchMenu") return {{"commonMarchFlag", true}, {"x", 998}, {"y", 997}, {"name", "Ivo"}, {"tag", "AB"}, {"objectType", 1}};
        if (name == "marchScoutingMenu") return {{"marchId", "6"}};
        if (name == "unitInfoMenu") return {{"unitId", "1"}};
        if (name == "heroMenu") return {{"heroId", "1"}, {"heroLevel", 2}, {"exp", 100}};
        if (name == "acceleratorsListMenu") return {{"typeOfProgress", "1"}, {"id", "101"}, {"currentValue", 100}, {"maxValue", 3600}};
        return json::object();
    }

    // Every name the registry makes, then the town's general menu of each building nobody claimed.
    std::vector<std::pair<std::string, ScreenMakers::Maker>> everyScreen() const {
        std::vector<std::pair<std::string, ScreenMakers::Maker>> makers;
        for (const ScreenMakers::Entry& entry : screenMakers().entries())
            if (entry.maker) makers.emplace_back(entry.name, entry.maker);
        for (const auto& [key, building] : DATA["buildings"].items())
            if (!screenMakers().find(buildingMenuName(key)))
                makers.emplace_back(buildingMenuName(key), [key = key] { return screenMakers().buildingMenus()(key); });
        return makers;
    }

    struct Look {
        std::vector<std::string> problems;
        std::vector<support::layout::DrawnLabel> labels;
    };
    // The alliance's windows also by the alliance's own stricter check (a picture over part of a text,
    // a label taller than its button), which its flat windows keep and the town's framed ones do not.
    Look look(const engine::Group& group, bool alliance = false) const {
        const engine::Bounds screen{0, 0, config_data._W, config_data._H};
        Look seen{alliance ? client::testing::alliance::problems(group, screen) : support::layout::problems(group, screen),
                  support::layout::buttonLabels(group, screen)};
        for (auto& covered : support::layout::coveredTexts(group, screen)) seen.problems.push_back(covered);
        return seen;
    }

    // The buttons a player can press on the shown screen: shown, enabled, their middle on the screen
    // and not clipped away, in paint order, by their name or label.
    static std::vector<std::string> pressable(const engine::Group& group) {
        std::vector<const engine::DisplayObject*> painted;
        support::layout::paintOrder(group, painted);
        std::vector<std::string> names;
        for (const auto* object : painted) {
            const auto* button = dynamic_cast<const KitButton*>(object);
            if (!button || !button->_isEnabled || !button->_view) continue;
            const auto box = support::layout::visiblePart(*button, button->_view->contentBounds());
            const auto middle = box.centre();
            if (box.empty() || middle.x < 0 || middle.y < 0 || middle.x > config_data._W || middle.y > config_data._H) continue;
            names.push_back(buttonName(*button));
        }
        return names;
    }
    static std::string buttonName(const KitButton& button) {
        if (!std::string(button.name).empty()) return std::string(button.name);
        return button._label ? "\"" + button._label->text() + "\"" : std::string("a button");
    }
    // The button of that name among the pressable ones, the `index`-th of its name.
    static const KitButton* findPressable(const engine::Group& group, const std::string& name, int index) {
        std::vector<const engine::DisplayObject*> painted;
        support::layout::paintOrder(group, painted);
        for (const auto* object : painted)
            if (const auto* button = dynamic_cast<const KitButton*>(object); button && buttonName(*button) == name)
                if (index-- == 0) return button;
        return nullptr;
    }

    // The windows the alliance, chat and mail open over themselves, each opened afresh on a screen
    // made by its maker and standing as the shown one (which the server's answers reach), checked
    // and written out.
    void windowsOver(const std::string& name, const ScreenMakers::Maker& maker,
                     const std::function<void(const std::string&, const Look&)>& note) {
        if (name != "allianceMenu" && name != "chatMenu" && name != "mailMenu") return;
        auto shown = std::make_shared<RecordingAllianceNavigation>();
        std::shared_ptr<ScreenClass> screen = maker();
        if (name == "allianceMenu") shown->screen = std::dynamic_pointer_cast<AllianceMenuClass>(screen);
        else shown->other = screen.get();
        services().install<Navigation>(shown);
        services().install<AllianceNavigation>(shown);
        const auto each = [&](const auto& windows, auto open) {
            for (const auto& window : windows) {
                SCOPED_TRACE(name + " " + window.name);
                screen->hide();
                screen->show(json::object());
                frames(1);
                const engine::Group* top = open(window);
                frames(3);
                std::string shot = window.name;
                std::replace(shot.begin(), shot.end(), ' ', '-');
                screenshot("every-" + name + "-" + shot);
                if (top) note(name + " " + window.name, look(*top, name == "allianceMenu"));
                else note(name + " " + window.name, {{"the window did not open"}, {}});
            }
        };
        if (auto* alliance = dynamic_cast<AllianceMenuClass*>(screen.get())) {
            const allianceData::Driver driver{[this](const std::string& answer, json p) { handle(answer, std::move(p)); },
                                              [this](const std::string& object) { return tapNamed(object); }};
            allianceData::candidatesArrived(*alliance);
            each(allianceData::memberWindows(),
                 [&](const allianceData::Window& window) { return window.open(*alliance, driver).get(); });
        } else if (auto* chat = dynamic_cast<ChatClass*>(screen.get())) {
            each(messengerData::chatWindows(), [&](const messengerData::Window<ChatClass>& window) { return window.open(*chat); });
        } else if (auto* mail = dynamic_cast<MailClass*>(screen.get())) {
            each(messengerData::mailWindows(), [&](const messengerData::Window<MailClass>& window) { return window.open(*mail); });
        }
        screen->hide();
        screen->remove();
        frames(1);
        services().install<Navigation>(doubles.navigation);
        services().uninstall<AllianceNavigation>();
    }

    // Opens every screen, checks it, and then each window a press of one of its buttons leaves on it
    // (the screen opened afresh before each press); the labels' drawn sizes by where they were seen.
    std::map<std::string, support::layout::DrawnLabel> sweep(int width, int height, std::vector<std::string>& faults,
                                        std::set<std::string>& screens) {
        logInAt(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        std::map<std::string, support::layout::DrawnLabel> labels;
        const auto note = [&](const std::string& where, const Look& seen) {
            for (const auto& problem : seen.problems) faults.push_back(where + " at " + size + ": " + problem);
            std::map<std::string, int> count;
            for (const auto& label : seen.labels)
                labels[where + ": \"" + label.text + "\" #" + std::to_string(count[label.text]++)] = label;
        };
        for (const auto& [name, maker] : everyScreen()) {
            SCOPED_TRACE(name);
            auto made = maker();
            if (!made) {
                faults.push_back(name + " was not made");
                continue;
            }
            made->show(dataFor(name));
            frames(1);
            if (!made->showFlag || !made->interface || !made->interface->group) {
                faults.push_back(name + " did not open with its data");
                continue;
            }
            screens.insert(name);
            screenshot("every-" + name);
            note(name, look(*made->interface->group));
            std::map<std::string, int> seenNames;
            for (const auto& button : pressable(*made->interface->group)) {
                const int index = seenNames[button]++;
                made->hide();
                made->show(dataFor(name));
                frames(1);
                const KitButton* target = made->interface ? findPressable(*made->interface->group, button, index) : nullptr;
                if (!target) continue;
                press(*target);
                frames(3);
                if (made->showFlag && made->interface && made->interface->group)
                    note(name + " after " + button, look(*made->interface->group));
            }
            made->hide();
            made->remove();
            frames(1);
            windowsOver(name, maker, note);
        }
        return labels;
    }
};

TEST_F(EveryScreenLayoutTest, EveryRegisteredScreenAndItsWindowsKeepTheirTextsLabelsAndButtonsInPlaceAtBothSizes) {
    std::vector<std::string> faults;
    std::set<std::string> screens;
    const auto wide = sweep(640, 1136, faults, screens);
    EXPECT_THAT(errors, IsEmpty()) << "at 640x1136";
    errors.clear();
    const auto narrow = sweep(480, 800, faults, screens);
    EXPECT_THAT(errors, IsEmpty()) << "at 480x800";

    // A label is sized and placed in its button picture's units: on the narrow screen it is the wide
    // one's, scaled, and lies where it lay on its picture.
    const double scale = 480.0 / 640;
    const auto box = [](const engine::Bounds& b) {
        const auto share = [](double v) { return std::to_string(int(std::lround(v * 100))) + "%"; };
        return "[" + share(b.xMin) + "," + share(b.yMin) + " " + share(b.xMax) + "," + share(b.yMax) + "]";
    };
    for (const auto& [where, label] : narrow) {
        const auto found = wide.find(where);
        if (found == wide.end()) continue;
        if (label.size < found->second.size * scale - 0.25)
            faults.push_back(where + ": drawn at " + std::to_string(label.size) + " px at 480x800, the 640x1136 layout's " +
                             std::to_string(found->second.size) + " px scaled is " + std::to_string(found->second.size * scale));
        // And stays readable there: a wide picture drawn at a narrow button's width draws its label smaller.
        if (label.size < kSmallestLabel)
            faults.push_back(where + ": drawn at " + std::to_string(label.size) + " px at 480x800, under " +
                             std::to_string(kSmallestLabel) + " px");
        if (support::layout::movedOnItsButton(label, found->second))
            faults.push_back(where + ": lies at " + box(label.onButton) + " of its button at 480x800, at " +
                             box(found->second.onButton) + " at 640x1136");
    }
    std::string listed;
    for (const auto& fault : faults) listed += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed;

    // Every name the registry holds opened (the town's building menus, the map's, troops', king's,
    // shop's, alliance's, messenger's and quests' own).
    for (const auto& entry : screenMakers().entries())
        EXPECT_TRUE(!entry.maker || screens.count(entry.name)) << entry.name;
    EXPECT_GE(screens.size(), 30u) << ::testing::PrintToString(screens);
}

}  // namespace
}  // namespace client::testing
