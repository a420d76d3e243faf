/*
 * Draws the prison building's list of cells, captives first and free places after them, and a
 * window for one captive with his picture, clothes, status and buttons. getBuildingFunction sets
 * the measures and makes the list; a tap on a captive opens his window, or first asks the server
 * for his details. Captive records are looked up by id in the player's fields, and `hero` holds
 * the id the window follows, so updateHeroInPrison can refresh both. The time left comes from the
 * process panel's execution rows, which a frame listener copies into the texts until none counts
 * or the screen hides.
 */
#include "client/king/BuildingPrisonMenu.h"

#include <algorithm>
#include <cmath>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/shell/ItemPictures.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/king/KingRules.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/BlueDiv.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "client/uikit/WindowInterface.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/records/Bounded.h"
#include "engine/records/Records.h"
#include "engine/widgets/NineSliceButton.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// Read from the player's fields at each call, so callers keep a captive's id and look the record
// up again when they need it. A captive who is gone is recognised by a result that is not an
// object.
const json& captives() { return records::at(playerFields(), "prison"); }
const json& captive(const std::string& id) { return records::at(captives(), id); }

// The time left of a held captive: his execution row's, none without a row.
std::optional<double> timeLeft(const std::string& captiveId) {
    // Without a process panel the answer is the same as for a captive without a row: no time at
    // all, which callers show as blank and not as zero.
    if (!services().installed<ProcessPanel>()) return std::nullopt;
    const auto row = services().port<ProcessPanel>().progressRow(ids::process::execution, captiveId);
    if (!row) return std::nullopt;
    return row->timeLeft();
}
// A name the server sends, drawn as it stands.
std::string plainText(const json& value) { return value.is_string() ? value.get<std::string>() : records::idText(value); }
// Rounds up and stops at zero: 12.3 left is formatted as 13, 0.2 as 1, and -3 as 0. The display
// therefore reaches zero only when the time has really run out.
std::string timeText(double left) { return string::timeFormat(static_cast<long>(std::max(0.0, std::ceil(left)))); }

// The handle may outlive its text, so it is locked first and a text that is gone is skipped. An
// empty value is written as a single space, the same stand-by text the titles are created with.
void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (auto alive = text.lock()) alive->setText(value.empty() ? " " : value);
}

}  // namespace

// The menu starts hidden and without cells; those are made when getBuildingFunction runs.
std::shared_ptr<BuildingPrisonMenu> BuildingPrisonMenu::create() {
    return guard("BuildingPrisonMenu:new", [&]() -> std::shared_ptr<BuildingPrisonMenu> {
        auto menu = std::shared_ptr<BuildingPrisonMenu>(new BuildingPrisonMenu());
        menu->madeHiddenInLayer();
        return menu;
    });
}

// Prepares a fresh list: measures first, then the group, the building values and the scroll view,
// and createCellsList last because it needs all of them. Old cell entries are dropped here, so
// their handles do not mix with the new list.
void BuildingPrisonMenu::getBuildingFunction() {
    guard("BuildingPrisonMenu:getBuildingFunction", [&] {
        const auto screen = measures();
        cellHeight = screen.W * 0.15;
        horizontalIndent = screen.W * 0.05;
        interfaceHeight = 0;
        cells.clear();
        mainGroup = stage().newGroup(mainWindowInterface.get());
        // These values are read once per opening and kept: `freeCellsCount` sizes every rebuild of
        // the list, and `executeClothesCount` is handed to the execution popup. A change to either
        // shows only after this method has run again.
        values = USER ? USER->getBuildingValues({{"buildingId", ids::building::prison}}) : json::object();
        // The list takes what is left of the screen below the main window, so only the cells
        // scroll.
        scroll = createScrollView({.left = 0, .top = mainWindowHeight, .width = screen.W, .height = screen.H - mainWindowHeight,
                                   .hideBackground = true});
        if (scroll) mainGroup->insert(scroll);
        createCellsList();
    });
}

// Removes the drawn groups as well as the entries, and sets the running height back to 0 so that
// the next list starts at the top. The frame listener is left alone: it walks `cells` anew on each
// frame and finds whatever list is there.
void BuildingPrisonMenu::clearCellsList() {
    for (auto& cell : cells)
        if (auto group = cell.group.lock()) group->removeSelf();
    cells.clear();
    interfaceHeight = 0;
}

// Rebuilds the whole list from the current records, and is used both on opening and after a
// change. Without a scroll view, as after hide, it does nothing.
void BuildingPrisonMenu::createCellsList() {
    guard("BuildingPrisonMenu:createCellsList", [&] {
        if (!scroll) return;
        const double count = records::number(records::at(values, "freeCellsCount"));
        const auto order = king::prisonOrder(captives(), count);
        clearCellsList();
        bool occupied = false;
        // Captives fill the first positions and free cells the rest. With five cells drawn and two
        // captives in the order, positions 0 and 1 are captives and 2 to 4 are free.
        for (int position = 0; position < king::drawnCells(count); ++position) {
            Cell cell;
            if (position < static_cast<int>(order.size())) {
                cell.group = createHeroCell(order[position], cell);
                occupied = true;
            } else {
                cell.group = createFreeCell();
            }
            if (cell.group) {
                scroll->insert(cell.group);
                cell.group->y = interfaceHeight;
            }
            // The height grows even when a cell could not be made, so the others keep their
            // places. On a screen 640 wide a cell is 96 high, so the third one sits at 192 and
            // five of them give a scroll height of 480.
            interfaceHeight += cellHeight;
            cells.push_back(std::move(cell));
        }
        scroll->setScrollHeight(interfaceHeight);
        // Starts the countdown only when a captive is listed, and only if no listener is running,
        // so a rebuild does not add a second one. If nothing turns out to be counting, the
        // listener stops itself on its first frame.
        if (occupied && !timer_) timer_ = everyFrame([this](int64_t) { prisonTimerListener(); });
    });
}

// A free cell has no touch handler and no captive id. Its entry in `cells` is left as created, and
// the timer passes over it by its `freeCell` flag.
engine::Handle<engine::Group> BuildingPrisonMenu::createFreeCell() {
    return guard("BuildingPrisonMenu:createFreeCell", [&]() -> engine::Handle<engine::Group> {
        const auto screen = measures();
        auto block = createBlueDiv({.width = screen.W, .height = cellHeight});
        if (!block) return {};
        createTitle({.group = block->contentGroup.as<engine::Group>(), .x = screen.W / 2, .y = cellHeight / 2,
                     .txt = translate("freeCell"), .txt_size = 30 * screen.textScale});
        return block.as<engine::Group>();
    });
}

// Returns the drawn group and fills `cell` on the way with the captive's id, the texts and the
// flags that prisonTimerListener reads later. The caller places the group in the list.
engine::Handle<engine::Group> BuildingPrisonMenu::createHeroCell(const std::string& captiveId, Cell& cell) {
    return guard("BuildingPrisonMenu:createHeroCell", [&]() -> engine::Handle<engine::Group> {
        const auto screen = measures();
        const json& record = captive(captiveId);
        cell.freeCell = false;
        cell.captiveId = captiveId;
        auto group = stage().newGroup(nullptr);
        auto panel = createBluePanel({.left = 0, .top = 0, .xScale = screen.W, .yScale = cellHeight,
                                      .onEvent = bound([this, captiveId](const engine::TouchEvent& event) {
                                          // The scroll view gets the first say, so a drag that
                                          // begins on a cell moves the list instead of opening the
                                          // captive.
                                          if (scroll && scroll->handOverWhenDragged(event)) return;
                                          if (!kit::tapped(event)) return;
                                          if (L) L->loading(true);
                                          // The flag is read at the moment of the tap, not when
                                          // the cell was drawn, so details that have arrived since
                                          // then open the window directly. Otherwise they are
                                          // requested; the loading screen raised just before is
                                          // lowered by createHeroCellInterface.
                                          if (records::isSet(records::at(captive(captiveId), "loadInfoFlag")))
                                              createHeroCellInterface(captiveId);
                                          else if (networkManager)
                                              networkManager->send({{"route", "getCaptiveInfo"}, {"p", {{"captiveId", captiveId}}}});
                                      })});
        if (panel) group->insert(panel);
        createImage({.group = group, .x = screen.W - horizontalIndent, .y = cellHeight / 2, .anchor_x = 1,
                     .scale = screen.W * 0.026, .scaleType = "x", .file = "images/buildingMenu/arrow.png"});
        const double size = 24 * screen.textScale;
        cell.captiveName = createTitle({.group = group, .x = horizontalIndent, .y = cellHeight / 4, .anchor_x = 0,
                                        .txt = translate("captiveName") + ": " + plainText(records::at(record, "name")),
                                        .txt_size = size});
        const auto status = king::captiveStatus(record);
        cell.statusTitle = createTitle({.group = group, .x = horizontalIndent, .y = cellHeight * 3 / 4, .anchor_x = 0,
                                        .txt = translate(status.titleKey) + status.cellSuffix, .txt_size = size});
        // The time starts where the status title ends, so the title must exist and be measured
        // first. Its width depends on the translated text.
        const double right = horizontalIndent + (cell.statusTitle ? cell.statusTitle->contentBounds().width() : 0);
        std::string time;
        if (status.countdown) {
            if (auto left = timeLeft(captiveId)) time = timeText(*left);
        } else {
            // A status without a countdown is marked as ended from the start, which makes the
            // frame listener skip this cell.
            cell.endTimer = true;
        }
        cell.statusValue = createTitle({.group = group, .x = right, .y = cellHeight * 3 / 4, .anchor_x = 0,
                                        .txt = time.empty() ? " " : time, .txt_size = size});
        return group;
    });
}

// --- captive window --------------------------------------------------------------------------------

void BuildingPrisonMenu::createHeroCellInterface(const std::string& captiveId) {
    // Builds the captive's window from top to bottom, each part beginning where the last one
    // ended. Without the menu's interface or the captive's record it only lowers the loading
    // screen, since the record may have gone between the request and the answer.
    guard("BuildingPrisonMenu:createHeroCellInterface", [&] {
        if (!interface || !captive(captiveId).is_object()) {
            if (L) L->loading(false);
            return;
        }
        const auto screen = measures();
        // One captive window at a time. This has to come before `hero` is set, because closing
        // clears `hero` and the window's handles.
        closeHeroCell();
        hero = captiveId;
        // When the window is closed from its own header, the callback forgets the captive and the
        // handles. Without that, updateHeroInPrison would go on treating the window as open.
        heroCell = createWindowInterface({.headerTitle = std::string(textKey("buildings")),
                                          .closeFunction = [this] {
                                              heroCell = {};
                                              hero.reset();
                                              window = {};
                                          }});
        if (!heroCell) return;
        interface->group->insert(heroCell);
        createBackground({.group = heroCell});
        double top = screen.headerHeight;
        createHeroCellHeader(top);
        top += screen.W * 0.209;
        // Clothes and bars are laid over the picture, so they share its top edge, while `top`
        // moves on below it for the buttons. The bars come last, after the picture and the clothes
        // they cover.
        const double pictureTop = top;
        top += createHeroImage(top);
        createHeroClothesPanel(pictureTop);
        createButtons(top);
        createHeroCellBars(pictureTop);
        // createButtons leaves blank status texts and a reward of 0; this call fills them in and
        // sets which buttons can be pressed, so it must follow createButtons.
        updateHeroCell();
        if (L) L->loading(false);
    });
}

// The caption ends at the middle of the screen and the name begins there, so the two meet whatever
// their lengths.
engine::Handle<engine::Group> BuildingPrisonMenu::createHeroCellHeader(double top) {
    return guard("BuildingPrisonMenu:createHeroCellHeader", [&]() -> engine::Handle<engine::Group> {
        const auto screen = measures();
        const double height = screen.W * 0.209;
        auto block = createBlueDiv({.width = screen.W, .height = height});
        if (!block) return {};
        heroCell->insert(block);
        block->y = top;
        auto content = block->contentGroup.as<engine::Group>();
        const double size = 26 * screen.textScale;
        createTitle({.group = content, .x = screen.W / 2, .y = height * 0.27, .anchor_x = 1,
                     .txt = translate("captiveName") + ": ", .txt_size = size});
        window.captiveName = createTitle({.group = content, .x = screen.W / 2, .y = height * 0.27, .anchor_x = 0,
                                          .txt = plainText(records::at(captive(*hero), "name")), .txt_size = size});
        window.executeButton = createButton(looks::upgradeButton(
            {.group = content, .x = screen.W / 2, .y = height * 0.64, .scale = screen.W * 0.31, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("execute"),
             .onEvent = bound(kit::onTap([this] {
                 if (!hero || !USER) return;
                 // This is a reference into the player's own record, so the clothes count is
                 // stored there too. The popup receives a copy of the record made at the tap, and
                 // later changes to the record do not reach that copy.
                 json& record = USER->fields["prison"][*hero];
                 record["executeClothesCount"] = records::at(values, "executeClothesCount");
                 // The popup is kept so that updateHeroInPrison can close it if the captive goes
                 // while it is open.
                 executionPopup = services().port<Popups>().openKeptPopup(
                     {.mainTitle = translate("execute"), .stencil = "he", .data = std::make_shared<json>(record)});
             }))}));
        return content;
    });
}

// Returns the picture's height, which the caller adds to `top` to place the buttons under it.
double BuildingPrisonMenu::createHeroImage(double top) {
    return guard("BuildingPrisonMenu:createHeroImage", [&]() -> double {
        const auto screen = measures();
        const double height = screen.H * 0.563;
        createImage({.group = heroCell.as<engine::Group>(), .x = screen.W / 2, .y = top, .anchor_y = 0, .scale = height,
                     .scaleType = "y", .file = "images/heroes/bg/3.jpg"});
        createImage({.group = heroCell.as<engine::Group>(), .x = screen.W / 4, .y = top, .anchor_x = 0, .anchor_y = 0,
                     .scale = height, .scaleType = "y",
                     .file = pictures::inFolderOrPlaceholder("BuildingPrisonMenu:createHeroImage", "images/heroes/heroes/",
                                                             records::idText(records::at(captive(*hero), "heroId")))});
        return height;
    });
}

// Slots 1 to 4 down the left edge, 5 to 8 down the right; a worn cloth covers its slot.
void BuildingPrisonMenu::createHeroClothesPanel(double top) {
    guard("BuildingPrisonMenu:createHeroClothesPanel", [&] {
        const auto screen = measures();
        const double size = screen.H * 0.1408;
        std::vector<std::pair<double, std::string>> slots;
        for (const auto& [id, slot] : records::asMap(records::at(DATA, "clothesInfo", "slots")).items())
            slots.emplace_back(records::number(json(id)), id);
        // Sorts by the number in the slot's key, since the keys are text and would otherwise put
        // "10" before "2".
        std::sort(slots.begin(), slots.end());
        for (const auto& [number, slotId] : slots) {
            const json& slot = records::at(DATA, "clothesInfo", "slots", slotId);
            const int place = static_cast<int>(records::smallInteger(records::number(records::at(slot, "number"))));
            const double x = place >= 1 && place <= 4 ? 0 : screen.W - size;
            // Place 3 gives x = 0 and y = top + 2 * size; place 7 gives the right edge at the same
            // height, as (7 - 1) % 4 is also 2. Four slots of 0.1408 of the screen height fill the
            // picture's 0.563.
            const double y = top + ((place - 1) % 4) * size;
            window.heroCellSlot[slotId] = createImage({.group = heroCell.as<engine::Group>(), .x = x, .y = y, .anchor_x = 0,
                                                       .anchor_y = 0, .alpha = 0.6, .scale = size, .scaleType = "x",
                                                       .file = "images/items/slots/free.png"});
            window.heroCellSlotImage[slotId] = createImage(
                {.group = heroCell.as<engine::Group>(), .x = x, .y = y, .anchor_x = 0, .anchor_y = 0, .scale = size,
                 .scaleType = "x",
                 .file = pictures::inFolderOrPlaceholder("BuildingPrisonMenu:createHeroClothesPanel", "images/items/slots/",
                                                         records::idText(records::at(slot, "image")))});
            for (const auto& [key, cloth] : records::asMap(records::at(captive(*hero), "clothes")).items()) {
                if (records::number(records::at(cloth, "wear")) != 1) continue;
                // A cloth is matched with the slot's key, not with the slot's own "number" field,
                // which only decides the place on the screen. The first worn cloth found for a
                // slot is drawn and the search ends.
                if (records::number(records::at(cloth, "slotId")) != number) continue;
                createHeroClothImage(slotId, records::idText(records::at(cloth, "clothId")),
                                     records::idText(records::at(cloth, "clothLevel")));
                break;
            }
        }
    });
}

// Puts a cloth's tile over its slot and replaces an earlier tile of that slot.
// createHeroClothesPanel must have made the slot's frame before, because the tile takes its
// position from it; without a frame nothing is drawn.
void BuildingPrisonMenu::createHeroClothImage(const std::string& slotId, const std::string& clothId,
                                              const std::string& clothLevel) {
    guard("BuildingPrisonMenu:createHeroClothImage", [&] {
        const auto screen = measures();
        if (auto old = window.heroCellCloth.find(slotId); old != window.heroCellCloth.end()) {
            if (old->second && old->second->interface) old->second->interface->group->removeSelf();
            window.heroCellCloth.erase(old);
        }
        auto frame = window.heroCellSlot[slotId].lock();
        auto image = window.heroCellSlotImage[slotId].lock();
        if (!frame) return;
        // The empty slot's two images are only made transparent, not removed, so the frame's x and
        // y can still be read below and by a later call for this slot.
        if (frame) frame->alpha = 0;
        if (image) image->alpha = 0;
        const double size = screen.H * 0.1408;
        auto tile = ItemsClass::create({.clothId = clothId, .level = clothLevel,
                                        .listnerFunction = [](const engine::TouchEvent& event) {
                                            // The tile opens nothing: the result of the tap check
                                            // is dropped, and the listener answers true to each
                                            // touch event it gets.
                                            kit::tapped(event);
                                            return true;
                                        },
                                        .scale = size});
        if (!tile) return;
        tile->createCloth();
        if (tile->backGroundImage) tile->backGroundImage->alpha = 0.6;
        tile->interface->group->x = frame->x;
        tile->interface->group->y = frame->y;
        heroCell->insert(tile->interface->group);
        // Keeping the tile here lets the next call for the slot find and remove it.
        window.heroCellCloth[slotId] = tile;
    });
}

void BuildingPrisonMenu::createButtons(double top) {
    guard("BuildingPrisonMenu:createButtons", [&] {
        const auto screen = measures();
        // The block fills the rest of the screen but is at least 0.3 of the width high, because
        // its lowest line, the reward, sits at 0.07 + 0.09 + 0.06 = 0.22 of the width. On a 640 by
        // 960 screen with 180 left, it is made 192 high.
        const double height = std::max(screen.H - top, screen.W * 0.3);
        auto block = createBlueDiv({.width = screen.W, .height = height});
        if (!block) return;
        heroCell->insert(block);
        block->y = top;
        auto content = block->contentGroup.as<engine::Group>();
        const double width = screen.W * 0.31, buttonY = screen.W * 0.07;
        const auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        window.changeNameButton = createButton(looks::actionButton(
            {.group = content, .x = screen.W * 0.17, .y = buttonY, .scale = width, .scaleType = "x", .sheet = sheet,
             .title = translate("changeName"), .fontSize = labelSize(20),
             .onEvent = bound(kit::onTap([this] { inDevelopingPopup(); }))}));
        window.toDialogButton = createButton(looks::actionButton(
            {.group = content, .x = screen.W * 0.5, .y = buttonY, .scale = width, .scaleType = "x", .sheet = sheet,
             .title = translate("toDialog"), .fontSize = labelSize(20),
             .onEvent = bound(kit::onTap([this] {
                 if (hero) services().port<Navigation>().openUniqueMenu("mailMenu", {{"addresseeId", *hero}});
             }))}));
        window.rescueButton = createButton(looks::actionButton(
            {.group = content, .x = screen.W * 0.83, .y = buttonY, .scale = width, .scaleType = "x", .sheet = sheet,
             .title = translate("rescue"), .fontSize = labelSize(20),
             .onEvent = bound(kit::onTap([this] {
                 // Only the request is sent; the record and the window stay as they are until
                 // updateHeroInPrison is called.
                 if (hero && networkManager)
                     networkManager->send({{"route", "freeCapturedHero"}, {"p", {{"captiveId", *hero}}}});
             }))}));
        const double size = 24 * screen.textScale;
        const double statusY = buttonY + screen.W * 0.09, rewardY = statusY + screen.W * 0.06;
        window.statusTitle = createTitle({.group = content, .x = screen.W / 2, .y = statusY, .anchor_x = 1, .txt = " ", .txt_size = size});
        window.statusValue = createTitle({.group = content, .x = screen.W / 2, .y = statusY, .anchor_x = 0, .txt = " ", .txt_size = size});
        createTitle({.group = content, .x = screen.W / 2, .y = rewardY, .anchor_x = 1, .txt = translate("reward") + ": ",
                     .txt_size = size});
        window.captiveReward = createTitle({.group = content, .x = screen.W / 2, .y = rewardY, .anchor_x = 0, .txt = "0",
                                            .txt_size = size});
        // The coin is scaled to 1.3 times the height of the reward text, or of the font size if
        // that text could not be made. Its x is provisional: updateHeroCell moves it behind the
        // number.
        const double textHeight = window.captiveReward ? window.captiveReward->contentBounds().height() : size;
        window.captiveRewardCoin = createImage({.group = content, .x = screen.W / 2, .y = rewardY, .anchor_x = 0,
                                                .scale = textHeight * 1.3, .scaleType = "y", .file = "images/resources/5.png"});
    });
}

// The bars have the same top and height as the picture made by createHeroImage; the two sizes must
// be changed together.
void BuildingPrisonMenu::createHeroCellBars(double top) {
    guard("BuildingPrisonMenu:createHeroCellBars", [&] {
        const auto screen = measures();
        createImage({.group = heroCell.as<engine::Group>(), .x = screen.W / 2, .y = top, .anchor_y = 0,
                     .scale = screen.H * 0.563, .scaleType = "y", .file = "images/heroes/bg/bars.png"});
    });
}

// Refreshes the open window in place from the captive's current record, without rebuilding it. The
// status decides the texts and three of the buttons; the dialog button stays enabled in each
// status.
void BuildingPrisonMenu::updateHeroCell() {
    guard("BuildingPrisonMenu:updateHeroCell", [&] {
        if (!hero || !heroCell) return;
        const json& record = captive(*hero);
        const auto status = king::captiveStatus(record);
        setText(window.statusTitle, translate(status.titleKey) + status.windowSuffix);
        std::string time;
        if (status.countdown)
            if (auto left = timeLeft(*hero)) time = timeText(*left);
        // Written even when the time is empty, so that a captive whose status no longer counts
        // down loses the old time.
        setText(window.statusValue, time);
        if (window.executeButton) window.executeButton->enable(status.execute);
        if (window.changeNameButton) window.changeNameButton->enable(status.changeName);
        if (window.rescueButton) window.rescueButton->enable(status.letGo);
        if (window.toDialogButton) window.toDialogButton->enable(true);
        setText(window.captiveReward, records::numberText(records::number(records::at(record, "reward"))));
        // The coin is placed after the reward has been written, because its position follows from
        // the width of the new number, plus a gap of 0.01 of the screen width.
        auto reward = window.captiveReward.lock();
        if (auto coin = window.captiveRewardCoin.lock(); coin && reward)
            coin->x = reward->x + reward->contentBounds().width() + measures().W * 0.01;
    });
}

// Removes the window if it still exists and then clears all that belongs to it. With no window
// open it only resets empty values, so it can be called before a new one is made and again on
// hiding.
void BuildingPrisonMenu::closeHeroCell() {
    if (auto node = heroCell.lock()) node->removeSelf();
    heroCell = {};
    hero.reset();
    window = {};
}

// A captive record was added, changed or removed: the list anew, and the window follows its captive.
void BuildingPrisonMenu::updateHeroInPrison() {
    guard("BuildingPrisonMenu.updateHeroInPrison", [&] {
        if (!interface) return;
        createCellsList();
        if (!hero || !heroCell) return;
        // With the captive gone, his window goes, and so does an execution popup still open for
        // him. Otherwise the window stays and only its contents are refreshed.
        if (!captive(*hero).is_object()) {
            closeHeroCell();
            if (executionPopup && executionPopup->isOpen()) executionPopup->close();
            executionPopup.reset();
        } else {
            updateHeroCell();
        }
    });
}

// Runs on each frame while a captive is counting, and writes the same time into his cell and, if
// his window is open, into the window too.
void BuildingPrisonMenu::prisonTimerListener() {
    guard("BuildingPrisonMenu.prisonTimerListener", [&] {
        if (!interface || !showFlag) {
            stopTimer();
            return;
        }
        bool counting = false;
        for (auto& cell : cells) {
            if (cell.freeCell || cell.endTimer) continue;
            const auto left = timeLeft(cell.captiveId);
            // A cell without a row is passed over but not marked as ended, so it is tried again on
            // the next frame as long as some other cell keeps the listener running.
            if (!left) continue;
            counting = true;
            setText(cell.statusValue, timeText(*left));
            if (hero && *hero == cell.captiveId) setText(window.statusValue, timeText(*left));
            // The final zero is written before the cell is marked. At 0.4 left the text stands for
            // 1; at -0.01 it stands for 0 and the cell is marked; the next frame skips it and, if
            // no other cell counts, stops the listener.
            if (*left <= 0) cell.endTimer = true;
        }
        if (!counting) stopTimer();
    });
}

// Clearing `timer_` matters as much as removing the listener, since createCellsList starts a new
// one only when it is empty. The listener also calls this from within its own frame.
void BuildingPrisonMenu::stopTimer() {
    if (timer_) stage().loop().removeFrameListener(*timer_);
    timer_.reset();
}

// Stops the listener before the cells and the window it writes to are dropped. With `scroll`
// cleared, a record change that arrives while the menu is hidden builds no list. The base class
// hides last.
void BuildingPrisonMenu::hide() {
    guard("BuildingPrisonMenu:hide", [&] {
        stopTimer();
        closeHeroCell();
        cells.clear();
        scroll = {};
        BuildingMenuClass::hide();
    });
}

}  // namespace client
