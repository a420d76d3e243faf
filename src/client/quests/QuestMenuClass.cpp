/*
 * Draws the quest menu: a main window with three panels, the empire quest list opened from the
 * first, and an info window for one quest with its rewards. Taps open these windows or send a
 * claim, and answers come back through getEmpireQuestsQueue and updateEqw, which change what is
 * already drawn. The list is kept as blocks in eqwBlocks, each with its height and its rows by
 * quest id; blocks are built first and positioned afterwards. Handles can go empty when a window
 * is removed, so methods test them before drawing. The block builders do nothing until
 * fillEmpireQuestsWindow has made the frame and the scroll view.
 */
#include "client/quests/QuestMenuClass.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/quests/QuestRules.h"
#include "client/quests/QuestScreenParts.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GamePieces.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Bounded.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"
#include "engine/services/Files.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;
using namespace quests;

Colour rgb(const Rgb& colour) { return Colour{colour[0], colour[1], colour[2]}; }
// This colour and the next fall back to fixed values while CONSTANT is not set, so text can be
// drawn without it.
Colour lightBlue() { return CONSTANT ? rgb(CONSTANT->lightBlueTextColor) : Colour{0.76, 0.772, 0.952}; }
Colour green() { return CONSTANT ? rgb(CONSTANT->greenTextColor) : Colour{0.69, 0.847, 0.094}; }

const json& catalog() { return records::at(DATA, "empireQuests"); }
// Both ids are text keys. An id the catalog does not know must be expected:
// fillEmpireQuestInfoWindow tests the result with is_object() before using it.
const json& quest(const std::string& categoryId, const std::string& questId) {
    return records::at(catalog(), "quests", categoryId, questId);
}


// The time left of the ritual period: the period's length less what its row counted.
std::string periodLeft() {
    // With a period of 86400 and a row that has counted 400, this formats 86000 seconds. Without a
    // row it formats 0.
    const auto row = services().port<ProcessPanel>().progressRow(ids::process::ritualsRenewal, "1");
    const double period = CONSTANT ? CONSTANT->serverNumber("dailyAllianceEndTime") : 0;
    return string::timeFormat(row ? period - row->currentValue : 0);
}

// A touch that strays more than 10 px goes to the list; a release acts.
TouchCallback inList(engine::Handle<ScrollView>* list, std::function<void(const engine::TouchEvent&)> act) {
    // Takes a pointer to the handle, not a copy, so a touch is checked against the scroll view
    // that exists at that moment, even after the list was rebuilt. The handle pointed to must
    // outlive the callback; the callers pass a member of the window. Once the list takes a drag
    // over, act does not run for that event.
    return [list, act = std::move(act)](const engine::TouchEvent& event) {
        if (list && *list && (*list)->handOverWhenDragged(event)) return;
        if (event.phase == engine::TouchPhase::ended) act(event);
    };
}

}  // namespace

QuestMenuClass::QuestMenuClass() : MenuBase({.headerTitle = textKey("quests"), .background = WindowBackground::building}) {}

void QuestMenuClass::build(Window& window, const json&) {
    guard("QuestMenuClass:show", [&] { fillMainWindow(window); });
}

void QuestMenuClass::dropped() {
    guard("QuestMenuClass:hide", [&] {
        // The transition is run by the stage's loop, not by this object, so it has to be cancelled
        // here by its id. Zero stands for no transition.
        if (arrowTransition) stage().loop().transitions().cancel(arrowTransition);
        arrowTransition = 0;
        mainWindowButton1 = mainWindowButton2 = mainWindowButton3 = Panel{};
        empireQuestsWindow = {};
        eqwMainGroup = {};
        eqwScrollView = {};
        // The rows go together with the window they were drawn in; a leftover entry would hold
        // handles to removed objects.
        eqwBlocks.clear();
        empireQuestsInfoWindow = InfoWindow{};
        dailyQuestsWindow = RitualsWindow{};
    });
}

// --- main window ------------------------------------------------------------------------------------

void QuestMenuClass::fillMainWindow(Window& window) {
    guard("QuestMenuClass:fillMainWindow", [&] {
        mainWindowButton1 = createMainWindowButton("empireQuests", 1, [this] { fillEmpireQuestsWindow(); });
        mainWindowButton2 = createMainWindowButton("dailyQuests", 2, [this] { fillDailyQuestsWindow({{"type", 1}}); });
        mainWindowButton3 = createMainWindowButton("alianceQuests", 3, [this] {
            // Membership is read at the tap, not when the panel is built, so a player who joins an
            // alliance while the menu is open gets the window without reopening it.
            if (records::isSet(records::at(player(), "alliance", "inAllianceFlag"))) {
                fillDailyQuestsWindow({{"type", 2}});
                return;
            }
            services().port<Popups>().showPopup({{"mainTitle", translate("inAllianceFlagDailyAllianceQuestsPopupTitle")},
                                          {"question", translate("inAllianceFlagDailyAllianceQuestsPopupDesc")}},
                                         {});
        });
        if (mainWindowButton2.group)
            helpArrow_ = checkCurrentQuestForHelpArrow(*this, {.group = mainWindowButton2.group,
                                                               .quests = std::vector<double>{206}});
        // The flag keeps a second fill of the window from adding another listener that would do
        // the same work again in each frame.
        if (!frameListening_) {
            frameListening_ = true;
            everyFrame([this](int64_t) { mainWindowEnterFrameListener(); });
        }
        // Called once directly, so the panels show real values at once instead of the "0" and
        // "00:00:00" they are created with.
        mainWindowEnterFrameListener();
    });
}

QuestMenuClass::Panel QuestMenuClass::createMainWindowButton(const std::string& name, int position,
                                                             std::function<void()> action) {
    Panel panel;
    guard("QuestMenuClass:createMainWindowButton", [&] {
        // The three panels share the height below the header equally. With a screen height of 1000
        // and a header of 100, each is 300 high and the second starts at 400.
        const double height = (H() - headerHeight()) / 3;
        panel.group = stage().newGroup(window.group.get());
        panel.group->name = "mainWindowButton" + std::to_string(position);
        panel.group->y = headerHeight() + (position - 1) * height;
        auto button = createBluePanel({.x = W() / 2, .y = height / 2, .xScale = W(), .yScale = height,
                                       .onEvent = bound([action](const engine::TouchEvent& event) {
                                           if (kit::tapped(event)) action();
                                       })});
        if (button) {
            button->name = "button";
            panel.group->insert(button);
            panel.button = button;
        }
        createImage({.group = panel.group, .x = W() * 0.15, .y = height / 2, .scale = W() * 0.22, .scaleType = "x",
                     .file = "images/questMenu/" + name + ".png"});
        createImage({.group = panel.group, .x = W() * 0.93, .y = height / 2, .scale = W() * 0.05, .scaleType = "x",
                     .file = "images/buildingMenu/arrow.png"});
        const double left = W() * 0.3, lineGap = W() * 0.055;
        // Centres the text block vertically. The first panel has a title and one line, placed half
        // a gap above and below the middle; the others have a title and four lines, at -2, -1, 0,
        // 1 and 2 gaps. Adding a line means changing this offset as well.
        double y = height / 2 - (position == 1 ? 0.5 : 2) * lineGap;
        createTitle({.group = panel.group, .x = left, .y = y, .anchor_x = 0, .color = Colour{1, 1, 1},
                     .txt = translate(name), .txt_size = 37 * textScale()});
        // Adds one label with its value directly after it, measured from the label's drawn width,
        // so translations of any length keep the pair together. It moves y down first, so the
        // calls below run in the order the lines appear.
        auto line = [&](const char* label, engine::Handle<engine::Text>& value, const std::string& initial,
                        engine::Handle<engine::Text>* labelText = nullptr) {
            y += lineGap;
            auto title = createTitle({.group = panel.group, .x = left, .y = y, .anchor_x = 0, .color = lightBlue(),
                                      .txt = translate(label), .txt_size = 24 * textScale()});
            if (labelText) *labelText = title;
            // The value is green except on the "resetAfter" line. The label is compared through
            // std::string because comparing two char pointers would compare addresses, not text.
            value = createTitle({.group = panel.group, .x = left + (title ? title->contentBounds().width() : 0) + W() * 0.01,
                                 .y = y, .anchor_x = 0, .color = position == 1 || label != std::string("resetAfter") ? green() : lightBlue(),
                                 .txt = initial, .txt_size = 24 * textScale()});
        };
        if (position == 1) {
            line("done:", panel.completeQuestsCount, "0");
        } else {
            line("resetAfter", panel.timerText, "00:00:00");
            line("done:", panel.completeQuestsCount, "0");
            line("available", panel.availableCount, "0");
            // The label's handle is kept as well, since the frame listener hides label and time
            // together while no ritual of this type runs.
            line("inProgress:", panel.questTimerText, "00:00:00", &panel.questTimerTitle);
        }
    });
    return panel;
}

void QuestMenuClass::mainWindowEnterFrameListener() {
    guard("QuestMenuClass:mainWindowEnterFrameListener", [&] {
        // This runs frame after frame, also while the window is hidden or no user is present, so
        // it leaves early in those cases.
        if (!showFlag || !USER || !USER->isPresent() || !mainWindowButton1.group) return;
        if (mainWindowButton1.completeQuestsCount)
            mainWindowButton1.completeQuestsCount->setText(
                records::numberText(records::number(records::at(player(), "noCompletedEmpireQuestsCount"))));
        const json& rituals = records::at(player(), "dailyAllianceQuests");
        // One renewal period covers both ritual types, so the text is worked out once and shown on
        // both panels.
        const std::string left = periodLeft();
        for (auto [panel, type] : {std::pair{&mainWindowButton2, 1.0}, std::pair{&mainWindowButton3, 2.0}}) {
            if (!panel->group) continue;
            const RitualCounts counts = ritualCounts(rituals, type);
            if (panel->timerText) panel->timerText->setText(left);
            if (panel->completeQuestsCount) panel->completeQuestsCount->setText(std::to_string(counts.done));
            if (panel->availableCount) panel->availableCount->setText(std::to_string(counts.available));
            // The row is empty in two cases: no ritual of this type is running, or one is but has
            // no process row. Both hide the "inProgress:" line, so a time is shown only when there
            // is a row to read it from.
            const std::optional<std::string> running = runningRitual(rituals, type);
            const auto row = running ? services().port<ProcessPanel>().progressRow(
                                           type == 1 ? ids::process::dailyRitual : ids::process::allianceRitual, *running)
                                     : std::nullopt;
            for (auto* text : {&panel->questTimerTitle, &panel->questTimerText})
                if (*text) (*text)->isVisible = row.has_value();
            if (row && panel->questTimerText) panel->questTimerText->setText(string::timeFormat(row->timeLeft()));
        }
    });
}

// --- empire quests ----------------------------------------------------------------------------------

void QuestMenuClass::fillEmpireQuestsWindow() {
    guard("QuestMenuClass:fillEmpireQuestsWindow", [&] {
        if (!showFlag || !window.group) return;
        // An earlier list window is removed before a new one opens, so opening it twice does not
        // stack two. Its blocks are forgotten with it.
        if (auto old = empireQuestsWindow.lock()) old->removeSelf();
        eqwBlocks.clear();
        empireQuestsWindow = openOver({.headerTitle = textKey("empireQuests"), .background = WindowBackground::building}, {}).frame;
        if (!empireQuestsWindow) return;
        empireQuestsWindow->name = "empireQuestsWindow";
        eqwMainGroup = stage().newGroup(empireQuestsWindow.get());
        eqwMainGroup->name = "eqwMainGroup";
        eqwScrollView = createScrollView({.left = 0, .top = headerHeight(), .width = W(), .height = H() - headerHeight(),
                                          .hideBackground = true, .horizontalScrollDisabled = true, .hideScrollBar = false});
        if (!eqwScrollView) return;
        eqwScrollView->name = "eqwScrollView";
        eqwMainGroup->insert(eqwScrollView);
        createEqwRecommendationQuestsCategory();
        createEqwDoneQuestsCategory();
        // A category is passed on by the id in its record, or by its catalog key where the record
        // has none. setPositionsCategories later looks blocks up by the catalog key, so the two
        // must agree for a block to be placed.
        for (const std::string& categoryId : categoryOrder(records::at(catalog(), "categories")))
            createEqwOneCategory(records::idText(records::at(catalog(), "categories", categoryId, "id")).empty()
                                     ? categoryId
                                     : records::idText(records::at(catalog(), "categories", categoryId, "id")));
        // Has to come last: a block's place depends on the heights of the blocks above it, which
        // are known only once their rows are in.
        setPositionsCategories();
    });
}

// Starts a block afresh under its key: a block already there is taken off the display and dropped,
// so calling it again rebuilds rather than duplicates. The new group sits at the top of the scroll
// view until setPositionsCategories moves it.
QuestMenuClass::Block& QuestMenuClass::startBlock(const std::string& key, const std::string& heading) {
    if (auto found = eqwBlocks.find(key); found != eqwBlocks.end()) {
        // The scroll view holds the group, so erasing the map entry alone would leave the old rows
        // on the screen.
        if (auto group = found->second.group.lock()) group->removeSelf();
        eqwBlocks.erase(found);
    }
    Block& block = eqwBlocks[key];
    block.group = stage().newGroup(nullptr);
    block.group->name = "eqwCategoryGroup" + key;
    eqwScrollView->insert(block.group);
    auto title = createTitle({.group = block.group, .x = W() / 2, .y = 0, .anchor_y = 0, .color = Colour{0, 0, 0},
                              .txt = heading, .txt_size = 30 * textScale()});
    if (title) title->name = "eqwCategoryHeaderTitle" + key;
    // The height begins as that of the heading, and createEqwOneQuest extends it row by row. If
    // the heading could not be made, a fixed share of the width stands in.
    block.height = title ? title->contentBounds().height() : W() * 0.05;
    return block;
}

void QuestMenuClass::createEqwOneQuest(Block& block, const std::string& blockKey, const std::string& categoryId,
                                       const std::string& questId, bool red) {
    // blockKey says where the row stands, categoryId where the quest's record is. They differ in
    // the "Recommendation" and "Done" blocks, which hold quests of various categories.
    guard("QuestMenuClass:createEqwOneQuest", [&] {
        const double rowHeight = W() * 0.12, gap = indentBetweenDivs() / 2;
        // A row has a gap above and below it. With a width of 1000, a gap of 10 and a block height
        // of 40, the row's top is at 50 and its centre at 110, and the block grows to 180.
        const double top = block.height + gap;
        QuestRow& row = block.rows[questId];
        row.group = stage().newGroup(block.group.get());
        // For quest 3 in the "Done" block this gives "eqwCategoryDoneQuestGroup3", the form of
        // name tutorialControl takes apart. Change both together.
        row.group->name = "eqwCategory" + blockKey + "QuestGroup" + questId;
        row.group->y = top + rowHeight / 2;
        auto panel = createBluePanel({.x = W() / 2, .y = 0, .xScale = W() * 0.953, .yScale = rowHeight,
                                      .panelColor = red ? "red" : "",
                                      .onEvent = bound(inList(&eqwScrollView, [this, categoryId, questId, blockKey](const auto&) {
                                          services().port<Sound>().playSound("buttonClick");
                                          // blockKey travels on as "categoryName"; the info window
                                          // uses it to decide between the claim button and the
                                          // go-to button.
                                          fillEmpireQuestInfoWindow({{"categoryId", categoryId}, {"questId", questId},
                                                                     {"categoryName", blockKey}});
                                      }))});
        if (panel) {
            panel->name = "button";
            row.group->insert(panel);
            row.button = panel;
        }
        auto title = createTitle({.group = row.group, .x = W() * 0.05, .y = 0, .anchor_x = 0, .color = Colour{1, 1, 1},
                                  .txt = gameName(quest(categoryId, questId)), .txt_size = 28 * textScale(),
                                  .width = W() * 0.796});
        if (title) title->name = "title";
        if (blockKey == "Done") {
            auto claimTap = bound(inList(&eqwScrollView, [this, categoryId, questId](const auto&) { claim(categoryId, questId); }));
            // An almost transparent area behind the coin button widens the place to touch from 0.1
            // to 0.13 of the width and to the full height of the row. It shares the button's
            // callback, so both lead to the same claim.
            auto back = createRect({.group = row.group, .x = W() * 0.9, .y = 0, .alpha = 0.01, .width = W() * 0.13,
                                    .height = rowHeight});
            if (back) {
                back->name = "getTrophyButtonBack";
                back->addTouchListener([claimTap](const engine::TouchEvent& event) {
                    claimTap(event);
                    return true;
                });
                row.getTrophyButtonBack = back;
            }
            row.getTrophyButton = createButton({.group = row.group, .x = W() * 0.9, .y = 0, .scale = W() * 0.1,
                                                .scaleType = "x", .defaultFile = "images/buttons/goldCoinButton.png",
                                                .overFile = "images/buttons/pressedGoldCoinButton.png",
                                                .needLabel = true, .onEvent = claimTap});
            if (row.getTrophyButton) row.getTrophyButton->name = "getTrophyButton";
        }
        block.height = top + rowHeight + gap;
    });
}

void QuestMenuClass::createEqwRecommendationQuestsCategory() {
    guard("QuestMenuClass:createEqwRecommendationQuestsCategory", [&] {
        if (!empireQuestsWindow || !eqwScrollView) return;
        const auto next = recommendedQuest(records::at(catalog(), "questsOrder"), records::at(player(), "empireQuests"));
        // The old block is removed before looking at the result, because startBlock, which would
        // also replace it, is not reached when no quest is recommended. Otherwise the last
        // recommendation would stay on display.
        if (auto found = eqwBlocks.find("Recommendation"); found != eqwBlocks.end()) {
            if (auto group = found->second.group.lock()) group->removeSelf();
            eqwBlocks.erase(found);
        }
        if (!next) return;
        Block& block = startBlock("Recommendation", translate("recommendationQuest"));
        createEqwOneQuest(block, "Recommendation", next->categoryId, next->questId, true);
    });
}

void QuestMenuClass::createEqwDoneQuestsCategory() {
    guard("QuestMenuClass:createEqwDoneQuestsCategory", [&] {
        if (!empireQuestsWindow || !eqwScrollView) return;
        // Unlike a category, this block is kept when it has no rows, so the "done" heading stays
        // visible with nothing to claim.
        Block& block = startBlock("Done", translate("done"));
        for (const QuestKey& key : waitingQuests(records::at(catalog(), "categories"), records::at(player(), "empireQuests")))
            createEqwOneQuest(block, "Done", key.categoryId, key.questId, false);
    });
}

void QuestMenuClass::createEqwOneCategory(const std::string& categoryId) {
    guard("QuestMenuClass:createEqwOneCategory", [&] {
        if (!empireQuestsWindow || !eqwScrollView) return;
        const auto open = openQuestsOf(categoryId, records::at(catalog(), "quests"), records::at(player(), "empireQuests"));
        Block& block = startBlock(categoryId, gameName(records::at(catalog(), "categories", categoryId)));
        for (const QuestKey& key : open) createEqwOneQuest(block, categoryId, key.categoryId, key.questId, false);
        // A category without open quests loses its heading too. startBlock has already removed its
        // earlier rows by then, so a category whose last quest was completed vanishes on the next
        // update.
        if (open.empty()) {
            if (auto group = block.group.lock()) group->removeSelf();
            eqwBlocks.erase(categoryId);
        }
    });
}

void QuestMenuClass::setPositionsCategories() {
    guard("QuestMenuClass:setPositionsCategories", [&] {
        if (!empireQuestsWindow || !eqwScrollView) return;
        const double spacing = W() * 0.054;
        // Places the blocks one below the other. With a width of 1000 the spacing is 54: a first
        // block of height 180 stands at 54, a second of height 100 at 54 + 180 + 54 = 288, and the
        // scroll height becomes 388, the bottom edge of the second.
        double height = spacing;
        auto place = [&](const std::string& key) {
            auto found = eqwBlocks.find(key);
            // A block that does not exist takes up no space, not even the spacing.
            if (found == eqwBlocks.end() || !found->second.group) return;
            found->second.group->y = height;
            height += found->second.height + spacing;
        };
        place("Recommendation");
        place("Done");
        for (const std::string& categoryId : categoryOrder(records::at(catalog(), "categories"))) place(categoryId);
        eqwScrollView->setScrollHeight(height - spacing);
    });
}

// Redraws the parts a change to one quest can touch: the recommendation, the finished quests and
// the category named in the payload. The other categories keep their rows and are only moved. With
// the list closed there is nothing to do, since opening it builds everything from the player's
// data.
void QuestMenuClass::updateEqw(const json& p) {
    guard("QuestMenuClass:updateEqw", [&] {
        if (!empireQuestsWindow) return;
        createEqwRecommendationQuestsCategory();
        createEqwDoneQuestsCategory();
        createEqwOneCategory(records::idText(records::at(p, "categoryId")));
        setPositionsCategories();
    });
}

void QuestMenuClass::claim(const std::string& categoryId, const std::string& questId) {
    guard("QuestMenuClass:claim", [&] {
        services().port<Sound>().playSound("getTrophy");
        // One request per quest until its answer rebuilds the rows: a second tap sends nothing.
        auto disable = [&](engine::Handle<KitButton>& button) {
            if (button) button->enable(false);
        };
        // The disabled coin button itself is the mark that a claim is under way. Rows built by the
        // next update have new, enabled buttons, which clears that mark.
        if (auto block = eqwBlocks.find("Done"); block != eqwBlocks.end())
            if (auto row = block->second.rows.find(questId); row != block->second.rows.end()) {
                if (row->second.getTrophyButton && !row->second.getTrophyButton->_isEnabled) return;
                disable(row->second.getTrophyButton);
                // The touch area behind the button has no enabled state of its own, so it is
                // switched off by making it ignore hits.
                if (row->second.getTrophyButtonBack) row->second.getTrophyButtonBack->isHitTestable = false;
            }
        // The same quest can be claimed from its row and from the info window. The window's button
        // is therefore disabled too when it shows this quest, even if the tap came from the row.
        if (empireQuestsInfoWindow.frame && empireQuestsInfoWindow.questId == questId) {
            if (empireQuestsInfoWindow.getTrophiesButton && !empireQuestsInfoWindow.getTrophiesButton->_isEnabled) return;
            disable(empireQuestsInfoWindow.getTrophiesButton);
        }
        send("getEmpireQuestsTrophies", {{"questCategory", categoryId}, {"questId", questId}});
    });
}

void QuestMenuClass::fillEmpireQuestInfoWindow(const json& p) {
    guard("QuestMenuClass:fillEmpireQuestInfoWindow", [&] {
        if (!showFlag || !window.group) return;
        const std::string categoryId = records::idText(records::at(p, "categoryId"));
        const std::string questId = records::idText(records::at(p, "questId"));
        const std::string from = records::idText(records::at(p, "categoryName"));
        const json& record = quest(categoryId, questId);
        if (!record.is_object()) return;  // the marquee asks for quest 0 once every quest is done
        // Only one info window exists at a time. The old one goes after the record was checked, so
        // a request for an unknown quest leaves the open window alone.
        removeEmpireQuestsInfoWindow();
        InfoWindow& info = empireQuestsInfoWindow;
        info.frame = openOver({.headerTitle = textKey("empireQuests"), .background = WindowBackground::building}, {}).frame;
        if (!info.frame) return;
        info.frame->name = "empireQuestsInfoWindow";
        info.categoryId = categoryId;
        info.questId = questId;
        info.group = stage().newGroup(info.frame.get());
        info.group->name = "group";
        // The layout is measured from the top down: the description starts under the real bottom
        // edge of the name, and the panel and buttons follow the description. Long translated
        // texts push the rest down instead of overlapping it.
        const double top = headerHeight() + W() * 0.02;
        auto name = createTitle({.group = info.group, .x = W() / 2, .y = top + W() * 0.04, .color = Colour{1, 1, 1},
                                 .txt = gameName(record), .txt_size = 34 * textScale(), .width = W() * 0.9, .align = "center"});
        const double nameBottom = name ? name->contentBounds().yMax : top + W() * 0.08;
        auto desc = createTitle({.group = info.group, .x = W() / 2, .y = nameBottom + W() * 0.03, .anchor_y = 0,
                                 .color = lightBlue(), .txt = gameDescription(record), .txt_size = 28 * textScale(),
                                 .width = W() * 0.9});
        const double descBottom = desc ? desc->contentBounds().yMax : nameBottom + W() * 0.1;
        // The panel leaves 0.16 of the width free under the description and the button sits at
        // 0.08, in the middle of that strip. The panel is created last because its height depends
        // on the texts, so it is inserted at index 0 to lie behind them.
        if (auto panel = createBlueDiv({.width = W(), .height = descBottom - top + W() * 0.16})) {
            panel->y = top;
            info.group->insertAt(0, panel);
        }
        const double buttonY = descBottom + W() * 0.08;
        const json& target = records::at(catalog(), "questsTargets", questId);
        // Both buttons are created at the same spot and visibility picks one. That lets
        // getEmpireQuestsQueue swap them when the quest is finished while the window is open,
        // without a rebuild.
        info.goToButton = createButton(looks::actionButton(
            {.group = info.group, .x = W() / 2, .y = buttonY, .scale = W() * 0.4, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("goToButton"),
             .fontSize = labelSize(26), .onEvent = bound(kit::onTap([this, categoryId, questId] {
                 empireQuestGoTo(categoryId, questId);
             }))}));
        info.getTrophiesButton = createButton(looks::buyButton(
            {.group = info.group, .x = W() / 2, .y = buttonY, .scale = W() * 0.4, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("getTrophy"),
             .fontSize = labelSize(26), .onEvent = bound([this, categoryId, questId](const engine::TouchEvent& event) {
                 if (event.phase == engine::TouchPhase::ended) claim(categoryId, questId);
             })}));
        if (info.goToButton) {
            info.goToButton->name = "goToButton";
            // Shown only for an unfinished quest that has a target in the catalog. A quest with
            // neither a target nor a reward to claim shows no button at all.
            info.goToButton->isVisible = from != "Done" && target.is_object();
        }
        if (info.getTrophiesButton) {
            info.getTrophiesButton->name = "getTrophiesButton";
            info.getTrophiesButton->isVisible = from == "Done";
        }
        const double listTop = buttonY + W() * 0.08;
        // A long description can push the list's top past the bottom of the screen; the lower
        // bound keeps the height positive even then.
        auto list = createScrollView({.left = 0, .top = listTop, .width = W(), .height = std::max(1.0, H() - listTop),
                                      .hideBackground = true, .horizontalScrollDisabled = true});
        if (!list) return;
        list->name = "eqwScrollView";
        info.frame->insert(list);
        info.awardsGroup = fillEmpireQuestInfoWindowAwardsGroup(records::at(record, "trophies"), 1);
        if (info.awardsGroup) {
            info.awardsGroup->name = "awardsGroup";
            // The reward lines start 0.42 of the width left of the group's origin, so with the
            // origin in the middle they begin at 0.08 of the width.
            info.awardsGroup->x = W() / 2;
            list->insert(info.awardsGroup);
            list->setScrollHeight(info.awardsGroup->contentBounds().height() + W() * 0.05);
        }
    });
}

void QuestMenuClass::removeEmpireQuestsInfoWindow() {
    guard("QuestMenuClass:removeEmpireQuestsInfoWindow", [&] {
        if (auto frame = empireQuestsInfoWindow.frame.lock()) frame->removeSelf();
        // Resetting also clears the stored ids, so claim and getEmpireQuestsQueue no longer match
        // the closed window.
        empireQuestsInfoWindow = InfoWindow{};
    });
}

void QuestMenuClass::getEmpireQuestsQueue(json& p) {
    guard("QuestMenuClass.getEmpireQuestsQueue", [&] {
        InfoWindow& info = empireQuestsInfoWindow;
        if (!info.frame || !(p.is_array() || p.is_object())) return;
        for (const json& record : p) {
            // Ids are compared as numbers, so "3" and 3 agree. The two fallbacks differ on
            // purpose: a record without the field reads as -1 and an id that is no number as -2,
            // and so two unreadable values never count as a match.
            if (records::number(records::at(record, "questCategory"), -1) != records::numberOfText(info.categoryId, -2) ||
                records::number(records::at(record, "questId"), -1) != records::numberOfText(info.questId, -2))
                continue;
            if (info.getTrophiesButton) info.getTrophiesButton->isVisible = true;
            if (info.goToButton) info.goToButton->isVisible = false;
        }
    });
}

engine::Handle<engine::DisplayObject> QuestMenuClass::tutorialControl(const std::string& name) {
    engine::Handle<engine::DisplayObject> control;
    // The returns inside leave only the lambda; the method then hands back an empty handle, which
    // is its answer for a control that is unknown or not on display.
    guard("QuestMenuClass:tutorialControl", [&] {
        if (!showFlag) return;
        static const std::string doneRow = "eqwCategoryDoneQuestGroup";
        if (name == "mainWindowButton1") {
            control = mainWindowButton1.button;
        } else if (name == "getTrophiesButton") {
            if (empireQuestsInfoWindow.frame && empireQuestsInfoWindow.getTrophiesButton)
                control = empireQuestsInfoWindow.getTrophiesButton;
        } else if (name.starts_with(doneRow) && empireQuestsWindow) {
            auto block = eqwBlocks.find("Done");
            if (block == eqwBlocks.end()) return;
            // The rest of the name after the prefix is the quest id: "eqwCategoryDoneQuestGroup3"
            // gives "3". find is used rather than [], so asking for a row that is not there adds
            // no empty entry.
            auto row = block->second.rows.find(name.substr(doneRow.size()));
            if (row != block->second.rows.end()) control = row->second.button;
        }
    });
    return control;
}

void QuestMenuClass::empireQuestGoTo(const std::string&, const std::string& questId) {
    guard("QuestMenuClass:empireQuestGoTo", [&] {
        // Targets are stored by quest id alone, which is why the category goes unused. The
        // player's buildings are passed along because a target's destination is worked out against
        // them.
        const GoTo goTo = goToFor(records::at(catalog(), "questsTargets", questId), records::at(player(), "farm", "buildings"));
        auto& navigation = services().port<Navigation>();
        switch (goTo.kind) {
            case GoTo::Kind::none: return;
            case GoTo::Kind::map:
                navigation.closeMenu();
                navigation.toMapFromCastle();
                return;
            case GoTo::Kind::building:
                // Set before openMenu, so code that runs while the building's menu opens already
                // finds the flag.
                DATA["comeFromQuest"] = true;
                navigation.openMenu(goTo.menuName, goTo.data);
                return;
            // The hero menu is opened with the player's own hero record instead of the data of the
            // target.
            case GoTo::Kind::hero: navigation.openMenu(goTo.menuName, records::at(player(), "hero")); return;
            case GoTo::Kind::shop:
                // The tab and the item category the shop opens on.
                navigation.openMenu(goTo.menuName, goTo.data);
                return;
            case GoTo::Kind::menu: navigation.openMenu(goTo.menuName, json::object()); return;
        }
    });
}

// --- reward list ------------------------------------------------------------------------------------

engine::Handle<engine::Group> QuestMenuClass::createInfoLine(const std::string& iconImage, const std::string& infoText,
                                                             int type) {
    engine::Handle<engine::Group> line;
    guard("QuestMenuClass:createInfoLine", [&] {
        // Type 1 lines are the larger ones, with an icon of 0.1 of the width against 0.065. The
        // icon is centred at half its size, which puts the line's origin at its top left corner.
        // The reward list steps down by the same two sizes, so they must be changed together.
        const double icon = W() * (type == 1 ? 0.1 : 0.065);
        line = stage().newGroup(nullptr);
        createImage({.group = line, .x = icon / 2, .y = icon / 2, .scale = icon, .scaleType = "x",
                     .file = "images/buildingMenu/infoLineImages/background.png"});
        createImage({.group = line, .x = icon / 2, .y = icon / 2, .scale = icon * 0.8, .scaleType = "x",
                     .file = "images/" + iconImage});
        createTitle({.group = line, .x = icon + W() * 0.02, .y = icon / 2, .anchor_x = 0,
                     .color = type == 1 ? Colour{0, 0, 0} : lightBlue(), .txt = infoText,
                     .txt_size = (type == 1 ? 23 : 20) * textScale(), .width = W() * 0.7});
    });
    return line;
}

// Builds the list without attaching it to a parent; the caller inserts and places it. Type 1 shows
// the amounts as stored in large dark text, and other types show ritual rewards scaled from
// quality and koef in smaller light text.
engine::Handle<engine::Group> QuestMenuClass::fillEmpireQuestInfoWindowAwardsGroup(const json& trophies, int type,
                                                                                   double quality, double koef) {
    engine::Handle<engine::Group> list;
    guard("QuestMenuClass:fillEmpireQuestInfoWindowAwardsGroup", [&] {
        list = stage().newGroup(nullptr);
        auto heading = createTitle({.group = list, .x = 0, .y = 0, .anchor_y = 0,
                                    .color = type == 1 ? Colour{0, 0, 0} : lightBlue(), .txt = translate("rewards"),
                                    .txt_size = (type == 1 ? 34 : 24) * textScale()});
        if (heading) heading->name = "mainTitle";
        double y = (heading ? heading->contentBounds().height() : 0) + W() * 0.015;
        const double left = -W() * 0.42;
        int n = 0;
        for (const TrophyLine& row : trophyLines(trophies, type == 1 ? RewardStyle::asStored : RewardStyle::ritualScaled,
                                                 quality, koef)) {
            std::string icon, label;
            const std::string amount = records::numberText(row.amount);
            if (row.kind == trophy::items) {
                // The reward names its item by type and id. The type leads to a category name, and
                // that name is the key of the catalog in DATA where the item's id is looked up, so
                // a name that is no item store must not get through.
                const std::string category =
                    records::idText(records::at(DATA, "itemsCategories", "byId", records::idText(row.entry["itemType"]), "name"));
                // Only the four item stores name a catalog; a picture name stays a plain file name.
                if (!isItemStore(category)) {
                    engine::Log::warning("quests: a reward item of category \"{}\" (itemType {}) names no item store; it is not listed",
                                         records::quoted(category), records::quoted(records::at(row.entry, "itemType").dump()));
                    continue;
                }
                const json& item = records::at(DATA, category, records::idText(records::at(row.entry, "itemId")));
                const std::string picture = records::idText(records::at(item, "imageId"));
                // An item of category "chests" with picture "5" gives "items/chests/5.png";
                // createInfoLine puts "images/" in front. A picture that is not a plain file name
                // is replaced by "0", which keeps the path within the category's folder.
                icon = "items/" + category + "/" + (engine::Files::isPlainName(picture) ? picture : "0") + ".png";
                label = gameName(item) + " x";
            } else if (row.kind == trophy::resources) {
                const json& resource = records::at(DATA, "resources", records::idText(records::at(row.entry, "resourceId")));
                const std::string picture = records::idText(records::at(resource, "variable"));
                icon = "buildingMenu/infoLineImages/" + (engine::Files::isPlainName(picture) ? picture : "0") + ".png";
                label = gameName(resource) + ": ";
            } else if (row.kind == trophy::kingExperience) {
                icon = "buildingMenu/infoLineImages/exp.png";
                label = translate("expKing");
            } else if (row.kind == trophy::power) {
                icon = "buildingMenu/infoLineImages/power.png";
                label = translate("power:");
            } else if (row.kind == trophy::loyalty) {
                icon = "itemDiv/loyaltyPriceImage.png";
                label = translate("loyalty:");
            } else if (row.kind == trophy::talants) {
                icon = "itemDiv/talantsPriceImage.png";
                label = translate("talants:");
            } else {
                // A kind not handled above is passed over before y moves, so it leaves no empty
                // space in the list.
                continue;
            }
            auto line = createInfoLine(icon, label + amount, type);
            if (!line) continue;
            // The number goes up only for lines really drawn, so the names run trophy1, trophy2
            // and on without gaps.
            line->name = "trophy" + std::to_string(++n);
            line->x = left;
            line->y = y;
            list->insert(line);
            // With a width of 1000, type 1 lines are 115 apart and the smaller ones 80: the icon's
            // size plus a margin of 15.
            y += W() * (type == 1 ? 0.1 : 0.065) + W() * 0.015;
        }
    });
    return list;
}

}  // namespace client
