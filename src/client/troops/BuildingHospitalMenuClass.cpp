/*
 * Builds the hospital menu and runs its treatment queue. The sections are stacked downward through
 * interfaceHeight, each placing itself at the current value and then adding its own height, so
 * their order of creation is their order on the screen. Wounded units are read from the player's
 * records, tiles are keyed by unit id, and the queue is keyed by the player's own unit record id.
 * Adding units changes the queue and then showQueue redraws the figures from it; starting a
 * treatment sends the queue and closes the menu. When the wounded change the tiles are rebuilt,
 * and when a treatment ends its panel goes and the buttons are enabled.
 */
#include "client/troops/BuildingHospitalMenuClass.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// Looked up again on each call, so the amounts are those in the player's fields now. Use the
// reference at once rather than storing it.
const json& userResources() { return records::at(playerFields(), "resources"); }

}  // namespace

// The unit types and the process type are set before the menu is handed out, so they are in place
// even before createInterface sets them again.
std::shared_ptr<BuildingHospitalMenuClass> BuildingHospitalMenuClass::create() {
    return guard("BuildingHospitalMenuClass:new", [&]() -> std::shared_ptr<BuildingHospitalMenuClass> {
        auto menu = std::shared_ptr<BuildingHospitalMenuClass>(new BuildingHospitalMenuClass());
        menu->unitTypes = {1, 2, 3, 4};
        menu->progressType = ids::process::treatment;
        menu->madeHiddenInLayer();
        return menu;
    });
}

// Gives the price of treating one unit at the level that unitLevel finds, as a reference into the
// data and not a copy.
const json& BuildingHospitalMenuClass::treatResourcesOf(const std::string& unitId) const {
    return records::at(unitLevel(unitId), "treatResources");
}

// Translates a unit id, as used by the tiles, into the id used by the queue. A unit with no
// wounded gives an empty string, which callers use as a key without a further check.
std::string BuildingHospitalMenuClass::woundedUserUnitId(const std::string& unitId) const {
    auto found = woundedUnits.byUnit.find(unitId);
    return found == woundedUnits.byUnit.end() ? "" : records::idText(records::at(found->second, "userUnitId"));
}

// The order matters. The main group comes first because the sections are inserted into it, the
// wounded are read before the capacity row prints their number, and the list comes last because
// its height depends on the heights the other sections have recorded.
void BuildingHospitalMenuClass::createInterface() {
    guard("BuildingHospitalMenuClass:createInterface", [&] {
        const auto screen = measures();
        progressType = ids::process::treatment;
        unitTypes = {1, 2, 3, 4};
        // Counts and heights start from zero, so a rebuilt menu takes nothing over from the
        // previous one.
        currentCountOfUnit = maxCountOfUnit = scrollMaxHeight = scrollFixHeight = 0;
        queue = {};
        queue.clear(records::at(DATA, "resources"));
        interfaceHeight = mainWindowHeight;
        mainGroup = stage().newGroup(mainWindowInterface.get());
        getWoundedUnits();
        checkUnitsInProgress();
        createHospitalCapacityDiv();
        createResourcesDiv();
        createButtonsDiv();
        createUnitManageDiv();
        // This is the room left for the list with no progress panel on show; it needs
        // capacityHeight_ and buttonsHeight_, which the two calls above have set. The panels' own
        // heights go into scrollFixHeight instead, and that reaches the list through its content
        // height.
        scrollMaxHeight = screen.H - mainWindowHeightWithoutProgress - resourcesRowHeight - screen.W * 0.528 -
                          capacityHeight_ - buttonsHeight_ - screen.indentBetweenDivs;
        scrollFixHeight = (inProgressGroup ? inProgressHeight : 0) +
                          (buildingMenuProgressBarGroup ? progressBarOnMainWindowHeight : 0);
        createUnitsListScroll();
    });
}

void BuildingHospitalMenuClass::getWoundedUnits() {
    guard("BuildingHospitalMenuClass:getWoundedUnits",
          [&] { woundedUnits = troops::woundedUnits(playerFields(), DATA); });
}

// The handle is emptied first, so each early return leaves it empty. createInterface then counts
// no height for the panel, and endProgressListner finds nothing to end.
void BuildingHospitalMenuClass::checkUnitsInProgress() {
    guard("BuildingHospitalMenuClass:checkUnitsInProgress", [&] {
        inProgressGroup = {};
        const auto treated = troops::unitsInTreatment(playerFields(), DATA);
        if (!treated) return;
        auto made = createObjetInProgressGroup({.id = treated->treatId,
                                                .progressNotify = translate("unitsInTreatNotify"),
                                                .objectName = translate("treated") + "(" +
                                                              records::numberText(treated->count) + ")"});
        if (!made.group) return;
        mainGroup->insert(made.group);
        made.group->y = interfaceHeight;
        inProgressGroup = made.group;
        inProgressBar = made.progressBar;
        inProgressId = treated->treatId;
        // The gap below the panel is part of its height. With a panel 100 high and an indent of
        // 10, the next section starts 110 lower.
        inProgressHeight = made.group->contentBounds().height() + measures().indentBetweenDivs;
        interfaceHeight += inProgressHeight;
    });
}

void BuildingHospitalMenuClass::createHospitalCapacityDiv() {
    guard("BuildingHospitalMenuClass:createHospitalCapacityDiv", [&] {
        const auto screen = measures();
        const double height = screen.W * 0.1;
        hospitalCapacityGroup = stage().newGroup(mainGroup.get());
        hospitalCapacityGroup->y = interfaceHeight;
        createBorderBackground({.group = hospitalCapacityGroup, .y = 0, .type = "top"});
        // The level is held as text and std::stod throws if it does not begin with a number, so it
        // must be set before this section is built. A level without a record shows a capacity of
        // 0.
        const json* current = levelRecord(std::stod(level));
        const json& capacity = current ? records::at(*current, "values", "hospitalMaxAmount") : records::nullJson();
        const Rgb grey = CONSTANT ? CONSTANT->greyTextColor : Rgb{0.364, 0.364, 0.364};
        // Draws one icon with its figure and returns the figure, so that showQueue can change it
        // later. On a screen 900 wide the shares 0, 1/3 and 2/3 put the icons at 0, 300 and 600
        // plus the indent, and each text 72 to the right of its icon's left edge.
        const auto value = [&](double share, const char* icon, const std::string& text) {
            const double x = screen.W * share + screen.indentBetweenDivs;
            createImage({.group = hospitalCapacityGroup, .x = x, .y = height / 2, .anchor_x = 0, .scale = screen.W * 0.07,
                         .scaleType = "x", .file = std::string("images/buildingMenu/hospital/") + icon + ".png"});
            return createTitle({.group = hospitalCapacityGroup, .x = x + screen.W * 0.08, .y = height / 2, .anchor_x = 0,
                                .color = Colour{grey[0], grey[1], grey[2]}, .txt = text, .txt_size = 24 * screen.textScale});
        };
        capacityValue = value(0, "capacity", string::numberFormat(capacity.is_null() ? json(0) : capacity));
        patientsValue = value(1.0 / 3, "patients", string::numberFormat(woundedUnits.patientsCount));
        treatValue = value(2.0 / 3, "treat", "0");
        createBorderBackground({.group = hospitalCapacityGroup, .y = height, .type = "bottom"});
        capacityHeight_ = height + screen.indentBetweenDivs;
        interfaceHeight += capacityHeight_;
    });
}

void BuildingHospitalMenuClass::createButtonsDiv() {
    guard("BuildingHospitalMenuClass:createButtonsDiv", [&] {
        const auto screen = measures();
        // The height follows from the 301 by 66 picture: on a screen 1000 wide a button is 328
        // wide and about 72 high.
        const double width = screen.W * 0.328, height = width / 301 * 66;
        hospitalButtonsGroup = stage().newGroup(mainGroup.get());
        hospitalButtonsGroup->y = interfaceHeight;
        const auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        // The three stand at one width on the screen; the first one's picture is the wider one (382 units
        // to 301), so it is drawn smaller and its label is larger in its units to read as the others'.
        const auto make = [&](double share, int frame, const char* key, bool black, std::function<void()> act) {
            // The ratio of the two shares enlarges the label by as much as the picture is shrunk;
            // 382 to 301 is about 1.27, so a size of 20 becomes about 25. If either share is zero
            // or less, the ratio falls back to 1 and no division takes place.
            const double own = pictureShare(1, frame), usual = pictureShare(1, 5);
            const double toUsual = own > 0 && usual > 0 ? own / usual : 1;
            return createButton({.group = hospitalButtonsGroup, .x = screen.W * share, .y = height / 2, .scale = width,
                                 .scaleType = "x", .sheet = sheet, .defaultFrame = frame, .overFrame = 3,
                                 .title = translate(key), .labelY = -66 * 0.18,
                                 .fontSize = labelSize(20) * toUsual,
                                 .labelColor = black ? std::optional<LabelColor>(LabelColor{{0, 0, 0, 1}}) : std::nullopt,
                                 .onEvent = bound([act](const engine::TouchEvent& event) {
                                     // Other touch phases are ignored, so one press and release
                                     // plays one sound and acts once.
                                     if (event.phase != engine::TouchPhase::ended) return;
                                     services().port<Sound>().playSound("buttonClick");
                                     act();
                                 })});
        };
        // The centres fit the width of 0.328: the buttons cover 0.004 to 0.332, 0.336 to 0.664 and
        // 0.668 to 0.996 of the screen. Changing the width means moving the centres too.
        allToQueueButton = make(0.168, 10, "allToLine", false, [this] { authomaticAddToTreatQueueListener(); });
        goldTreatButton = make(0.5, 5, "goldTreat", true, [this] { startTreat(true); });
        treatButton = make(0.832, 1, "startTreat", false, [this] { startTreat(false); });
        // The price starts as a blank and not as 0, the same look showQueue gives it when the
        // queue is empty.
        treatGoldValue = createTitle({.group = hospitalButtonsGroup, .x = screen.W * 0.5, .y = height * 0.72,
                                      .color = Colour{0, 0, 0}, .txt = " ", .txt_size = 18 * screen.textScale});
        treatTimeValue = createTitle({.group = hospitalButtonsGroup, .x = screen.W * 0.832, .y = height * 0.72,
                                      .txt = "00:00", .txt_size = 18 * screen.textScale});
        buttonsHeight_ = height + screen.indentBetweenDivs;
        interfaceHeight += buttonsHeight_;
    });
}

// Checks run before anything is sent: first the process queue, then whether the treatment queue
// can be treated, then the gold. Too little gold opens a popup and returns with the menu and the
// queue untouched. Otherwise the menu closes straight after sending, without waiting for the
// answer.
void BuildingHospitalMenuClass::startTreat(bool forGold) {
    guard(forGold ? "BuildingHospitalMenuClass:goldTreat" : "BuildingHospitalMenuClass:startTreat", [&] {
        if (!USER || !USER->checkQueuesRange(ids::process::treatment, true)) return;
        if (!queue.canTreatFlag) return;
        json p = {{"treatUnits", queue.treatUnits()}};
        if (forGold) {
            if (!checkTreatForGold()) {
                services().port<Popups>().openPopup(translate("noGold"), "opm", {{"question", translate("noGoldQuestion")}},
                                             nullptr);
                return;
            }
            // The flag is added for gold alone; an ordinary start leaves the key out instead of
            // sending false.
            p["forGoldFlag"] = true;
        }
        if (networkManager) networkManager->send({{"route", "startTreat"}, {"p", p}});
        services().port<Navigation>().closeMenu();
    });
}

// Having exactly the price is enough: 50 held pays for 50. A missing gold total or a missing gold
// record counts as not affordable.
bool BuildingHospitalMenuClass::checkTreatForGold() {
    const auto gold = queue.totals.find(ids::resource::gold);
    const json& held = records::at(userResources(), ids::resource::gold, "value");
    return gold != queue.totals.end() && !held.is_null() && gold->second <= records::number(held);
}

void BuildingHospitalMenuClass::createUnitsListScroll() {
    guard("BuildingHospitalMenuClass:createUnitsListScroll", [&] {
        const auto screen = measures();
        // Clearing the choice makes addUnitsInScroll select the first tile it creates.
        checkedUnitId.clear();
        unitsScrollGroup = stage().newGroup(mainGroup.get());
        unitsScrollGroup->y = interfaceHeight;
        createBorderBackground({.group = unitsScrollGroup, .y = 0, .type = "top"});
        // The screen height stands in as the content height until addUnitsInScroll knows how many
        // tiles there are and sets the real one.
        scrollView = createScrollView({.left = 0, .top = 0, .width = screen.W, .height = scrollMaxHeight,
                                       .scrollHeight = screen.H, .hideBackground = true});
        if (scrollView) unitsScrollGroup->insert(scrollView);
        addUnitsInScroll();
    });
}

// Fills the list in the order woundedByCount gives and keeps a choice that is already set; without
// one, the first unit is chosen. It empties the tile map but does not remove old tiles from the
// screen, so on a refill clearUnitsListScroll has to run before it.
void BuildingHospitalMenuClass::addUnitsInScroll() {
    guard("BuildingHospitalMenuClass:addUnitsInScroll", [&] {
        if (!scrollView) return;
        const auto screen = measures();
        unitStencilGroup.clear();
        unitScrollStencilCount = 0;
        int key = 0;
        for (const auto& unitId : troops::woundedByCount(woundedUnits)) {
            createUnitInScrollStencil(unitId, ++key);
            if (checkedUnitId.empty()) checkedUnitId = unitId;
        }
        // With no wounded the chosen id is not found among the tiles, and the code goes on to the
        // empty hospital view.
        auto chosen = unitStencilGroup.find(checkedUnitId);
        if (chosen != unitStencilGroup.end()) {
            scrollView->setScrollHeight(troops::gridContentHeight(unitScrollStencilHeight, unitScrollStencilCount,
                                                                  screen.indentBetweenDivs, scrollFixHeight));
            if (chosen->second.activeBg) chosen->second.activeBg->isVisible = true;
            viewCheckedUnitInfo(checkedUnitId, chosen->second.isEnable);
            return;
        }
        // The sections are made transparent, not removed, so their handles stay valid for later
        // calls. The panel of a running treatment is not in this list and stays visible.
        for (auto* group : {&hospitalCapacityGroup, &resourcesGroup, &hospitalButtonsGroup, &unitsScrollGroup})
            if (*group) (*group)->alpha = 0;
        if (unitsManageGroup) unitsManageGroup->alpha = 0;
        // The notice is created once; a later refill that again finds nobody must not lay a second
        // one over it.
        if (noUnits) return;
        const Rgb grey = CONSTANT ? CONSTANT->greyTextColor : Rgb{0.364, 0.364, 0.364};
        noUnits = createTitle({.group = mainGroup, .x = screen.W / 2, .y = screen.H / 2,
                               .anchor_y = 0, .color = Colour{grey[0], grey[1], grey[2]},
                               .txt = translate("emptyHospital"), .txt_size = 38 * screen.textScale});
    });
}

void BuildingHospitalMenuClass::clearUnitsListScroll() {
    guard("BuildingHospitalMenuClass:clearUnitsListScroll", [&] {
        // The groups are removed before the map is cleared, because the map is the way to reach
        // them. A group that is already gone fails to lock and is skipped.
        for (auto& [unitId, cell] : unitStencilGroup)
            if (auto group = cell.group.lock()) group->removeSelf();
        unitStencilGroup.clear();
    });
}

// Gives the full number of wounded of this kind, without taking off those already queued; a unit
// that is not wounded gives 0.
double BuildingHospitalMenuClass::getCountOfExistUnits(const std::string& unitId) {
    auto found = woundedUnits.byUnit.find(unitId);
    return found == woundedUnits.byUnit.end() ? 0 : records::number(records::at(found->second, "count"));
}

// The limit comes from the price of one unit, the resources held and the number wounded. With no
// unit chosen it is 0.
void BuildingHospitalMenuClass::getMaxCountOfUnit() {
    guard("BuildingHospitalMenuClass:getMaxCountOfUnit", [&] {
        maxCountOfUnit = checkedUnitId.empty() ? 0
                                               : troops::treatMaximum(treatResourcesOf(checkedUnitId), userResources(),
                                                                      getCountOfExistUnits(checkedUnitId));
    });
}

// Shows what the resources would come to with the count now selected, without changing the queue.
// It goes through the resources in the chosen unit's price, so the texts of others keep their last
// value. Gold is left out because it has its own figure on the gold button.
void BuildingHospitalMenuClass::setUnitsExpendResources(bool notIgnored) {
    guard("BuildingHospitalMenuClass:setUnitsExpendResources", [&] {
        if (checkedUnitId.empty()) return;
        const json& treat = treatResourcesOf(checkedUnitId);
        const std::string userUnitId = woundedUserUnitId(checkedUnitId);
        for (const auto& [id, amount] : records::asMap(treat).items()) {
            if (id == ids::resource::gold) continue;
            auto text = expendResourceValueText.find(id);
            if (text == expendResourceValueText.end() || !text->second) continue;
            text->second->setText(records::numberText(queue.preview(id, userUnitId, currentCountOfUnit, treat, notIgnored)));
        }
    });
}

// A tap chooses without the click sound.
void BuildingHospitalMenuClass::chooseUnit(const std::string& unitId) {
    guard("BuildingHospitalMenuClass.unitTapListener", [&] { selectUnit(unitId); });
}

void BuildingHospitalMenuClass::addTreatButtonListener() {
    guard("BuildingHospitalMenuClass:addTreatButtonListener", [&] {
        if (checkedUnitId.empty()) return;
        if (panel.countSlider) panel.countSlider->setValue(0);
        if (panel.countText) panel.countText->setText("0");
        // The count is read here, after the slider has been moved to 0, so moving the slider from
        // code must not change currentCountOfUnit. It is zeroed after this line for the same
        // reason: earlier, nothing would be queued.
        queue.queue(woundedUserUnitId(checkedUnitId), checkedUnitId, currentCountOfUnit, treatResourcesOf(checkedUnitId));
        currentCountOfUnit = 0;
        showQueue();
    });
}

// Figures are worked out afresh from the wounded and the queue, never adjusted from what is on
// show, so repeated calls give the same result. With 100 patients, 40 of one kind, and 15 of those
// queued, that tile shows 25, the patients 85 and the treated 15.
void BuildingHospitalMenuClass::showQueue() {
    const double queued = queue.queuedUnits();
    for (auto& [unitId, cell] : unitStencilGroup) {
        if (!cell.count) continue;
        auto entry = queue.entries.find(woundedUserUnitId(unitId));
        const double taken = entry == queue.entries.end() ? 0 : entry->second.count;
        cell.count->setText(records::numberText(getCountOfExistUnits(unitId) - taken));
    }
    if (patientsValue) patientsValue->setText(string::numberFormat(woundedUnits.patientsCount - queued));
    if (treatValue) treatValue->setText(string::numberFormat(queued));
    // The cast drops fractions of a second, so 90.7 is shown as 90.
    if (treatTimeValue) treatTimeValue->setText(string::timeFormat(static_cast<long>(queue.seconds(DATA))));
    for (auto& [id, text] : expendResourceValueText)
        if (text) text->setText(records::numberText(queue.totals[id]));
    if (treatGoldValue) {
        const double gold = queue.totals[ids::resource::gold];
        treatGoldValue->setText(queue.entries.empty() ? " " : records::numberText(gold));
    }
}

// Each kind at what the whole stock pays for, most numerous first; then the figures follow the new
// queue (also when nothing was added) and the panel's controls stay on the unit it shows.
void BuildingHospitalMenuClass::authomaticAddToTreatQueueListener() {
    guard("BuildingHospitalMenuClass:authomaticAddToTreatQueueListener", [&] {
        // Once the queue carries this flag, another tap changes nothing.
        if (queue.authomaticAddFlag) return;
        troops::queueAll(queue, woundedUnits, userResources(), DATA);
        // A count picked on the slider but not yet added is dropped, so it cannot be added on top
        // of what was queued for the whole hospital.
        currentCountOfUnit = 0;
        if (panel.countSlider) panel.countSlider->setValue(0);
        if (panel.countText) panel.countText->setText("0");
        getMaxCountOfUnit();
        showQueue();
    });
}

// Rereads the wounded and rebuilds the tiles. The earlier choice survives if that unit is still
// wounded; otherwise it is cleared and the first remaining unit is chosen. The old tiles are
// removed first, while the map still leads to them.
void BuildingHospitalMenuClass::updateWoundedUnitsCount() {
    guard("BuildingHospitalMenuClass:updateWoundedUnitsCount", [&] {
        if (!interface || !scrollView) return;
        getWoundedUnits();
        const std::string chosen = checkedUnitId;
        clearUnitsListScroll();
        if (!woundedUnits.byUnit.count(chosen)) checkedUnitId.clear();
        addUnitsInScroll();
    });
}

// The end of a treatment: the answer has already replaced the unit records.
void BuildingHospitalMenuClass::endProgressListner(json& ) {
    // The message itself is not read; the player's records decide. If they still show units in
    // treatment, the panel stays and no button is touched.
    guard("BuildingHospitalMenuClass.endProgressListner", [&] {
        if (isRemoved() || !interface || !inProgressGroup || !mainGroup) return;
        if (troops::unitsInTreatment(playerFields(), DATA)) return;
        removeInProgressPanel();
        // Buttons that were not created are skipped, including the add button of a unit panel that
        // is not there.
        for (auto* button : {&allToQueueButton, &goldTreatButton, &treatButton, &panel.addTreatButton})
            if (*button) (*button)->setEnabled(true);
    });
}

}  // namespace client
