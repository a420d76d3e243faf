/*
 * Runs the screen of one building: a main window for a building that stands, and an upgrade window
 * with requirements, rewards and two build buttons. show() finds the player's own record and picks
 * the window. While the upgrade window is up, a frame listener compares it with the player's data
 * and refreshes lines, price, time and buttons. A press sends the request and closes the menu; the
 * level moves when the server's answer comes in. The level is held twice, as text in level for
 * keys and captions and as JSON in levelValue for the request, and both must change together.
 */
#include "client/buildings/BuildingMenuClass.h"

#include <algorithm>
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GamePieces.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/FitText.h"
#include "client/uikit/ThreeSlice.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/records/Bounded.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// The construction queue (process type "1") has a free place; `showPopup` says so when it has none.
bool freeConstructionSlot(bool showPopup) { return USER && USER->checkQueuesRange(ids::queue::constructions, showPopup); }

}  // namespace

BuildingMenuClass::BuildingMenuClass(std::string id) : id(std::move(id)) {}

// The constructor just stores the id; the hidden group is made in a second step, once a shared_ptr
// already owns the menu.
std::shared_ptr<BuildingMenuClass> BuildingMenuClass::create(const std::string& id) {
    return guard("BuildingMenuClass:new", [&]() -> std::shared_ptr<BuildingMenuClass> {
        auto menu = std::shared_ptr<BuildingMenuClass>(new BuildingMenuClass(id));
        menu->madeHiddenInLayer();
        return menu;
    });
}

// Sets the two block heights before any window is filled. With a width of 600 the header gets
// 125.4 and the progress row 58.2. The second is used twice, to make room for the row and to close
// the gap when it goes, so it must not change in between.
void BuildingMenuClass::madeHiddenInLayer() {
    const auto screen = measures();
    buildingMenuHeaderHeight = screen.W * 0.209;
    progressBarOnMainWindowHeight = screen.W * 0.097;
    // Without a group in slot 1 the new group is made with a null parent.
    engine::Group* layer = globalGroup[1] ? globalGroup[1].get() : nullptr;
    madeHidden(stage().newGroup(layer));
}

const json& BuildingMenuClass::buildingData() const { return records::at(DATA, "buildings", id); }

// Looks a level up in the building's static data by its number as text, so level 3 is read under
// "3". Null means there is no such level. The pointer leads into DATA, so it must not be kept past
// a change of that data.
const json* BuildingMenuClass::levelRecord(double at) const {
    const json& record = records::at(buildingData(), "levels", records::numberText(at));
    return record.is_object() ? &record : nullptr;
}

// The player's record of this building, or null when he has none. A non-null result also proves
// that userBuildingId is set, which is why callers dereference it right after checking the record.
const json* BuildingMenuClass::ownRecord() const {
    if (!userBuildingId) return nullptr;
    const json& record = records::at(playerFields(), "farm", "buildings", *userBuildingId);
    return record.is_object() ? &record : nullptr;
}

// Level "3" of a building with 30 level entries reads "3/30".
std::string BuildingMenuClass::levelText() const {
    return level + "/" + std::to_string(records::asMap(records::at(buildingData(), "levels")).size());
}

void BuildingMenuClass::show(const json& options) {
    guard("BuildingMenuClass:show", [&] {
        ScreenClass::show(options);
        id = records::idText(records::at(options, "id"));
        bool found = false;
        // The farm's map is not keyed by buildingId, so it is searched, and the first record of
        // this kind of building wins. An empty userBuildingId falls back to the map key: a record
        // under "41" without its own id gives "41".
        for (const auto& [key, record] : records::asMap(records::at(playerFields(), "farm", "buildings")).items()) {
            if (records::idText(records::at(record, "buildingId")) == id) {
                levelValue = records::at(record, "level");
                level = records::numberText(records::number(levelValue));
                userBuildingId = records::idText(records::at(record, "userBuildingId"));
                if (userBuildingId->empty()) userBuildingId = key;
                found = true;
                break;
            }
        }
        if (!found) {
            userBuildingId.reset();
            // With no record of his own, the level from the options is taken only while level is
            // still "0"; a missing one becomes 0.
            if (level == "0") {
                const json& given = records::at(options, "level");
                levelValue = given.is_null() ? json(0) : given;
                level = records::numberText(records::number(levelValue, 0));
            }
        }
        // Used where the window is the first one shown, so closing it has to close the menu. The
        // upgrade window opened from the main window gets nullptr instead.
        const auto close = [] { services().port<Navigation>().closeMenu(); };
        // At level 0 there is nothing built to show, so the main window is skipped and the upgrade
        // window is the first one.
        if (records::number(json(level)) == 0 || records::isSet(records::at(options, "showUpdateBuildingMenu"))) {
            fillUpdateBuildingWindow(close);
            return;
        }
        // The close button closes the menu itself.
        mainWindowInterface = createWindowInterface({.headerTitle = std::string(textKey("buildings")), .closeFunction = close});
        if (mainWindowInterface) interface->group->insert(mainWindowInterface);
        fillMainWindow();
    });
}

void BuildingMenuClass::fillMainWindow() {
    guard("BuildingMenuClass:fillMainWindow", [&] {
        const auto screen = measures();
        // mainWindowHeight is the y at which the next block goes. Both values start below the
        // window's header and grow by the building header, but only mainWindowHeight grows by the
        // progress row, so their difference is the room that row takes.
        mainWindowHeight = mainWindowHeightWithoutProgress = screen.headerHeight;
        createBackground({.group = mainWindowInterface});

        auto header = stage().newGroup(mainWindowInterface.get());
        header->y = mainWindowHeight;
        auto name = createTitle({.group = header, .x = screen.W * 0.445, .y = buildingMenuHeaderHeight * 0.25,
                                 .txt = gameName(buildingData()), .txt_size = looks::windowTitle()});
        // Between the picture (to 0.273 W) and the upgrade button (from 0.65 W); a name too long for
        // one line there even at the smallest size ("Королевская мастерская") takes two.
        if (name) {
            name->name = "buildingName";
            const double room = screen.W * 0.33, smallest = 22 * screen.textScale, size = name->fontSize();
            shrinkFontToFit(*name, room, smallest);
            if (name->width() > room) {
                // The first shrink has changed the font size, so the size read before it is put
                // back. The name is then wrapped to the room and shrunk again, this time so that
                // its words stay whole.
                name->setFontSize(size);
                name->setAlign(engine::TextAlign::Center);
                name->setBoxWidth(room);
                shrinkFontToKeepWords(*name, smallest);
                // y is the middle of the text, so a tall name would stick out at the top. At a
                // width of 600 and a height of 80, y moves from 31.35 to 46 and the top edge stays
                // 6 below the header's.
                name->y = std::max(name->y, name->height() / 2 + screen.W * 0.01);
            }
        }
        // The width comes to about 0.246 W around a centre at 0.15 W, so the picture ends at about
        // 0.273 W. The room for the name is reckoned from that edge, so the two change together.
        auto picture = createImage({.group = header, .x = screen.W * 0.15, .y = buildingMenuHeaderHeight / 2,
                                    .scale = screen.W * 0.348 * 0.707, .scaleType = "x",
                                    .file = "images/buildingMenu/buildings/" + id + ".png"});
        if (picture) picture->name = "buildingPicture";
        mainLevelTitle = createTitle({.group = header, .x = screen.W * 0.15, .y = buildingMenuHeaderHeight * 0.88,
                                      .txt = levelText(), .txt_size = looks::levelCaption()});
        createButton(looks::upgradeButton({.group = header, .x = screen.W * 0.8, .y = buildingMenuHeaderHeight / 2,
                                           .scale = screen.W * 0.3, .scaleType = "x",
                                           .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                           .title = translate("upgrade"), .fontSize = labelSize(26),
                                           .onEvent = bound([this](const engine::TouchEvent& event) {
                                               // The upgrade window is laid into the same interface
                                               // group while the main window stays.
                                               if (!kit::tapped(event)) return;
                                               fillUpdateBuildingWindow(nullptr);
                                           })}));
        mainWindowHeight += buildingMenuHeaderHeight;
        mainWindowHeightWithoutProgress += buildingMenuHeaderHeight;

        // A running construction gets its row under the header. The row is found by process type
        // and userBuildingId, the same pair the process panel is asked for elsewhere.
        const json* record = ownRecord();
        if (record && records::isSet(records::at(*record, "inBuildFlag"))) {
            auto row = createProgressBarGroup(*this, {.progressType = ids::process::construction, .progressId = *userBuildingId});
            if (row) {
                mainWindowInterface->insert(row);
                row->y = mainWindowHeight;
                buildingMenuProgressBarGroup = row;
                mainWindowHeight += progressBarOnMainWindowHeight;
            }
        }
        // Called last, when mainWindowHeight already includes the header and a possible progress
        // row.
        getBuildingFunction();
    });
}

// The building's own part of the main window; here it is just a notice popup, with nothing put
// into the window and no mainGroup made.
void BuildingMenuClass::getBuildingFunction() { inDevelopingPopup(); }

// Makes two nested backgrounds, one of full width and one of 0.984 W set half an indent lower. The
// group has no parent yet, so the caller inserts it, and the returned pieces let him stretch the
// centres and set the bottoms.
BuildingMenuClass::PanelBackgrounds BuildingMenuClass::createGroupWithPanelBackgrounds() {
    return guard("BuildingMenuClass:createGroupWithPanelBackgrounds", [&]() -> PanelBackgrounds {
        const auto screen = measures();
        PanelBackgrounds panel;
        panel.group = stage().newGroup(nullptr);
        const std::string light = "images/backgrounds/lightBlue/", dark = "images/backgrounds/darkBlue/";
        // The bottoms stay at the top until the caller knows the height.
        ThreeSlice main = ThreeSlice::make(*panel.group, light + "topImage.png", light + "centerImage.png",
                                           light + "bottomImage.png", screen.W, screen.W / 2, 0, 1);
        ThreeSlice second = ThreeSlice::make(*panel.group, dark + "topImage.png", dark + "centerImage.png",
                                             dark + "bottomImage.png", screen.W * 0.984, screen.W / 2,
                                             screen.indentBetweenDivs * 0.5, 1);
        for (auto* bottom : {&main.bottom, &second.bottom})
            if (auto node = bottom->lock()) node->y = 0;
        panel.mainBackgroundTop = main.top;
        panel.mainBackgroundCenter = main.centre;
        panel.mainBackgroundBottom = main.bottom;
        panel.secondBackgroundTop = second.top;
        panel.secondBackgroundCenter = second.centre;
        panel.secondBackgroundBottom = second.bottom;
        return panel;
    });
}

// Puts the running-process panel into mainGroup, which must exist by then, with its top at the
// given y. When no panel could be made it returns false and leaves the inProgress members
// untouched.
bool BuildingMenuClass::placeInProgress(const InProgressOptions& options, double top) {
    auto made = createObjetInProgressGroup(options);
    if (!made.group) return false;
    mainGroup->insert(made.group);
    made.group->y = top;
    inProgressGroup = made.group;
    inProgressBar = made.progressBar;
    // The panel's height plus one indent, so content placed below can use the value as it is: 150
    // high with an indent of 10 gives 160.
    inProgressHeight = made.group->contentBounds().height() + measures().indentBetweenDivs;
    return true;
}

BuildingMenuClass::InProgressPanel BuildingMenuClass::createObjetInProgressGroup(const InProgressOptions& options) {
    return guard("BuildingMenuClass:createObjetInProgressGroup", [&]() -> InProgressPanel {
        const auto screen = measures();
        // Copied to locals because the button's handler captures them by value and runs long after
        // this call, when progressType may have changed.
        const std::string type = progressType, processId = options.id;
        const auto row = services().port<ProcessPanel>().progressRow(type, processId);
        // Thrown before any node is made, so a process that has already ended leaves no half-built
        // panel behind.
        if (!row) throw std::runtime_error("no running process " + type + "/" + processId);
        InProgressPanel panel;
        panel.group = stage().newGroup(nullptr);
        createBorderBackground({.group = panel.group, .y = 0, .type = "top"});
        // y is the running top of the next piece. It grows by the real height of each text, so a
        // notice wrapped over several lines pushes the name and the button down.
        double y = screen.indentBetweenDivs;
        // An empty text goes in as one space, so createTitle() does not get an empty string here.
        panel.notifyText = createTitle({.group = panel.group, .x = screen.W / 2, .y = y, .anchor_y = 0,
                                        .color = Colour{0, 0, 0},
                                        .txt = options.progressNotify.empty() ? " " : options.progressNotify,
                                        .txt_size = 14 * screen.textScale, .width = screen.W * 0.96, .align = "center"});
        y += panel.notifyText ? panel.notifyText->height() : 0;
        panel.objectName = createTitle({.group = panel.group, .x = screen.W / 2, .y = y, .anchor_y = 0,
                                        .color = Colour{0, 0, 0},
                                        .txt = options.objectName.empty() ? " " : options.objectName,
                                        .txt_size = looks::smallText()});
        y += (panel.objectName ? panel.objectName->height() : 0) + screen.indentBetweenDivs;
        const double buttonX = CONSTANT ? CONSTANT->rightProgressButtonPosition : screen.W * 0.8;
        panel.accelerateButton = createButton(
            looks::accelerateButton({.group = panel.group, .x = buttonX, .y = y, .anchor_y = 0, .scale = screen.W * 0.328, .scaleType = "x",
                                     .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                     .title = translate("accelerate"), .fontSize = labelSize(29),
                                     .onEvent = bound([type, processId](const engine::TouchEvent& event) {
                                         if (!kit::tapped(event)) return;
                                         // The values of the moment of the tap, not of the panel's making.
                                         const auto now = services().port<ProcessPanel>().progressRow(type, processId);
                                         // The process may have ended while the panel was still on
                                         // screen; the tap then opens nothing.
                                         if (!now) return;
                                         services().port<Navigation>().openUniqueMenu("acceleratorsListMenu",
                                                                               speedUpListData(type, processId, *now));
                                     })}));
        const double currentValue = row->currentValue;
        const double maxValue = row->maxValue;
        panel.progressBar = ProgressBarClass::create(processBarLook({.id = processId,
                                                                     .maxValue = maxValue,
                                                                     .currentValue = currentValue,
                                                                     .needTimer = true,
                                                                     .newProgress = NewProgress::yes,
                                                                     .progressBarType = type}));
        // Needed twice below: half of it centres the bar on the button, and the whole of it places
        // the bottom border. Without a button it is 0.
        const double buttonHeight = panel.accelerateButton ? panel.accelerateButton->contentBounds().height() : 0;
        if (panel.progressBar) {
            if (auto barGroup = panel.progressBar->interface.group) {
                panel.group->insert(barGroup);
                barGroup->x = CONSTANT ? CONSTANT->leftProgressBarPosition : screen.W * 0.05;
                barGroup->y = y + buttonHeight / 2;
            }
            // The bar takes a share from 0 to 1: 150 of 600 gives 0.25. A maximum of 0 gives 0
            // instead of a division by zero.
            panel.progressBar->setValue(maxValue != 0 ? currentValue / maxValue : 0);
            // The bar is entered with the process panel under the same type and id as the
            // process's row, and the key it returns is kept on the bar.
            panel.progressBar->key = services().port<ProcessPanel>().addToMinorProgresses(type, processId, panel.progressBar);
        }
        createBorderBackground({.group = panel.group, .y = y + buttonHeight + screen.indentBetweenDivs, .type = "bottom"});
        return panel;
    });
}


// Builds the upgrade window from top to bottom: header, buttons or progress row, scrolled lists,
// then the frame listener. The lists need the scroll view and the button refresh needs the
// buttons, so this order has to stay.
void BuildingMenuClass::fillUpdateBuildingWindow(std::function<void()> closeFunction) {
    guard("BuildingMenuClass:fillUpdateBuildingWindow", [&] {
        const auto screen = measures();
        updateBuildInterface = createWindowInterface(
            {.headerTitle = std::string(textKey("buildings")), .closeFunction = closeFunction});
        // Without a window there is no parent for the rest, and the frame listener is not started
        // either.
        if (!updateBuildInterface) return;
        interface->group->insert(updateBuildInterface);
        createBackground({.group = updateBuildInterface});

        // The header group: picture and level at the left, the two buttons or the running construction.
        auto header = stage().newGroup(updateBuildInterface.get());
        header->name = "updateHeaderBuildingMenuGroup";
        header->y = screen.headerHeight;
        // Picture area, an indent above and below, and one button row. At a width of 602 a button
        // is 270.9 wide, its scale 0.9 and its height 59.4; with an indent of 10 the header is
        // 210.7 + 20 + 59.4 = 290.1 high.
        const double headerHeight = screen.W * 0.35 + 2 * screen.indentBetweenDivs + screen.W * 0.45 / 301 * 66;
        auto panel = stage().newRect(header.get(), screen.W * 0.984, headerHeight);
        panel->anchorY = 0;
        panel->x = screen.W / 2;
        panel->setFillColor(0.17, 0.25, 0.45);
        createTitle({.group = header, .x = screen.W / 2, .y = screen.W * 0.03, .txt = gameName(buildingData()),
                     .txt_size = looks::windowTitle()});
        createImage({.group = header, .x = screen.W * 0.174, .y = screen.W * 0.2, .scale = screen.W * 0.26,
                     .scaleType = "x", .file = "images/buildingMenu/buildings/" + id + ".png"});
        levelTitle = createTitle({.group = header, .x = screen.W * 0.174, .y = screen.W * 0.33, .txt = levelText(),
                                  .txt_size = looks::levelCaption()});
        createImage({.group = header, .x = screen.W * 0.304, .y = screen.W * 0.07, .anchor_x = 1, .anchor_y = 0,
                     .scale = screen.W * 0.148, .scaleType = "x", .file = "images/buildingMenu/corner.png"});
        infoButton = createButton({.group = header, .x = screen.W * 0.27, .y = screen.W * 0.1, .scale = screen.W * 0.06,
                                   .scaleType = "x", .defaultFile = "images/buttons/info.png",
                                   .overFile = "images/buttons/info_pressed.png", .needLabel = true,
                                   .onEvent = bound([this](const engine::TouchEvent& event) {
                                       if (!kit::tapped(event)) return;
                                       services().port<Popups>().openFullWindowPopup(
                                           "BuildingsAndResearchesInfoFullWindowPopupClass",
                                           {{"type", "buildings"}, {"objectId", id}, {"level", level}});
                                   })});

        // The buttons row below the picture; each button is one 301 x 66 frame of the shared sheet.
        const bool first = records::number(json(level)) == 0;
        const double buttonWidth = screen.W * 0.45, buttonScale = buttonWidth / 301;
        // The middle of the row, 33 being half the frame's height of 66. At a width of 602 and an
        // indent of 10 that is 210.7 + 10 + 29.7 = 250.4, which leaves one indent free below the
        // row.
        const double rowY = screen.W * 0.35 + screen.indentBetweenDivs + 33 * buttonScale;
        buttonsGroup = stage().newGroup(header.get());
        const auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        // Centres at 0.26 W and 0.74 W with a width of 0.45 W leave a gap of 0.03 W between the
        // buttons. The label offsets are divided by buttonScale to turn a distance on the screen
        // into the frame's own units.
        goldUpdateButton = createButton({.group = buttonsGroup, .x = screen.W * 0.26, .y = rowY,
                                         .scale = buttonWidth, .scaleType = "x", .sheet = sheet,
                                         .defaultFrame = 5, .overFrame = 3,
                                         .title = translate(first ? "builtInstantly" : "updateInstantly"),
                                         .labelX = -screen.W * 0.03 / buttonScale,
                                         .fontSize = labelSize(19),
                                         .labelColor = LabelColor{{0, 0, 0, 1}, std::nullopt},
                                         .onEvent = bound([this](const engine::TouchEvent& event) {
                                             if (event.phase == engine::TouchPhase::ended) pressBuild(true);
                                         })});
        updateButton = createButton({.group = buttonsGroup, .x = screen.W * 0.74, .y = rowY,
                                     .scale = buttonWidth, .scaleType = "x", .sheet = sheet, .defaultFrame = 1,
                                     .overFrame = 3, .title = translate(first ? "build" : "upgrade"),
                                     .labelY = -screen.W * 0.016 / buttonScale, .fontSize = labelSize(22),
                                     .onEvent = bound([this](const engine::TouchEvent& event) {
                                         if (event.phase == engine::TouchPhase::ended) pressBuild(false);
                                     })});
        if (updateButton) updateButton->name = "updateButton";
        // The price at the gold button's right end, the time under the build button's label.
        price = nextLevelGoldAmount();
        priceTitle = createTitle({.group = buttonsGroup, .x = screen.W * 0.26 + buttonWidth / 2 - screen.W * 0.025,
                                  .y = rowY, .anchor_x = 1, .color = Colour{0, 0, 0},
                                  .txt = std::to_string(price.shown), .txt_size = looks::smallText()});
        // Starts as a space and is filled by setUpdateWindowButtonsEnable(). At the top level
        // there is no next build, so it stays blank.
        createTimeTitle = createTitle({.group = buttonsGroup, .x = screen.W * 0.74, .y = rowY + screen.W * 0.02,
                                       .txt = " ", .txt_size = 18 * screen.textScale});
        canDoForGoldFlag = true;

        const json* record = ownRecord();
        if (record && records::isSet(records::at(*record, "inBuildFlag"))) {
            // Hidden rather than removed, because the answer listener shows the same buttons again
            // when the construction is done.
            buttonsGroup->isVisible = false;
            auto row = createProgressBarGroup(*this, {.progressType = ids::process::construction, .progressId = *userBuildingId});
            if (row) {
                header->insert(row);
                row->y = screen.W * 0.35;
                progressBarGroup = row;
            }
        }

        // The lists take the rest of the screen below the fixed header, so a long list scrolls
        // under it and the buttons stay in reach.
        sroll = createScrollView({.left = 0, .top = screen.headerHeight + headerHeight, .width = screen.W,
                                  .height = screen.H - screen.headerHeight - headerHeight,
                                  .hideBackground = true});
        if (sroll) updateBuildInterface->insert(sroll);
        makeUpdateLists();
        // Run once at once, so the buttons, price and time are right before the first frame.
        setUpdateWindowButtonsEnable();

        // The window can be filled again while an earlier listener is still running; dropping that
        // one keeps a single refresh going.
        if (refresh_) stage().loop().removeFrameListener(*refresh_);
        // Polls instead of waiting for events, so resources, bonuses or queue places that change
        // while the window is open show up by the next frame.
        refresh_ = everyFrame([this](int64_t) {
            // The listener takes itself off once the screen is hidden or the window gone. refresh_
            // is emptied too, so that later clean-up does not remove it a second time.
            if (!showFlag || !updateBuildInterface) {
                if (refresh_) stage().loop().removeFrameListener(*refresh_);
                refresh_.reset();
                return;
            }
            guard("BuildingMenuClass:updateWindowEnterFrame", [&] {
                checkUpdateWindowObjectRequirementsStatus();
                setUpdateWindowButtonsEnable();
            });
        });
    });
}

engine::Handle<engine::Group> BuildingMenuClass::createInfoLine(engine::Group& parent, const buildings::InfoLine& line,
                                                                double y) {
    const auto screen = measures();
    auto row = stage().newGroup(&parent);
    row->y = y;
    createImage({.group = row, .x = screen.W * 0.087, .y = screen.W * 0.05, .scale = screen.W * 0.1, .scaleType = "x",
                 .file = "images/buildingMenu/infoLineImages/background.png"});
    createImage({.group = row, .x = screen.W * 0.087, .y = screen.W * 0.05, .scale = screen.W * 0.1, .scaleType = "x",
                 .file = line.iconImage});
    // possibility has three states: unset gives black text without a mark, true black text with
    // the met mark, false red text with the unmet mark.
    const bool unmet = line.possibility && !*line.possibility;
    createTitle({.group = row, .x = screen.W * 0.187, .y = screen.W * 0.05, .anchor_x = 0,
                 .color = unmet ? Colour{0.717, 0.29, 0.274} : Colour{0, 0, 0}, .txt = line.infoText,
                 .txt_size = looks::infoLine(), .width = screen.W * 0.7});
    // Marks are filed by the row's address, so the status check can swap a mark from its row
    // alone. The map has to be emptied whenever the rows go, or a new row at the same address
    // would find an old mark.
    if (line.possibility) infoMarks[row.get()] = createInfoMark(*row, *line.possibility);
    return row;
}

// The met or unmet mark at a line's right end.
engine::Handle<engine::Image> BuildingMenuClass::createInfoMark(engine::Group& row, bool met) {
    const auto screen = measures();
    // The file name carries the state: infoMarkMet() reads it back from the "true.png" ending, so
    // renaming these images means changing both places.
    return createImage({.group = row.handle().as<engine::Group>(), .x = screen.W * 0.921, .y = screen.W * 0.05,
                        .scale = screen.W * 0.08, .scaleType = "x", .file = std::string("images/buildingMenu/infoLineImages/") + (met ? "true" : "false") + ".png"});
}

// Fills the scroll view with the requirements and, below them, the rewards. It just forgets the
// old groups and does not take them off the stage, so removeUpdateLists() has to come first when
// lists are already shown.
void BuildingMenuClass::makeUpdateLists() {
    if (!sroll) return;
    const auto screen = measures();
    const json* next = nextLevel();
    const json* record = ownRecord();
    const bool building = record && records::isSet(records::at(*record, "inBuildFlag"));
    double y = screen.W * 0.015;
    infoLines.clear();
    infoMarks.clear();
    requirementsGroup = {};
    // While this building is under construction or at its top level there are no requirements to
    // show. In the first case the rewards start at the very top.
    if (next && !building) {
        requirementsGroup = stage().newGroup(nullptr);
        sroll->insert(requirementsGroup);
        requirementsTitle = createTitle({.group = requirementsGroup, .x = screen.W / 2, .y = y, .anchor_y = 0,
                                         .color = Colour{0, 0, 0}, .txt = translate("requirements"),
                                         .txt_size = looks::sectionTitle()});
        y += screen.W * 0.07;
        std::vector<buildings::InfoLine> lines;
        // This line comes first and has the name "0", so it is stored as "infoLine0", the key
        // dropFullQueueLine() looks for. It is not part of the building's requirements, so the
        // status check does not touch it.
        if (!freeConstructionSlot(false))
            lines.push_back({"images/buildingMenu/infoLineImages/noQueue.png", translate("fullBuildingQueue"), false, "0"});
        for (auto& line : buildings::getObjectRequirements(next, playerFields(), DATA).requirements) lines.push_back(line);
        for (const auto& line : lines) {
            // The key is built from the requirement's name, and the status check builds the same
            // key to find the row again.
            infoLines["infoLine" + line.name] = createInfoLine(*requirementsGroup, line, y);
            // Each row takes its height and a gap: at a width of 600 that is 60 + 9, so the rows
            // start 69 apart.
            y += infoLineHeight() + rowGap();
        }
        // Made whether or not resources are short; the status check at the end of this method
        // decides if it is seen.
        getResourcesButton = createButton(looks::buyButton({.group = requirementsGroup, .x = screen.W / 2, .y = y + screen.W * 0.05,
                                                            .scale = screen.W * 0.4, .scaleType = "x",
                                                            .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                                            .title = translate("getResources"),
                                                            .onEvent = bound([this](const engine::TouchEvent& event) {
                                                                if (!kit::tapped(event)) return;
                                                                // Read at the tap, so the resource offered is the
                                                                // one most lacking at that moment, not when the list
                                                                // was made. Text that gives no number falls back to
                                                                // resource 1.
                                                                const json* wanted = nextLevel();
                                                                // The resource as a number, as the pack list takes it from every caller.
                                                                const std::string shortest = buildings::largestShortfall(
                                                                    wanted ? records::at(*wanted, "needResources") : records::nullJson(),
                                                                    playerFields());
                                                                services().port<Navigation>().openUniqueMenu(
                                                                    "resourcesPacksMenu",
                                                                    {{"updateSrcollFlag", true},
                                                                     {"resourceId", std::lround(records::number(json(shortest), 1))}});
                                                            })}));
        // The rewards follow the button; the refresh moves them up while the button is hidden.
        y += (CONSTANT ? CONSTANT->standartButtonHeight : screen.W * 0.103) + screen.W * 0.015;
    }
    awardsGroup = {};
    if (next) {
        awardsGroup = stage().newGroup(nullptr);
        sroll->insert(awardsGroup);
        // awardsTop_ keeps the planned place, while the group's own y moves with the button.
        awardsTop_ = y;
        awardsGroup->y = y;
        double row = 0;
        createTitle({.group = awardsGroup, .x = screen.W / 2, .y = row, .anchor_y = 0, .color = Colour{0, 0, 0},
                     .txt = translate("rewards"), .txt_size = looks::sectionTitle()});
        row += screen.W * 0.07;
        // The rewards are worked out from the next level against the present one. For a building
        // not yet built the present record may be null.
        for (const auto& line : buildings::rewardLines(*next, levelRecord(std::stod(level)), DATA)) {
            createInfoLine(*awardsGroup, line, row);
            row += infoLineHeight() + rowGap();
        }
    }
    // The rows, the button and the rewards are brought in line at once, so the window does not
    // show a button nobody needs for a frame.
    checkUpdateWindowObjectRequirementsStatus();
}

// Another building finished, so a construction slot is free again: the full-queue line goes and
// what lay below it closes the gap (the rewards by the line's height alone).
void BuildingMenuClass::dropFullQueueLine() {
    if (!requirementsGroup) return;
    auto found = infoLines.find("infoLine0");
    // With a free place in the queue when the list was made there is no such line, and nothing
    // moves.
    if (found == infoLines.end()) return;
    const double height = infoLineHeight();
    if (auto line = found->second.lock()) line->removeSelf();
    infoLines.erase(found);
    // The title lies above the line and stays. Everything else in the group moves, the resources
    // button included: at a width of 600 by 69, and the rewards by 60.
    for (const auto& child : requirementsGroup->children())
        if (child != requirementsTitle.lock()) child->y -= height + rowGap();
    awardsTop_ -= height;
    if (awardsGroup) awardsGroup->y -= height;
}

// What the gold button shows before the first refresh: the next level's own gold, 0 at the top.
buildings::GoldPrice BuildingMenuClass::nextLevelGoldAmount() const {
    buildings::GoldPrice gold;
    // Rounded up, so a need of 12.3 shows as 13, and held within the range of long. Only the shown
    // value is set here; the exact one comes with the first refresh.
    if (const json* next = nextLevel())
        gold.shown = records::clampedInteger<long>(std::ceil(records::number(records::at(*next, "needResources", ids::resource::gold))));
    return gold;
}

// Reads the state from the image's file instead of keeping a flag beside it. A mark whose image is
// gone counts as unmet.
bool BuildingMenuClass::infoMarkMet(const engine::Handle<engine::Image>& mark) {
    auto image = mark.lock();
    return image && image->source().path.ends_with("true.png");
}

// Used both to stack the rows and to close the gap in dropFullQueueLine(), so a change here
// carries over to both.
double BuildingMenuClass::infoLineHeight() const { return measures().W * 0.1; }
double BuildingMenuClass::rowGap() const { return measures().W * 0.015; }

// Takes both lists off the stage and empties what points into them. The title and the resources
// button are children of requirementsGroup and go with it, so their handles are just cleared.
void BuildingMenuClass::removeUpdateLists() {
    for (auto* group : {&requirementsGroup, &awardsGroup})
        if (auto node = group->lock()) node->removeSelf();
    requirementsGroup = awardsGroup = {};
    requirementsTitle = {};
    getResourcesButton = {};
    infoLines.clear();
    // The keys are addresses of rows that have just been removed, so they must not outlive this
    // call.
    infoMarks.clear();
}

// Brings the existing rows up to date with the player's data, without adding or removing any. It
// runs every frame while the window is open, so it changes texts, marks and positions only where
// something differs.
void BuildingMenuClass::checkUpdateWindowObjectRequirementsStatus() {
    const json* next = nextLevel();
    if (!next) return;
    const auto set = buildings::getObjectRequirements(next, playerFields(), DATA);
    bool resourcesShort = false;
    for (const auto& line : set.requirements) {
        auto found = infoLines.find("infoLine" + line.name);
        // A requirement that had no row when the list was made is passed over, and so does not
        // count towards the resources button either.
        if (found == infoLines.end() || !found->second) continue;
        // A line without a possibility has nothing to fail and counts as met.
        const bool met = line.possibility.value_or(true);
        if (!met && records::at(DATA, "resources").is_object()) {
            // Only a line named after a resource's "variable" brings up the button; a missing
            // building or research cannot be bought with resource packs.
            for (const auto& [rid, resource] : DATA["resources"].items())
                if (records::at(resource, "variable") == line.name) resourcesShort = true;
        }
        // The row's text and mark follow the requirement: black and met, or red and unmet.
        auto& row = *found->second;
        for (const auto& child : row.children()) {
            if (child->kind() == engine::NodeKind::Text) {
                auto text = std::static_pointer_cast<engine::Text>(child);
                if (text->text() != line.infoText) text->setText(line.infoText);
                text->setFillColor(met ? 0 : 0.717, met ? 0 : 0.29, met ? 0 : 0.274);
            }
        }
        auto mark = infoMarks.find(&row);
        // The image is replaced only when its state has changed, otherwise a new one would be made
        // every frame.
        if (mark != infoMarks.end() && line.possibility && infoMarkMet(mark->second) != met) {
            if (auto old = mark->second.lock()) old->removeSelf();
            mark->second = createInfoMark(row, met);
        }
    }
    if (getResourcesButton) {
        const bool shown = getResourcesButton->isVisible;
        // The rewards move only when the button appears or goes. Without this comparison they
        // would drift by one step per frame.
        if (resourcesShort != shown && awardsGroup) {
            const double step = CONSTANT ? CONSTANT->standartButtonHeight : 0;
            awardsGroup->y += resourcesShort ? step : -step;
        }
        getResourcesButton->isVisible = resourcesShort;
    }
    // Without a button, as during a construction, the rewards rest at their planned place.
    if (awardsGroup && !getResourcesButton) awardsGroup->y = awardsTop_;
}

// Works out what the two buttons allow, then refreshes price and time. It changes what
// pressBuild() relies on: goldEnabled, resourcesEnabled and canDoForGoldFlag.
void BuildingMenuClass::setUpdateWindowButtonsEnable() {
    if (!goldUpdateButton || !updateButton) return;
    const json* next = nextLevel();
    buildings::NextLevelNeeds needs;
    needs.nextLevelExists = next != nullptr;
    // Just whether a place is free, as 1 or 0, not how many there are. Asked without a popup,
    // since this runs every frame.
    needs.freeConstructionSlots = freeConstructionSlot(false) ? 1 : 0;
    if (next && CONSTANT) {
        // The checks take the level's record wrapped under "object", so one request serves all
        // four.
        const json request = {{"object", *next}};
        needs.buildingsMet = CONSTANT->checkObjectNeedBuildings(request);
        needs.researchesMet = CONSTANT->checkObjectNeedResearches(request);
        needs.itemsMet = CONSTANT->checkObjectNeedItems(request);
        needs.resourcesMet = CONSTANT->checkObjectNeedResources(request);
    }
    const auto buttons = buildings::buildButtonsEnabled(needs);
    // Kept as members because pressBuild() asks them again and does not rely on the buttons alone
    // to hold a press back.
    goldEnabled = buttons.gold;
    resourcesEnabled = buttons.resources;
    goldUpdateButton->enable(buttons.gold);
    goldUpdateButton->setEnabled(buttons.gold);
    updateButton->enable(buttons.resources);
    updateButton->setEnabled(buttons.resources);
    if (!next) return;  // the top level keeps price 0 and no time
    // The price depends on what the player already has, so it is reckoned anew on each refresh and
    // replaces the plain gold need shown at first.
    price = buildings::goldPrice(records::at(*next, "needResources"), records::at(playerFields(), "resources"),
                            records::at(DATA, "resources"));
    // Compared by the exact price, not the shown one: 12.4 against 12 gold is not enough. Too
    // little gold does not disable the button; the press is answered with the noGold popup.
    canDoForGoldFlag = price.exact <= records::number(records::at(playerFields(), "resources", ids::resource::gold, "value"));
    if (priceTitle) priceTitle->setText(std::to_string(price.shown));
    // Takes the build speed bonus as it stands now, so a bonus that starts or ends while the
    // window is open changes the time shown.
    const long seconds = buildings::buildSeconds(records::number(records::at(*next, "createTime")),
                                            records::number(records::at(playerFields(), "bonuses", "buildingBuildSpeed", "value")));
    if (createTimeTitle) createTimeTitle->setText(string::timeFormat(seconds));
}

// Checks in a fixed order: button state, free queue place, then gold. The first check ends
// silently, the other two tell the player why nothing is built.
void BuildingMenuClass::pressBuild(bool forGold) {
    guard("BuildingMenuClass:pressBuild", [&] {
        if (forGold ? !goldEnabled : !resourcesEnabled) return;
        services().port<Sound>().playSound("buttonClick");
        // Asked again at the press, with the popup on, as the place may have been taken since the
        // last refresh.
        if (!freeConstructionSlot(true)) return;
        if (forGold && !canDoForGoldFlag) {
            services().port<Popups>().openPopup(translate("noGold"), "opm", {{"question", translate("noGoldQuestion")}}, nullptr);
            return;
        }
        // The level sent is the present one, not the one to be reached, in the JSON form it came
        // in. A first build has no userBuildingId and leaves the key out, and forGoldFlag is there
        // only for a gold build.
        json p = {{"buildingId", id}, {"level", levelValue}};
        if (userBuildingId) p["userBuildingId"] = *userBuildingId;
        if (forGold) p["forGoldFlag"] = true;
        // Nothing is changed locally here: the level and the lists wait for the server's answer,
        // while the menu closes at once.
        if (networkManager) networkManager->send({{"route", "startBuildUpgradeBuilding"}, {"p", p}});
        services().port<Navigation>().closeMenu();
    });
}

// Takes in the news that a building is finished, this one or another. For another one just the
// full-queue line may go; for this one the level, captions, buttons and lists move on.
void BuildingMenuClass::buildUpgradeBuildingResponseListner(json& p) {
    guard("BuildingMenuClass:buildUpgradeBuildingResponseListner", [&] {
        // The answer can come after the screen was taken down, and then there is nothing to
        // refresh.
        if (isRemoved() || !interface) return;
        // The two fallbacks differ on purpose of the comparison: if neither id can be read, -1 and
        // -2 do not match, and a broken answer is not taken for this building.
        const bool own = records::number(records::at(p, "buildingId"), -1) == records::number(json(id), -2);
        if (own) {
            // Both forms of the level are set before anything below, since the captions, price and
            // lists are all read from them.
            levelValue = records::at(p, "level");
            level = records::numberText(records::number(levelValue));
        }
        if (updateBuildInterface && !own) dropFullQueueLine();
        if (updateBuildInterface && own) {
            // The window now offers the next level: its lists are made anew.
            removeUpdateLists();
            // The buttons were hidden and a progress row put in their place if the window was
            // filled during the construction; this swaps them back.
            if (buttonsGroup) buttonsGroup->isVisible = true;
            if (auto row = progressBarGroup.lock()) row->removeSelf();
            progressBarGroup = {};
            const bool first = records::number(json(level)) == 0;
            if (auto* label = goldUpdateButton.get()) label->setLabel(translate(first ? "builtInstantly" : "updateInstantly"));
            if (auto* label = updateButton.get()) label->setLabel(translate(first ? "build" : "upgrade"));
            price = nextLevelGoldAmount();
            if (priceTitle) priceTitle->setText(std::to_string(price.shown));
            if (levelTitle) levelTitle->setText(levelText());
            // Comes after removeUpdateLists(), as it would otherwise lay new lists over the old
            // ones.
            makeUpdateLists();
        }
        if (mainGroup && own) {
            if (mainLevelTitle) mainLevelTitle->setText(levelText());
            if (auto row = buildingMenuProgressBarGroup.lock()) {
                // Moves up by the same height fillMainWindow() added for the row. It happens only
                // while the row is still there and the handle is emptied below, so a second answer
                // does not shift the content again.
                mainGroup->y -= progressBarOnMainWindowHeight;
                row->removeSelf();
            }
            buildingMenuProgressBarGroup = {};
            currentBuildUpgradeBuildingResponseListner();
        }
    });
}

// Takes down both windows and all that hangs on them. The frame listener goes first, so it cannot
// run against windows that are being removed.
void BuildingMenuClass::removeWindows() {
    if (refresh_) stage().loop().removeFrameListener(*refresh_);
    refresh_.reset();
    for (auto* window : {&mainWindowInterface, &updateBuildInterface})
        if (auto node = window->lock()) node->removeSelf();
    mainWindowInterface = updateBuildInterface = {};
    removeUpdateLists();
    // These handles point at nodes inside the windows. Empty, they make the checks in the answer
    // listener skip a screen that is no longer filled.
    mainGroup = buildingMenuProgressBarGroup = buttonsGroup = progressBarGroup = {};
}

void BuildingMenuClass::hide() {
    // The windows go before the base class hides the screen, and the next show() fills them anew
    // from the player's current data.
    guard("BuildingMenuClass:hide", [&] {
        removeWindows();
        ScreenClass::hide();
    });
}

}  // namespace client
