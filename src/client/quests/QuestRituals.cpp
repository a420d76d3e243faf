// The rituals window of the quest menu: the renewal countdown, the running ritual's bar, the list
// of a type's rituals with their expandable rewards, and the legend and renewal buttons.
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
#include "client/quests/QuestMenuClass.h"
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
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;
using namespace quests;

// Falls back to a fifth of the screen width while CONSTANT is null. The timer block, the bottom
// block and the list's height all rely on this one value, so changing it for one of them alone
// would make them overlap or leave a gap.
double blockHeight() { return CONSTANT ? CONSTANT->bottomTopBlockHeight : W() * 0.2; }
double indentToTop() { return CONSTANT ? CONSTANT->indentToTop : W() * 0.02; }
// Distance between the tops of two closed rows: the head of 0.12 W plus half the usual gap.
// createDqwOneQuest places the rows with it and fillDailyQuestsScroll sizes the scroll area with
// it, so both have to use the same step.
double rowStep() { return W() * 0.12 + indentBetweenDivs() / 2; }

// The result is a reference, so the fallback is a static object that outlives the call. Without a
// present user the window shows an empty list.
const json& heldRituals() {
    static const json none = json::object();
    return USER && USER->isPresent() ? records::at(USER->fields, "dailyAllianceQuests") : none;
}
// The held record carries the state and the quality; name, level, times and trophies come from the
// catalog, found by the record's type and then its questId. Both are turned into text because they
// serve as keys there.
const json& catalogOf(const json& ritual) {
    return records::at(DATA, "dailyAllianceQuests", "quests", records::idText(records::at(ritual, "type")),
                       records::idText(records::at(ritual, "questId")));
}
// Type 2 is the alliance kind; whatever other number comes in is treated as daily.
const char* processOf(double type) { return type == 2 ? ids::process::allianceRitual : ids::process::dailyRitual; }


// The rest is the period minus the renewal row's current value: a period of 86400 with 3600 in the
// row leaves 82800. Without a renewal row the text shows a time of 0.
std::string periodLeft() {
    const auto row = services().port<ProcessPanel>().progressRow(ids::process::ritualsRenewal, "1");
    const double period = CONSTANT ? CONSTANT->serverNumber("dailyAllianceEndTime") : 0;
    return string::timeFormat(row ? period - row->currentValue : 0);
}

}  // namespace

// Builds the window from the top down with windowHeight as the cursor: it starts at the header's
// height, and createDwqTimerBlock and createRunningBar each place their part at it and then move
// it on. Both must run before the list is made, as the list takes the space that is left. A
// further call replaces the window that is open.
void QuestMenuClass::fillDailyQuestsWindow(const json& p) {
    guard("QuestMenuClass:fillDailyQuestsWindow", [&] {
        if (!showFlag || !window.group) return;
        if (auto old = dailyQuestsWindow.frame.lock()) old->removeSelf();
        // Replacing the whole struct also drops the earlier window's rows, scroll view and bar
        // handle, so a later test such as startProgressListner's for an existing bar starts from
        // nothing.
        dailyQuestsWindow = RitualsWindow{};
        RitualsWindow& rituals = dailyQuestsWindow;
        rituals.type = records::number(records::at(p, "type"), 1);
        rituals.frame = openOver({.headerTitle = rituals.type == 2 ? textKey("alianceQuests") : textKey("dailyQuests"),
                                  .background = WindowBackground::building},
                                 {})
                            .frame;
        if (!rituals.frame) return;
        rituals.frame->name = "dailyQuestsWindow";
        rituals.windowHeight = headerHeight();
        createDwqTimerBlock(translate("dailyQuestsTimerBlockNotice"));
        // Without a running ritual of this type the cursor stays where it is and the list begins
        // right under the timer block.
        if (const auto running = runningRitual(heldRituals(), rituals.type)) createRunningBar(*running);
        // With H 1000, a header of 100 and blocks of 100 the cursor stands at 200 and the list
        // gets 700; a running bar of 50 leaves it 650. The floor of 1 keeps the height positive on
        // a very short screen.
        const double height = std::max(1.0, H() - rituals.windowHeight - blockHeight());
        rituals.dqwScrollView = createScrollView({.left = 0, .top = rituals.windowHeight, .width = W(), .height = height,
                                                  .hideBackground = true, .horizontalScrollDisabled = true,
                                                  .hideScrollBar = false});
        if (!rituals.dqwScrollView) return;
        rituals.dqwScrollView->name = "dqwScrollView";
        rituals.frame->insert(rituals.dqwScrollView);
        // Comes after the running bar, because the scroll height worked out there includes the
        // bar's height.
        fillDailyQuestsScroll();
        createDwqBottomBlock();
    });
}

void QuestMenuClass::createDwqTimerBlock(const std::string& title) {
    guard("QuestMenuClass:createDwqTimerBlock", [&] {
        RitualsWindow& rituals = dailyQuestsWindow;
        rituals.dwqTimerBlock = stage().newGroup(rituals.frame.get());
        rituals.dwqTimerBlock->name = "dwqTimerBlock";
        rituals.dwqTimerBlock->y = rituals.windowHeight;
        if (auto div = createBlueDiv({.width = W(), .height = blockHeight()})) rituals.dwqTimerBlock->insert(div);
        rituals.timerText = createTitle({.group = rituals.dwqTimerBlock, .x = W() / 2, .y = blockHeight() * 0.3,
                                         .color = Colour{1, 1, 1}, .txt = translate("resetAfter") + " " + periodLeft(),
                                         .txt_size = 30 * textScale()});
        createTitle({.group = rituals.dwqTimerBlock, .x = W() / 2, .y = blockHeight() * 0.68, .color = Colour{1, 1, 1},
                     .txt = title, .txt_size = 18 * textScale(), .width = W() * 0.95, .align = "center"});
        rituals.windowHeight += blockHeight();
        // The countdown ends with its block: once the window is gone the listener removes itself.
        auto block = rituals.dwqTimerBlock;
        auto text = rituals.timerText;
        // everyFrame gives the id only after the callback has been built, so the callback holds a
        // shared slot that the assignment fills in. The starting 0 means there is nothing to
        // remove.
        auto listener = std::make_shared<engine::ListenerId>(0);
        *listener = everyFrame([this, block, text, listener](int64_t) {
            guard("QuestMenuClass:createDwqTimerBlock.enterFrame", [&] {
                // Tested ahead of setText on each frame, since the handles may have become empty
                // since the last one. A block without a parent has left the display and needs no
                // countdown.
                if (!block || !text || block->parent() == nullptr) {
                    // The slot is set to 0 after the removal, so a further call cannot remove the
                    // same id twice.
                    if (*listener) stage().loop().removeFrameListener(*listener);
                    *listener = 0;
                    return;
                }
                // The rest is read anew from the progress row on each frame instead of being
                // counted down here, so the text follows a change of that row at once.
                text->setText(translate("resetAfter") + " " + periodLeft());
            });
        });
    });
}

// Places the bar at the cursor and moves windowHeight on by the bar's measured height. When no bar
// is made the cursor stays put, so startProgressListner, which compares it before and after, sees
// a growth of 0.
void QuestMenuClass::createRunningBar(const std::string& ritualId) {
    guard("QuestMenuClass:createRunningBar", [&] {
        RitualsWindow& rituals = dailyQuestsWindow;
        rituals.dqwProgressBarGroup =
            createProgressBarGroup(*this, {.progressType = processOf(rituals.type), .progressId = ritualId});
        if (!rituals.dqwProgressBarGroup) return;
        rituals.dqwProgressBarGroup->name = "dqwProgressBarGroup";
        rituals.frame->insert(rituals.dqwProgressBarGroup);
        rituals.dqwProgressBarGroup->y = rituals.windowHeight;
        rituals.windowHeight += rituals.dqwProgressBarGroup->contentBounds().height();
    });
}

// Fills the strip that fillDailyQuestsWindow keeps free by taking blockHeight off the list. It
// hangs on the screen's bottom edge, so it neither reads nor moves windowHeight.
void QuestMenuClass::createDwqBottomBlock() {
    guard("QuestMenuClass:createDwqBottomBlock", [&] {
        RitualsWindow& rituals = dailyQuestsWindow;
        rituals.dwqBottomBlock = stage().newGroup(rituals.frame.get());
        rituals.dwqBottomBlock->name = "dwqBottomBlock";
        rituals.dwqBottomBlock->y = H() - blockHeight();
        if (auto div = createBlueDiv({.width = W(), .height = blockHeight()})) rituals.dwqBottomBlock->insert(div);
        // Copied into the tap handler below, which runs after this method's local reference to the
        // window is gone. The popup's texts thus follow the type the window had when it was built.
        const bool alliance = rituals.type == 2;
        auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        rituals.infoButton = createButton({.group = rituals.dwqBottomBlock, .x = W() * 0.2, .y = blockHeight() / 2,
                                           .scale = W() * 0.3, .scaleType = "x", .sheet = sheet, .defaultFrame = 16,
                                           .overFrame = 13, .title = translate("information"),
                                           .fontSize = labelSize(24), .onEvent = bound(kit::onTap([alliance] {
                                               services().port<Popups>().openFullWindowPopup(
                                                   "ItemsLevelsInfoFullWindowPopupClass",
                                                   {{"mainTitle", translate(alliance ? "alianceQuests" : "dailyQuests")},
                                                    {"descTitle", translate(alliance ? "allianceFullWindowPopupDescTitle"
                                                                                     : "dailyFullWindowPopupDescTitle")},
                                                    {"levelImageType", "shield"}});
                                           }))});
        if (rituals.infoButton) rituals.infoButton->name = "infoButton";
        rituals.updateButton = createButton({.group = rituals.dwqBottomBlock, .x = W() * 0.68, .y = blockHeight() / 2,
                                             .scale = W() * 0.5, .scaleType = "x", .sheet = sheet, .defaultFrame = 8,
                                             .overFrame = 7, .title = translate("updateList"),
                                             .fontSize = labelSize(24), .onEvent = bound(kit::onTap([] {
                                                 // The tap leaves the list as it is and just opens a
                                                 // menu; the rows change when
                                                 // dailyAllianceUpdateListner is called.
                                                 services().port<Navigation>().openUniqueMenu(
                                                     "bonusesItemsMenu", {{"bonusesItemsTypesArray", {8}}});
                                             }))});
        if (rituals.updateButton) rituals.updateButton->name = "updateButton";
    });
}

// Rebuilds the rows from the held records, for the first fill and for later changes alike.
// Clearing the rows also clears their open flags, so the list comes back with its rows closed.
// Without a window or a scroll view it does nothing, which lets the listeners call it while the
// window is shut.
void QuestMenuClass::fillDailyQuestsScroll() {
    guard("QuestMenuClass:fillDailyQuestsScroll", [&] {
        RitualsWindow& rituals = dailyQuestsWindow;
        if (!rituals.frame || !rituals.dqwScrollView) return;
        // The old group has to go before its handle is overwritten, or its rows would stay in the
        // scroll view beside the new ones.
        if (auto old = rituals.mainGroup.lock()) old->removeSelf();
        rituals.rows.clear();
        rituals.mainGroup = stage().newGroup(nullptr);
        rituals.mainGroup->name = "mainGroup";
        rituals.mainGroup->y = indentToTop();
        rituals.dqwScrollView->insert(rituals.mainGroup);
        const json& held = heldRituals();
        // Looked up once for the whole list: a running ritual disables the start buttons of the
        // type's other rows.
        const auto running = runningRitual(held, rituals.type);
        int position = 0;
        for (const std::string& id : ritualListOrder(held, rituals.type)) {
            const json& ritual = records::at(held, id);
            ++position;
            // ritualListOrder puts the running ritual first, so row 1 alone can be marked as
            // running; the position test also keeps a repeated id further down unmarked.
            createDqwOneQuest(ritual, position, !running, running && *running == id && position == 1);
        }
        // With a step of 130 and an indent of 20, five rows need 5 * 130 + 20 = 670. The bar's
        // height is added because startProgressListner moves the view down without shortening it;
        // the extra length lets the last rows still scroll clear of the bottom block.
        rituals.tempHeight = position * rowStep() + indentToTop() +
                             (rituals.dqwProgressBarGroup ? rituals.dqwProgressBarGroup->contentBounds().height() : 0);
        rituals.dqwScrollView->setScrollHeight(rituals.tempHeight);
    });
}

// Builds one closed row and enters it in rows under the record's id, by which showHideDwqInfo
// finds it on a tap. The right end depends on the state: a claim button when finished, a start
// button when available.
void QuestMenuClass::createDqwOneQuest(const json& ritual, int position, bool startEnabled, bool running) {
    guard("QuestMenuClass:createDqwOneQuest", [&] {
        RitualsWindow& rituals = dailyQuestsWindow;
        const std::string id = records::idText(records::at(ritual, "id"));
        const json& catalog = catalogOf(ritual);
        RitualRow& row = rituals.rows[id];
        // rows is keyed by id and cannot tell which rows lie below an opened one, so each row
        // keeps its place in the list.
        row.count = position;
        row.tempHeight = W() * 0.12;
        row.group = stage().newGroup(rituals.mainGroup.get());
        row.group->name = "dqwQuestGroup" + id;
        row.group->y = (position - 1) * rowStep();
        const double head = W() * 0.12;
        // setScale reads the group, tempHeight and runningRow, so all three are set before it is
        // called.
        row.runningRow = running;
        setScale(row);
        row.arrow = createImage({.group = row.group, .x = W() * 0.06, .y = head / 2, .scale = W() * 0.04, .scaleType = "x",
                                 .file = "images/questMenu/openArrow.png"});
        createImage({.group = row.group, .x = W() * 0.13, .y = head / 2, .scale = W() * 0.07, .scaleType = "x",
                     .file = "images/items/levels/shield" + records::numberText(records::number(records::at(catalog, "level"))) +
                             ".png"});
        createTitle({.group = row.group, .x = W() * 0.19, .y = head / 2, .anchor_x = 0, .color = Colour{1, 1, 1},
                     .txt = gameName(catalog), .txt_size = 28 * textScale(), .width = W() * 0.796});
        // The head opens and closes the rewards; a drag goes to the list.
        auto touchArea = createRect({.group = row.group, .x = W() * 0.4, .y = head / 2, .alpha = 0.01,
                                     .width = W() * 0.7, .height = head});
        // The area reaches from 0.05 to 0.75 of the width, which leaves the right end to the claim
        // or start button.
        if (touchArea) {
            // Holds the member's address and not a copy of the handle: fillDailyQuestsWindow
            // resets the struct in place, so the listener finds the current view or an empty
            // handle.
            auto list = &rituals.dqwScrollView;
            touchArea->addTouchListener([this, id, list](const engine::TouchEvent& event) {
                // The drag test comes first: once the list has taken the touch over, the row must
                // not open or close as well when the finger lifts.
                if (*list && (*list)->handOverWhenDragged(event)) return true;
                if (kit::tapped(event)) showHideDwqInfo(id);
                return true;
            });
        }
        // Gives the row's buttons the same behaviour as the head: a drag goes to the list, and the
        // action runs when the touch ends.
        auto inList = [this](std::function<void()> action) {
            return bound([this, action](const engine::TouchEvent& event) {
                if (dailyQuestsWindow.dqwScrollView && dailyQuestsWindow.dqwScrollView->handOverWhenDragged(event)) return;
                if (event.phase == engine::TouchPhase::ended) action();
            });
        };
        // A running ritual fits neither branch below, so its row has no button; its progress is on
        // the bar above the list.
        const RitualState state = ritualState(ritual);
        if (state == RitualState::finished) {
            // Here questId carries the held record's own id, not its questId field, which names
            // the catalog entry.
            const json claim = {{"questId", id}};
            // Nothing is credited here: the tap sends the request, and the row stays until the
            // list is filled again.
            auto claimTap = inList([claim] {
                services().port<Sound>().playSound("getTrophy");
                send("getDailyAllianceQuestsTrophies", claim, true);
            });
            // This nearly clear area of 0.13 W behind the 0.1 W button takes the same tap, so a
            // touch just beside the coin counts too.
            if (auto back = createRect({.group = row.group, .x = W() * 0.9, .y = head / 2, .alpha = 0.01,
                                        .width = W() * 0.13, .height = head}))
                back->addTouchListener([claimTap](const engine::TouchEvent& event) {
                    claimTap(event);
                    return true;
                });
            row.getTrophyButton = createButton({.group = row.group, .x = W() * 0.9, .y = head / 2, .scale = W() * 0.1,
                                                .scaleType = "x", .defaultFile = "images/buttons/goldCoinButton.png",
                                                .overFile = "images/buttons/pressedGoldCoinButton.png", .needLabel = true,
                                                .onEvent = claimTap});
            if (row.getTrophyButton) row.getTrophyButton->name = "getTrophyButton";
        } else if (state == RitualState::available) {
            // A copy of the two values, since the tap may come after the held records have
            // changed.
            const json start = {{"type", records::at(ritual, "type")}, {"id", records::at(ritual, "id")}};
            const double seconds = ritualDuration(catalog, records::number(records::at(ritual, "quality")));
            row.startTimerButton = createButton({.group = row.group, .x = W() * 0.85, .y = head / 2, .scale = W() * 0.218,
                                                 .scaleType = "x", .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                                 .defaultFrame = 2, .overFrame = 4, .title = translate("start"),
                                                 .labelY = -head * 0.15, .fontSize = labelSize(22),
                                                 .onEvent = inList([start] {
                                                     services().port<Sound>().playSound("buttonClick");
                                                     send("startDailyAllianceQuest", start, true);
                                                 })});
            if (row.startTimerButton) {
                row.startTimerButton->name = "startTimerButton";
                row.startTimerButton->enable(startEnabled);
                // The duration stands in the lower part of the button, which is why the button's
                // own label is raised by 0.15 of the head.
                createTitle({.group = row.group, .x = W() * 0.85, .y = head * 0.68, .color = Colour{1, 1, 1},
                             .txt = string::timeFormat(seconds), .txt_size = 18 * textScale()});
            }
        }
    });
}

// Opens a closed row or closes an open one and gives the change in its height, negative on
// closing. It touches this row alone; showHideDwqInfo uses the result to move the rows below and
// to resize the scroll area.
double QuestMenuClass::showHideInfo(RitualRow& row, const json& ritual) {
    // Stays 0 until the last statement of the body, so a body that stops early moves no other row.
    double change = 0;
    guard("QuestMenuClass:createDqwOneQuest.showHideInfo", [&] {
        const double head = W() * 0.12;
        const double before = row.tempHeight;
        if (!row.showInfoFlag) {
            const json& catalog = catalogOf(ritual);
            row.awardsGroup = fillEmpireQuestInfoWindowAwardsGroup(records::at(catalog, "trophies"), 2,
                                                                   records::number(records::at(ritual, "quality")),
                                                                   ritualRewardShare(catalog));
            // The list stands under the dark panel's top border and clear of the row's bottom border.
            const auto sliceHeight = [](const engine::Handle<engine::NineSliceButton>& panel, int piece) {
                auto image = panel ? panel->piece(piece).get() : nullptr;
                return image ? image->contentBounds().height() : 0.0;
            };
            // Measured on the panels of the closed row, before setScale replaces them; that works
            // because setScale makes the dark panel even while it is hidden.
            const double top = sliceHeight(row.darkPanel, 1), bottom = sliceHeight(row.background, 7);
            double listHeight = 0;
            // Without a rewards group the row still opens, just by the borders and the gap.
            if (row.awardsGroup) {
                row.awardsGroup->x = W() / 2;
                row.awardsGroup->y = head + top + indentBetweenDivs() / 2;
                row.group->insert(row.awardsGroup);
                listHeight = row.awardsGroup->contentBounds().height();
            }
            // With a head of 120, a list of 200, borders of 10 each and a gap of 20 the row
            // becomes 360 high, so opening gives a change of 240 and closing gives -240.
            row.tempHeight = head + listHeight + top + bottom + indentBetweenDivs();
            if (row.arrow) row.arrow->rotation = 90;
            row.showInfoFlag = true;
        } else {
            if (auto list = row.awardsGroup.lock()) list->removeSelf();
            row.awardsGroup = {};
            row.tempHeight = head;
            if (row.arrow) row.arrow->rotation = 0;
            row.showInfoFlag = false;
        }
        // Has to follow both branches, as it reads the new tempHeight and showInfoFlag.
        setScale(row);
        change = row.tempHeight - before;
    });
    return change;
}

// The row's two panels at its current height: a stretched panel would stretch its borders over the
// rewards, so they are made again at the new size. The row's background lies at the bottom; the
// rewards' dark panel lies over it, from under the head down to the row's bottom border, and the
// head and the list over both.
void QuestMenuClass::setScale(RitualRow& row) {
    guard("QuestMenuClass:createDqwOneQuest.setScale", [&] {
        if (!row.group) return;
        // The old panels leave the group first, so the indexes used below count from the row's
        // other children.
        for (auto* panel : {&row.darkPanel, &row.background})
            if (auto node = panel->lock()) node->removeSelf();
        const double width = W() * 0.953, head = W() * 0.12;
        row.background = createBluePanel({.x = W() / 2, .anchor_y = 0, .top = 0, .xScale = width,
                                          .yScale = row.tempHeight, .panelColor = row.runningRow ? "red" : ""});
        if (row.background) row.group->insertAt(0, row.background);
        // The background is made first because the height of its bottom border decides how far
        // down the dark panel may reach.
        auto bottomBorder = row.background ? row.background->piece(7).get() : nullptr;
        const double bottom = bottomBorder ? bottomBorder->contentBounds().height() : 0;
        // A row of 360 with a head of 120 and a border of 10 leaves 230 for the dark panel. In a
        // closed row the difference is 0 or less and is held at 0.
        const double darkHeight = std::max(0.0, row.tempHeight - head - bottom);
        // A closed row still gets a dark panel, 1 high and hidden, so that showHideInfo can
        // measure its top border before opening.
        row.darkPanel = createBluePanel({.x = W() / 2, .anchor_y = 0, .top = head, .xScale = W() * 0.92,
                                         .yScale = darkHeight > 0 ? darkHeight : 1});
        if (row.darkPanel) {
            row.darkPanel->isVisible = row.showInfoFlag && darkHeight > 0;
            // Index 1 lies right above the background; if no background was made, the dark panel
            // takes the bottom place itself.
            row.group->insertAt(row.background ? 1 : 0, row.darkPanel);
        }
    });
}

void QuestMenuClass::showHideDwqInfo(const std::string& ritualId) {
    guard("QuestMenuClass:showHideDwqInfo", [&] {
        RitualsWindow& rituals = dailyQuestsWindow;
        auto found = rituals.rows.find(ritualId);
        // The id may no longer have a row once the list has been filled again.
        if (!rituals.frame || found == rituals.rows.end()) return;
        const double change = showHideInfo(found->second, records::at(heldRituals(), ritualId));
        // Opening row 2 by 240 moves rows 3 and on down by 240, while rows 1 and 2 stay; closing
        // it moves them back.
        for (auto& [id, row] : rituals.rows)
            if (row.count > found->second.count && row.group) row.group->y += change;
        rituals.tempHeight += change;
        if (rituals.dqwScrollView) rituals.dqwScrollView->setScrollHeight(rituals.tempHeight);
    });
}

// Reacts to a ritual that has begun: makes room for the bar, then refills the list so that the
// running row comes first and the start buttons are disabled. An event for the type not on show is
// ignored.
void QuestMenuClass::startProgressListner(json& p) {
    guard("QuestMenuClass.startProgressListner", [&] {
        RitualsWindow& rituals = dailyQuestsWindow;
        if (!rituals.frame || records::number(records::at(p, "type")) != rituals.type) return;
        const double before = rituals.windowHeight;
        if (!rituals.dqwProgressBarGroup) createRunningBar(records::idText(records::at(p, "id")));
        // The growth of the cursor is the new bar's height; it is 0 if a bar was already there,
        // and the list then keeps its place.
        const double added = rituals.windowHeight - before;
        if (rituals.dqwScrollView) rituals.dqwScrollView->y += added;
        fillDailyQuestsScroll();
    });
}

// Undoes startProgressListner: the bar goes, the cursor and the list move back up, and the refill
// enables the start buttons again if no other ritual of the type runs. An event without a type is
// ignored.
void QuestMenuClass::endProgressListner(json& p) {
    guard("QuestMenuClass.endProgressListner", [&] {
        RitualsWindow& rituals = dailyQuestsWindow;
        if (!rituals.frame || !p.contains("type") || records::number(records::at(p, "type")) != rituals.type) return;
        double removed = 0;
        if (auto bar = rituals.dqwProgressBarGroup.lock()) {
            // Measured while the bar is still in the display, since the cursor and the list both
            // move by this amount.
            removed = bar->contentBounds().height();
            bar->removeSelf();
            rituals.windowHeight -= removed;
        }
        // Emptied before the refill, which would otherwise still add the bar's height to the
        // scroll area.
        rituals.dqwProgressBarGroup = {};
        if (rituals.dqwScrollView) rituals.dqwScrollView->y -= removed;
        fillDailyQuestsScroll();
    });
}

// The refill closes the rows the player had opened and does nothing while the window is shut.
void QuestMenuClass::dailyAllianceUpdateListner() {
    guard("QuestMenuClass.dailyAllianceUpdateListner", [&] { fillDailyQuestsScroll(); });
}

}  // namespace client
