#include "client/hud/BottomMenuClass.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/shell/Guard.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {

// A screen whose subsystem has not landed: opening it says so and closes it again at once, so the
// bar comes back.
class InDevelopmentScreen final : public ScreenClass {
public:
    explicit InDevelopmentScreen(bool unique) : unique_(unique) {}
    void show(const nlohmann::json&) override {
        showFlag = true;
        inDevelopingPopup();
        after(0, [unique = unique_] {
            if (unique)
                services().navigation->closeUniqueMenu();
            else
                services().navigation->closeMenu();
        });
    }
    void hide() override { showFlag = false; }

private:
    bool unique_;
};

std::shared_ptr<ScreenClass> makeScreen(const std::string& name, bool unique) {
    if (const ScreenMakers::Maker* maker = screenMakers().find(name)) {
        if (auto screen = (*maker)()) return screen;
        throw std::runtime_error("the screen " + name + " could not be made");
    }
    reportMissing("screen " + name);
    return std::make_shared<InDevelopmentScreen>(unique);
}

// Building ids 2 to 7 by the number's text, all others by the key as it stands.
std::string buildingMenuName(const std::string& key) {
    try {
        const double id = std::stod(key);
        if (id >= 2 && id <= 7) return "buildingMenu" + std::to_string(static_cast<int>(id));
    } catch (const std::exception&) {
    }
    return "buildingMenu" + key;
}

}  // namespace

void ScreenMakers::add(const std::string& name, Maker maker) {
    if (!makers_.emplace(name, std::move(maker)).second) throw std::logic_error("screen " + name + " added twice");
}

const ScreenMakers::Maker* ScreenMakers::find(const std::string& name) const {
    auto found = makers_.find(name);
    return found == makers_.end() ? nullptr : &found->second;
}

ScreenMakers& screenMakers() {
    static ScreenMakers makers;
    return makers;
}

const std::vector<std::string>& BottomMenuClass::uniqueMenuNames() {
    static const std::vector<std::string> names = {
        "acceleratorsListMenu", "chestsMenu", "resourcesPacksMenu", "bonusesItemsMenu",
        "marchMenu",            "unitInfoMenu", "mapNotesMenu",     "marchScoutingMenu",
        "mailMenu",             "chatMenu",     "ratingsMenu"};
    return names;
}

const std::vector<std::string>& BottomMenuClass::menuNames() {
    static const std::vector<std::string> names = {"questMenu", "heroMenu",     "allianceMenu",
                                                   "shopMenu",  "godsHelpMenu", "settingsMenu"};
    return names;
}

std::shared_ptr<BottomMenuClass> BottomMenuClass::create() {
    return guard("BottomMenuClass:new", [] { return std::make_shared<BottomMenuClass>(); });
}

BottomMenuClass::BottomMenuClass() { makeScreens(); }

void BottomMenuClass::makeScreens() {
    for (const std::string& name : uniqueMenuNames())
        guard("BottomMenuClass:new", [&] { uniqueMenus[name] = makeScreen(name, true); });
    for (const std::string& name : menuNames())
        guard("BottomMenuClass:new", [&] { menus[name] = makeScreen(name, false); });
    auto buildings = DATA.find("buildings");
    if (buildings != DATA.end() && buildings->is_object())
        for (const auto& [key, building] : buildings->items()) {
            const std::string name = buildingMenuName(key);
            guard("BottomMenuClass:new", [&] { menus[name] = makeScreen(name, false); });
        }
}

void BottomMenuClass::openMenu(const std::string& name, const nlohmann::json& data) {
    guard("BottomMenuClass:openMenu", [&] {
        auto screen = menus.find(name);
        if (name.empty() || screen == menus.end() || !screen->second) return;
        closeMenu();
        openMenuFlag = name;
        barShown = false;
        screen->second->show(data);
    });
}

void BottomMenuClass::closeMenu() {
    guard("BottomMenuClass:closeMenu", [&] {
        if (!openMenuFlag) return;
        if (platform().keyboard) platform().keyboard->clear();
        if (auto screen = menus.find(*openMenuFlag); screen != menus.end() && screen->second) screen->second->hide();
        openMenuFlag.reset();
        closeUniqueMenu();
        barShown = true;
    });
}

void BottomMenuClass::openUniqueMenu(const std::string& name, const nlohmann::json& data) {
    guard("BottomMenuClass:openUniqueMenu", [&] {
        auto screen = uniqueMenus.find(name);
        if (name.empty() || screen == uniqueMenus.end() || !screen->second) return;
        closeUniqueMenu();
        openUniqueMenuFlag = name;
        barShown = false;
        screen->second->show(data);
    });
}

void BottomMenuClass::closeUniqueMenu() {
    guard("BottomMenuClass:closeUniqueMenu", [&] {
        if (!openUniqueMenuFlag) return;
        if (auto screen = uniqueMenus.find(*openUniqueMenuFlag); screen != uniqueMenus.end() && screen->second)
            screen->second->hide();
        openUniqueMenuFlag.reset();
        if (!openMenuFlag) barShown = true;
    });
}

ScreenClass* BottomMenuClass::shownMenu() {
    if (!openMenuFlag) return nullptr;
    auto screen = menus.find(*openMenuFlag);
    return screen != menus.end() && screen->second && screen->second->showFlag ? screen->second.get() : nullptr;
}

ScreenClass* BottomMenuClass::shownUniqueMenu() {
    if (!openUniqueMenuFlag) return nullptr;
    auto screen = uniqueMenus.find(*openUniqueMenuFlag);
    return screen != uniqueMenus.end() && screen->second && screen->second->showFlag ? screen->second.get() : nullptr;
}

}  // namespace client
