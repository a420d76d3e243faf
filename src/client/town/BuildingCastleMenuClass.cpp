/*
 * Builds the castle's column of tappable info panels, keeps their numbers current and opens full
 * information windows above them. getBuildingFunction fills the column once and starts a frame
 * listener; on each frame enterFrame works out fresh rows and hands them to the panels and to the
 * open window. Rows find their texts by name alone, so a row must carry the same name where it is
 * built and where it is refreshed. listMenuHeight grows as panels are added and fixes both the
 * next panel's place and the scroll height. Hiding the menu first clears the windows stacked on
 * it.
 */
#include "client/player/GameIds.h"
#include "client/town/BuildingCastleMenuClass.h"

#include <algorithm>
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/FitText.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

Colour colourOf(const Rgb& rgb) { return Colour{rgb[0], rgb[1], rgb[2]}; }
// The fixed colour stands in while CONSTANT is not there, so panels can be drawn without it.
Colour lightBlue() { return CONSTANT ? colourOf(CONSTANT->lightBlueTextColor) : Colour{0.76, 0.772, 0.952}; }
Colour green() { return CONSTANT ? colourOf(CONSTANT->greenTextColor) : Colour{0.69, 0.847, 0.094}; }

// Writes the name into the caller's string and returns that same string, so the reference lives
// exactly as long as `out`. A resource whose record has no text under "variable" gives its own id,
// which still makes a usable panel key.
const std::string& variableOf(const std::string& resourceId, std::string& out) {
    const json& v = records::at(DATA, "resources", resourceId, "variable");
    out = v.is_string() ? v.get<std::string>() : resourceId;
    return out;
}

// Unit ids of DATA.units by number, split by whether they are the wall's defence (type 5).
std::vector<std::string> unitIds(bool defence) {
    // Pairs sort by their number first, so unit "10" comes after "9"; sorted as text it would come
    // before.
    std::vector<std::pair<double, std::string>> ids;
    // Both sides of the outer comparison are booleans: with `defence` true the type 5 units pass,
    // with false all the others do, so the two calls split the table with no unit in both.
    for (const auto& [id, unit] : records::asMap(records::at(DATA, "units")).items())
        if ((records::number(records::at(unit, "type")) == 5) == defence) ids.emplace_back(records::number(json(id)), id);
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> out;
    for (auto& [n, id] : ids) out.push_back(id);
    return out;
}

}  // namespace

std::shared_ptr<BuildingCastleMenuClass> BuildingCastleMenuClass::create() {
    return guard("BuildingCastleMenuClass:new", [&]() -> std::shared_ptr<BuildingCastleMenuClass> {
        // The constructor is private, which rules out std::make_shared; a member function may call
        // `new` itself.
        auto menu = std::shared_ptr<BuildingCastleMenuClass>(new BuildingCastleMenuClass());
        menu->madeHiddenInLayer();
        return menu;
    });
}

// Rows without a text in this panel are passed over, so a caller may hand in more than the panel
// shows. A text is set only when its value differs, because this runs on every frame and the
// values seldom change.
void BuildingCastleMenuClass::InfoPanel::update(const std::vector<town::InfoRow>& rows) {
    for (const auto& row : rows) {
        auto found = values.find(row.name);
        if (found == values.end()) continue;
        if (auto text = found->second.lock(); text && text->text() != row.value) text->setText(row.value);
    }
}

void BuildingCastleMenuClass::getBuildingFunction() {
    guard("BuildingCastleMenuClass:getBuildingFunction", [&] {
        fillInfoGroup();
        // An earlier listener is taken off before a new one is registered; otherwise a second call
        // would leave two of them refreshing the same menu.
        if (enterFrame_) stage().loop().removeFrameListener(*enterFrame_);
        enterFrame_ = everyFrame([this](int64_t) { enterFrame(); });
    });
}

void BuildingCastleMenuClass::fillInfoGroup() {
    const auto screen = measures();
    mainGroup = stage().newGroup(mainWindowInterface.get());
    infoScroll = createScrollView({.left = 0, .top = mainWindowHeight, .width = screen.W,
                                   .height = screen.H - mainWindowHeightWithoutProgress, .hideBackground = true});
    if (!infoScroll) return;
    mainGroup->insert(infoScroll);
    infoGroup = stage().newGroup(nullptr);
    infoScroll->insert(infoGroup);
    // Must be zero before the first panel is made, since createOneInfoGroup places each panel at
    // this height and then adds its own.
    listMenuHeight = 0;
    resourcePanels.clear();
    // The rows start with stand-by values and take their real ones on the first frame. Their
    // names, colon included, are what enterFrame uses to reach them.
    buttonCrystals = createOneInfoGroup({.imagePath = "images/buildingMenu/castle/crystals.png",
                                         .categoryName = translate("magicCrystals"),
                                         .texts = {{"crystals:", "0"}, {"wearOnCrystals:", "0"}},
                                         .windowType = "crystals"});
    buttonWarInfo = createOneInfoGroup(
        {.imagePath = "images/buildingMenu/castle/warInfo.png", .categoryName = translate("warInfo"),
         .texts = {{"marchesQueueValue:", ""}, {"unitsAvailable:", ""}, {"maxUnitsOnOneMarch:", ""}, {"availableCapacity:", ""}},
         .windowType = "fullInfo", .data = {{"type", "units"}}});
    std::vector<std::pair<double, std::string>> ids;
    // Gold gets no panel; every other resource is collected with its numeric id, so that the
    // column follows the ids as numbers and not as text.
    for (const auto& [rid, resource] : records::asMap(records::at(DATA, "resources")).items())
        if (rid != ids::resource::gold) ids.emplace_back(records::number(json(rid)), rid);
    std::sort(ids.begin(), ids.end());
    for (const auto& [n, rid] : ids) {
        std::vector<town::InfoRow> rows = {{"hourlyEarnings:", ""}, {"resourceCount:", ""}, {"maxResourceValue:", ""}};
        if (rid == ids::resource::food) rows.push_back({"foodSpending:", ""});
        std::string variable;
        // enterFrame builds this key again through the same variableOf, so both places have to
        // keep the same form.
        resourcePanels["button" + variableOf(rid, variable)] = createOneInfoGroup(
            {.imagePath = "images/items/bonusesItems/2" + rid + ".png",
             .categoryName = translate("castleResourceProduction", {gameName(records::at(DATA, "resources", rid))}),
             .texts = rows, .windowType = "fullInfo", .data = {{"type", "resources"}, {"id", rid}}});
    }
    // While an upgrade is running its progress bar takes up room too, so the scroll height
    // includes it; currentBuildUpgradeBuildingResponseListner sets the height back once the
    // upgrade is done.
    const bool building = buildingMenuProgressBarGroup.get() != nullptr;
    infoScroll->setScrollHeight(listMenuHeight + (building ? progressBarOnMainWindowHeight : 0));
}

BuildingCastleMenuClass::InfoPanel BuildingCastleMenuClass::createOneInfoGroup(const InfoPanelOptions& options) {
    return guard("BuildingCastleMenuClass:createOneInfoGroup", [&]() -> InfoPanel {
        const auto screen = measures();
        InfoPanel panel;
        panel.group = stage().newGroup(infoGroup.get());
        // The running height is the top of this panel: after two panels of 200 the third starts at
        // 400.
        panel.group->y = listMenuHeight;
        const double indent = screen.indentBetweenDivs;
        // The text block first, to size the panel by the taller of picture and text.
        auto content = stage().newGroup(nullptr);
        double y = 0;
        auto title = createTitle({.group = content, .x = screen.W * 0.23, .y = y, .anchor_x = 0, .anchor_y = 0,
                                  .txt = options.categoryName, .txt_size = looks::panelTitle()});
        // A long name ("Resource production: Silver") is set smaller to end before the arrow.
        const double titleRoom = screen.W * (1 - 0.23 - 0.04) - 2 * indent;
        if (title) shrinkFontToFit(*title, titleRoom, 18 * screen.textScale);
        y += title ? title->height() : 0;
        for (const auto& row : options.texts) {
            auto label = createTitle({.group = content, .x = screen.W * 0.23, .y = y, .anchor_x = 0, .anchor_y = 0,
                                      .color = Colour{1, 1, 1}, .txt = translate(row.name),
                                      .txt_size = looks::tableText()});
            // The value begins where its label ends, so the label must be made and measured first,
            // whatever its length in the current language.
            const double labelWidth = label ? label->width() : 0;
            // Kept under the untranslated row name, which stays the same in every language and is
            // what update looks for.
            panel.values[row.name] =
                createTitle({.group = content, .x = screen.W * 0.23 + labelWidth, .y = y, .anchor_x = 0, .anchor_y = 0,
                             .color = row.name == "foodSpending:" ? green() : lightBlue(), .txt = row.value,
                             .txt_size = looks::tableText()});
            y += label ? label->height() : 0;
        }
        const double pictureSize = screen.W * 0.182;
        // The taller of picture and text decides. With a screen width of 1000 the picture is 182;
        // a text block of 150 and an indent of 10 give 182 + 20 = 202, a text block of 240 gives
        // 260.
        const double height = std::max(pictureSize, y) + 2 * indent;
        // The listener runs long after `options` is gone, so it captures its own copies of the
        // data and the window type.
        json data = options.data;
        const std::string windowType = options.windowType;
        auto button = createBluePanel(
            {.x = screen.W / 2, .y = height / 2, .xScale = screen.W, .yScale = height,
             .onEvent = bound([this, data, windowType](const engine::TouchEvent& event) {
                 // The drag is checked before the tap: a touch that turns into scrolling goes to
                 // the scroll view and must not open a window as well.
                 if (infoScroll && infoScroll->handOverWhenDragged(event)) return;
                 if (!kit::tapped(event)) return;
                 if (windowType == "crystals")
                     createCrystalsMainWindow();
                 else
                     createFullInfoWindow(data);
             })});
        // The panel goes in before the picture, the text and the arrow, so that it lies beneath
        // them.
        if (button) panel.group->insert(button);
        createImage({.group = panel.group, .x = indent + pictureSize / 2, .y = height / 2, .scale = pictureSize,
                     .scaleType = "x", .file = options.imagePath});
        content->y = indent;
        panel.group->insert(content);
        createImage({.group = panel.group, .x = screen.W - indent, .y = height / 2, .anchor_x = 1,
                     .scale = screen.W * 0.04, .scaleType = "x", .file = "images/buildingMenu/arrow.png"});
        // Added only after the panel has been placed, so the next one starts right at its lower
        // edge.
        listMenuHeight += height;
        return panel;
    });
}

void BuildingCastleMenuClass::enterFrame() {
    guard("BuildingCastleMenuClass:enterFrame", [&] {
        // The listener ends itself once the menu is no longer shown or there is no player.
        // Resetting the id keeps getBuildingFunction from removing a listener that is already
        // gone.
        if (!showFlag || !USER) {
            if (enterFrame_) stage().loop().removeFrameListener(*enterFrame_);
            enterFrame_.reset();
            return;
        }
        const json& user = playerFields();
        const auto info = town::getInfo(user, DATA, level, CONSTANT ? CONSTANT->serverNumber("attackBlockCount") : 0,
                                        town::ArmyFood::from(USER->getActiveUnitsCountCapacityFoodSpend()));
        if (mainWindowInterface) {
            int count = 0, worn = 0;
            // Every crystal counts, and those with wear 1 count as worn too: wear values of 1, 0
            // and 1 show "3" and "2".
            for (const auto& crystal : records::asMap(records::at(user, "crystals"))) {
                ++count;
                if (records::number(records::at(crystal, "wear")) == 1) ++worn;
            }
            buttonCrystals.update({{"crystals:", std::to_string(count)}, {"wearOnCrystals:", std::to_string(worn)}});
            buttonWarInfo.update(info.unitsInfo);
            for (const auto& [rid, rows] : info.resourcesInfo) {
                std::string variable;
                // A resource without a panel, such as gold, finds no entry and is skipped.
                auto found = resourcePanels.find("button" + variableOf(rid, variable));
                if (found != resourcePanels.end()) found->second.update(rows);
            }
        }
        // The handle is empty when no full window is open or it has been closed, and the costlier
        // unit rows below are then not worked out.
        if (!fullInfoWindow.window) return;
        // Only "resources" and "units" windows are refreshed. A "crystals" window keeps the sums
        // it was opened with.
        if (fullInfoWindow.type == "resources") {
            auto found = info.resourcesInfo.find(fullInfoWindow.resourceId);
            if (found != info.resourcesInfo.end()) updateFullInfoWindow(found->second);
        } else if (fullInfoWindow.type == "units") {
            // A copy, as the unit counts are appended to it. Each gets a name of kind and unit id,
            // such as "hospital3", matching the names createFullInfoWindow gave its rows.
            std::vector<town::InfoRow> rows = info.unitsInfo;
            const auto units = town::unitRows(user, DATA, records::at(user, "userId"));
            const std::pair<const char*, const std::map<std::string, double>*> kinds[] = {
                {"available", &units.available}, {"defence", &units.defence}, {"help", &units.help},
                {"hospital", &units.hospital}};
            for (const auto& [prefix, table] : kinds)
                for (const auto& [unitId, count] : *table)
                    rows.push_back({prefix + unitId, records::numberText(count)});
            updateFullInfoWindow(rows);
        }
    });
}

engine::Handle<WindowInterface> BuildingCastleMenuClass::stackedWindow(std::optional<std::string> title) {
    auto window = createWindowInterface({.headerTitle = std::move(title)});
    if (window) {
        interface->group->insert(window);
        createBackground({.group = window});
    }
    return window;
}

// All sections are put together before the open window is touched, so an unknown type throws while
// the old window still stands.
void BuildingCastleMenuClass::createFullInfoWindow(const json& record) {
    guard("BuildingCastleMenuClass:createFullInfoWindow", [&] {
        const auto screen = measures();
        const std::string type = records::idText(records::at(record, "type"));
        std::vector<InfoSection> sections;
        // Each name serves twice: translated it is the label, as it stands it is the row name by
        // which later values arrive.
        const auto labelled = [](std::vector<std::string> names, const std::string& value) {
            InfoSection section;
            for (auto& name : names) {
                section.labels.push_back(translate(name));
                section.texts.push_back({name, value});
            }
            return section;
        };
        std::string resourceId;
        if (type == "units") {
            InfoSection combat = labelled({textKey("marchesQueueValue:"), textKey("unitsAvailable:"),
                                           textKey("maxUnitsOnOneMarch:"), textKey("availableCapacity:"),
                                           textKey("foodSpending:"), textKey("buildingValuesallianceUnitsAttackHelpCount:")},
                                          "");
            combat.title = translate("combatStats");
            sections.push_back(combat);
            // The flag is passed to unitIds: the defence section lists the type 5 units, the other
            // three list the rest.
            const std::pair<const char*, bool> kinds[] = {
                {"available", false}, {"defence", true}, {"help", false}, {"hospital", false}};
            const char* titles[] = {textKey("availableUnits"), textKey("defenceUnits"), textKey("helpUnits"),
                                    textKey("hospitalUnits")};
            for (size_t k = 0; k < 4; ++k) {
                InfoSection section;
                section.title = translate(titles[k]);
                for (const auto& unitId : unitIds(kinds[k].second)) {
                    section.labels.push_back(gameName(records::at(DATA, "units", unitId)));
                    section.texts.push_back({kinds[k].first + unitId, "0"});
                }
                sections.push_back(section);
            }
        } else if (type == "resources") {
            resourceId = records::idText(records::at(record, "id"));
            std::vector<std::string> names = {textKey("hourlyBuildingEarnings:"), textKey("hourlyEarnings:"),
                                              textKey("resourceCount:"), textKey("maxResourceValue:"),
                                              textKey("productionBonuses:")};
            if (resourceId == ids::resource::food) names.push_back(textKey("foodSpending:"));
            InfoSection section = labelled(names, "");
            section.title = translate("castleResourceProduction",
                                       {gameName(records::at(DATA, "resources", resourceId))});
            sections.push_back(section);
        } else if (type == "crystals") {
            InfoSection section;
            section.title = translate("crystalsBonuses");
            for (const auto& [key, sum] : town::wornCrystalBonuses(playerFields(), DATA)) {
                section.labels.push_back(gameName(records::at(DATA, "bonuses", key)));
                section.texts.push_back({key, "+" + records::numberText(sum) + "%"});
            }
            sections.push_back(section);
        } else {
            throw std::runtime_error("no full information window of type \"" + type + "\"");
        }
        // One full window at a time: the old one leaves the screen, and the reset drops its text
        // handles, so that no row of the new window meets a text of the old.
        if (auto old = fullInfoWindow.window.lock()) old->removeSelf();
        fullInfoWindow = {};
        auto window = stackedWindow();
        if (!window) return;
        // Type and resource id tell enterFrame which rows to send. They are set after the reset,
        // and the rows below add their texts to the same record.
        fullInfoWindow.window = window;
        fullInfoWindow.type = type;
        fullInfoWindow.resourceId = resourceId;
        auto scroll = createScrollView({.left = 0, .top = screen.headerHeight, .width = screen.W,
                                        .height = screen.H - screen.headerHeight, .hideBackground = true});
        if (!scroll) return;
        window->insert(scroll);
        auto rows = stage().newGroup(nullptr);
        scroll->insert(rows);
        scroll->setScrollHeight(fillFullInfoWindow(rows, sections));
    });
}

// Lays the sections out from top to bottom and returns the height used, which the caller needs as
// the scroll height.
double BuildingCastleMenuClass::fillFullInfoWindow(const engine::Handle<engine::Group>& rows, const std::vector<InfoSection>& sections) {
    const auto screen = measures();
    const double indent = screen.indentBetweenDivs;
    double y = indent;
    for (const auto& section : sections) {
        auto title = createTitle({.group = rows, .x = screen.W / 2, .y = y, .anchor_y = 0,
                                  .color = Colour{0, 0, 0}, .txt = section.title, .txt_size = 32 * screen.textScale});
        y += (title ? title->height() : 0) + indent;
        // Labels and texts are parallel lists, so a section must hold one label for each row.
        for (size_t i = 0; i < section.texts.size(); ++i) {
            const auto& row = section.texts[i];
            auto label = createTitle({.group = rows, .x = indent * 2, .y = y,
                                      .anchor_x = 0, .anchor_y = 0, .color = Colour{0, 0, 0}, .txt = section.labels[i],
                                      .txt_size = looks::tableText(), .width = screen.W * 0.7});
            // A long label may wrap, so its height drives the row. With an indent of 10, a label
            // 40 high at y 100 puts the value at 120, the dividing line at 145 and the next row at
            // 150.
            const double height = label ? label->height() : 0;
            auto value = createTitle({.group = rows, .x = screen.W - indent * 2,
                                      .y = y + height / 2, .anchor_x = 1, .color = Colour{0, 0, 0}, .txt = row.value,
                                      .txt_size = looks::tableText()});
            if (value) value->name = row.name;
            // Rows are unique by name across all sections; of two with the same name only the
            // later would be refreshed.
            fullInfoWindow.values[row.name] = value;
            y += height + indent / 2;
            createRect({.group = rows, .x = screen.W / 2, .y = y, .anchor_y = 0,
                        .color = Colour{0.8, 0.8, 0.8}, .width = screen.W - 2 * indent, .height = 1});
            y += indent / 2;
        }
        y += indent;
    }
    return y;
}

void BuildingCastleMenuClass::updateFullInfoWindow(const std::vector<town::InfoRow>& rows) {
    guard("BuildingCastleMenuClass:updateFullInfoWindow", [&] {
        for (const auto& row : rows) {
            auto found = fullInfoWindow.values.find(row.name);
            if (found == fullInfoWindow.values.end()) continue;
            if (auto text = found->second.lock(); text && text->text() != row.value) text->setText(row.value);
        }
    });
}

void BuildingCastleMenuClass::currentBuildUpgradeBuildingResponseListner() {
    guard("BuildingCastleMenuClass:currentBuildUpgradeBuildingResponseListner", [&] {
        // Without a scroll view the content was not built, and there is nothing to resize.
        if (!infoScroll) return;
        // listMenuHeight covers the panels alone, so this takes back the room kept for the
        // progress bar; the list then jumps to its top.
        infoScroll->setScrollHeight(listMenuHeight);
        infoScroll->scrollToPosition({.y = 0, .time = 0});
    });
}

void BuildingCastleMenuClass::removeCrystalWindows() {
    // A window closed earlier no longer locks and is skipped, so this can be called at any time,
    // with none or all of them open.
    for (auto* window : {&cmw, &crystalSlotWindow, &crystalsMainWindow, &fullInfoWindow.window})
        if (auto node = window->lock()) node->removeSelf();
    for (auto& [id, spot] : slots)
        if (spot.tile) spot.tile->remove();
    slots.clear();
    cswTiles.clear();
    cmwCrystals.clear();
    // Clears type and texts along with the window, so no later frame tries to refresh it.
    fullInfoWindow = {};
}

void BuildingCastleMenuClass::hide() {
    guard("BuildingCastleMenuClass:hide", [&] {
        // The stacked windows and their tiles go first, while the menu beneath them still stands.
        removeCrystalWindows();
        BuildingMenuClass::hide();
    });
}

}  // namespace client
