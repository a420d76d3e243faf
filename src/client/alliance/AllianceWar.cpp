// The war window (attack and defence blocks in two tabs, each a card with its timer bar) and the
// block window (join, open a slot, open and join, and every participant's army).
#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/shell/GamePieces.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// Any warType other than 2 lands on the attack tab. The two names returned are also the keys of
// warArray and warTabs_, so a block's record and its tab area are found by the same text.
std::string tabOf(const json& block) {
    return alliance::wholeNumber(records::at(block, "warType")) == 2 ? "warDefence" : "warAttack";
}
// Splits blocks by the same test as tabOf, so a block on the defence tab also runs under the
// defence process type.
std::string progressTypeOf(const json& block) {
    return alliance::wholeNumber(records::at(block, "warType")) == 2 ? ids::process::allianceDefenceRally
                                                               : ids::process::allianceAttackRally;
}
// The units gathered, a slash and the block's limit, for example "300/900". A new card and
// updateAllianceWarObject both use it, so a refreshed line reads like a freshly drawn one.
std::string armyValue(const json& block) {
    return records::numberText(alliance::wholeNumber(records::at(block, "armyInfo", "armyCount"))) + "/" +
           records::numberText(alliance::wholeNumber(records::at(block, "unitsMaxCount")));
}
// Only a null or absent tag drops the brackets; with a tag the text reads "[tag] login".
std::string sideText(const json& info) {
    if (records::at(info, "tag").is_null()) return records::idText(records::at(info, "login"));
    return "[" + records::idText(records::at(info, "tag")) + "] " + records::idText(records::at(info, "login"));
}
// Without a player record this is 0, as slotItemsHeld is, so the payment choice sees no gold and
// no stock instead of failing.
double gold() { return USER ? records::number(records::at(USER->fields, "resources", ids::resource::gold, "value")) : 0; }
double armyRowHeight() { return W() * 0.12; }
double slotItemsHeld() { return USER ? alliance::wholeNumber(records::at(USER->fields, "bonusesItems", ids::item::warBanner, "count")) : 0; }
}  // namespace

// Stores the answer's two lists, opens the window, makes one area for each tab and then fills
// both. The tab areas must exist before the filling, because createAllianceWarObject and warNoText
// do nothing for a tab without one.
void AllianceMenuClass::createAllianceWarInterface(const json& p) {
    guard("AllianceMenuClass:createAllianceWarInterface", [&] {
        currentTab = "warAttack";
        contentHeight = 0;
        // A list that is missing or not an object becomes an empty object, so the later code can
        // test it with empty() and index it by block id without checking its type again.
        warArray = {{"warAttack", records::at(p, "warAttack").is_object() ? p["warAttack"] : json::object()},
                    {"warDefence", records::at(p, "warDefence").is_object() ? p["warDefence"] : json::object()}};
        // Closing the window drops all that belonged to it: the tab, the records, the tab areas
        // and the list of timer bars that warTimerSoFar searches.
        allianceWarInterface = memberWindow("allianceWarInterface", textKey("allianceWar"), [this] {
            currentTab.clear();
            warArray = json::object();
            contentHeight = 0;
            warTabs_.clear();
            warBars_.clear();
        });
        if (!allianceWarInterface) return;
        const double tabHeight = W() * 0.12, top = headerHeight();
        // The tab bar keeps the selection in currentTab; a tab shows its own area and hides the other.
        warTabBar_ = createTabs(allianceWarInterface, top, tabHeight, {{"warAttack", "warBlock"}, {"warDefence", "warDefence"}},
                                [this](const std::string& name) {
                                    if (name == "warAttack") warAttackTabListener();
                                    else warDefenceTabListener();
                                });
        for (const char* name : {"warAttack", "warDefence"}) {
            auto content = stage().newGroup(allianceWarInterface.get());
            content->y = top + tabHeight;
            content->name = std::string(name) + "Group";
            content->isVisible = currentTab == name;
            // The scroll and the "no war" text start empty and the height at 0; the first card or
            // the first warNoText call creates what the tab needs.
            warTabs_[name] = {content, {}, 0, {}};
        }
        fillAllianceWarListInterface();
    });
}

// Draws both tabs at once, the hidden one included, so switching tabs only changes visibility and
// builds nothing.
void AllianceMenuClass::fillAllianceWarListInterface() {
    for (const char* name : {"warAttack", "warDefence"}) {
        const json& list = warArray[name];
        if (list.empty()) {
            warNoText(name, kWhite);
            continue;
        }
        for (const auto& [id, block] : list.items()) createAllianceWarObject(block);
    }
}

// Each tab shows its own area and hides the other's.
void AllianceMenuClass::warAttackTabListener() { showWarTab("warAttack"); }
void AllianceMenuClass::warDefenceTabListener() { showWarTab("warDefence"); }
void AllianceMenuClass::showWarTab(const std::string& name) {
    for (auto& [tabName, tab] : warTabs_)
        if (tab.area) tab.area->isVisible = tabName == name;
}

void AllianceMenuClass::warNoText(const std::string& tab, const Colour& colour) {
    auto& t = warTabs_[tab];
    // One text for a tab at most: a second call finds it and leaves. createAllianceWarObject
    // removes it and empties the handle when the first card arrives, which lets the text come back
    // later.
    if (!t.area || t.noWar) return;
    t.noWar = createTitle({.group = t.area, .x = W() / 2, .y = W() * 0.1, .color = colour, .txt = translate("noWar"),
                           .txt_size = 22 * textScale()});
    if (t.noWar) t.noWar->name = "noWarText" + tab;
}

// Adds one card at the bottom of its tab, whether the block comes from the opening list, from a
// redraw or on its own. The first card of a tab also replaces the "no war" text with a scroll
// view.
void AllianceMenuClass::createAllianceWarObject(const json& block) {
    guard("AllianceMenuClass:createAllianceWarObject", [&] {
        if (!allianceWarInterface) return;
        const std::string tab = tabOf(block), id = records::idText(records::at(block, "id"));
        // An id the tab already holds is left untouched. That matters because
        // fillAllianceWarListInterface and removeAllianceWarObject call this while looping over
        // the same map.
        if (warArray.contains(tab) && !warArray[tab].contains(id)) warArray[tab][id] = block;
        auto& t = warTabs_[tab];
        if (!t.area) return;
        if (!t.scroll) {
            if (t.noWar) t.noWar->removeSelf();
            t.noWar = {};
            t.scroll = createScrollView({.left = 0, .top = 0, .width = W(), .height = H() - 2 * headerHeight(),
                                         .hideBackground = true});
            if (!t.scroll) return;
            t.area->insert(t.scroll);
            t.height = 0;
        }
        auto group = stage().newGroup(nullptr);
        t.scroll->insert(group);
        // Cards are stacked by the running height of the tab. With W 1000 a list card is 310 high,
        // so the first three stand at 0, 310 and 620 and the scroll height ends at 930.
        group->y = t.height;
        group->name = "warGroup" + id;
        auto scroll = t.scroll;
        // The listener holds its own copy of the block, so it doesn't depend on the entry in
        // warArray, which can be erased. A drag is handed to the scroll view first, so scrolling
        // that starts on a card doesn't open the block window.
        const double h = stencilAllianceWarInfo(block, group, bound([this, block, scroll](const engine::TouchEvent& event) {
            guard("AllianceMenuClass:warCardTouch", [&] {
                if (scroll && scroll->handOverWhenDragged(event)) return;
                if (kit::tapped(event)) createAllianceWarInfoInterface(block);
            });
        }));
        t.height += h;
        t.scroll->setScrollHeight(t.height);
    });
}

// Draws a block's card into group and returns the card's height, which the list uses for stacking
// and the block window for placing its buttons and armies. An empty listener selects the window's
// form: taller, without the arrow and with no touch on the panel.
double AllianceMenuClass::stencilAllianceWarInfo(const json& block, const engine::Handle<engine::Group>& group,
                                                 TouchCallback listener) {
    return guard("AllianceMenuClass:stencilAllianceWarInfo", [&]() -> double {
        const std::string id = records::idText(records::at(block, "id"));
        const bool windowCard = !listener;
        const double h = windowCard ? W() * 0.42 : W() * 0.31;  // the window's card holds the buttons too
        auto bg = createBluePanel({.x = W() / 2, .y = h / 2, .xScale = W() * 0.98, .yScale = h * 0.96, .onEvent = listener});
        if (bg) {
            group->insert(bg);
            bg->name = "warBg" + id;
        }
        if (!windowCard)
            createImage({.group = group, .x = W() * 0.95, .y = h / 2, .scale = W() * 0.04, .scaleType = "x",
                         .file = "images/buildingMenu/arrow.png"});
        // A defence block shows the attacker as its owner and the member under attack as the target.
        const bool defence = alliance::wholeNumber(records::at(block, "warType")) == 2;
        const json& owner = records::at(block, defence ? "targetInfo" : "creatorInfo");
        const json& target = records::at(block, defence ? "creatorInfo" : "targetInfo");
        const double line = W() * 0.05, size = 22 * textScale();
        // A value starts after its label (a long label pushes it right) and ends before the card's arrow.
        const auto label = [&](const std::string& text, double y) {
            // The value's start is the larger of 0.36 of the width and the label's end plus a
            // small gap. With W 1000, a label 300 wide ends at 340 and the value starts at 360;
            // one 400 wide ends at 440 and pushes it to 450.
            auto made = createTitle({.group = group, .x = W() * 0.04, .y = y, .anchor_x = 0, .color = kWhite,
                                     .txt = text, .txt_size = size});
            return std::max(W() * 0.36, made ? made->x + made->width() * made->xScale + W() * 0.01 : 0.0);
        };
        const auto sideLine = [&](const char* key, const json& info, double y, bool always) {
            double x = label(translate(key) + ": ", y);
            // A side without a rank or a tag counts as incomplete. The owner's line is drawn even
            // then, while the target's line stops after its label.
            const bool complete = !records::at(info, "rang").is_null() && !records::at(info, "tag").is_null();
            if (!always && !complete) return;
            if (auto icon = alliance::rankIcon(records::at(info, "rang"))) {
                createImage({.group = group, .x = x + line / 2, .y = y, .scale = line * 0.9, .scaleType = "y", .file = *icon});
                x += line * 1.1;
            }
            // The width runs from x to 0.92 of the screen but never falls below 0.1 of it. With W
            // 1000, a value at 360 with a rank icon moves to 415 and gets 505.
            auto text = createTitle({.group = group, .x = x, .y = y, .anchor_x = 0, .color = kWhite, .txt = sideText(info),
                                     .txt_size = size, .width = std::max(W() * 0.1, W() * 0.92 - x)});
            if (text) text->name = std::string(key) + "TagAndLogin" + id;
        };
        // Three lines over the timer bar, clear of it.
        sideLine("blockOwner", owner, line * 0.85, true);
        sideLine("target", target, line * 1.8, false);
        auto army = createTitle({.group = group, .x = label(translate("army") + ": ", line * 2.75), .y = line * 2.75,
                                 .anchor_x = 0, .color = kWhite, .txt = armyValue(block), .txt_size = size});
        // Registered under the block's id so that updateAllianceWarObject can change the text
        // without drawing the card again. The slots text below is registered the same way.
        if (army) objects["warBlockArmyValue" + id] = army;
        // Below the army line by the bar's picture's half height, which is taller than the bar.
        createWarTimerBar(block, group, windowCard ? line * 5.2 : line * 4.6);  // the window's card is taller
        // On the army's line, clear of the bar's picture.
        auto slots = createTitle({.group = group, .x = W() * 0.92, .y = line * 2.75, .anchor_x = 1, .color = kWhite,
                                  .txt = translate("emptySlots") + ": " + records::numberText(alliance::freeSlots(block)),
                                  .txt_size = size});
        if (slots) {
            slots->name = "warBlockEmptySlotsValue" + id;
            objects["warBlockEmptySlotsValue" + id] = slots;
        }
        return h;
    });
}

// The card's timer bar: it counts on through the process panel; a block whose end is its start is full.
void AllianceMenuClass::createWarTimerBar(const json& block, const engine::Handle<engine::Group>& group, double y) {
    const std::string id = records::idText(records::at(block, "id"));
    // The start, end and current times all come from the block, so progress is measured on the
    // server record's own clock and doesn't depend on the device's.
    const double start = alliance::seconds(records::at(block, "startTime"));
    const double end = alliance::seconds(records::at(block, "endTime"));
    ProgressBarOptions bar;
    bar.id = id;
    // At least 1, so a block whose end equals its start still has a total that isn't zero. A start
    // of 1000, an end of 1600 and a current time of 1150 give a total of 600 with 150 elapsed.
    bar.maxValue = std::max(1.0, end - start);
    bar.currentValue = std::min(bar.maxValue, alliance::seconds(records::at(block, "currentTime")) - start);
    // A card drawn after another of this block goes on from where the earlier one's timer got to:
    // the record's time is the one it was sent at.
    const auto soFar = warTimerSoFar(id);
    // The earlier timer wins over the record's times. Without this, opening the block window or
    // redrawing a tab would set the countdown back to the moment the record was sent.
    if (soFar) {
        bar.maxValue = soFar->total;
        bar.currentValue = soFar->elapsed;
    }
    bar.needTimer = true;
    bar.newProgress = NewProgress::yes;
    bar.progressBarType = progressTypeOf(block);
    bar.frontScale = 0.356;
    bar.backScale = 0.589;
    bar.mask = "images/progressBar/mask1.png";
    bar.front = "images/progressBar/front1.png";
    bar.back = "images/progressBar/back1.png";
    bar.progress = "images/progressBar/progress1.png";
    auto progress = ProgressBarClass::create(bar);
    if (!progress || !progress->interface.group) return;
    group->insert(progress->interface.group);
    progress->interface.group->x = W() * 0.34;
    progress->interface.group->y = y;
    // The ratio must come from the same source as the values above: the carried total and elapsed
    // time measured from 0, or else the record's own three times.
    progress->setValue(soFar ? alliance::warTimerRatio(0, soFar->total, soFar->elapsed)
                             : alliance::warTimerRatio(start, end, alliance::seconds(records::at(block, "currentTime"))));
    // Handing the bar to the process panel under the block's id keeps it counting, and the
    // returned key is stored on the bar.
    progress->key = services().port<ProcessPanel>().addToMinorProgresses(progressTypeOf(block), id, progress);
    // Kept in drawing order, which lets warTimerSoFar find the newest bar of a block first.
    warBars_.push_back(progress);
}

// Looks for the timer of a block among the bars on screen first and then among the values carried
// over a redraw. Nothing is returned for a block that has neither, and the caller then uses the
// record's times.
std::optional<AllianceMenuClass::WarTimer> AllianceMenuClass::warTimerSoFar(const std::string& id) const {
    // The search runs from the newest bar to the oldest and skips bars whose display group is
    // gone, so a value comes from a bar that still has its picture.
    for (auto bar = warBars_.rbegin(); bar != warBars_.rend(); ++bar)
        if (*bar && (*bar)->id == id && (*bar)->interface.group)
            return WarTimer{(*bar)->currentValue, (*bar)->maxValue};
    if (auto carried = carriedWarTimers_.find(id); carried != carriedWarTimers_.end()) return carried->second;
    return std::nullopt;
}

// Changes the slots and army texts of a block in place and then checks the buttons of its window.
// A block with no registered slots text was never drawn, and for it nothing happens, the button
// check included.
void AllianceMenuClass::updateAllianceWarObject(const json& block) {
    guard("AllianceMenuClass:updateAllianceWarObject", [&] {
        const std::string id = records::idText(records::at(block, "id"));
        auto slots = objects.find("warBlockEmptySlotsValue" + id);
        if (slots == objects.end()) return;
        if (auto text = slots->second.as<engine::Text>())
            text->setText(translate("emptySlots") + ": " + records::numberText(alliance::freeSlots(block)));
        if (auto army = objects["warBlockArmyValue" + id].as<engine::Text>()) army->setText(armyValue(block));
        checkAllianceWarButtons(block);
    });
}

// Counts one more free slot when only the war's id is known: with no block record to compute from,
// the number is read back from the text on screen.
void AllianceMenuClass::warSlotOpened(const json& warId) {
    guard("AllianceMenuClass:warSlotOpened", [&] {
        auto slots = objects.find("warBlockEmptySlotsValue" + records::idText(warId));
        if (slots == objects.end()) return;
        auto text = slots->second.as<engine::Text>();
        if (!text) return;
        const std::string shown = text->text();
        // Takes what follows the last space, so "Empty slots: 3" gives 3 and the text is set to 4.
        // If there is no space, rfind returns npos, adding 1 wraps to 0, and the whole text is
        // read. The label format must therefore keep the number last.
        const double now = records::numberOfText(shown.substr(shown.rfind(' ') + 1));
        text->setText(translate("emptySlots") + ": " + records::numberText(now + 1));
    });
}

// Takes the block out of its tab and draws the remaining cards again from the top, which closes
// the gap it leaves. The block window is closed as well.
void AllianceMenuClass::removeAllianceWarObject(const json& block) {
    guard("AllianceMenuClass:removeAllianceWarObject", [&] {
        if (!allianceWarInterface) return;
        const std::string tab = tabOf(block), id = records::idText(records::at(block, "id"));
        auto& t = warTabs_[tab];
        if (warArray.contains(tab)) warArray[tab].erase(id);
        // The cards drawn again keep the time their timers had reached.
        carriedWarTimers_.clear();
        // This has to run before the scroll view is removed, because warTimerSoFar ignores bars
        // without a display group and the cards' groups sit inside that scroll.
        for (const auto& [other, record] : warArray[tab].items())
            if (auto soFar = warTimerSoFar(other)) carriedWarTimers_[other] = *soFar;
        if (t.scroll) t.scroll->removeSelf();
        // With the handle empty, the first createAllianceWarObject call below builds a new scroll
        // view and starts the stacking at 0 again.
        t.scroll = {};
        t.height = 0;
        if (warArray[tab].empty())
            warNoText(tab, kBlack);
        else
            for (const auto& [other, record] : warArray[tab].items()) createAllianceWarObject(record);
        carriedWarTimers_.clear();
        // Drops the bars whose pictures went with the old scroll view, so the list doesn't grow
        // with each redraw; the bars just drawn have their groups and stay.
        std::erase_if(warBars_, [](const std::shared_ptr<ProgressBarClass>& bar) { return !bar || !bar->interface.group; });
        if (allianceWarInfoInterface) allianceWarInfoInterface->removeSelf();
        allianceWarInfoInterface = {};
        warInfo_ = {};
    });
}

// Opens the window of one block: the card on top, the buttons in its lower part and the
// participants' armies in a scroll view below. A defence block offers only the join button; an
// attack block adds the two that open a slot.
void AllianceMenuClass::createAllianceWarInfoInterface(const json& block) {
    guard("AllianceMenuClass:createAllianceWarInfoInterface", [&] {
        warInfo_ = {};
        // Set before anything is drawn, because checkAllianceWarButtons compares a block's id with
        // this one and ignores blocks that differ.
        warInfo_.block = block;
        allianceWarInfoInterface = memberWindow("allianceWarInfoInterface",
                textKey("allianceWar"), [this] { warInfo_ = {}; });
        if (!allianceWarInfoInterface) return;
        auto card = stage().newGroup(allianceWarInfoInterface.get());
        card->y = headerHeight();
        const double h = stencilAllianceWarInfo(block, card, {});
        // The payment mode of this opening: the stock and the gold of this moment.
        warInfo_.payment = alliance::slotPayment(slotItemsHeld(), records::at(DATA, "bonusesItems", ids::item::warBanner), gold());
        const bool defence = alliance::wholeNumber(records::at(block, "warType")) == 2;
        // With W 1000 the window's card is 420 high, so the buttons sit at about 361 while the
        // timer bar is at 260.
        const double row = h * 0.86;  // under the timer bar's picture
        const double price = records::number(records::at(DATA, "bonusesItems", ids::item::warBanner, "goldPrice"));
        // The mode chosen on opening holds for as long as the window is open. It sets the price
        // shown here, tells payForSlot whether to ask for gold and goes into the rules that enable
        // the buttons.
        const bool byGold = warInfo_.payment == alliance::SlotPayment::gold;
        // Unless gold is used, the price is one slot item, shown as "1" beside the coupon picture.
        const std::string priceText = byGold ? records::numberText(price) : "1";
        const auto button = [&](const char* key, double x, bool priced, std::function<void()> action) {
            // A paying button's label stands over its price line: the price, then the coupon or the gold.
            auto b = createButton(looks::actionButton(
                {.group = card, .x = x, .y = row, .scale = W() * 0.31, .scaleType = "x",
                 .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate(key),
                 .labelWidth = kLabelBox, .labelY = priced ? -kPriceLine : 0.0, .fontSize = labelSize(18),
                 .onEvent = bound(kit::onTap(std::move(action)))}));
            if (!b) return b;
            b->name = key;
            if (priced) priceLine(b, priceText, byGold);
            return b;
        };
        // Joining alone costs nothing, so this button has no price line and doesn't go through
        // payForSlot. It stands in the middle on a defence block, where it is the only button, and
        // at the left otherwise.
        warInfo_.infix = button("infix", defence ? W() / 2 : W() * 0.17, false, [this, block] { allianceWarInfix(block); });
        if (!defence) {
            warInfo_.openSlot = button("openSlots", W() / 2, true, [this, block] {
                // The overlay and the request are inside the callback, so they start only when
                // payment goes ahead, not when the player lacks the gold.
                payForSlot([block] {
                    alliance::busyOverlay(true);
                    sendToServer("allianceWarOpenSlot", {{"warId", records::at(block, "id")}});
                });
            });
            warInfo_.openAndInfix = button("openAndInfix", W() * 0.83, true, [this, block] {
                // The flag goes on a copy, so the block kept by the other buttons stays without it
                // and a plain join doesn't ask for a slot.
                json withSlot = block;
                withSlot["openSlotFlag"] = true;
                payForSlot([this, withSlot] {
                    alliance::busyOverlay(true);
                    allianceWarInfix(withSlot);
                });
            });
        }
        // Comes after the buttons are made, since it works on the handles stored in warInfo_.
        checkAllianceWarButtons(block);
        // drawWarArmies takes the list's top from here, also when it draws the list again later,
        // so it has to be set before the first call.
        warInfo_.armiesTop = headerHeight() + h;
        drawWarArmies(block);
    });
}

// The price line of a paying button, in the button's own units, under its label: the price and,
// after it, the slot item's coupon or the gold picture. Both grey with the button.
void AllianceMenuClass::priceLine(const engine::Handle<KitButton>& button, const std::string& price, bool byGold) {
    // The frame's middle: the children stay inside the frame, so the button keeps its place.
    const double x = button->_view ? button->_view->x : 0, y = (button->_view ? button->_view->y : 0) + kPriceLine;
    // The price ends 2 units left of the middle and the picture starts 2 units right of it, so the
    // pair meets there with a gap of 4 whatever the number's length.
    auto text = createTitle({.group = button, .x = x - 2, .y = y, .anchor_x = 1, .color = kWhite, .txt = price,
                             .txt_size = 18 * textScale()});
    if (text) text->name = button->name.str() + "Price";
    auto picture = createImage({.group = button, .x = x + 2, .y = y, .anchor_x = 0, .scale = 20 * textScale(),
                                .scaleType = "y",
                                .file = byGold ? "images/itemDiv/goldPriceImage.png" : "images/alliance/interface/coupon.png"});
    if (picture) picture->name = button->name.str() + "Coin";
}

// Runs pay at once when the slot is not paid with gold. With gold it first checks the amount and
// then passes pay to the confirming popup, so the request waits for the player's answer.
void AllianceMenuClass::payForSlot(std::function<void()> pay) {
    if (warInfo_.payment != alliance::SlotPayment::gold) return pay();
    // The gold may have gone since the window opened: it is checked again at the press.
    const double price = records::number(records::at(DATA, "bonusesItems", ids::item::warBanner, "goldPrice"));
    // The exact price is enough: at a price of 500, 500 gold goes on to the question and 499 gets
    // the "no gold" popup, after which pay is dropped.
    if (gold() < price) {
        services().port<Popups>().openPopup(translate("noGold"), "opm", {{"question", translate("noGoldQuestion")}}, {});
        return;
    }
    createAskBuyByGoldPopup({.goldPrice = price, .func = std::move(pay)});
}

// Disables the buttons the rules no longer allow. It is called on opening and again with each
// newer record of the block, and it does nothing when the open window shows another block.
void AllianceMenuClass::checkAllianceWarButtons(const json& block) {
    guard("AllianceMenuClass:checkAllianceWarButtons", [&] {
        if (!allianceWarInfoInterface || !alliance::sameId(records::at(block, "id"), records::at(warInfo_.block, "id")))
            return;
        // The rules are worked out from the block passed in, which may be newer than
        // warInfo_.block, together with the payment mode fixed at opening.
        const auto rules = alliance::warButtons(block, checkWarParticipation(block), warInfo_.payment);
        // Buttons only ever go from enabled to disabled in one window.
        if (!rules.join && warInfo_.infix) warInfo_.infix->enable(false);
        if (!rules.openSlot && warInfo_.openSlot) warInfo_.openSlot->enable(false);
        if (!rules.openAndJoin && warInfo_.openAndInfix) warInfo_.openAndInfix->enable(false);
    });
}

// Participation depends on the block and on the player's own marches; without a player record a
// null stands in for the marches.
bool AllianceMenuClass::checkWarParticipation(const json& block) const {
    return alliance::takesPart(block, alliance::ownUserId(), USER ? records::at(USER->fields, "marches") : json());
}

// Doesn't send troops itself. It asks for the alliance house values of the block's creator and
// sends the war's id along with that request.
void AllianceMenuClass::allianceWarInfix(const json& block) {
    guard("AllianceMenuClass:allianceWarInfix", [&] {
        json p = {{"helpType", 5},
                  {"helpUserId", records::at(block, "creatorId")},
                  {"allianceId", records::at(alliance::allianceRecord(), "allianceId")},
                  {"warId", records::at(block, "id")}};
        // The flag is added only when the block carries it, which is the case for the copy made by
        // the openAndInfix button; a plain join leaves the field out.
        if (records::isSet(records::at(block, "openSlotFlag"))) p["openSlotFlag"] = true;
        sendToServer("getAllianceMemberAllianceHouseValues", p);
    });
}

// Builds the participants' list from scratch, on opening and whenever a newer record arrives.
// Every row comes back collapsed, because the expanded state lives in the rows cleared here.
void AllianceMenuClass::drawWarArmies(const json& block) {
    if (!allianceWarInfoInterface) return;
    if (warInfo_.armies) warInfo_.armies->removeSelf();
    warInfo_.rows.clear();
    warInfo_.armies = createScrollView({.left = 0, .top = warInfo_.armiesTop, .width = W(),
                                        .height = H() - warInfo_.armiesTop, .hideBackground = true});
    if (!warInfo_.armies) return;
    allianceWarInfoInterface->insert(warInfo_.armies);
    auto list = stage().newGroup(nullptr);
    warInfo_.armies->insert(list);
    const json& armyInfo = records::at(block, "armyInfo");
    // Rows start at 0.01 of the width and follow every 0.13. With W 1000 three rows stand at 10,
    // 140 and 270, and the list's height is 400.
    double y = W() * 0.01;
    for (const auto& userId :
         alliance::participantOrder(armyInfo, records::idText(records::at(block, "creatorId")), alliance::ownUserId())) {
        // The ids must be keys of armyInfo: it is const here, and indexing a const json by a
        // missing key is undefined instead of adding an entry.
        stencilAllinaceWarUserArmyInfo(list, userId, armyInfo[userId], y);
        y += armyRowHeight() + W() * 0.01;
    }
    warInfo_.armiesHeight = y;
    warInfo_.armies->setScrollHeight(y);
}

// A participant's row, collapsed: "[tag]login" over "Army: <units>", the arrow at its left end. A tap
// lists his units under it (and again hides them); the rows after it move by the change of height.
void AllianceMenuClass::stencilAllinaceWarUserArmyInfo(const engine::Handle<engine::Group>& list,
                                                       const std::string& userId, const json& entry, double y) {
    // The outer rectangle frames the whole row and grows when it opens. The inner one is the
    // darker ground for the unit lines, anchored by its top edge so that toggleArmyRow only has to
    // set its height.
    const double h = armyRowHeight(), width = W() * 0.953;
    WarInfo::ArmyRow row{.userId = userId, .army = records::at(entry, "army"), .height = h};
    row.group = stage().newGroup(list.get());
    row.group->y = y;
    row.group->name = "allinaceWarUserArmyInfoGroup" + userId;
    row.outer = createRect({.group = row.group, .x = W() / 2, .y = 0, .anchor_y = 0, .color = Colour{0.55, 0.7, 0.9},
                            .width = width, .height = h});
    row.inner = createRect({.group = row.group, .x = W() / 2, .y = h - W() * 0.01, .anchor_y = 0,
                            .color = Colour{0.16, 0.27, 0.5}, .width = width * 0.984, .height = W() * 0.01});
    if (row.inner) row.inner->isVisible = false;
    row.arrow = createImage({.group = row.group, .x = W() * 0.065, .y = h / 2, .scale = W() * 0.04, .scaleType = "x",
                             .file = "images/questMenu/openArrow.png"});
    // The total is the sum of the unit counts, so units of 120 and 80 show as 200. An army that
    // isn't an object counts as 0 and the row is still drawn.
    double total = 0;
    if (row.army.is_object())
        for (const auto& [unitId, unit] : row.army.items()) total += alliance::wholeNumber(records::at(unit, "count"));
    createTitle({.group = row.group, .x = W() * 0.1, .y = h * 0.3, .anchor_x = 0, .color = kWhite,
                 .txt = alliance::tagged(records::at(entry, "tag"), records::at(entry, "login")),
                 .txt_size = 25 * textScale(), .width = W() * 0.8});
    createTitle({.group = row.group, .x = W() * 0.1, .y = h * 0.72, .anchor_x = 0, .color = kWhite,
                 .txt = translate("army") + ": " + records::numberText(total), .txt_size = 25 * textScale()});
    // A nearly invisible rectangle takes the touches for the row. It keeps the collapsed height,
    // so in an open row only the heading part folds it up again, not the unit lines.
    auto area = createRect({.group = row.group, .x = W() / 2, .y = h / 2, .alpha = 0.01, .width = width, .height = h});
    if (area) {
        area->name = "allinaceWarUserArmyInfoTouch" + userId;
        // Captures the user's id and not the row, since the row is moved into a vector that
        // drawWarArmies clears. The watch handle makes a touch that outlives the menu return
        // before any member is used.
        area->addTouchListener([this, userId, scroll = warInfo_.armies, alive = watch()](const engine::TouchEvent& event) {
            if (alive.expired()) return false;
            guard("AllianceMenuClass:armyRowTouch", [&] {
                auto& input = stage().input();
                // Taking the focus at the start brings the later phases of this touch to the row,
                // even if the finger slides off it; the focus is released when the touch ends. A
                // drag is handed to the scroll view before that and toggles nothing.
                if (event.phase == engine::TouchPhase::began) input.setFocus(event.target, event.id);
                if (scroll && scroll->handOverWhenDragged(event)) return;
                if (event.phase != engine::TouchPhase::ended) return;
                input.releaseFocus(event.id);
                services().port<Sound>().playSound("buttonClick");
                toggleArmyRow(userId);
            });
            return true;
        });
    }
    warInfo_.rows.push_back(std::move(row));
}

// Opens or folds one participant's row and returns the change in its height: positive on opening,
// negative on folding, 0 when the row isn't found.
double AllianceMenuClass::toggleArmyRow(const std::string& userId) {
    return guard("AllianceMenuClass:showHideInfo", [&]() -> double {
        auto found = std::find_if(warInfo_.rows.begin(), warInfo_.rows.end(),
                                  [&](const WarInfo::ArmyRow& row) { return row.userId == userId; });
        if (found == warInfo_.rows.end() || !found->group) return 0;
        WarInfo::ArmyRow& row = *found;
        // The old height is taken before anything changes, because the difference at the end moves
        // the rows below.
        const double before = row.height, collapsed = armyRowHeight();
        if (row.lines) row.lines->removeSelf();
        row.lines = {};
        row.expanded = !row.expanded;
        if (row.arrow) row.arrow->rotation = row.expanded ? 90 : 0;
        if (row.inner) row.inner->isVisible = row.expanded;
        // Every toggle starts from the collapsed height and adds the unit lines only when open, so
        // repeated taps don't build up an error.
        row.height = collapsed;
        if (row.expanded) {
            // One line a unit, by unit id: its name up to the row's middle, its count from there.
            row.lines = stage().newGroup(row.group.get());
            const double lineHeight = W() * 0.04, gap = indentBetweenDivs();
            const auto& light = CONSTANT ? CONSTANT->lightBlueTextColor : Rgb{0.76, 0.772, 0.952};
            const Colour colour{light[0], light[1], light[2]};
            std::vector<std::string> unitIds;
            if (row.army.is_object())
                for (const auto& [unitId, unit] : row.army.items()) unitIds.push_back(unitId);
            // The ids are sorted as text, so "10" comes before "2".
            std::sort(unitIds.begin(), unitIds.end());
            double y = collapsed + gap / 2;
            for (const auto& unitId : unitIds) {
                createTitle({.group = row.lines, .x = W() / 2, .y = y + lineHeight / 2, .anchor_x = 1, .color = colour,
                             .txt = gameName(records::at(DATA, "units", unitId)) + ": ", .txt_size = 16 * textScale(),
                             .width = W() * 0.4});
                createTitle({.group = row.lines, .x = W() / 2, .y = y + lineHeight / 2, .anchor_x = 0, .color = colour,
                             .txt = records::numberText(alliance::wholeNumber(records::at(row.army, unitId, "count"))),
                             .txt_size = 16 * textScale()});
                y += lineHeight;
            }
            const double lines = lineHeight * double(unitIds.size());
            // With W 1000 and two units the lines take 80, the inner ground 80 plus the gap, and
            // the row 120 + 80 + gap + 10. The rows below therefore move by 90 plus the gap, and
            // back by the same when it folds.
            if (row.inner) row.inner->setHeight(lines + gap);
            row.height = collapsed + lines + gap + W() * 0.01;
        }
        if (row.outer) row.outer->setHeight(row.height);
        const double change = row.height - before;
        // The rows after it move by the change; the list scrolls over the new height.
        for (auto after = found + 1; after != warInfo_.rows.end(); ++after)
            if (after->group) after->group->y += change;
        // Adjusted by the same change as the rows, so the scroll range keeps matching the last
        // row's end without summing all heights again.
        warInfo_.armiesHeight += change;
        if (warInfo_.armies) warInfo_.armies->setScrollHeight(warInfo_.armiesHeight);
        return change;
    });
}

// Takes in a newer record of a block: stores it for the tab, refreshes the block window if it
// shows this block, and then updates the registered texts of its card.
void AllianceMenuClass::redrawAllianceWarInfoInterface(const json& block) {
    guard("AllianceMenuClass:redrawAllianceWarInfoInterface", [&] {
        const std::string tab = tabOf(block), id = records::idText(records::at(block, "id"));
        // Stored only while the war window is open and has that tab. A later redraw in
        // removeAllianceWarObject reads its cards from here, so it draws the newer record.
        if (allianceWarInterface && warArray.contains(tab)) warArray[tab][id] = block;
        if (allianceWarInfoInterface && alliance::sameId(id, records::at(warInfo_.block, "id"))) {
            checkAllianceWarButtons(block);
            drawWarArmies(block);
        }
        updateAllianceWarObject(block);
    });
}

}  // namespace client
