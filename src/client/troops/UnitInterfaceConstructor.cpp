/*
 * Builds and runs the screen where a unit is picked, its count set and an order sent.
 * createInterface stacks the parts downwards: the running batch, the resources row, the blue panel
 * and the scrolling list. A tap on a cell goes through chooseUnit to selectUnit, which rebuilds
 * the panel; the arrows and the slider change currentCountOfUnit and then call
 * setUnitsExpendResources, which refreshes costs, price, time and colours. sendOrder sends that
 * count for checkedUnitId. Meanwhile enterFrame follows the player record, and the listeners at
 * the end close the gap when a progress bar goes. The create functions set unitTypes and
 * progressType, on which the rest depends.
 */
#include "client/troops/UnitInterfaceConstructor.h"

#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GameRules.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/troops/TroopsRules.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// Looked up again at each use, so the screen works with the player's present stock and not with
// one remembered from when it was built.
const json& userResources() { return records::at(playerFields(), "resources"); }

// The ids of the game data's resources in the order of their text.
std::vector<std::string> resourceIds() {
    // This order decides which slot a resource takes in the row, so it has to be the same each
    // time the row is built.
    std::vector<std::string> ids;
    for (const auto& [id, resource] : records::asMap(records::at(DATA, "resources")).items()) ids.push_back(id);
    return ids;
}

engine::Color colourOf(const Rgb& rgb) { return {rgb[0], rgb[1], rgb[2], 1}; }

}  // namespace

// The costs, the creation time and the food use of a unit are all taken from this one level
// record, whatever level the building has.
const json& UnitInterfaceConstructor::unitLevel(const std::string& unitId) const {
    return records::at(DATA, "units", unitId, "levels", "1");
}

// An empty result means that no cap applies, which is not the same as a cap of 0. It comes back
// both when the building has no record for its level and when that record lists no cap. level must
// hold a number as text, since std::stod throws on anything else.
std::optional<double> UnitInterfaceConstructor::maxUnitsAtATime() const {
    const json* current = levelRecord(std::stod(level));
    if (!current) return std::nullopt;
    const json& cap = records::at(*current, "values", "maxUnitsAtATime");
    if (cap.is_null()) return std::nullopt;
    return records::number(cap);
}

// Gives a usable path in either case: a refused name is reported with the unit's id and replaced
// by the placeholder, so callers needn't check.
std::string UnitInterfaceConstructor::unitImage(const std::string& unitId) const {
    if (auto path = troops::unitPicture(records::at(DATA, "units", unitId))) return *path;
    reportError(label(":unitImage"), "refused unit picture of unit " + unitId);
    return "images/farm/units/placeholder.png";
}

void UnitInterfaceConstructor::getBuildingFunction() {
    guard(label(":getBuildingFunction").c_str(), [&] { createInterface(); });
}

// interfaceHeight is the running lower edge: a step puts its group there and then adds its own
// height. The order of the calls is therefore the order on the screen, and the counts and heights
// have to be reset before the first of them.
void UnitInterfaceConstructor::createInterface() {
    guard(label(":createInterface").c_str(), [&] {
        const auto screen = measures();
        currentCountOfUnit = maxCountOfUnit = scrollMaxHeight = scrollFixHeight = 0;
        interfaceHeight = mainWindowHeight;
        mainGroup = stage().newGroup(mainWindowInterface.get());
        checkUnitsInProgress();
        createResourcesDiv();
        createUnitManageDiv();
        // The list's visible height is what the screen leaves below the window's top part without
        // progress bars, the resources row and the panel. resourcesRowHeight is set by
        // createResourcesDiv, so this can't move above it. The 0.528 must equal the height used in
        // createUnitManageDiv.
        scrollMaxHeight = screen.H - mainWindowHeightWithoutProgress - resourcesRowHeight - screen.W * 0.528;
        // Progress bars push the list down but don't shrink its view, so its lower end leaves the
        // screen by their height. That height is added to the scrolled content, so that the last
        // row can still be pulled into sight. With neither bar shown it is 0.
        scrollFixHeight = (inProgressGroup ? inProgressHeight : 0) +
                          (buildingMenuProgressBarGroup ? progressBarOnMainWindowHeight : 0);
        createUnitsListScroll();
    });
}

// Shows the batch now being trained, if there is one of this screen's types. Without a batch, or
// when its panel can't be made, interfaceHeight stays as it was and the resources row moves up
// into the place.
void UnitInterfaceConstructor::checkUnitsInProgress() {
    guard(label(":checkUnitsInProgress").c_str(), [&] {
        inProgressGroup = {};
        const auto batch = troops::batchInTraining(playerFields(), DATA, unitTypes);
        if (!batch) return;
        const json& record = records::at(playerFields(), "farm", "units", *batch);
        const std::string unitId = records::idText(records::at(record, "unitId"));
        // A record without its own userUnitId is known by its key in the units table.
        // endProgressListner later compares this id with the one in the server's message, so it
        // must name the same record.
        const std::string id = records::idText(records::at(record, "userUnitId")).empty()
                                   ? *batch
                                   : records::idText(records::at(record, "userUnitId"));
        auto made = createObjetInProgressGroup(
            {.id = id,
             .progressNotify = translate("unitsInProgressNotify"),
             .objectName = gameName(records::at(DATA, "units", unitId)) + "(" +
                           records::numberText(records::number(records::at(record, "count"))) + ")"});
        if (!made.group) return;
        mainGroup->insert(made.group);
        made.group->y = interfaceHeight;
        inProgressGroup = made.group;
        inProgressBar = made.progressBar;
        inProgressId = id;
        // The gap below the panel is counted in, because removeInProgressPanel moves the other
        // parts up by exactly this amount.
        inProgressHeight = made.group->contentBounds().height() + measures().indentBetweenDivs;
        interfaceHeight += inProgressHeight;
    });
}

// Builds a button, an icon, the amount held and the cost for each resource but gold. The maps are
// emptied first, so a rebuilt row leaves no texts of the old one behind for enterFrame to write
// to.
void UnitInterfaceConstructor::createResourcesDiv() {
    guard(label(":createResourcesDiv").c_str(), [&] {
        const auto screen = measures();
        resourcesGroup = stage().newGroup(mainGroup.get());
        resourcesGroup->y = interfaceHeight;
        resourceValue.clear();
        expendResourceValueText.clear();
        expendResourceValue.clear();
        const double icon = screen.W * 0.089;
        // Spreads five slots over the width, each with its icon and the room for its two figures.
        // With a width of 1000 and an indent of 20 the icon is 89 and the gap (1000 - 10 - 445) /
        // 5 = 109, so the slots begin at 10, 208, 406, 604 and 802.
        const double gap = (screen.W - screen.indentBetweenDivs / 2 - 5 * icon) / 5;
        const double rowHeight = screen.W * 0.13;
        createBorderBackground({.group = resourcesGroup, .y = 0, .type = "top"});
        int slot = 0;
        for (const auto& id : resourceIds()) {
            // Gold gets its cost entry before it is skipped, since checkCreateForGold looks the
            // price up here. It has no place in the row, and as slot is raised after the skip, it
            // leaves no hole either.
            expendResourceValue[id] = 0;
            if (id == ids::resource::gold) continue;
            const double left = screen.indentBetweenDivs / 2 + slot * (icon + gap);
            ++slot;
            // The id becomes part of a file name, so resourcePicture may refuse it; the slot is
            // then drawn with the placeholder and keeps its button and figures.
            auto file = troops::resourcePicture(id);
            if (!file) reportError(label(":createResourcesDiv"), "refused resource picture of resource " + id);
            createButton({.group = resourcesGroup, .x = left, .y = rowHeight / 2, .anchor_x = 0, .scale = icon,
                          .scaleType = "x", .defaultFile = "images/resources/bg.png",
                          .overFile = "images/resources/pressedBg.png", .needLabel = true,
                          .onEvent = bound([id](const engine::TouchEvent& event) {
                              if (event.phase != engine::TouchPhase::ended) return;
                              services().port<Sound>().playSound("buttonClick");
                              services().port<Navigation>().openUniqueMenu("resourcesPacksMenu",
                                                                    {{"updateSrcollFlag", true}, {"resourceId", id}});
                          })});
            createImage({.group = resourcesGroup, .x = left, .y = rowHeight / 2, .anchor_x = 0, .scale = icon,
                         .scaleType = "x", .file = file.value_or("images/resources/placeholder.png")});
            const Rgb grey = CONSTANT ? CONSTANT->greyTextColor : Rgb{0.364, 0.364, 0.364};
            resourceValue[id] = createTitle(
                {.group = resourcesGroup, .x = left + icon + 2, .y = rowHeight * 0.32, .anchor_x = 0,
                 .color = Colour{grey[0], grey[1], grey[2]},
                 .txt = string::numberFormat(records::at(userResources(), id, "value")), .txt_size = 17 * screen.textScale});
            expendResourceValueText[id] = createTitle(
                {.group = resourcesGroup, .x = left + icon + 2, .y = rowHeight * 0.7, .anchor_x = 0,
                 .color = expendResorceValueColor, .txt = "0", .txt_size = 17 * screen.textScale});
        }
        createBorderBackground({.group = resourcesGroup, .y = rowHeight, .type = "bottom"});
        resourcesRowHeight = rowHeight + screen.indentBetweenDivs;
        // An earlier listener is taken off before the new one is added; otherwise a second build
        // of the row would have enterFrame run twice in a frame.
        if (frameListener_) stage().loop().removeFrameListener(*frameListener_);
        frameListener_ = everyFrame([this](int64_t) { enterFrame(); });
        interfaceHeight += resourcesRowHeight;
    });
}

// When the panel can't be made, the height isn't added and the list moves up into its place.
// unitsManageGroup then stays empty, which viewCheckedUnitInfo checks before it draws.
void UnitInterfaceConstructor::createUnitManageDiv() {
    guard(label(":createUnitManageDiv").c_str(), [&] {
        const auto screen = measures();
        unitsManageGroup = createBlueDiv({.width = screen.W, .height = screen.W * 0.528});
        if (!unitsManageGroup) return;
        unitsManageGroup->name = "unitsManageGroup";
        mainGroup->insert(unitsManageGroup);
        unitsManageGroup->y = interfaceHeight;
        interfaceHeight += screen.W * 0.528;
    });
}

// Fills the list with a cell per unit and then shows the first one in the panel. The choice, the
// maximum and the grid's measures are cleared first, because the cells made below set them anew.
void UnitInterfaceConstructor::createUnitsListScroll() {
    guard(label(":createUnitsListScroll").c_str(), [&] {
        const auto screen = measures();
        checkedUnitId.clear();
        maxCountOfUnit = 0;
        unitScrollStencilHeight = 0;
        unitScrollStencilCount = 0;
        unitStencilGroup.clear();
        unitsScrollGroup = stage().newGroup(mainGroup.get());
        unitsScrollGroup->y = interfaceHeight;
        createBorderBackground({.group = unitsScrollGroup, .y = 0, .type = "top"});
        scrollView = createScrollView({.left = 0, .top = 0, .width = screen.W, .height = scrollMaxHeight,
                                       .scrollHeight = screen.H, .hideBackground = true});
        if (!scrollView) return;
        unitsScrollGroup->insert(scrollView);
        // Places in the grid count from 1, so key is raised before it is handed on. The first unit
        // in id order becomes the chosen one.
        int key = 0;
        for (const auto& unitId : troops::unitsOfTypes(DATA, unitTypes)) {
            createUnitInScrollStencil(unitId, ++key);
            if (checkedUnitId.empty()) checkedUnitId = unitId;
        }
        // Has to follow the loop: the cell height and the number of rows are known once the last
        // cell has been placed.
        scrollView->setScrollHeight(troops::gridContentHeight(unitScrollStencilHeight, unitScrollStencilCount,
                                                              screen.indentBetweenDivs, scrollFixHeight));
        // With no unit of these types in the game data the list and the panel stay blank, and the
        // later methods see the empty checkedUnitId and do nothing.
        if (checkedUnitId.empty()) return;
        Cell& chosen = unitStencilGroup[checkedUnitId];
        if (chosen.activeBg) chosen.activeBg->isVisible = true;
        viewCheckedUnitInfo(checkedUnitId, chosen.isEnable);
    });
}

// Makes one cell and records it under its unit id. The dark cover over a unit that isn't available
// yet is created after the cell's pictures and texts and is merely hidden for an available one, so
// enterFrame can lift it without building the cell again.
void UnitInterfaceConstructor::createUnitInScrollStencil(const std::string& unitId, int key) {
    guard(label(":createUnitInScrollStencil").c_str(), [&] {
        const auto screen = measures();
        const double w = screen.W * 0.306;
        Cell cell;
        cell.unitId = unitId;
        // While CONSTANT is missing the unit counts as not available; enterFrame asks again in
        // later frames.
        cell.isEnable = CONSTANT && CONSTANT->isUnitEnable(json(unitId));
        cell.group = stage().newGroup(nullptr);
        scrollView->insert(cell.group);
        cell.bg = createImage({.group = cell.group, .x = 0, .y = 0, .anchor_y = 0, .scale = w, .scaleType = "x",
                               .file = "images/buildingMenu/barracks/bg.png"});
        // The other parts are placed by the background's real height. If that picture is missing,
        // 1.2 times the width stands in: 367.2 for a cell 306 wide.
        const double h = cell.bg ? cell.bg->contentBounds().height() : w * 1.2;
        cell.activeBg = createImage({.group = cell.group, .x = 0, .y = 0, .anchor_y = 0, .scale = w, .scaleType = "x",
                                     .file = "images/buildingMenu/barracks/activeBg.png"});
        if (cell.activeBg) cell.activeBg->isVisible = false;
        cell.image = createImage({.group = cell.group, .x = 0, .y = h * 0.05, .anchor_y = 0, .scale = w * 0.9,
                                  .scaleType = "x", .file = unitImage(unitId)});
        auto plate = createImage({.group = cell.group, .x = 0, .y = h, .anchor_y = 1, .scale = w, .scaleType = "x",
                                  .file = "images/buildingMenu/barracks/fon.png"});
        const double plateHeight = plate ? plate->contentBounds().height() : h * 0.25;
        cell.name = createTitle({.group = cell.group, .x = 0, .y = h - plateHeight / 2, .anchor_y = 1,
                                 .txt = gameName(records::at(DATA, "units", unitId)),
                                 .txt_size = 20 * screen.textScale});
        // The name is measured after it is drawn, and one wider than the cell is cut with dots so
        // that it doesn't run into the neighbouring cell.
        if (cell.name && CONSTANT && cell.name->contentBounds().width() > w) CONSTANT->replaceTitleWithDots(*cell.name, w);
        cell.count = createTitle({.group = cell.group, .x = 0, .y = h - plateHeight / 2, .anchor_y = 0,
                                  .txt = records::numberText(getCountOfExistUnits(unitId)),
                                  .txt_size = 20 * screen.textScale});
        cell.unitUnenableBg = createRect({.group = cell.group, .x = 0, .y = 0, .anchor_y = 0, .alpha = 0.6,
                                          .color = Colour{0, 0, 0}, .width = w, .height = h});
        if (cell.unitUnenableBg) cell.unitUnenableBg->isVisible = !cell.isEnable;
        const auto place = troops::gridCell(key, screen.W, h, screen.indentBetweenDivs);
        cell.group->x = place.x;  // the list's origin is its left edge
        cell.group->y = place.y;
        // Overwritten by each cell in turn, so after the last one the row is the number of rows:
        // with three to a row, a seventh unit sits in row 3.
        unitScrollStencilHeight = h;
        unitScrollStencilCount = place.row;
        if (cell.bg) {
            // The cell may still get a touch after the menu is gone, so the watch is tested before
            // anything of this object is used. The handler returns true in either case.
            cell.bg->addTouchListener([alive = watch(), this, unitId](const engine::TouchEvent& event) {
                if (alive.expired()) return true;
                guard(label(".unitTapListener").c_str(), [&] {
                    // A finger that moves is handed over to the scroll view, so dragging the list
                    // doesn't choose the unit under it.
                    if (scrollView && scrollView->handOverWhenDragged(event)) return;
                    auto& input = stage().input();
                    if (event.phase == engine::TouchPhase::began) {
                        // The focus ties the rest of the touch to this cell, wherever the finger
                        // goes. It must be given back on ended and on cancelled alike, or later
                        // touches would still be held for it.
                        input.setFocus(event.target, event.id);
                    } else if (event.phase == engine::TouchPhase::ended) {
                        input.releaseFocus(event.id);
                        chooseUnit(unitId);
                    } else if (event.phase == engine::TouchPhase::cancelled) {
                        input.releaseFocus(event.id);
                    }
                });
                return true;
            });
        }
        // Stored at the end, once the parts are in place, since the map takes a copy of the local
        // cell.
        unitStencilGroup[unitId] = cell;
    });
}

// The way in for a tap: it sounds the click even when the unit is already chosen, while selectUnit
// itself is silent.
void UnitInterfaceConstructor::chooseUnit(const std::string& unitId) {
    services().port<Sound>().playSound("buttonClick");
    selectUnit(unitId);
}

// Choosing the unit that is already shown changes nothing, so the count set for it is kept.
void UnitInterfaceConstructor::selectUnit(const std::string& unitId) {
    if (unitId == checkedUnitId) return;
    // The count belonged to the previous unit. It is cleared before the panel is rebuilt, because
    // the new count text is made from it and the new slider starts at 0.
    currentCountOfUnit = 0;
    if (auto old = unitStencilGroup.find(checkedUnitId); old != unitStencilGroup.end() && old->second.activeBg)
        old->second.activeBg->isVisible = false;
    checkedUnitId = unitId;
    Cell& cell = unitStencilGroup[unitId];
    if (cell.activeBg) cell.activeBg->isVisible = true;
    viewCheckedUnitInfo(unitId, cell.isEnable);
    // Comes after the panel is rebuilt, as the price and the time are written into widgets that
    // were just made there.
    setUnitsExpendResources(true);
}

// Rebuilds the panel from nothing for one unit. An available unit gets the arrows, the slider and
// the order buttons; the others get a notice and the way to the academy. Widgets that a case
// doesn't create stay empty in panel, which is why other methods test them before use.
void UnitInterfaceConstructor::viewCheckedUnitInfo(const std::string& unitId, bool isEnable) {
    guard(label(":viewCheckedUnitInfo").c_str(), [&] {
        if (!unitsManageGroup) return;
        const auto screen = measures();
        // Takes the last child until none is left, so no index or iterator has to survive the
        // removals. The handles in panel are dropped right after, before new widgets are put in.
        if (auto old = unitsManageGroup->contentGroup.lock()) {
            while (!old->children().empty()) old->children().back()->removeSelf();
        }
        panel = {};
        auto content = unitsManageGroup->contentGroup;
        if (!content) return;
        const double w = screen.W * 0.306, indent = screen.indentBetweenDivs;
        const json& unit = records::at(DATA, "units", unitId);
        const json& level1 = unitLevel(unitId);
        panel.image = createImage({.group = content, .x = indent, .y = indent, .anchor_x = 0, .anchor_y = 0,
                                   .scale = w, .scaleType = "x", .file = unitImage(unitId)});
        createImage({.group = content, .x = indent + w, .y = indent, .anchor_x = 1, .anchor_y = 0,
                     .scale = screen.W * 0.148, .scaleType = "x", .file = "images/buildingMenu/corner.png"});
        panel.unitInfoButton = createButton(
            {.group = content, .x = indent + w - screen.W * 0.035, .y = indent + screen.W * 0.035,
             .scale = screen.W * 0.06, .scaleType = "x", .defaultFile = "images/buttons/info.png",
             .overFile = "images/buttons/info_pressed.png", .needLabel = true,
             .onEvent = bound([unitId](const engine::TouchEvent& event) {
                 if (event.phase != engine::TouchPhase::ended) return;
                 services().port<Sound>().playSound("buttonClick");
                 services().port<Navigation>().openUniqueMenu("unitInfoMenu", {{"unitId", unitId}});
             })});
        const double rightX = indent * 2 + w, rightWidth = screen.W - rightX - indent;
        const double centreX = rightX + rightWidth / 2;
        panel.name = createTitle({.group = content, .x = centreX, .y = indent, .anchor_y = 0,
                                  .txt = gameName(unit), .txt_size = 30 * screen.textScale});
        double y = indent + screen.W * 0.09;
        if (isEnable) {
            // Sets the maximum before the slider and the arrows that work with it exist. It reads
            // checkedUnitId and not the parameter, so callers must set checkedUnitId to this unit
            // beforehand.
            getMaxCountOfUnit();
            panel.leftArrowButton = createButton(
                {.group = content, .x = rightX, .y = y, .anchor_x = 0, .scale = screen.W * 0.05, .scaleType = "x",
                 .defaultFile = "images/buttons/la.png", .overFile = "images/buttons/la_pressed.png", .needLabel = true,
                 .onEvent = bound([this](const engine::TouchEvent& event) {
                     if (event.phase != engine::TouchPhase::ended) return;
                     services().port<Sound>().playSound("buttonClick");
                     changeCountPerOne(-1);
                 })});
            const double sliderWidth = screen.W * 0.3875;
            // Five frames, numbered from 1 in the slider's options: left end, middle, right end,
            // fill and handle. The ends are 8 wide and the middle and fill 1 wide, all 15 high;
            // the handle is 50 by 50. The sizes given to the slider have to agree with these
            // rectangles.
            auto sheet = stage().newImageSheet("images/buildingMenu/barracks/sliderSheet2.png",
                                               {{1, 0, 8, 15}, {23, 0, 1, 15}, {41, 0, 8, 15}, {18, 0, 1, 15}, {0, 16, 50, 50}});
            panel.countSlider = createSlider(
                {.left = rightX + screen.W * 0.06, .top = y - screen.W * 0.03, .orientation = "horizontal",
                 .width = sliderWidth, .value = 0,
                 .listener = [alive = watch(), this](const engine::SliderEvent& event) {
                     // The slider's listener is a plain function kept by the widget, so it checks
                     // that the menu still exists before calling into it.
                     if (!alive.expired()) sliderListener(event.value);
                 },
                 .sheet = sheet, .leftFrame = 1, .middleFrame = 2, .rightFrame = 3, .fillFrame = 4, .handleFrame = 5,
                 .frameWidth = 8, .frameHeight = 15, .handleWidth = 50, .handleHeight = 50});
            if (panel.countSlider) content->insert(panel.countSlider);
            panel.rightArrowButton = createButton(
                {.group = content, .x = rightX + screen.W * 0.07 + sliderWidth, .y = y, .anchor_x = 0,
                 .scale = screen.W * 0.05, .scaleType = "x", .defaultFile = "images/buttons/ra.png",
                 .overFile = "images/buttons/ra_pressed.png", .needLabel = true,
                 .onEvent = bound([this](const engine::TouchEvent& event) {
                     if (event.phase != engine::TouchPhase::ended) return;
                     services().port<Sound>().playSound("buttonClick");
                     changeCountPerOne(1);
                 })});
            if (panel.rightArrowButton) panel.rightArrowButton->name = "rightArrowButton";
            panel.countText = createTitle({.group = content, .x = screen.W - indent, .y = y, .anchor_x = 1,
                                           .txt = records::numberText(currentCountOfUnit), .txt_size = 26 * screen.textScale});
        } else {
            panel.unitUnenableText = createTitle({.group = content, .x = rightX, .y = y - screen.W * 0.03, .anchor_x = 0,
                                                  .anchor_y = 0, .txt = translate("unitUnenableText"),
                                                  .txt_size = 20 * screen.textScale, .width = rightWidth});
        }
        // Type, strong and weak against, food: labels right-aligned at one column, values after it.
        y = indent + screen.W * 0.17;
        const double column = rightX + rightWidth * 0.45;
        // Takes y by reference, as icons does, so a label and its icons share one height; moving y
        // by 5% of the width starts the next line for both.
        const auto line = [&](const std::string& key) {
            createTitle({.group = content, .x = column, .y = y, .anchor_x = 1, .txt = translate(key) + ":",
                         .txt_size = 20 * screen.textScale});
        };
        // Icons are 4% of the width wide and set 4.5% apart: 40 and 45 on a screen 1000 wide,
        // which leaves 5 between them. An empty relation draws none and leaves the label alone.
        const auto icons = [&](const std::vector<std::string>& types, Colour tint) {
            double x = column + 6;
            for (const auto& type : types) {
                createImage({.group = content, .x = x, .y = y, .anchor_x = 0, .scale = screen.W * 0.04, .scaleType = "x",
                             .color = tint, .file = "images/farm/unitsTypesIcones/" + type + ".png"});
                x += screen.W * 0.045;
            }
        };
        // The type's number as text is also the name of its icon file, the same form the relation
        // lists have.
        const std::string ownType = records::numberText(records::number(records::at(unit, "type")));
        line("type");
        icons({ownType}, Colour{1, 1, 0});
        y += screen.W * 0.05;
        line("stronger");
        icons(getUnitsTypesRelation({{"unitId", unitId}, {"rule", ">"}}), Colour{0, 1, 0});
        y += screen.W * 0.05;
        line("weaker");
        icons(getUnitsTypesRelation({{"unitId", unitId}, {"rule", "<"}}), Colour{1, 0, 0});
        y += screen.W * 0.05;
        line("consumption");
        auto food = createTitle({.group = content, .x = column + 6, .y = y, .anchor_x = 0,
                                 .txt = "-" + std::to_string(troops::foodPerHour(records::number(records::at(level1, "expendFood")))),
                                 .txt_size = 20 * screen.textScale});
        // The icon starts behind the measured number, so a unit with a large consumption pushes
        // the icon and the words after it to the right.
        const double foodEnd = column + 6 + (food ? food->contentBounds().width() : 0) + 4;
        createImage({.group = content, .x = foodEnd, .y = y, .anchor_x = 0, .scale = screen.W * 0.04, .scaleType = "x",
                     .file = "images/buildingMenu/infoLineImages/food.png"});
        createTitle({.group = content, .x = foodEnd + screen.W * 0.045, .y = y, .anchor_x = 0,
                     .txt = translate("perHour"), .txt_size = 20 * screen.textScale});

        // The buttons along the panel's bottom.
        const double buttonsY = screen.W * 0.528 - indent - screen.W * 0.45 / 301 * 66 / 2;
        const auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        // Chooses the buttons by state: an unavailable unit leads to the academy whatever the
        // process is, the treatment screen adds the count to its line, and the training screens
        // offer the gold order and the ordinary one.
        if (!isEnable) {
            panel.gotoAcademyButton = createButton(
                {.group = content, .x = screen.W / 2, .y = buttonsY, .scale = screen.W * 0.6, .scaleType = "x",
                 .sheet = sheet, .defaultFrame = 10, .overFrame = 7, .title = translate("gotoAcademy"),
                 .fontSize = labelSize(26), .onEvent = bound([](const engine::TouchEvent& event) {
                     if (event.phase != engine::TouchPhase::ended) return;
                     services().port<Sound>().playSound("buttonClick");
                     // This menu is closed before the other is opened. The handler captures
                     // nothing of the menu, so it can go on after the closing.
                     services().port<Navigation>().closeMenu();
                     services().port<Navigation>().openMenu("buildingMenu9", {{"id", "9"}});
                 })});
        } else if (progressType == ids::process::treatment) {
            panel.addTreatButton = createButton(
                {.group = content, .x = screen.W / 2, .y = buttonsY, .scale = screen.W * 0.6, .scaleType = "x",
                 .sheet = sheet, .defaultFrame = 10, .overFrame = 7, .title = translate("addToLine"),
                 .fontSize = labelSize(26), .onEvent = bound([this](const engine::TouchEvent& event) {
                     if (event.phase != engine::TouchPhase::ended) return;
                     services().port<Sound>().playSound("buttonClick");
                     addTreatButtonListener();
                 })});
        } else {
            // Two buttons side by side inside the panel's inner edge.
            const double width = screen.W * 0.46, left = screen.W * 0.25, right = screen.W * 0.75;
            panel.goldUpdateButton = createButton(
                {.group = content, .x = left, .y = buttonsY, .scale = width, .scaleType = "x", .sheet = sheet,
                 .defaultFrame = 5, .overFrame = 3, .title = translate("trainInstantly"),
                 .labelWidth = pictureShare(0.62, 5), .labelX = -pictureShare(0.16, 5), .fontSize = labelSize(20),
                 .labelColor = LabelColor{{0, 0, 0, 1}},
                 .onEvent = bound([this](const engine::TouchEvent& event) {
                     if (event.phase != engine::TouchPhase::ended) return;
                     services().port<Sound>().playSound("buttonClick");
                     sendOrder(true);
                 })});
            // The price starts at "0" to match a count of 0; setUnitsExpendResources replaces it
            // when the count changes.
            if (panel.goldUpdateButton) panel.goldUpdateButton->createPriceGroup({.price = "0", .startX = 140});
            panel.updateButton = createButton(
                {.group = content, .x = right, .y = buttonsY, .scale = width, .scaleType = "x", .sheet = sheet,
                 .defaultFrame = 1, .overFrame = 3, .title = translate("train"), .labelY = -9.6,
                 .fontSize = labelSize(24), .onEvent = bound([this](const engine::TouchEvent& event) {
                     if (event.phase != engine::TouchPhase::ended) return;
                     services().port<Sound>().playSound("buttonClick");
                     sendOrder(false);
                 })});
            if (panel.updateButton) panel.updateButton->name = "updateButton";
            panel.unitTimeCreateValue = createTitle({.group = content, .x = right, .y = buttonsY + screen.W * 0.025,
                                                     .txt = "00:00", .txt_size = 18 * screen.textScale});
        }
    });
}

// "trainInstantly" asks the queue first; "train" only for a count above 0. Either closes the menu
// once the order is sent; the server decides an order above what the player now holds.
void UnitInterfaceConstructor::sendOrder(bool forGold) {
    // Checks an order and sends it. The conditions run in sequence and the first that fails ends
    // the method with nothing sent and the menu still open, so the player can change the count and
    // try again.
    guard(label(forGold ? ":trainInstantly" : ":train").c_str(), [&] {
        if (!USER) return;
        if (forGold) {
            if (!USER->checkQueuesRange(progressType, true)) return;
            if (currentCountOfUnit <= 0) return;
            // Compares the gold held with the price from the last setUnitsExpendResources, so
            // whatever changes the count must call that method before an order can be judged
            // rightly.
            if (!checkCreateForGold()) {
                services().port<Popups>().openPopup(translate("noGold"), "opm", {{"question", translate("noGoldQuestion")}},
                                             nullptr);
                return;
            }
        } else {
            if (currentCountOfUnit <= 0) return;
            if (!USER->checkQueuesRange(progressType, true)) return;
        }
        // A count goes out as the whole number it is.
        json p = {{"unitId", checkedUnitId}, {"count", std::llround(currentCountOfUnit)}};
        // The flag is put in for the gold order alone; an ordinary order goes out without the
        // field instead of with a false.
        if (forGold) p["forGoldFlag"] = true;
        if (networkManager) networkManager->send({{"route", "startCreatingUnits"}, {"p", p}});
        // With the count back at 0, a further tap on either button while the menu closes ends at
        // the count check and sends no second order.
        currentCountOfUnit = maxCountOfUnit = 0;
        services().port<Navigation>().closeMenu();
    });
}

// Works out the largest order for the chosen unit from the present stock. With 1000 and 300 held
// of two resources and 40 and 10 needed per unit, the stock allows 25 and 30, so the maximum is
// 25; a building cap of 20 lowers it to 20. Without a chosen unit it is 0.
void UnitInterfaceConstructor::getMaxCountOfUnit() {
    guard(label(":getMaxCountOfUnit").c_str(), [&] {
        maxCountOfUnit = checkedUnitId.empty()
                             ? 0
                             : troops::maxCountOfUnit(records::at(unitLevel(checkedUnitId), "needResources"),
                                                      userResources(), maxUnitsAtATime());
    });
}

// Brings everything that depends on the count into line with it: the cost figures, the gold price,
// the time and the colours. To be called after currentCountOfUnit or the chosen unit has changed.
// The argument isn't used.
void UnitInterfaceConstructor::setUnitsExpendResources(bool) {
    guard(label(":setUnitsExpendResources").c_str(), [&] {
        if (checkedUnitId.empty()) return;
        const json& object = unitLevel(checkedUnitId);
        // Cleared first, since unitCosts names just the resources this unit needs; without this,
        // amounts of the previous unit would remain for the others.
        for (auto& [id, value] : expendResourceValue) value = 0;
        for (const auto& [id, cost] : troops::unitCosts(records::at(object, "needResources"), currentCountOfUnit)) {
            expendResourceValue[id] = cost;
            // Gold has no figure in the resources row, so its cost goes onto the instant order's
            // button, if the panel has one.
            if (id == ids::resource::gold) {
                if (panel.goldUpdateButton) panel.goldUpdateButton->changePriceGroup({.price = records::numberText(cost)});
            } else if (auto text = expendResourceValueText.find(id); text != expendResourceValueText.end() && text->second) {
                text->second->setText(records::numberText(cost));
            }
        }
        // The same clearing for the texts: a resource that this unit doesn't need goes back to "0"
        // instead of keeping the last unit's cost.
        for (auto& [id, text] : expendResourceValueText)
            if (text && !records::at(object, "needResources").contains(id)) text->setText("0");
        if (panel.unitTimeCreateValue) {
            // The bonus is a percentage taken off the time: 10 units of 30 seconds with a bonus of
            // 20 take 30 x 10 x 80 / 100 = 240 seconds. The text exists on the training screens
            // for an available unit.
            const double bonus = records::number(records::at(playerFields(), "bonuses", "attackUnitsTrainingSpeed", "value"));
            panel.unitTimeCreateValue->setText(string::timeFormat(
                troops::trainingSeconds(records::number(records::at(object, "createTime")), currentCountOfUnit, bonus)));
        }
        lightExpendResourcesValues();
    });
}

// Colours the costs that keep the order from being larger. If the stock allows 25 units by one
// resource and 30 by another, a count of 25 turns the first red and leaves the second. If the
// building's cap sets the maximum, none turns red.
void UnitInterfaceConstructor::lightExpendResourcesValues() {
    guard(label(":lightExpendResourcesValues").c_str(), [&] {
        if (checkedUnitId.empty()) return;
        const auto red = troops::bindingResources(records::at(unitLevel(checkedUnitId), "needResources"), userResources(),
                                                  currentCountOfUnit, maxCountOfUnit, maxUnitsAtATime());
        const engine::Color binding = colourOf(CONSTANT ? CONSTANT->redTextColor : Rgb{0.717, 0.29, 0.274});
        // Goes over the whole row and not just the red ones, so a figure gets its normal colour
        // back once the count drops below the maximum.
        for (auto& [id, text] : expendResourceValueText)
            if (text) text->fill = red.count(id) ? binding : expendResorceValueColor.color();
    });
}

double UnitInterfaceConstructor::getCountOfExistUnits(const std::string& unitId) {
    return troops::readyCount(playerFields(), unitId);
}

// Tells a price that isn't set from a price of 0: a missing entry is passed on as no price, and
// goldCovers then refuses the order.
bool UnitInterfaceConstructor::checkCreateForGold() {
    const auto price = expendResourceValue.find(ids::resource::gold);
    return troops::goldCovers(price == expendResourceValue.end() ? std::nullopt : std::optional<double>(price->second),
                              records::number(records::at(userResources(), ids::resource::gold, "value")));
}

// Moves the count by one arrow step. At either end stepCount gives the count back unchanged, and
// the method stops there without redrawing anything.
void UnitInterfaceConstructor::changeCountPerOne(double value) {
    guard(label(":changeCountPerOne").c_str(), [&] {
        const double next = troops::stepCount(currentCountOfUnit, maxCountOfUnit, value);
        if (next == currentCountOfUnit) return;
        currentCountOfUnit = next;
        // The handle takes whole positions, so a fraction is cut off and 23.3 becomes 23. The
        // exact count is kept in currentCountOfUnit, which the text and the costs are made from.
        if (panel.countSlider) panel.countSlider->setValue(static_cast<int>(troops::sliderPosition(next, maxCountOfUnit)));
        if (panel.countText) panel.countText->setText(records::numberText(next));
        setUnitsExpendResources();
    });
}

// Turns the handle's position into a count against the present maximum and refreshes the text and
// the costs. It doesn't set the slider again, as the handle is already where the finger put it.
void UnitInterfaceConstructor::sliderListener(int value) {
    guard(label(".sliderListener").c_str(), [&] {
        currentCountOfUnit = troops::sliderCount(maxCountOfUnit, value);
        if (panel.countText) panel.countText->setText(records::numberText(currentCountOfUnit));
        setUnitsExpendResources();
    });
}

// Runs on every frame while the screen is up and copies the player's record into it, so amounts,
// the maximum and newly available units change without the menu being opened again.
void UnitInterfaceConstructor::enterFrame() {
    guard(label(".enterFrame").c_str(), [&] {
        // When the interface or the player is gone, the listener takes itself off and forgets its
        // handle, so the lines below run just while there is a player record to read.
        if (!interface || !USER || !USER->isPresent()) {
            if (frameListener_) stage().loop().removeFrameListener(*frameListener_);
            frameListener_.reset();
            return;
        }
        for (auto& [id, text] : resourceValue)
            if (text) text->setText(string::numberFormat(records::at(userResources(), id, "value")));
        // The stock may have grown or shrunk since the last frame, and the arrows and the slider
        // work with this maximum.
        getMaxCountOfUnit();
        // On the treatment screen the cells are left alone here: the lines below would write the
        // number of ready units into them.
        if (progressType == ids::process::treatment) return;
        for (auto& [unitId, cell] : unitStencilGroup) {
            // A cell goes one way, from unavailable to available. Its flag is set first so that
            // this happens once, and if the unit is the chosen one its panel is rebuilt to swap
            // the notice for the slider and the buttons.
            if (!cell.isEnable && CONSTANT && CONSTANT->isUnitEnable(json(unitId))) {
                cell.isEnable = true;
                if (cell.unitUnenableBg) cell.unitUnenableBg->isVisible = false;
                if (unitId == checkedUnitId) viewCheckedUnitInfo(unitId, true);
            }
            if (cell.count) cell.count->setText(records::numberText(getCountOfExistUnits(unitId)));
        }
    });
}

// Takes the finished batch's panel away and closes the gap. mainGroup must exist, which the caller
// checks.
void UnitInterfaceConstructor::removeInProgressPanel() {
    const double height = inProgressHeight;
    if (auto group = inProgressGroup.lock()) group->removeSelf();
    inProgressGroup = {};
    inProgressBar.reset();
    inProgressId.clear();
    // Follows the removal, so just the remaining parts are moved. They were all placed below the
    // panel, which createInterface makes first, and so they all go up by its height and gap.
    for (const auto& child : mainGroup->children()) child->y -= height;
    interfaceHeight -= height;
    // The list now sits higher on the screen and needs less extra content to bring its last row
    // into sight.
    scrollFixHeight -= height;
    if (scrollView)
        scrollView->setScrollHeight(troops::gridContentHeight(unitScrollStencilHeight, unitScrollStencilCount,
                                                              measures().indentBetweenDivs, scrollFixHeight));
}

// Called when the building's own upgrade bar goes: the list's content loses the extra length that
// was added for it, while the cells stay where they are in the content.
void UnitInterfaceConstructor::currentBuildUpgradeBuildingResponseListner() {
    guard("UnitInterfaceConstructor.currentBuildUpgradeBuildingResponseListner", [&] {
        if (!scrollView) return;
        // Read before the content's height is changed, so the correction below starts from the
        // position the player was at.
        const double y = scrollView->getContentPosition().y;
        scrollFixHeight -= progressBarOnMainWindowHeight;
        scrollView->setScrollHeight(troops::gridContentHeight(unitScrollStencilHeight, unitScrollStencilCount,
                                                              measures().indentBetweenDivs, scrollFixHeight));
        // Scrolled content has a negative y. With a bar 60 high, a list at -200 is moved to -140;
        // at -40 the sum would be 20, past the upper end, so a list that close to the top is left
        // alone.
        if (std::abs(y) >= progressBarOnMainWindowHeight)
            scrollView->scrollToPosition({.y = y + progressBarOnMainWindowHeight, .time = 0});
    });
}

// Stops the frame listener first, so enterFrame can't meet half-cleared cells, then drops the
// handles to the widgets before the base class hides the menu.
void UnitInterfaceConstructor::hide() {
    guard(label(":hide").c_str(), [&] {
        if (frameListener_) stage().loop().removeFrameListener(*frameListener_);
        frameListener_.reset();
        unitStencilGroup.clear();
        panel = {};
        scrollView = {};
        inProgressBar.reset();
        BuildingMenuClass::hide();
    });
}

// --- barracks and wall ------------------------------------------------------------------------------

std::shared_ptr<BuildingBarracksMenuClass> BuildingBarracksMenuClass::create(const std::string& buildingId) {
    // Types and process are set before the menu is put into its layer. They decide which units the
    // list shows, which batch counts as running and which queue is checked; the wall's menu
    // differs from this one in those two values.
    return guard("BuildingBarracksMenuClass:new", [&]() -> std::shared_ptr<BuildingBarracksMenuClass> {
        auto menu = std::shared_ptr<BuildingBarracksMenuClass>(
            new BuildingBarracksMenuClass(buildingId, "BuildingBarracksMenuClass"));
        menu->unitTypes = {1, 2, 3, 4};
        menu->progressType = ids::process::unitsTraining;
        menu->madeHiddenInLayer();
        return menu;
    });
}

std::shared_ptr<BuildingWallMenuClass> BuildingWallMenuClass::create() {
    return guard("BuildingWallMenuClass:new", [&]() -> std::shared_ptr<BuildingWallMenuClass> {
        auto menu = std::shared_ptr<BuildingWallMenuClass>(new BuildingWallMenuClass());
        // Type 5 alone, with a queue of its own: a batch of the barracks' types doesn't show up
        // here as in progress, nor does one of these show up there.
        menu->unitTypes = {5};
        menu->progressType = ids::process::trapsTraining;
        menu->madeHiddenInLayer();
        return menu;
    });
}

void BuildingBarracksMenuClass::createInterface() { UnitInterfaceConstructor::createInterface(); }

// {"userUnitId":"4","unitId":"1","count":55,"removeUserUnitsId":"9"}: only the end of the batch
// the panel shows.
void BuildingBarracksMenuClass::endProgressListner(json& p) {
    guard(label(".endProgressListner").c_str(), [&] {
        if (isRemoved() || !interface || !inProgressGroup || !mainGroup) return;
        // Compared as text, since an id may come as a number or as a string. The end of some other
        // batch leaves the panel as it is.
        if (!p.is_object() || !p.contains("removeUserUnitsId") || records::idText(p["removeUserUnitsId"]) != inProgressId)
            return;
        removeInProgressPanel();
        // The buttons are missing when the chosen unit isn't available, hence the test of each
        // handle.
        for (auto* button : {&panel.goldUpdateButton, &panel.updateButton})
            if (*button) (*button)->setEnabled(true);
        const std::string unitId = records::idText(records::at(p, "unitId"));
        if (auto cell = unitStencilGroup.find(unitId); cell != unitStencilGroup.end() && cell->second.count) {
            // Takes the new count from the player's ready record and not from the message, whose
            // count needn't be that total. The player record must therefore be updated before this
            // listener runs.
            const json& ready = records::at(playerFields(), "farm", "units", records::idText(records::at(p, "userUnitId")));
            cell->second.count->setText(records::numberText(records::number(records::at(ready, "count"))));
        }
    });
}

}  // namespace client
