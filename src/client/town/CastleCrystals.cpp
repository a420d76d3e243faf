// The castle menu's crystal windows: the slot board, the crystal slot window and the crystals menu.
#include <array>
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/link/PopupRequest.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/town/BuildingCastleMenuClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/FitText.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/player/UserClass.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// The board's spots by slot number 1..12, as shares of _W from the left edge and the screen's top.
constexpr std::array<std::pair<double, double>, 12> slotSpots = {{{0.1, 0.345}, {0.109, 0.796}, {0.123, 1.271},
                                                                  {0.301, 1.031}, {0.5, 0.785}, {0.315, 0.564},
                                                                  {0.5, 0.265}, {0.684, 0.564}, {0.698, 1.031},
                                                                  {0.875, 1.271}, {0.89, 0.796}, {0.9, 0.345}}};

// The components are passed on as they stand, with no scaling, so whatever range the constants use
// reaches the caller. setText does the scaling.
Colour rgb(const Rgb& c) { return Colour{c[0], c[1], c[2]}; }
// The literal stands in while CONSTANT is null, so a window built that early still gets a usable
// colour. The same holds for the two below.
Colour greenText() { return CONSTANT ? rgb(CONSTANT->greenTextColor) : Colour{0.69, 0.847, 0.094}; }
Colour redText() { return CONSTANT ? rgb(CONSTANT->redTextColor) : Colour{0.717, 0.29, 0.274}; }
Colour blueText() { return CONSTANT ? rgb(CONSTANT->lightBlueTextColor) : Colour{0.76, 0.772, 0.952}; }

// A handle whose node is gone is ignored, so callers can write to texts of a closed window. Text
// that is already equal is not set again, and the colour stays as it was when none is given.
void setText(const engine::Handle<engine::Text>& text, const std::string& value, std::optional<Colour> colour = {}) {
    auto node = text.lock();
    if (!node) return;
    if (node->text() != value) node->setText(value);
    // Each component is judged on its own: above 1 it is divided by 255, otherwise it is used
    // directly. So 51 becomes 0.2, while 0.69 passes through unchanged.
    if (colour) node->setFillColor(colour->r > 1 ? colour->r / 255 : colour->r, colour->g > 1 ? colour->g / 255 : colour->g,
                                   colour->b > 1 ? colour->b / 255 : colour->b);
}

// No plus sign is added here. Callers put "+" in front of gains themselves, and a negative value
// brings its own minus.
std::string percent(double value) { return records::numberText(value) + "%"; }

}  // namespace

// The one place where crystal tiles and board spots get their touch handling. Tiles inside a list
// pass their scroll view along with the action; the slot board, which does not scroll, passes an
// empty handle.
std::function<bool(const engine::TouchEvent&)> BuildingCastleMenuClass::tileListener(engine::Handle<ScrollView> scroll,
                                                                                     std::function<void()> act) {
    return ItemsClass::listListener(watch(), std::move(scroll), std::move(act));
}

// Builds the headed panel shared by the slot window and the crystals menu. The returned group sits
// at top, so everything a caller inserts is placed relative to the panel and not the screen. The
// name handle is an output: it shows "..." until the matching update method writes the selected
// crystal's name.
engine::Handle<engine::Group> BuildingCastleMenuClass::namedPanel(engine::Group& window, double top, double height,
                                                                 engine::Handle<engine::Text>& name) {
    const auto screen = measures();
    auto group = stage().newGroup(&window);
    group->y = top;
    if (auto panel = createBlueDiv({.width = screen.W, .height = height})) {
        group->insert(panel);
        // The panel picture is placed by its centre, hence the halves: with a height of 400 it is
        // put at y 200 and covers 0 to 400 of the group.
        panel->x = screen.W / 2;
        panel->y = height / 2;
    }
    name = createTitle({.group = group, .x = screen.W / 2, .y = screen.indentBetweenDivs, .anchor_y = 0, .txt = "...",
                        .txt_size = looks::panelTitle()});
    return group;
}

// The common maker of the windows' text buttons. The width asked for is that of the picture, which
// is why a long label needs the correction further down. The caller's action is stored in the
// handler and runs at each tap, so it may read members that change after the button is made.
engine::Handle<KitButton> BuildingCastleMenuClass::sheetButton(const engine::Handle<engine::Group>& group, double x,
                                                               double y, double width, const std::string& title,
                                                               std::function<void()> act) {
    const auto screen = measures();
    auto made = createButton(looks::actionButton({.group = group, .x = x, .y = y, .scale = width, .scaleType = "x",
                                                  .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                                  .title = translate(title), .fontSize = labelSize(24),
                                                  .onEvent = bound([act](const engine::TouchEvent& event) {
                                                      // Touch events that do not amount to a tap end here,
                                                      // so the action runs once per tap and not on every
                                                      // phase of the touch.
                                                      if (!kit::tapped(event)) return;
                                                      act();
                                                  })}));
    // A label longer than the picture ("Снять с помощью предмета") is set smaller until it fits, and the
    // picture then takes the whole width (the kit measured the button with the long label).
    if (made && made->_label && made->_view) {
        // The width at which the picture is drawn inside the button, before the button's own
        // scale. It is measured before the label shrinks, and both the label limit and the final
        // scale are derived from it.
        const double picture = made->_view->width() * made->_view->xScale;
        // The label may take up to nine tenths of the picture. With a picture 200 wide, a label of
        // 180 is left alone and one of 230 is shrunk towards 180.
        if (picture > 0 && made->_label->width() > 0.9 * picture) {
            shrinkFontToFit(*made->_label, 0.9 * picture, 10 * screen.textScale);
            // Setting the same label again makes the button take up the new font size; the scale
            // below has to come after it.
            made->setLabel(made->getLabel());
            // One factor for both axes keeps the proportions. For a wanted width of 120 and a
            // picture of 200 it is 0.6, and 200 * 0.6 gives the 120 asked for.
            made->xScale = made->yScale = width / picture;
        }
    }
    return made;
}

// --- crystals main window ---------------------------------------------------------------------------

void BuildingCastleMenuClass::createCrystalsMainWindow() {
    // Opens the board afresh: a window still open is removed first, so two never lie on top of
    // each other. The window must exist before the two blocks are made, because both create their
    // groups inside crystalsMainWindow.
    guard("BuildingCastleMenuClass:createCrystalsMainWindow", [&] {
        if (auto old = crystalsMainWindow.lock()) old->removeSelf();
        crystalsMainWindow = stackedWindow(translate("magicCrystals"));
        if (!crystalsMainWindow) return;
        createBorderBackground({.group = crystalsMainWindow, .type = "top"});
        createCmwBottomBlock();
        createCmwCrystalsSlotsPanels();
    });
}

// The bar at the foot of the board, with the ways to the crystals menu and to the bonus list.
void BuildingCastleMenuClass::createCmwBottomBlock() {
    const auto screen = measures();
    const double height = CONSTANT ? CONSTANT->bottomTopBlockHeight : screen.W * 0.147;
    cmwBottomBlock = stage().newGroup(crystalsMainWindow.get());
    // The group starts one block height above the screen's bottom edge, so its children use y from
    // 0 to height.
    cmwBottomBlock->y = screen.H - height;
    createRect({.group = cmwBottomBlock, .x = screen.W / 2, .y = height / 2, .color = Colour{0.16, 0.22, 0.4},
                .width = screen.W, .height = height});
    // Anchored by its lower edge at y 0, the border lies just above the bar instead of covering
    // it.
    createBorderBackground({.group = cmwBottomBlock, .y = 0, .anchor_y = 1, .type = "bottom"});
    // Both buttons share the middle line and a width of 0.4 W. Centred at 0.25 W and 0.75 W they
    // cover 0.05 to 0.45 and 0.55 to 0.95, which leaves a gap of 0.1 W between them.
    const auto button = [&](double x, const char* title, std::function<void()> act) {
        return sheetButton(cmwBottomBlock, x, height / 2, screen.W * 0.4, title, std::move(act));
    };
    cmwCrystalsButton = button(screen.W * 0.25, "crystals", [this] { createCrystalsMenu(); });
    cmwBonusesButton = button(screen.W * 0.75, "crystalsBonuses", [this] { createFullInfoWindow({{"type", "crystals"}}); });
}

// Rebuilds every spot of the board from the slot data and the player's record. It can be run again
// on an open window, since the earlier tiles, the spot map and the old group are cleared first.
void BuildingCastleMenuClass::createCmwCrystalsSlotsPanels() {
    const auto screen = measures();
    const json& user = playerFields();
    for (auto& [id, spot] : slots)
        if (spot.tile) spot.tile->remove();
    // The tiles are taken down through their own remove() before this, because clearing the map
    // drops the board's references to them.
    slots.clear();
    if (auto old = cmwCrystalsSlotsGroup.lock()) old->removeSelf();
    cmwCrystalsSlotsGroup = stage().newGroup(crystalsMainWindow.get());
    std::vector<std::pair<double, std::string>> ids;
    // The keys are text, and as text "10" sorts before "2". Pairing each key with its numeric
    // value puts the slots in number order, and equal numbers fall back to the text.
    for (const auto& [slotId, slot] : records::asMap(records::at(DATA, "crystalsSlots")).items())
        ids.emplace_back(records::number(json(slotId)), slotId);
    std::sort(ids.begin(), ids.end());
    const double size = screen.W * 0.2;
    for (const auto& entry : ids) {
        const std::string& slotId = entry.second;
        // The guard is placed around a single slot and not the loop, so a bad slot record costs
        // its own spot and the others are still built.
        guard("BuildingCastleMenuClass:createCmwCrystalsSlotsPanels", [&] {
            const json& slot = records::at(DATA, "crystalsSlots", slotId);
            const double number = records::number(records::at(slot, "number"));
            // The place on the board comes from the record's number and not from the slot id. The
            // range check must precede the array access below, which subtracts 1 and does no check
            // of its own.
            if (number < 1 || number > 12) throw std::runtime_error("crystal slot " + slotId + " has no spot on the board");
            // Slot number 5 reads index 4, the pair 0.5 and 0.785. On a screen 1000 wide that is x
            // 500 and y 785: both shares are multiplied by the width, so the board keeps its shape
            // on taller screens.
            const auto [sx, sy] = slotSpots[static_cast<size_t>(number) - 1];
            SlotSpot spot;
            spot.x = sx * screen.W;
            spot.y = sy * screen.W;
            spot.group = stage().newGroup(cmwCrystalsSlotsGroup.get());
            // Decided once per build. The picture and the tap action both keep this answer until
            // the panels are built again.
            const bool open = town::slotOpen(slot, user);
            spot.frame = createImage({.group = spot.group, .x = spot.x, .y = spot.y, .alpha = 0.6, .scale = size,
                                      .file = "images/items/slots/free.png"});
            const json& image = records::at(slot, "image");
            // An open slot shows its own picture, named by the record's image or, when that is not
            // text, by the slot id. A closed one shows the lock.
            spot.picture = createImage({.group = spot.group, .x = spot.x, .y = spot.y, .scale = size,
                                        .file = open ? "images/items/crystalsSlots/" +
                                                           (image.is_string() ? image.get<std::string>() : slotId) + ".png"
                                                     : std::string("images/buildingMenu/lock.png")});
            // The slot id and record are captured as copies, because the id list they come from is
            // gone by the time of a tap. An open slot leads to its window, a closed one to a popup
            // naming what it needs.
            auto act = [this, slotId, open, slot] {
                if (open) {
                    createCrystalSlotWindow(slotId);
                    return;
                }
                // Several requirements: the popup names the last of them.
                const json& needs = records::at(slot, "needBuildings");
                json last = needs.is_array() && !needs.empty() ? needs.back() : json::object();
                const std::string building =
                    gameName(records::at(DATA, "buildings", records::idText(records::at(last, "buildingId"))));
                const std::string needLevel = records::numberText(records::number(records::at(last, "buildingLevel")));
                // The popup has a single button and an empty set of actions: it informs the player
                // and changes nothing.
                services().port<Popups>().showPopup({{"mainTitle", translate("note")},
                                              {"question", translate("crystalSlotQuestion", {building, needLevel})},
                                              {"buttons", {{"1", {{"title", translate("ok")}}}}}},
                                             {});
            };
            if (spot.picture) spot.picture->addTouchListener(tileListener({}, act));
            // The spot has to be in the map before the worn crystal is drawn, since
            // createCrystalImage looks it up by slot id and returns when it is not there.
            slots[slotId] = spot;
            // The result is a key into the player's own crystals, with "0" for an empty slot. The
            // crystal's type and level are then read from that owned record.
            const std::string worn = town::getUserCrystalIdBySlotId(user, slotId);
            if (worn != "0") {
                const json& crystal = records::at(user, "crystals", worn);
                createCrystalImage({{"slotId", slotId},
                                    {"crystalId", records::idText(records::at(crystal, "crystalId"))},
                                    {"crystalLevel", records::idText(records::at(crystal, "levelId"))}});
            }
        });
    }
}

// Puts a worn crystal's tile over its spot, both while the board is built and after a crystal has
// been put on. The record carries slotId, crystalId (the type, not the player's key) and
// crystalLevel. A slot that is not on the board is ignored.
void BuildingCastleMenuClass::createCrystalImage(const json& crystal) {
    guard("BuildingCastleMenuClass:createCrystalImage", [&] {
        const std::string slotId = records::idText(records::at(crystal, "slotId"));
        auto found = slots.find(slotId);
        if (found == slots.end() || !found->second.group) return;
        // Clearing first keeps a replaced crystal from staying underneath the new one. It also
        // brings the frame and picture back, so if no tile can be made below, the spot shows as
        // empty rather than blank.
        removeCrystalImage({{"slotId", slotId}});
        SlotSpot& spot = found->second;
        const double size = measures().W * 0.2;
        auto tile = ItemsClass::create({.clothId = records::idText(records::at(crystal, "crystalId")),
                                        .level = records::idText(records::at(crystal, "crystalLevel")),
                                        .listnerFunction = tileListener({}, [this, slotId] { createCrystalSlotWindow(slotId); }),
                                        .scale = size});
        if (!tile) return;
        tile->createCrystal();
        // A spot stores its centre while the tile's group is placed by its corner. On a width of
        // 1000 the tile is 200 wide, so a spot at x 500 puts the group at 400.
        tile->interface->group->x = spot.x - size / 2;
        tile->interface->group->y = spot.y - size / 2;
        spot.group->insert(tile->interface->group);
        // The frame and picture are hidden and not removed, so that removeCrystalImage can show
        // them again. The tile brings its own listener, which opens the same slot window.
        for (auto* part : {&spot.frame, &spot.picture})
            if (auto node = part->lock()) node->isVisible = false;
        spot.tile = tile;
    });
}

// Updates the board for the newly worn crystal, then closes the slot window, whose marks, values
// and buttons were worked out for the state before the change. The record needs the same fields as
// createCrystalImage.
void BuildingCastleMenuClass::crystalWornOn(const json& crystal) {
    createCrystalImage(crystal);
    closeCrystalSlotWindow();
}

// The counterpart for a crystal taken off. Only slotId is read from the record.
void BuildingCastleMenuClass::crystalWornOff(const json& slot) {
    removeCrystalImage(slot);
    closeCrystalSlotWindow();
}

// Works whether or not the window is open: a handle with no window behind it is simply reset.
void BuildingCastleMenuClass::closeCrystalSlotWindow() {
    guard("BuildingCastleMenuClass:closeCrystalSlotWindow", [&] {
        if (auto window = crystalSlotWindow.lock()) window->removeSelf();
        crystalSlotWindow = {};
    });
}

// Returns a spot to its empty look. Calling it for a spot without a tile does no harm, because the
// frame and picture are just set visible again, and an unknown slot id is ignored.
void BuildingCastleMenuClass::removeCrystalImage(const json& slot) {
    guard("BuildingCastleMenuClass:removeCrystalImage", [&] {
        auto found = slots.find(records::idText(records::at(slot, "slotId")));
        if (found == slots.end()) return;
        SlotSpot& spot = found->second;
        if (spot.tile) spot.tile->remove();
        spot.tile.reset();
        for (auto* part : {&spot.frame, &spot.picture})
            if (auto node = part->lock()) node->isVisible = true;
    });
}

// --- crystal slot window -----------------------------------------------------------------------------

void BuildingCastleMenuClass::createCrystalSlotWindow(const std::string& slotId) {
    // Opens the window for one slot. The slot, the selection and the worn crystal are set before
    // anything is built, because the list, the table and the button actions read them from the
    // members.
    guard("BuildingCastleMenuClass:createCrystalSlotWindow", [&] {
        const auto screen = measures();
        cswSlotId = slotId;
        // "0" means nothing is selected. It stays that way if the list ends up with no tile.
        cswCheckedCrystal = "0";
        cswWornCrystal = town::getUserCrystalIdBySlotId(playerFields(), slotId);
        if (auto old = crystalSlotWindow.lock()) old->removeSelf();
        cswTiles.clear();
        crystalSlotWindow = stackedWindow(translate("magicCrystals"));
        if (!crystalSlotWindow) return;
        // The space below the header is shared equally by panel and list. With a height of 1600
        // and a header of 100, each gets 750: the panel runs from 100 to 850 and the list from
        // there to 1600.
        const double half = (screen.H - screen.headerHeight) / 2;
        createClothCategoryWindowInfoPanel(*crystalSlotWindow, screen.headerHeight, half);
        createCswScroll(*crystalSlotWindow, screen.headerHeight + half, half);
        // This comes last on purpose: it fills the texts and buttons made by the panel with the
        // crystal that the list has just selected. Run before the list, it would find "0" and
        // switch all three buttons off.
        updateClothCategoryWindowInfoPanel();
    });
}

// Lists the crystals chosen by slotWindowCrystals for this slot, four to a row, and selects the
// first.
void BuildingCastleMenuClass::createCswScroll(engine::Group& window, double top, double height) {
    const auto screen = measures();
    const json& user = playerFields();
    auto scroll = createScrollView({.left = 0, .top = top, .width = screen.W, .height = height, .hideBackground = true});
    if (!scroll) return;
    window.insert(scroll);
    auto list = stage().newGroup(nullptr);
    scroll->insert(list);
    const double size = CONSTANT ? CONSTANT->clothScale : screen.W * 0.25;
    // Counts the tiles really made, so a crystal whose tile fails leaves no hole in the grid.
    int n = 0;
    for (const auto& key : town::slotWindowCrystals(user, cswSlotId)) {
        const json& crystal = records::at(user, "crystals", key);
        const std::string crystalLevel = records::idText(records::at(crystal, "levelId"));
        auto tile = ItemsClass::create({.clothId = records::idText(records::at(crystal, "crystalId")),
                                        .level = crystalLevel,
                                        .listnerFunction = tileListener(scroll, [this, key] { selectCswCrystal(key); }),
                                        .scale = size});
        if (!tile) continue;
        tile->createCrystal();
        tile->createLevelMark(crystalLevel);
        // Every crystal in use carries the wear mark, and those that are not the one in this slot
        // are greyed as well, so the player can tell the two cases apart.
        if (records::number(records::at(crystal, "wear")) == 1) {
            tile->createWearMark();
            if (key != cswWornCrystal) tile->setFillColor(0.5, 0.5, 0.5);
        }
        // The remainder gives the column and the whole quotient the row: tile 5, counted from 0,
        // lands in column 1 of row 1.
        tile->interface->group->x = (n % 4) * size;
        tile->interface->group->y = (n / 4) * size;
        list->insert(tile->interface->group);
        cswTiles[key] = tile;
        // The first tile made becomes the selection, so the panel has something to show as soon as
        // the window opens.
        if (n == 0) {
            tile->onOreol();
            cswCheckedCrystal = key;
        }
        ++n;
    }
    // Adding 3 before the whole division rounds up to full rows: 9 tiles give 3 rows, 8 give 2 and
    // none give 0.
    scroll->setScrollHeight(((n + 3) / 4) * size);
}

// Moves the highlight. The old tile is switched off before the new one is switched on, so tapping
// the selected tile again leaves it lit; the other order would leave it dark. The key is stored
// before the panel is refreshed, since the refresh reads it.
void BuildingCastleMenuClass::selectCswCrystal(const std::string& key) {
    if (auto previous = cswTiles.find(cswCheckedCrystal); previous != cswTiles.end()) previous->second->offOreol();
    if (auto next = cswTiles.find(key); next != cswTiles.end()) next->second->onOreol();
    cswCheckedCrystal = key;
    updateClothCategoryWindowInfoPanel();
}

// Builds the upper half of the slot window: the name, the bonus table and three buttons. What
// depends on the selected crystal is left as a placeholder for updateClothCategoryWindowInfoPanel
// to fill.
void BuildingCastleMenuClass::createClothCategoryWindowInfoPanel(engine::Group& window, double top, double height) {
    const auto screen = measures();
    const double indent = screen.indentBetweenDivs;
    cswInfoGroup = namedPanel(window, top, height, cswName);
    const double buttonsHeight = screen.W * 0.12;
    const double tableTop = indent + screen.W * 0.07;
    // The table gets what the buttons leave over. With a width of 1000, an indent of 20 and a
    // height of 750, it starts at 90 and is 520 high; it ends at 610, where the row of buttons 120
    // high begins.
    auto scroll = createScrollView({.left = 0, .top = tableTop, .width = screen.W,
                                    .height = height - tableTop - buttonsHeight - indent, .hideBackground = true});
    // Emptied even if no scroll view can be made, so the update never works on rows of an earlier
    // window.
    cswBonusRows.clear();
    if (scroll) {
        cswInfoGroup->insert(scroll);
        auto table = stage().newGroup(nullptr);
        scroll->insert(table);
        double y = 0;
        auto heading = createTitle({.group = table, .x = screen.W / 2, .y = y, .anchor_y = 0,
                                    .txt = gameName(records::at(DATA, "bonusesCategories", "4")),
                                    .txt_size = 26 * screen.textScale});
        y += (heading ? heading->height() : 0) + indent / 2;
        const json& user = playerFields();
        for (const auto& [key, bonus] : records::asMap(records::at(DATA, "bonuses")).items()) {
            // One row is made for each bonus of category "4", the same category whose name heads
            // the table.
            if (records::idText(records::at(bonus, "categoryId")) != "4") continue;
            // The row keeps the bonus key together with its text handles, which lets the update
            // compute each row without walking the bonus data again.
            BonusRow row{key};
            const double size = 22 * screen.textScale;
            auto name = createTitle({.group = table, .x = indent * 2, .y = y, .anchor_x = 0, .anchor_y = 0,
                                     .txt = gameName(bonus), .txt_size = size, .width = screen.W * 0.4});
            row.crystalValue = createTitle({.group = table, .x = screen.W * 0.58, .y = y, .anchor_y = 0,
                                            .color = blueText(), .txt = "-", .txt_size = size});
            // The player's present value is written once, here. The update changes the two columns
            // around it but not this one.
            row.currentValue = createTitle(
                {.group = table, .x = screen.W * 0.74, .y = y, .anchor_y = 0,
                 .txt = percent(records::number(records::at(user, "bonuses", key, "value"))), .txt_size = size});
            row.change = createTitle({.group = table, .x = screen.W * 0.9, .y = y, .anchor_y = 0, .txt = " ",
                                      .txt_size = size});
            // The step follows the height of the name as set, so a name that takes more room
            // pushes the next row down. The font size serves as the height if the name could not
            // be made.
            y += (name ? name->height() : size) + indent / 2;
            cswBonusRows.push_back(row);
        }
        scroll->setScrollHeight(y);
    }
    const auto button = [&](double x, const char* title, std::function<void()> act) {
        return sheetButton(cswInfoGroup, x, height - indent - buttonsHeight / 2, screen.W * 0.3, title, std::move(act));
    };
    // Slot and crystal are read from the members at the tap, so the button always sends the
    // current selection and needs no rebuilding when that changes. The board itself changes in
    // crystalWornOn, not here.
    onClothButton = button(screen.W * 0.17, "onCloth", [this] {
        sendToServer("wearOnCrystal", {{"slotId", cswSlotId}, {"crystalId", cswCheckedCrystal}});
    });
    offCrystalFreeButton = button(screen.W * 0.5, "offCrystalFree", [this] {
        // The slot id is copied before the question is shown. The answer then applies to the slot
        // it was asked for, even if cswSlotId has changed meanwhile.
        const std::string slotId = cswSlotId;
        PopupActions actions;
        actions.buttons["1"] = [slotId] { sendToServer("wearOffCrystal", {{"slotId", slotId}}); };
        // The second button, "no", gets an action that does nothing, so only "yes" sends a
        // request.
        actions.buttons["2"] = [] {};
        services().port<Popups>().showPopup({{"mainTitle", translate("removeCtystalPopupTitile")},
                                      {"question", translate("removeCtystalPopupDesc")},
                                      {"buttons", {{"1", {{"title", translate("yes")}}}, {"2", {{"title", translate("no")}}}}}},
                                     std::move(actions));
    });
    offClothWithItemButton = button(screen.W * 0.83, "offClothWithItem", [this] {
        services().port<Navigation>().openUniqueMenu(
            "bonusesItemsMenu", {{"bonusesItemsTypesArray", {9}}, {"additionalData", {{"slotId", cswSlotId}}}});
    });
}

void BuildingCastleMenuClass::updateClothCategoryWindowInfoPanel() {
    // Brings the panel in line with the selected crystal. It runs after the window is built and
    // after each selection, and relies on the rows and buttons existing already.
    guard("BuildingCastleMenuClass:updateClothCategoryWindowInfoPanel", [&] {
        const json& user = playerFields();
        const json& crystal = records::at(user, "crystals", cswCheckedCrystal);
        const json& type = records::at(DATA, "crystals", records::idText(records::at(crystal, "crystalId")));
        const auto enable = [](const engine::Handle<KitButton>& button, bool on) {
            if (auto node = button.lock()) node->enable(on);
        };
        // With nothing selected, or with a crystal or type record missing, the buttons are
        // switched off and the texts stay as they are.
        if (cswCheckedCrystal == "0" || !crystal.is_object() || !type.is_object()) {
            for (auto* button : {&onClothButton, &offCrystalFreeButton, &offClothWithItemButton}) enable(*button, false);
            return;
        }
        setText(cswName, gameName(type));
        for (const auto& row : cswBonusRows) {
            const auto change = town::bonusChange(user, DATA, cswSlotId, cswCheckedCrystal, row.bonusKey);
            // An absent value means there is no figure to show for this bonus and gives a dash,
            // which is different from a value of zero, shown as "+0%".
            if (change.selected)
                setText(row.crystalValue, "+" + percent(*change.selected), greenText());
            else
                setText(row.crystalValue, "-", blueText());
            // The sign picks text and colour: 5 gives "+5%" in green, -3 gives "-3%" in red, and
            // no difference blanks the cell, which also wipes the figure of the crystal selected
            // before.
            if (change.change > 0)
                setText(row.change, "+" + percent(change.change), greenText());
            else if (change.change < 0)
                setText(row.change, percent(change.change), redText());
            else
                setText(row.change, " ");
        }
        // slotButtons decides the three states together from the slot and the selection, so the
        // rules are not repeated here.
        const auto buttons = town::slotButtons(user, cswSlotId, cswCheckedCrystal);
        enable(onClothButton, buttons.onCloth);
        enable(offCrystalFreeButton, buttons.offCrystalFree);
        enable(offClothWithItemButton, buttons.offClothWithItem);
    });
}

// --- crystals menu -----------------------------------------------------------------------------------

void BuildingCastleMenuClass::createCrystalsMenu() {
    // Opens the crystals menu anew, dropping the old window and its tile maps. The order counts:
    // the panel makes the texts and the button, the list chooses a group, and the update then
    // writes that group into the panel.
    guard("BuildingCastleMenuClass:createCrystalsMenu", [&] {
        const auto screen = measures();
        if (auto old = cmw.lock()) old->removeSelf();
        cmwCheckedCrystal = "1";
        tempCrystalsArray.clear();
        cmwCrystals.clear();
        cmw = stackedWindow(textKey("crystals"));
        if (!cmw) return;
        createBorderBackground({.group = cmw, .y = screen.H, .anchor_y = 1, .type = "bottom"});
        createCrystalsMenuInfoPanel(*cmw, screen.headerHeight);
        // The empty record asks for no particular crystal, so the first group is selected.
        createCrystalsMenuScroll(json::object());
        updateCrystalsMenuInfoPanel();
    });
}

void BuildingCastleMenuClass::createCrystalsMenuInfoPanel(engine::Group& window, double top) {
    const auto screen = measures();
    const double indent = screen.indentBetweenDivs;
    // createCrystalsMenuScroll uses the same 0.545 W to place the list directly under this panel.
    // Changing one without the other leaves a gap or an overlap.
    const double height = screen.W * 0.545;
    const double size = CONSTANT ? CONSTANT->clothScale : screen.W * 0.25;
    cmwInfoPanelGroup = namedPanel(window, top, height, cmwName);
    const double frameTop = indent + screen.W * 0.07;
    createImage({.group = cmwInfoPanelGroup, .x = indent * 2, .y = frameTop, .anchor_x = 0, .anchor_y = 0,
                 .scale = size, .scaleType = "x", .file = "images/buildingMenu/corner.png"});
    // The frame is placed by its corner and the picture by its centre, so half a size is added to
    // make them coincide: with an indent of 20 and a size of 250, the frame spans 40 to 290 and
    // the picture is centred at 165. The file named here is a placeholder until the first update.
    cmwPicture = createImage({.group = cmwInfoPanelGroup, .x = indent * 2 + size / 2, .y = frameTop + size / 2,
                              .scale = size, .scaleType = "x", .file = "images/items/crystals/0.png"});
    cmwInfoButton = createButton({.group = cmwInfoPanelGroup, .x = indent * 2 + size, .y = frameTop, .scale = screen.W * 0.06,
                  .scaleType = "x", .defaultFile = "images/buttons/info.png", .overFile = "images/buttons/info_pressed.png",
                  .needLabel = true, .onEvent = bound([](const engine::TouchEvent& event) {
                      if (!kit::tapped(event)) return;
                      services().port<Popups>().openFullWindowPopup(
                          "ItemsLevelsInfoFullWindowPopupClass", {{"mainTitle", translate("crystalsFullWindowpopupTitile")},
                                                                  {"descTitle", translate("crystalsFullWindowpopupDesc")},
                                                                  {"levelImageType", "round"}});
                  })});
    const double textX = indent * 4 + size;
    double y = frameTop;
    // Adds one "label: value" row and returns the value's handle for later updates. The value
    // starts where the label ends, whatever the length of the translation, and y moves on with
    // each call, so the order of the calls is the order of the rows.
    const auto line = [&](const char* key, const std::string& first) {
        auto label = createTitle({.group = cmwInfoPanelGroup, .x = textX, .y = y, .anchor_x = 0, .anchor_y = 0,
                                  .txt = translate(key) + ": ", .txt_size = looks::tableText()});
        auto value = createTitle({.group = cmwInfoPanelGroup, .x = textX + (label ? label->width() : 0), .y = y,
                                  .anchor_x = 0, .anchor_y = 0, .color = blueText(), .txt = first,
                                  .txt_size = looks::tableText()});
        y += (label ? label->height() : 0) + indent / 2;
        return value;
    };
    cmwCount = line("count", "0");
    cmwLevel = line("level", "...");
    cmwCanUpgrade = line("canUpgrade", "...");
    const double buttonY = height - indent - screen.W * 0.06;
    const auto button = [&](double x, const char* title, std::function<void()> act) {
        return sheetButton(cmwInfoPanelGroup, x, buttonY, screen.W * 0.4, title, std::move(act));
    };
    // The selected tile is looked up at the tap and its count tested again, so fewer than 4 sends
    // nothing even if the button was enabled. The request names type and level, not single
    // crystals.
    combineButton = button(screen.W * 0.25, "combine", [this] {
        auto tile = cmwCrystals.find("cmwCrystal" + cmwCheckedCrystal);
        if (tile == cmwCrystals.end() || tile->second->count < 4) return;
        sendToServer("exchangeCrystals", {{"crystalId", tile->second->clothId}, {"levelId", tile->second->level}});
    });
    getCrystalsButton = button(screen.W * 0.75, "getCrystals",
                               [] { services().port<Navigation>().openUniqueMenu("chestsMenu", {{"type", 3}}); });
    // Off until the update finds a group that can be combined. With no crystals at all the update
    // returns early, and the button stays off.
    if (combineButton) combineButton->enable(false);
}

void BuildingCastleMenuClass::createCrystalsMenuScroll(const json& record) {
    // Rebuilds the list from the player's current crystals, grouped by crystalGroups with one tile
    // per group. The record may name in checkCrystal the group to select. The panel is not
    // touched, so callers follow up with updateCrystalsMenuInfoPanel.
    guard("BuildingCastleMenuClass:createCrystalsMenuScroll", [&] {
        const auto screen = measures();
        if (!cmw) return;
        if (auto old = cmwScroll.lock()) old->removeSelf();
        // The tiles are removed through their own method before the map is cleared, and the group
        // data goes with them, so no group that has disappeared can still be selected.
        for (auto& [name, tile] : cmwCrystals) tile->remove();
        cmwCrystals.clear();
        tempCrystalsArray.clear();
        const double top = screen.headerHeight + screen.W * 0.545;
        cmwScroll = createScrollView({.left = 0, .top = top, .width = screen.W, .height = screen.H - top,
                                      .hideBackground = true});
        if (!cmwScroll) return;
        cmw->insert(cmwScroll);
        auto list = stage().newGroup(nullptr);
        cmwScroll->insert(list);
        const double size = CONSTANT ? CONSTANT->clothScale : screen.W * 0.25;
        const auto groups = town::crystalGroups(playerFields());
        const json& wanted = records::at(record, "checkCrystal");
        const std::string check = wanted.is_null() ? std::string() : records::idText(wanted);
        // The first group is the default, or "1" when there are none. The loop replaces it with
        // the wanted key only if that group is present, so a group that has been used up does not
        // remain selected.
        cmwCheckedCrystal = groups.empty() ? "1" : groups.front().key;
        int n = 0;
        for (const auto& group : groups) {
            // Stored before the tile is made, so the panel can describe a group even if its tile
            // fails.
            tempCrystalsArray[group.key] = group;
            if (group.key == check) cmwCheckedCrystal = check;
            const std::string key = group.key;
            auto tile = ItemsClass::create({.clothId = group.crystalId, .level = group.levelId,
                                            .listnerFunction = tileListener(cmwScroll, [this, key] {
                                                // The same off-then-on order as in the slot window,
                                                // so a second tap on the selected tile keeps it lit.
                                                // The map is searched at the tap by name, hence the
                                                // common "cmwCrystal" prefix.
                                                if (auto previous = cmwCrystals.find("cmwCrystal" + cmwCheckedCrystal);
                                                    previous != cmwCrystals.end())
                                                    previous->second->offOreol();
                                                if (auto next = cmwCrystals.find("cmwCrystal" + key); next != cmwCrystals.end())
                                                    next->second->onOreol();
                                                cmwCheckedCrystal = key;
                                                updateCrystalsMenuInfoPanel();
                                            }),
                                            .scale = size});
            if (!tile) continue;
            tile->createCrystal();
            tile->createCountMark(group.count);
            tile->interface->group->x = (n % 4) * size;
            tile->interface->group->y = (n / 4) * size;
            list->insert(tile->interface->group);
            cmwCrystals["cmwCrystal" + key] = tile;
            ++n;
        }
        // Done after the loop, when the selection is final: the wanted group may come anywhere in
        // the list, and lighting tiles on the way could leave two lit.
        if (auto selected = cmwCrystals.find("cmwCrystal" + cmwCheckedCrystal); selected != cmwCrystals.end())
            selected->second->onOreol();
        cmwScroll->setScrollHeight(((n + 3) / 4) * size);
    });
}

void BuildingCastleMenuClass::updateCrystalsMenuInfoPanel() {
    // Writes the selected group's name, count, level and picture into the panel. If the key has no
    // group, as when the player owns no crystals, it returns and leaves the panel as it was.
    guard("BuildingCastleMenuClass:updateCrystalsMenuInfoPanel", [&] {
        auto found = tempCrystalsArray.find(cmwCheckedCrystal);
        if (found == tempCrystalsArray.end()) return;
        const auto& group = found->second;
        const json& type = records::at(DATA, "crystals", group.crystalId);
        setText(cmwName, gameName(type));
        setText(cmwCount, std::to_string(group.count));
        setText(cmwLevel, group.levelId);
        // The same answer sets the yes or no line and the button, so the two cannot disagree.
        const bool can = group.canCombine();
        setText(cmwCanUpgrade, translate(can ? "yes" : "no"), can ? greenText() : redText());
        if (auto button = combineButton.lock()) button->enable(can);
        // The picture is replaced by a new image rather than given another file. Parent and
        // position are read before the old node is removed, and the new image takes them over
        // along with the handle, ready for the next update.
        if (auto old = cmwPicture.lock()) {
            const json& image = records::at(type, "image");
            engine::Group* parent = old->parent();
            const double x = old->x, y = old->y;
            const double size = CONSTANT ? CONSTANT->clothScale : measures().W * 0.25;
            old->removeSelf();
            if (parent)
                cmwPicture = createImage({.group = parent->handle().as<engine::Group>(), .x = x, .y = y, .scale = size,
                                          .scaleType = "x",
                                          .file = "images/items/crystals/" +
                                                  (image.is_string() ? image.get<std::string>() : "0") + ".png"});
        }
    });
}

void BuildingCastleMenuClass::useItemListner(json& p) {
    // Refreshes an open menu after the player's crystals have changed, and does nothing if the
    // menu is not on screen. The record is handed on so that its checkCrystal can choose the
    // selection; anything but an object counts as empty.
    guard("BuildingCastleMenuClass:useItemListner", [&] {
        if (!cmw || !cmw->isShownInTree()) return;
        // Read before the rebuild, which throws this scroll view away. The new one is then moved
        // to the same position in zero time, so the list does not jump back to its start.
        const double scrolled = cmwScroll ? cmwScroll->getContentPosition().y : 0;
        createCrystalsMenuScroll(p.is_object() ? p : json::object());
        updateCrystalsMenuInfoPanel();
        if (cmwScroll) cmwScroll->scrollToPosition({.y = scrolled, .time = 0});
    });
}

}  // namespace client
