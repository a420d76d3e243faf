/*
 * Builds the bottom bar with its buttons, badges, quest marquee, chest group and coordinate band,
 * and runs the screens and view changes that start from it. Screens live in two maps, menus and
 * uniqueMenus, and openMenuFlag and openUniqueMenuFlag name the open one of each kind; the open
 * and close methods use these flags to decide when the bar is visible. A button's listener either
 * opens a screen through openWhenHidden or swaps town and world map, making the new view before
 * the old one is removed. Data updates refresh badges and marquee at any time, but reach a menu
 * only while it is shown.
 */
#include "client/hud/BottomMenuClass.h"
#include "client/uikit/ScreenMeasures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/ports/QuestTopics.h"
#include "client/ports/AllianceTopics.h"
#include "client/ports/Topics.h"
#include "client/buildings/BuildingMenuName.h"
#include "client/uikit/FitText.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/ports/Town.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {

using nlohmann::json;

// A screen whose subsystem has not landed: opening it says so and closes it again at once, so the
// bar comes back.
class InDevelopmentScreen final : public ScreenClass {
public:
    // The kind must match the map the screen is stored in, because show uses it to choose which of
    // the two close calls ends this screen.
    explicit InDevelopmentScreen(bool unique) : unique_(unique) {}
    void show(const nlohmann::json&) override {
        showFlag = true;
        inDevelopingPopup();
        // show runs inside openMenu or openUniqueMenu, so closing waits for the loop instead of
        // happening in the middle of the opening. The lambda copies the flag and does not touch
        // the screen object.
        after(0, [unique = unique_] {
            if (unique)
                services().port<Navigation>().closeUniqueMenu();
            else
                services().port<Navigation>().closeMenu();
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

// The screen made for `name`; a name no install added gets the stand-in, made at its first opening.
ScreenClass* screenNamed(std::map<std::string, std::shared_ptr<ScreenClass>>& screens, const std::string& name,
                         bool unique) {
    // The map keeps ownership and the caller gets a plain pointer, good until remove clears the
    // map. If makeScreen throws, nothing is stored, so the next opening tries again.
    auto found = screens.find(name);
    if (found == screens.end()) found = screens.emplace(name, makeScreen(name, unique)).first;
    return found->second.get();
}

// A building's menu nobody claimed by name: the town's general one, a stand-in without the town.
std::shared_ptr<ScreenClass> makeBuildingMenu(const std::string& key, const std::string& name) {
    const ScreenMakers::BuildingMaker& general = screenMakers().buildingMenus();
    if (!general) return makeScreen(name, false);
    if (auto screen = general(key)) return screen;
    throw std::runtime_error("the screen " + name + " could not be made");
}

// The quest marquee shows in the town outside the tutorial (a phase of 0 counts as present).
bool marqueeShows() {
    return farmManager && !(USER && USER->fields.contains("tutorialFlag") && !USER->fields["tutorialFlag"].is_null());
}

}  // namespace

std::shared_ptr<BottomMenuClass> BottomMenuClass::create() {
    return guard("BottomMenuClass:new", [] { return std::make_shared<BottomMenuClass>(); });
}

BottomMenuClass::BottomMenuClass() {
    createBar();
    makeScreens();
}

std::shared_ptr<engine::ImageSheet> BottomMenuClass::buttonsSheet() {
    // Each of the seven buttons owns two neighbouring frames, normal and pressed: mail, for
    // example, uses 5 and 6. A new button needs two more frames and a larger count here.
    return stage().newImageSheet("images/buttons/bottomMenu/bottomMenuButtonsSheet.png", 106, 119, 14);
}

void BottomMenuClass::createBar() {
    guard("BottomMenuClass:new", [&] {
        // Without a stage rootGroup stays empty and createBar stops below, leaving no buttons.
        // That is why later code looks a button up with find and tests the groups before using
        // them.
        if (!platform().stage) return;
        rootGroup = createGroup();
        engine::Group* layer = globalGroup[2] ? globalGroup[2].get() : &stage().root();
        layer->insert(rootGroup);
    });
    if (!rootGroup) return;
    const double W = stage().width(), H = stage().height();
    guard("BottomMenuClass:createBg", [&] {
        ImageOptions back{.group = rootGroup, .scale = W, .scaleType = "x", .file = "images/bottomMenu/bg.png"};
        bg = createImage(back);
        bg->x = W / 2;
        // The picture is placed by its centre, so half its drawn height above the screen's foot
        // puts its lower edge exactly on the foot.
        bg->y = H - bg->height() * bg->yScale / 2;
        // Returning true marks the touch as handled, so a tap between the buttons does not pass
        // through the bar.
        bg->addTouchListener([](const engine::TouchEvent&) { return true; });
    });
    guard("BottomMenuClass:createButtons", [&] {
        const double mail = USER ? USER->getMailCounterValue() : 0;
        // One row per button: key is its name in buttons, frame its normal picture, position its
        // place from the left, and listener the method run on a tap. Map and toCastle have the
        // same position because only one of them shows at a time.
        struct Record {
            std::string key, caption;
            int frame, position;
            std::vector<std::pair<std::string, double>> counters;
            void (BottomMenuClass::*listener)();
            std::vector<std::string> icons = {};
        };
        const std::vector<Record> records = {
            {"map", textKey("map"), 1, 1, {}, &BottomMenuClass::mapButtonListner},
            {"toCastle", textKey("toCastle"), 3, 1, {}, &BottomMenuClass::toCastleButtonListner},
            {"mail", textKey("messages"), 5, 2, {{"mc", mail}}, &BottomMenuClass::mailButtonListner},
            {"alliance", textKey("alliance"), 7, 3, {{"ac", 0}}, &BottomMenuClass::allianceButtonListner, {"prize", "war"}},
            {"quest", textKey("quests"), 9, 4, {{"nceq", 0}}, &BottomMenuClass::questButtonListner},
            {"settingsMenu", textKey("menu"), 11, 5, {}, &BottomMenuClass::settingsMenuButtonListner},
            {"shop", textKey("shop"), 13, 6, {}, &BottomMenuClass::shopButtonListner}};
        for (const Record& record : records) {
            auto button = std::make_shared<BottomMenuButtonClass>(BottomMenuButtonClass::Options{
                .func = bound([this, listener = record.listener] { (this->*listener)(); }),
                .title = translate(record.caption),
                .group = rootGroup,
                .alpha = record.key == "toCastle" ? 0.0 : 1.0,
                .defaultFrame = record.frame,
                .overFrame = record.frame + 1,
                .counters = record.counters,
                .icons = record.icons});
            if (button->group) {
                button->group->name = "button_" + record.key;
                const double height = button->button ? button->button->height() * button->button->yScale : 0;
                // Places are 0.164 W apart: position 1 has its centre at 0.09 W and position 6 at
                // 0.91 W, which leaves the same margin on both sides.
                button->group->x = 0.164 * record.position * W - 0.074 * W;
                button->group->y = H - height / 2;
            }
            buttons[record.key] = button;
        }
        // Has to come after the loop, since it looks for the quest button in buttons; the row
        // above starts that badge at 0.
        setQuestBadge();
    });
    guard("BottomMenuClass:createCurrentEmpireQuestMarquee", [&] { createCurrentEmpireQuestMarquee(); });
    guard("BottomMenuClass:createCasinoCoin", [&] {
        // The group is made at every hero level, even when the chest is not, because
        // createCasinoCoinObjects does nothing without it.
        casinoCoinGroup = createGroup();
        casinoCoinGroup->name = "casinoCoinGroup";
        rootGroup->insert(casinoCoinGroup);
        const json* hero = USER ? &engine::records::at(USER->fields, "hero") : nullptr;
        // A missing hero or heroLevel counts as level 0, so no chest is built; level 2 is the
        // first that gets one.
        if (hero && engine::records::number(engine::records::at(*hero, "heroLevel"), 0) >= 2) createCasinoCoinObjects();
    });
    guard("BottomMenuClass:createMapCoordinatsLine", [&] { createMapCoordinatsLine(); });
}

// A black band over the bar, 0.123 W high with its bottom 0.128 W above the screen's foot:
//   X: 5000        Y: 11
// hidden until the world map is dragged, and behind the bar's other elements.
void BottomMenuClass::createMapCoordinatsLine() {
    const double W = stage().width(), H = stage().height();
    mapCoordinatsLine = createGroup();
    mapCoordinatsLine->name = "mapCoordinatsLine";
    rootGroup->insertAt(0, mapCoordinatsLine);
    // The band spans from 0.251 W to 0.128 W above the foot. With W = 640 that is from about 161
    // to 82 units.
    const double top = H - 0.128 * W - 0.123 * W;
    createRect({.group = mapCoordinatsLine, .x = W / 2, .y = top + 0.123 * W / 2, .alpha = 0.85,
                .color = Colour{0, 0, 0}, .width = W, .height = 0.123 * W});
    const double size = 24 * textScale(), y = top + 0.046 * W;
    auto pair = [&](double x, const char* title, const char* value, engine::Handle<engine::Text>& titleText,
                    engine::Handle<engine::Text>& valueText) {
        titleText = createTitle({.group = mapCoordinatsLine, .x = x, .y = y, .color = Colour{1, 1, 1}, .txt = title,
                                 .txt_size = size});
        // The title is centred on x, so x plus half its width is its right edge, and the value
        // starts there. Anchored at its left, the value can change length without running into the
        // title.
        valueText = createTitle({.group = mapCoordinatsLine, .x = x + titleText->width() / 2, .y = y, .anchor_x = 0,
                                 .color = Colour{1, 1, 1}, .txt = value, .txt_size = size});
    };
    pair(0.364 * W, "X: ", "5000", xTitle, xValue);
    pair(0.531 * W, "Y: ", "11", yTitle, yValue);
    mapCoordinatsLine->alpha = 0;
}

void BottomMenuClass::changeCoordinats(const nlohmann::json& cell) {
    guard("BottomMenuClass:createMapCoordinatsLine.changeCoordinats", [&] {
        auto shown = [&](const char* name) {
            const json& value = engine::records::at(cell, name);
            // A coordinate that is missing or null is shown as 0. The texts are tested separately,
            // so either can be updated without the other.
            return value.is_null() ? std::string("0") : engine::records::idText(value);
        };
        if (xValue) xValue->setText(shown("x"));
        if (yValue) yValue->setText(shown("y"));
    });
}

// A new fade takes over from a running one (which would be overruled on every frame anyway).
void BottomMenuClass::mapShowHideAnimation(bool visible) {
    guard("BottomMenuClass:createMapCoordinatsLine.mapShowHideAnimation", [&] {
        if (!mapCoordinatsLine) return;
        // The id of the last fade is kept for this and for toCastleFromMap, which also has to stop
        // a running fade.
        if (coordinatsFade && platform().loop) loop().transitions().cancel(*coordinatsFade);
        coordinatsFade =
            transition(mapCoordinatsLine.lock(), {{engine::TweenProperty::Alpha, visible ? 1.0 : 0.0}}, {.timeMs = 700});
    });
}

void BottomMenuClass::createCurrentEmpireQuestMarquee() {
    const double W = stage().width(), H = stage().height();
    CurrentEmpireQuestMarqueeGroup = createGroup();
    CurrentEmpireQuestMarqueeGroup->name = "CurrentEmpireQuestMarqueeGroup";
    rootGroup->insert(CurrentEmpireQuestMarqueeGroup);
    ImageOptions back{.group = CurrentEmpireQuestMarqueeGroup, .anchor_x = 0, .scale = 0.8 * W, .scaleType = "x",
                      .file = "images/bottomMenu/mbg.png"};
    CurrentEmpireQuestMarqueeBackground = createImage(back);
    if (CurrentEmpireQuestMarqueeBackground) CurrentEmpireQuestMarqueeBackground->name = "CurrentEmpireQuestMarqueeBackground";
    CurrentEmpireQuestMarqueeBackground->x = 0;
    // The title method reads this y to line up its texts, so the background must be placed before
    // that method is called below.
    CurrentEmpireQuestMarqueeBackground->y = H - 0.229 * W;
    CurrentEmpireQuestMarqueeBackground->addTouchListener([this](const engine::TouchEvent& event) {
        guard("BottomMenuClass:createCurrentEmpireQuestMarquee", [&] {
            auto& input = stage().input();
            if (event.phase == engine::TouchPhase::ended) {
                services().port<Sound>().playSound("buttonClick");
                input.releaseFocus(event.id);
                currentEmpireQuestMarqueeTapped();
            } else if (event.phase != engine::TouchPhase::cancelled)
                input.setFocus(event.target, event.id);
        });
        return true;
    });
    createCurrentEmpireQuestMarqueeTitle();
}

void BottomMenuClass::createCurrentEmpireQuestMarqueeTitle() {
    guard("BottomMenuClass:createCurrentEmpireQuestMarqueeTitle", [&] {
        if (!CurrentEmpireQuestMarqueeGroup) return;
        // questsOrder {"1": {categoryId, id}, …} in numeric key order; the first quest not completed.
        const json& order = engine::records::at(DATA, "empireQuests", "questsOrder");
        // The keys are strings, and in text order "10" comes before "2". Turning them into numbers
        // before sorting gives 1, 2, 10.
        std::vector<std::pair<double, const json*>> entries;
        for (const auto& [key, entry] : engine::records::asMap(order).items())
            entries.emplace_back(engine::records::number(json(key)), &entry);
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string name;
        // Both ids are reset before the search. If every quest is completed they stay 0, which
        // currentEmpireQuestMarqueeTapped reads as no quest left.
        categoryId = 0;
        questId = 0;
        // Static so that the reference below has something lasting to bind to when there is no
        // USER.
        static const json none;
        const json& done = USER ? engine::records::at(USER->fields, "empireQuests") : none;
        for (const auto& [key, entry] : entries) {
            const std::string category = engine::records::idText(engine::records::at(*entry, "categoryId"));
            const std::string quest = engine::records::idText(engine::records::at(*entry, "id"));
            // Any value other than null stored under category and quest marks the quest as
            // completed, whatever the value is.
            if (!engine::records::at(done, category, quest).is_null()) continue;
            name = gameName(engine::records::at(DATA, "empireQuests", "quests", category, quest));
            categoryId = category;
            questId = quest;
            break;
        }
        const double W = stage().width(), y = CurrentEmpireQuestMarqueeBackground->y;
        const double textSize = 28 * textScale();
        // The caption, the window and the text are built on the first call only; later calls
        // change the quest's name in place.
        if (!CurrentEmpireQuestTitle) {
            TitleOptions caption{.group = CurrentEmpireQuestMarqueeGroup, .x = 0.098 * W, .y = y,
                                 .color = Colour{1, 1, 1}, .txt = translate("quest"), .txt_size = textSize};
            CurrentEmpireQuestTitle = createTitle(caption);
            // The caption stays 0.02 W clear of the window the quest's name scrolls in (from 0.199 W).
            fitTextWidth(*CurrentEmpireQuestTitle, 2 * (0.199 - 0.02 - 0.098) * W);
            // The window the text scrolls in: 0.602 W wide, the mask's 388 x 60 in proportion.
            auto window = std::make_shared<engine::Container>(0.602 * W, 0.602 * W * 60 / 388);
            window->x = 0.5 * W;
            window->y = y;
            CurrentEmpireQuestMarqueeMaskGroup = CurrentEmpireQuestMarqueeGroup->insert(window);
            TitleOptions text{.group = CurrentEmpireQuestMarqueeMaskGroup, .x = 0, .y = 0, .color = Colour{1, 1, 1},
                              .txt = name, .txt_size = textSize};
            CurrentEmpireQuestMarquee = createTitle(text);
        } else if (CurrentEmpireQuestMarquee)
            CurrentEmpireQuestMarquee->setText(name);
        // Start and duration both depend on the text's width, so a new name needs a new scroll.
        transitionCurrentEmpireQuestMarquee();
    });
}

// From its left edge at 0.8 W the text moves 0.65 W + its width to the left, at a speed set by
// its width alone, and starts again.
void BottomMenuClass::transitionCurrentEmpireQuestMarquee() {
    guard("BottomMenuClass.transitionCurrentEmpireQuestMarquee", [&] {
        if (!CurrentEmpireQuestMarquee) return;
        // This method is called for a new name as well as at the end of each run. Without the
        // cancel, an old scroll would go on moving the text along with the new one.
        if (marqueeScroll && platform().loop) loop().transitions().cancel(*marqueeScroll);
        const double W = stage().width(), w = CurrentEmpireQuestMarquee->width();
        // The window's children have their origin at its centre, 0.5 W.
        CurrentEmpireQuestMarquee->x = 0.8 * W + w / 2 - 0.5 * W;
        // With W = 640 the divisor is 260: a text 260 wide takes 8000 ms and one 520 wide takes
        // 16000 ms. A text of no width would give 0, which is raised to 1 ms below.
        const double ms = w / std::round(0.40625 * W) * 8000;
        marqueeScroll = transition(CurrentEmpireQuestMarquee.lock(),
                                   {{engine::TweenProperty::X, CurrentEmpireQuestMarquee->x - (0.65 * W + w)}},
                                   {.timeMs = std::max<int64_t>(1, std::llround(ms)),
                                    .onComplete = [this] { transitionCurrentEmpireQuestMarquee(); },
                                    .ambient = true});
    });
}

void BottomMenuClass::setBarShown(bool shown) {
    // The state is remembered even when there is no group to fade. The alpha is that of the root
    // group, so it covers the marquee, the chest and the coordinate band too.
    barShown = shown;
    if (rootGroup) rootGroup->alpha = shown ? 1 : 0;
}

void BottomMenuClass::setMarqueeAlpha(double alpha) {
    // Separate from the bar's own alpha, because on the world map the bar shows without the
    // marquee.
    if (CurrentEmpireQuestMarqueeGroup) CurrentEmpireQuestMarqueeGroup->alpha = alpha;
}

// The map and castle buttons share the first place; one of them shows.
void BottomMenuClass::setSwitchButtons(bool onMap) {
    for (const auto& [key, alpha] : {std::pair{"map", onMap ? 0.0 : 1.0}, std::pair{"toCastle", onMap ? 1.0 : 0.0}})
        if (auto found = buttons.find(key); found != buttons.end() && found->second->group)
            found->second->group->alpha = alpha;
}

void BottomMenuClass::showBusyOverlay(bool show) {
    if (L) L->loading(show);
}

// A bar's delayed step decides its branch at the tap and runs even if the view changed meanwhile.
void BottomMenuClass::afterTap(int64_t delayMs, void (BottomMenuClass::*step)()) {
    after(delayMs, [this, step] { (this->*step)(); });
}

void BottomMenuClass::toMapFromCastle() {
    guard("BottomMenuClass:toMapFromCastle", [&] {
        if (!map) {
            // The map is made before the town goes, so a failure leaves the player in the town.
            std::shared_ptr<RootClass> made = services().port<WorldMap>().create();
            if (!made) {
                // The overlay was raised by the tap, and the throw skips the call at the end of
                // this method, so it has to come down here.
                showBusyOverlay(false);
                throw std::runtime_error("the world map could not be made");
            }
            // Put in at the lowest index, so that the view lies behind whatever else the group
            // holds.
            if (auto main = services().port<WorldMap>().mainMap(*made); main && globalGroup[0])
                globalGroup[0]->insertAt(0, main);
            map = made;
        }
        if (farmManager) {
            // farmManager is emptied before remove runs, so code that tests it during the removal
            // already finds no town.
            auto town = std::move(farmManager);
            farmManager.reset();
            town->remove();
        }
        setSwitchButtons(true);
        if (casinoCoinGroup) casinoCoinGroup->alpha = 0;
        setMarqueeAlpha(0);
        services().port<Header>().showHideRightMapButtons(true);
        showBusyOverlay(false);
    });
}

void BottomMenuClass::toCastleFromMap() {
    guard("BottomMenuClass:toCastleFromMap", [&] {
        if (!farmManager) {
            // The town is made before the map goes, so a failure leaves the player on the map.
            std::shared_ptr<RootClass> town = services().port<Town>().create();
            if (!town) throw std::runtime_error("the town view could not be made");
            if (auto group = services().port<Town>().farmGroup(*town); group && globalGroup[0])
                globalGroup[0]->insertAt(0, group);
            farmManager = town;
        }
        if (map) {
            auto world = std::move(map);
            map.reset();
            // The map port closes its view first, while the object is still whole; only then is it
            // removed. The member is already empty by that time, as with the town in
            // toMapFromCastle.
            services().port<WorldMap>().close(*world);
            world->remove();
        }
        setSwitchButtons(false);
        // A fade still running would go on writing its own alpha over the 0 set below, and the
        // band could show up over the town.
        if (coordinatsFade && platform().loop) loop().transitions().cancel(*coordinatsFade);
        coordinatsFade.reset();
        if (mapCoordinatsLine) mapCoordinatsLine->alpha = 0;
        services().port<Header>().showRightButtons();
        services().port<ProcessPanel>().showPanelOpaque();
        if (casinoCoinGroup) casinoCoinGroup->alpha = 1;
        setMarqueeAlpha(1);
        services().port<Header>().showHideRightMapButtons(false);
        showBusyOverlay(false);
    });
}

void BottomMenuClass::mapButtonListner() {
    guard("BottomMenuClass.mapButtonListner", [&] {
        // Until the world map is part of the client its button says so, like every unbuilt screen.
        if (!services().installed<WorldMap>()) return inDevelopingPopup();
        after(10, [this] { showBusyOverlay(true); });
        // The step is picked now, from the view present at the tap, and runs at 500 ms, after the
        // overlay has had time to appear. If the map is already there, only the open screens are
        // closed.
        if (farmManager)
            afterTap(500, &BottomMenuClass::toMapFromCastle);
        else if (map) {
            closeMenu();
            closeUniqueMenu();
        }
    });
}

void BottomMenuClass::toCastleButtonListner() {
    guard("BottomMenuClass.toCastleButtonListner", [&] {
        after(10, [this] { showBusyOverlay(true); });
        if (farmManager) {
            closeMenu();
            closeUniqueMenu();
        } else if (map)
            afterTap(500, &BottomMenuClass::toCastleFromMap);
    });
}

// Opens a screen only while it is hidden; the heavy ones wait 500 ms behind the busy overlay.
void BottomMenuClass::openWhenHidden(const std::string& name, bool unique, bool behindOverlay) {
    ScreenClass* screen = screenNamed(unique ? uniqueMenus : menus, name, unique);
    // An open screen is left alone, so tapping its button again does not restart it.
    if (!screen || screen->showFlag) return;
    // The lambda holds its own copy of the name, as it may run 500 ms after this call has
    // returned. The screen is looked up again then, so no pointer is carried across the wait.
    auto open = [this, name, unique] {
        if (unique)
            openUniqueMenu(name, nullptr);
        else
            openMenu(name, nullptr);
    };
    if (!behindOverlay) return open();
    showBusyOverlay(true);
    after(500, open);
}

void BottomMenuClass::mailButtonListner() {
    // Mail is the only one of the five screen buttons that opens a unique menu. Alliance and shop
    // are the two that wait behind the overlay.
    guard("BottomMenuClass.mailButtonListner", [&] { openWhenHidden("mailMenu", true, false); });
}
void BottomMenuClass::allianceButtonListner() {
    guard("BottomMenuClass.allianceButtonListner", [&] { openWhenHidden("allianceMenu", false, true); });
}
void BottomMenuClass::questButtonListner() {
    guard("BottomMenuClass.questButtonListner", [&] { openWhenHidden("questMenu", false, false); });
}
void BottomMenuClass::settingsMenuButtonListner() {
    guard("BottomMenuClass.menuButtonListner", [&] { openWhenHidden("settingsMenu", false, false); });
}
void BottomMenuClass::shopButtonListner() {
    guard("BottomMenuClass.shopButtonListner", [&] { openWhenHidden("shopMenu", false, true); });
}

// The quest menu opens on the empire quests, and on the marquee's quest while one is left.
void BottomMenuClass::currentEmpireQuestMarqueeTapped() {
    // The quest menu opens without a delay, so it is ready for the calls below. If it is already
    // shown, this does nothing and only its windows are filled again.
    questButtonListner();
    auto quests = menus.find("questMenu");
    auto* menu = quests == menus.end() ? nullptr : offered<QuestMenuTopic>(quests->second.get());
    if (!menu) return;
    menu->fillEmpireQuestsWindow();
    if (questId == 0) return;
    menu->fillEmpireQuestInfoWindow(
        {{"categoryId", categoryId}, {"questId", questId}, {"categoryName", engine::records::idText(categoryId)}});
}

void BottomMenuClass::setQuestBadge() {
    static const json none;
    const json& record = USER ? USER->fields : none;
    double ritualsDone = 0;
    // The comparison adds 1 for a ritual whose done is exactly 1 and 0 for any other. Three
    // rituals with 1, 0 and 1 and two waiting quests give a badge of 4.
    for (const auto& [id, ritual] : engine::records::asMap(engine::records::at(record, "dailyAllianceQuests")).items())
        ritualsDone += engine::records::number(engine::records::at(ritual, "done")) == 1;
    const double waiting = engine::records::number(engine::records::at(record, "noCompletedEmpireQuestsCount"));
    if (auto quest = buttons.find("quest"); quest != buttons.end())
        quest->second->setCounterValue({{"name", "nceq"}, {"value", waiting + ritualsDone}});
}

void BottomMenuClass::setMailCounterValue(double value) {
    guard("BottomMenuClass:setMailCounterValue", [&] {
        if (auto mail = buttons.find("mail"); mail != buttons.end()) mail->second->setCounterValue({{"name", "mc"}, {"value", value}});
    });
}

engine::Handle<engine::DisplayObject> BottomMenuClass::mailButton() {
    auto mail = buttons.find("mail");
    // An empty handle comes back if the bar has no mail button or the button has no picture, so
    // callers must test it.
    return mail != buttons.end() && mail->second->button ? engine::Handle<engine::DisplayObject>(mail->second->button) : engine::Handle<engine::DisplayObject>{};
}

void BottomMenuClass::updateAllianceMenu(const nlohmann::json& options) {
    guard("BottomMenuClass:updateAllianceMenu", [&] {
        // The icon on the bar is updated whether or not the alliance menu is open; the menu itself
        // only while it is shown.
        if (auto alliance = buttons.find("alliance"); alliance != buttons.end()) alliance->second->showHideIcon(options);
        auto menu = menus.find("allianceMenu");
        if (menu != menus.end() && menu->second && menu->second->showFlag)
            if (auto* alliance = offered<AllianceMenuTopic>(menu->second.get())) alliance->updateCountersAndIcons();
    });
}

// The quest menu's blocks of each category touched, while it is shown.
void BottomMenuClass::updateQuestMenu(const nlohmann::json& quests) {
    guard("BottomMenuClass:updateQuestMenu", [&] {
        auto menu = menus.find("questMenu");
        ScreenClass* shown = menu != menus.end() && menu->second ? menu->second.get() : nullptr;
        auto* listener = offered<QuestMenuTopic>(shown);
        if (listener && (quests.is_array() || quests.is_object()))
            for (const json& quest : quests)
                if (shown->showFlag) listener->updateEqw({{"categoryId", engine::records::at(quest, "questCategory")}});
        // Badge and marquee belong to the bar, so they are refreshed even when the quest menu is
        // hidden or was never made.
        setQuestBadge();
        createCurrentEmpireQuestMarqueeTitle();
    });
}

void BottomMenuClass::updateQuestMenuAfterGetTrophies(const nlohmann::json& p) {
    guard("BottomMenuClass:updateQuestMenuAfterGetTrophies", [&] {
        auto menu = menus.find("questMenu");
        if (menu != menus.end() && menu->second && menu->second->showFlag)
            if (auto* quests = offered<QuestMenuTopic>(menu->second.get())) {
                // Here p names a single category, unlike updateQuestMenu, which goes through a
                // list of quests. The menu's info window is removed after its blocks are updated.
                quests->updateEqw({{"categoryId", engine::records::at(p, "questCategory")}});
                quests->removeEmpireQuestsInfoWindow();
            }
        setQuestBadge();
        createCurrentEmpireQuestMarqueeTitle();
    });
}

void BottomMenuClass::stopTimers() {
    guard("BottomMenuClass:stopTimers", [&] {
        if (!platform().loop) return;
        // Cancels the timers but keeps their entries; remove clears the map afterwards. The chest
        // countdown is among them.
        for (const auto& [name, id] : timers) loop().cancel(id);
    });
}

void BottomMenuClass::remove() {
    guard("BottomMenuClass:remove", [&] {
        // Timers and the scroll stop before the objects they work on are taken away. The scroll
        // needs its own cancel because it is not in timers and starts itself again at each end.
        stopTimers();
        timers.clear();
        if (marqueeScroll && platform().loop) loop().transitions().cancel(*marqueeScroll);
        marqueeScroll.reset();
        if (rootGroup) rootGroup->removeSelf();
        buttons.clear();
        commonChest.reset();
        menus.clear();
        uniqueMenus.clear();
        openMenuFlag.reset();
        openUniqueMenuFlag.reset();
        GameDesignClass::remove();
    });
}

// The unique menus, then the menus, each in the order they were added; then the building menus.
void BottomMenuClass::makeScreens() {
    for (const bool unique : {true, false})
        for (const ScreenMakers::Entry& entry : screenMakers().entries())
            if ((entry.kind == ScreenKind::uniqueMenu) == unique)
                guard("BottomMenuClass:new", [&] {
                    (unique ? uniqueMenus : menus)[entry.name] = makeScreen(entry.name, unique);
                });
    auto buildings = DATA.find("buildings");
    if (buildings != DATA.end() && buildings->is_object())
        for (const auto& item : buildings->items()) {
            const std::string& key = item.key();
            const std::string name = buildingMenuName(key);
            // The check also covers two building keys that lead to the same menu name: the first
            // one makes the menu and the second uses it.
            if (menus.count(name)) continue;  // claimed by its folder, made above
            guard("BottomMenuClass:new", [&] { menus[name] = makeBuildingMenu(key, name); });
        }
}

void BottomMenuClass::openMenu(const std::string& name, const nlohmann::json& data) {
    guard("BottomMenuClass:openMenu", [&] {
        if (name.empty()) return;
        ScreenClass* screen = screenNamed(menus, name, false);
        if (!screen) return;
        // The old menu closes before the new name is stored, since closeMenu hides whatever
        // openMenuFlag names and brings the bar back. The lines below then hide the bar again.
        closeMenu();
        // Set before show, so that a close requested by the screen finds it as the open one.
        openMenuFlag = name;
        setBarShown(false);
        setMarqueeAlpha(0);
        screen->show(data);
    });
}

void BottomMenuClass::closeMenu() {
    guard("BottomMenuClass:closeMenu", [&] {
        // With no menu open this returns at once and leaves a unique menu as it is, which is why
        // the map and castle listeners call both close methods.
        if (!openMenuFlag) return;
        if (platform().keyboard) platform().keyboard->clear();
        if (auto screen = menus.find(*openMenuFlag); screen != menus.end() && screen->second) screen->second->hide();
        // Has to be cleared before closeUniqueMenu, which leaves the bar hidden as long as this
        // flag is set.
        openMenuFlag.reset();
        closeUniqueMenu();
        setBarShown(true);
        // The bar comes back in every view, but the marquee only in the town outside the tutorial.
        setMarqueeAlpha(marqueeShows() ? 1 : 0);
    });
}

void BottomMenuClass::openUniqueMenu(const std::string& name, const nlohmann::json& data) {
    guard("BottomMenuClass:openUniqueMenu", [&] {
        if (name.empty()) return;
        ScreenClass* screen = screenNamed(uniqueMenus, name, true);
        if (!screen) return;
        // Only the previous unique menu is closed. A normal menu stays open underneath, with its
        // flag still set.
        closeUniqueMenu();
        openUniqueMenuFlag = name;
        setBarShown(false);
        setMarqueeAlpha(0);
        screen->show(data);
    });
}

void BottomMenuClass::closeUniqueMenu() {
    guard("BottomMenuClass:closeUniqueMenu", [&] {
        if (!openUniqueMenuFlag) return;
        if (auto screen = uniqueMenus.find(*openUniqueMenuFlag); screen != uniqueMenus.end() && screen->second)
            screen->second->hide();
        openUniqueMenuFlag.reset();
        // With a normal menu still open underneath, the bar must stay hidden; closeMenu brings it
        // back later.
        if (openMenuFlag) return;
        setBarShown(true);
        setMarqueeAlpha(marqueeShows() ? 1 : 0);
    });
}

ScreenClass* BottomMenuClass::shownMenu() {
    if (!openMenuFlag) return nullptr;
    auto screen = menus.find(*openMenuFlag);
    // The flag alone is not enough: a screen that is named as open but has hidden itself gives
    // null.
    return screen != menus.end() && screen->second && screen->second->showFlag ? screen->second.get() : nullptr;
}

ScreenClass* BottomMenuClass::registeredUniqueMenu(const std::string& name) {
    auto screen = uniqueMenus.find(name);
    return screen != uniqueMenus.end() ? screen->second.get() : nullptr;
}

ScreenClass* BottomMenuClass::registeredAllianceMenu() {
    auto screen = menus.find("allianceMenu");
    return screen != menus.end() ? screen->second.get() : nullptr;
}

ScreenClass* BottomMenuClass::shownUniqueMenu() {
    if (!openUniqueMenuFlag) return nullptr;
    auto screen = uniqueMenus.find(*openUniqueMenuFlag);
    // The same test as in shownMenu, for the unique menus. Both can return a screen at the same
    // time when a unique menu lies over a normal one.
    return screen != uniqueMenus.end() && screen->second && screen->second->showFlag ? screen->second.get() : nullptr;
}

}  // namespace client
