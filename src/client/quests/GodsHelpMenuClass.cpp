/*
 * Builds the gods' help menu and keeps it current: an info panel on top, a grid of level tiles at
 * the bottom and, between them, a scrolling list of the chosen level's bonuses. Level, points and
 * times are read from the player record whenever they are needed; the menu itself keeps the chosen
 * level, the elapsed time and its display objects. Tapping a tile changes the choice and refills
 * the list, while answers refresh the panel and the tiles in place. While the help is active, a
 * timer rewrites the remaining time each second from the process row.
 */
#include "client/quests/GodsHelpMenuClass.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/quests/QuestRules.h"
#include "client/quests/QuestScreenParts.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/ProgressBarClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Bounded.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;
using namespace quests;

// Both heights follow the screen's width and also set where the bonus list begins and ends. At a
// width of 640 the panel is 207 high and the grid 256, which is two rows of tiles 128 wide.
double panelHeight() { return W() * 0.3234375; }
double gridHeight() { return W() * 0.4; }

const json& state() { return records::at(player(), "godsHelp"); }
const json& levelTable() { return records::at(DATA, "godsHelp"); }
int currentLevel() { return static_cast<int>(records::smallInteger(records::number(records::at(state(), "currentGodsHelpLevel"), 1))); }
double points() { return records::number(records::at(player(), "counters", "godsHelpPoints", "count")); }
// Compared with the current level to tell whether the last one is reached, which holds as long as
// the table's levels run from 1 without gaps.
int levelCount() { return static_cast<int>(godsHelpLevels(levelTable()).size()); }
// The whole length of the help, not what is left: a start of 1000 and an end of 4600 give 3600.
double span() {
    return records::number(records::at(state(), "endTime")) - records::number(records::at(state(), "startTime"));
}
// Looked up by godsHelpLevel, a different field from the currentGodsHelpLevel that currentLevel
// reads, so the two may differ. No row means that no help is running, and tick takes it as the
// end.
std::optional<ProcessRow> activation() {
    return services().port<ProcessPanel>().progressRow(ids::process::godsHelp,
                                                       records::idText(records::at(state(), "godsHelpLevel")));
}
std::string levelText(int level) { return std::to_string(level); }

}  // namespace

GodsHelpMenuClass::GodsHelpMenuClass()
    : MenuBase({.headerTitle = textKey("godsHelp"), .background = WindowBackground::building, .titleLine = true}) {}

// The order matters: the scroll's top comes from the panel's position, and the bonus list needs
// both the scroll and the chosen level that the tiles' method sets.
void GodsHelpMenuClass::build(Window& window, const json&) {
    guard("GodsHelpMenuClass:show", [&] {
        if (window.title) window.title->setText(translate("godsHelp"));
        createInfoPanel(window);
        createGodsHelpLevels();
        createGodsHelpBonusInfoScroll();
        getGodsHelpBonusInfo();
    });
}

// Besides stopping the timer this empties the handles that later calls test:
// updateGodsHelpInterface returns at the empty panel group and getGodsHelpBonusInfo at the empty
// scroll.
void GodsHelpMenuClass::dropped() {
    guard("GodsHelpMenuClass:hide", [&] {
        stopCountdown();
        infoPanelGroup = InfoPanel{};
        ghLevelsGroup = {};
        tiles.clear();
        ghScroll = {};
        ghBonusInfoGroup = {};
        listedBonuses.clear();
    });
}

void GodsHelpMenuClass::createInfoPanel(Window& window) {
    guard("GodsHelpMenuClass:createInfoPanel", [&] {
        InfoPanel& panel = infoPanelGroup;
        // Kept because createGodsHelpBonusInfoScroll places the list under the panel from it.
        panelTop_ = window.top;
        panel.group = stage().newGroup(window.group.get());
        panel.group->name = "infoPanelGroup";
        panel.group->y = panelTop_;
        const double height = panelHeight();
        if (auto div = createBlueDiv({.width = W(), .height = height})) panel.group->insert(div);
        createImage({.group = panel.group, .x = W() * 0.13, .y = height * 0.4, .scale = W() * 0.18, .scaleType = "x",
                     .file = "images/headerMenu/ghOff.png"});
        panel.ghLevel = createTitle({.group = panel.group, .x = W() * 0.13, .y = height * 0.4, .color = Colour{1, 1, 1},
                                     .txt = levelText(currentLevel()), .txt_size = 40 * textScale()});
        if (panel.ghLevel) panel.ghLevel->name = "ghLevel";

        ProgressBarOptions bar;
        // The lower limit of 1 keeps the division below, and the one in refreshBar, from dividing
        // by zero.
        bar.maxValue = std::max(1.0, godsHelpBarMaximum(levelTable(), currentLevel()));
        bar.currentValue = points();
        bar.needRatio = true;
        bar.newProgress = NewProgress::hero;
        bar.scale = 0.5;
        bar.back = "images/progressBar/back1.png";
        bar.front = "images/progressBar/front3.png";
        bar.progress = "images/progressBar/progress3.png";
        bar.mask = "images/progressBar/mask3.png";
        panel.progress = ProgressBarClass::create(bar);
        if (panel.progress && panel.progress->interface.group) {
            panel.progress->interface.group->name = "progress";
            panel.group->insert(panel.progress->interface.group);
            panel.progress->interface.group->x = W() * 0.55;
            panel.progress->interface.group->y = height * 0.18;
            // The bar takes a share, not points: 30 points of 120 give 0.25.
            panel.progress->setValue(bar.currentValue / bar.maxValue);
        }
        panel.infoButton = createButton({.group = panel.group, .x = W() * 0.9, .y = height * 0.18, .scale = W() * 0.08,
                                         .scaleType = "x", .defaultFile = "images/buttons/info.png",
                                         .overFile = "images/buttons/info_pressed.png", .needLabel = true,
                                         .onEvent = bound(kit::onTap([] {
                                             // The level is read at the tap, not when the button
                                             // is made, so the popup opens for a level reached in
                                             // the meantime.
                                             services().port<Sound>().playSound("buttonClick");
                                             services().port<Popups>().openFullWindowPopup(
                                                 "GodsHelpInfoFullWindowPopupClass", {{"level", levelText(currentLevel())}});
                                         }))});
        if (panel.infoButton) panel.infoButton->name = "infoButton";

        auto durationLabel = createTitle({.group = panel.group, .x = W() * 0.3, .y = height * 0.45, .anchor_x = 0,
                                          .color = Colour{1, 1, 1}, .txt = translate("duration") + ": ",
                                          .txt_size = 26 * textScale()});
        // The time follows its label with a gap, however wide the label is drawn.
        const double labelEnd =
            durationLabel ? panel.group->contentToLocal(durationLabel->contentBounds().xMax, 0).x : 0.0;
        // At a width of 640 the value normally starts at 396.8. A label ending at 300 leaves it
        // there, while one ending at 410 pushes it to 419.6. Without a label the end counts as 0
        // and the fixed place is used.
        const double valueX = std::max(W() * 0.62, labelEnd + W() * 0.015);
        // Shows the full duration until startCountdown replaces it with the remaining time.
        panel.ghTimeValue = createTitle({.group = panel.group, .x = valueX, .y = height * 0.45, .anchor_x = 0,
                                         .color = Colour{0.69, 0.847, 0.094}, .txt = string::timeFormat(span()),
                                         .txt_size = 26 * textScale()});
        if (panel.ghTimeValue) panel.ghTimeValue->name = "ghTimeValue";

        auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        // Makes the tap handler for both buttons below: each opens the same item menu, limited to
        // the one bonus type passed in, 6 for points and 7 for activation.
        auto itemList = [this](int bonusType) {
            return bound(kit::onTap([bonusType] {
                services().port<Sound>().playSound("buttonClick");
                services().port<Navigation>().openUniqueMenu("bonusesItemsMenu", {{"bonusesItemsTypesArray", {bonusType}}});
            }));
        };
        panel.pointsButton = createButton(looks::buyButton({.group = panel.group, .x = W() * 0.28, .y = height * 0.78,
                                                            .scale = W() * 0.4, .scaleType = "x", .sheet = sheet,
                                                            .title = translate("points"), .fontSize = labelSize(24),
                                                            .onEvent = itemList(6)}));
        if (panel.pointsButton) {
            panel.pointsButton->name = "pointsButton";
            // At the last level more points lead nowhere: with ten levels the button works at
            // level 9 and is off at level 10.
            panel.pointsButton->enable(currentLevel() < levelCount());
        }
        panel.activateButton = createButton(looks::applyButton({.group = panel.group, .x = W() * 0.72, .y = height * 0.78,
                                                                .scale = W() * 0.4, .scaleType = "x", .sheet = sheet,
                                                                .title = translate("activate"), .fontSize = labelSize(24),
                                                                .onEvent = itemList(7)}));
        if (panel.activateButton) panel.activateButton->name = "activateButton";
        // Comes last because the countdown writes into ghTimeValue, made above. It covers a menu
        // opened while the help is already running.
        if (records::isSet(records::at(state(), "godsHelpFlag"))) startCountdown();
    });
}

void GodsHelpMenuClass::createGodsHelpLevels() {
    guard("GodsHelpMenuClass:createGodsHelpLevels", [&] {
        // Each build starts with the current level chosen, so the activate button needs no check
        // when it is made.
        ghChoosenLevel = currentLevel();
        tiles.clear();
        ghLevelsGroup = stage().newGroup(window.group.get());
        ghLevelsGroup->name = "ghLevelsGroup";
        ghLevelsGroup->y = H() - gridHeight();
        const double tile = W() / 5;
        const int current = currentLevel();
        for (int level : godsHelpLevels(levelTable())) {
            const TilePlace place = godsHelpTile(level);
            if (place.row > 1 || place.column > 4) continue;  // the grid holds ten levels
            Tile& t = tiles[level];
            t.group = stage().newGroup(ghLevelsGroup.get());
            t.group->name = "ghGroup" + levelText(level);
            // Tile positions are centres, hence the half: with tiles 128 wide, column 2 of row 1
            // lies at x 320, y 192.
            t.group->x = tile * (place.column + 0.5);
            t.group->y = tile * (place.row + 0.5);
            auto layer = [&](const char* name, const std::string& file, double scale) {
                auto image = createImage({.group = t.group, .x = 0, .y = 0, .scale = tile * scale, .scaleType = "x", .file = file});
                if (image) image->name = std::string(name) + levelText(level);
                return image;
            };
            t.ghPreLevel = layer("ghPreLevel", "images/items/slots/free.png", 0.95);
            // The layers are stacked, each covering the one before. With current level 3, tile 2
            // has only the free slot, tile 3 adds the current level's picture and tile 4 has the
            // locked one on top as well. updateGodsHelpLevels later shows a gained level by hiding
            // layers, so the order in which they are made has to stay.
            if (level >= current) t.ghCurrentLevel = layer("ghCurrentLevel", "images/items/levels/false.png", 0.95);
            if (level > current) t.ghNextLevel = layer("ghNextLevel", "images/items/levels/0.png", 0.95);
            layer("ghImage", "images/headerMenu/ghOff.png", 0.6);
            createTitle({.group = t.group, .x = 0, .y = tile * 0.28, .color = Colour{1, 1, 1}, .txt = levelText(level),
                         .txt_size = 24 * textScale()});
            t.ghOreol = layer("ghOreol", "images/items/levels/oreol.png", 1.0);
            if (t.ghOreol) t.ghOreol->isVisible = level == ghChoosenLevel;
            // The whole tile takes the touch, whichever layer lies under the finger.
            auto area = createRect({.group = t.group, .x = 0, .y = 0, .alpha = 0.01, .width = tile, .height = tile});
            if (area)
                area->addTouchListener([this, level, alive = watch()](const engine::TouchEvent& event) {
                    // A touch may arrive after the menu object is gone, so the token is tested
                    // before anything of the menu is used.
                    if (!alive.expired()) ghLevelListener(level, event);
                    return true;
                });
        }
    });
}

// Any level can be chosen to read its bonuses, but only the current one can be activated.
void GodsHelpMenuClass::ghLevelListener(int level, const engine::TouchEvent& event) {
    guard("GodsHelpMenuClass:ghLevelListener", [&] {
        // One touch passes through several phases; acting on the last one alone gives one sound
        // and one change per tap.
        if (event.phase != engine::TouchPhase::ended) return;
        services().port<Sound>().playSound("buttonClick");
        if (level == ghChoosenLevel) return;
        if (infoPanelGroup.activateButton) infoPanelGroup.activateButton->enable(level == currentLevel());
        // The old halo is found through ghChoosenLevel, so it has to be hidden before the new
        // level is stored below; the bonus list in turn reads the new value and comes after it.
        if (auto old = tiles.find(ghChoosenLevel); old != tiles.end() && old->second.ghOreol)
            old->second.ghOreol->isVisible = false;
        if (auto now = tiles.find(level); now != tiles.end() && now->second.ghOreol) now->second.ghOreol->isVisible = true;
        ghChoosenLevel = level;
        getGodsHelpBonusInfo();
    });
}

void GodsHelpMenuClass::createGodsHelpBonusInfoScroll() {
    guard("GodsHelpMenuClass:createGodsHelpBonusInfoScroll", [&] {
        const double top = panelTop_ + panelHeight();
        // The list fills what the panel and the grid leave. At a width of 640, a height of 960 and
        // a panel top of 100 it starts at 307 and is 397 high. On a very short screen the
        // difference could fall to zero or below, so it is held at 1 or more.
        ghScroll = createScrollView({.left = 0, .top = top, .width = W(), .height = std::max(1.0, H() - gridHeight() - top),
                                     .hideBackground = true, .horizontalScrollDisabled = true, .hideScrollBar = false});
        if (!ghScroll) return;
        ghScroll->name = "ghScroll";
        window.group->insert(ghScroll);
    });
}

void GodsHelpMenuClass::getGodsHelpBonusInfo() {
    guard("GodsHelpMenuClass:getGodsHelpBonusInfo", [&] {
        if (!ghScroll) return;
        // The list is rebuilt whole for each choice; without this removal the lines of the
        // previous level would stay under the new ones.
        if (auto old = ghBonusInfoGroup.lock()) old->removeSelf();
        listedBonuses.clear();
        ghBonusInfoGroup = stage().newGroup(nullptr);
        ghBonusInfoGroup->name = "ghBonusInfoGroup";
        ghScroll->insert(ghBonusInfoGroup);
        auto heading = createTitle({.group = ghBonusInfoGroup, .x = W() / 2, .y = W() * 0.02, .anchor_y = 0,
                                    .color = Colour{0, 0, 0}, .txt = translate("advantages") + ":",
                                    .txt_size = 30 * textScale()});
        // Positions inside the list's content: each line under the one before by its own height.
        double y = W() * 0.02 + (heading ? heading->height() : W() * 0.04) + W() * 0.02;
        // Reads the chosen level, not the current one; the table's keys are texts, so level 3 is
        // looked up as "3".
        const json& bonuses = records::at(levelTable(), levelText(ghChoosenLevel), "bonuses");
        for (const auto& [key, value] : records::asMap(bonuses).items()) {
            const json& bonus = records::at(DATA, "bonuses", key);
            const double amount = records::number(value);
            const double type = records::number(records::at(bonus, "bonusType"));
            std::string shown;
            // This bonus shows the resulting total rather than the gain: a base of 300 with a
            // bonus of 60 is formatted as 360. Of the others, type 2 reads like " +5%", type 3
            // like " +5", and a different type leaves the name alone.
            if (key == "freeAccelerator") {
                const double free = CONSTANT ? CONSTANT->serverNumber("freeAcceleratorTime") : 0;
                shown = " " + string::timeFormat(free + amount) + " " + translate("m");
            } else if (type == 2) {
                shown = " +" + records::numberText(amount) + "%";
            } else if (type == 3) {
                shown = " +" + records::numberText(amount);
            }
            // A bonus without a record in DATA is still listed, under its key.
            const std::string name = bonus.is_object() ? gameName(bonus) : key;
            auto line = createTitle({.group = ghBonusInfoGroup, .x = W() * 0.05, .y = y, .anchor_x = 0, .anchor_y = 0,
                                     .color = Colour{0, 0, 0}, .txt = name + shown, .txt_size = 24 * textScale(),
                                     .width = W() * 0.69});
            listedBonuses.push_back(key);
            y += (line ? line->height() : W() * 0.04) + W() * 0.01;
        }
        // Only known once every line is placed, since y has then passed the last one.
        ghScroll->setScrollHeight(y + W() * 0.02);
    });
}

void GodsHelpMenuClass::refreshBar() {
    InfoPanel& panel = infoPanelGroup;
    if (!panel.progress) return;
    // The maximum belongs to the current level, so it is worked out anew each time; keeping the
    // old one after a level gain would show a wrong share.
    const double maximum = std::max(1.0, godsHelpBarMaximum(levelTable(), currentLevel()));
    panel.progress->maxValue = maximum;
    panel.progress->currentValue = points();
    panel.progress->setValue(points() / maximum);
}

// Brings the tiles up to the current level into line with the record without rebuilding them. With
// current level 4, tiles 1 to 3 show the free slot, tile 4 the current level's picture, and the
// tiles above it stay as they are.
void GodsHelpMenuClass::updateGodsHelpLevels() {
    guard("GodsHelpMenuClass:updateGodsHelpLevels", [&] {
        const int current = currentLevel();
        for (auto& [level, tile] : tiles) {
            // Stopping here relies on the tiles being visited in ascending level order.
            if (level > current) break;
            auto show = [](engine::Handle<engine::Image>& image, bool visible) {
                if (image) image->isVisible = visible;
            };
            show(tile.ghPreLevel, level < current);
            show(tile.ghCurrentLevel, level == current);
            show(tile.ghNextLevel, false);
            // A tile that was below the current level when the grid was built never got this
            // layer. It is made now and moved down the stack, because a newly created image would
            // otherwise cover the level's picture, number and halo.
            if (level == current && !tile.ghCurrentLevel) {
                tile.ghCurrentLevel = createImage({.group = tile.group, .x = 0, .y = 0, .scale = W() / 5 * 0.95,
                                                   .scaleType = "x", .file = "images/items/levels/false.png"});
                if (tile.ghCurrentLevel && tile.group) tile.group->insertAt(1, tile.ghCurrentLevel);
            }
        }
    });
}

// The argument is not read: everything comes from the player record, so the record has to be
// updated before this is called.
void GodsHelpMenuClass::updateGodsHelpInterface(json&) {
    guard("GodsHelpMenuClass:updateGodsHelpInterface", [&] {
        // An answer can arrive while the menu is hidden or before its panel exists; there is
        // nothing to refresh then.
        if (!showFlag || !infoPanelGroup.group) return;
        if (records::isSet(records::at(state(), "godsHelpFlag")) && !countdownRunning()) startCountdown();
        refreshBar();
        if (infoPanelGroup.ghLevel) infoPanelGroup.ghLevel->setText(levelText(currentLevel()));
        updateGodsHelpLevels();
        // The player's choice is kept when the level rises. With level 3 chosen and the current
        // level going from 3 to 4, the button turns off until tile 4 is tapped.
        if (infoPanelGroup.activateButton) infoPanelGroup.activateButton->enable(ghChoosenLevel == currentLevel());
        if (infoPanelGroup.pointsButton && currentLevel() >= levelCount()) infoPanelGroup.pointsButton->enable(false);
    });
}

// A used item may have added points or started the help, and the full refresh covers both.
void GodsHelpMenuClass::useItemListner(json& p) {
    guard("GodsHelpMenuClass.useItemListner", [&] { updateGodsHelpInterface(p); });
}

// --- the countdown ------------------------------------------------------------------------------------

void GodsHelpMenuClass::startCountdown() {
    if (countdown_) return;  // one at a time
    const auto row = activation();
    // Without a row the full duration is shown at first, and the first tick then ends the
    // countdown at zero.
    elapsed_ = row ? row->currentValue : 0;
    // Written at once, as the first tick comes a second later: a duration of 3600 with 600 elapsed
    // shows 3000 straight away.
    if (infoPanelGroup.ghTimeValue) infoPanelGroup.ghTimeValue->setText(string::timeFormat(span() - elapsed_));
    countdown_ = every(1000, [this](int) { tick(); });
}

void GodsHelpMenuClass::stopCountdown() {
    if (countdown_) stage().loop().cancel(countdown_);
    // Zero means that no timer runs; without this reset startCountdown would return early and
    // never start another.
    countdown_ = 0;
}

void GodsHelpMenuClass::tick() {
    guard("GodsHelpMenuClass:createInfoPanel.timer", [&] {
        auto text = infoPanelGroup.ghTimeValue.lock();
        if (!text) {
            stopCountdown();  // the line went with its window: nothing to write into
            return;
        }
        const auto row = activation();
        // Tests the elapsed time stored by the previous tick, so a countdown that has just reached
        // zero is shown once and stopped a second later. A row that has disappeared ends it too,
        // whatever time was left.
        if (span() - elapsed_ <= 0 || !row) {
            stopCountdown();
            text->setText(string::timeFormat(0));
            return;
        }
        // Taken from the row instead of adding one per tick, so late ticks do not add up to an
        // error and a changed row shows at the next tick.
        elapsed_ = row->currentValue;
        text->setText(string::timeFormat(span() - elapsed_));
    });
}

}  // namespace client
