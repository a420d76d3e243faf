/*
 * Builds the alliance house menu as three sections stacked down the screen and keeps its list of
 * stationed units up to date. getBuildingFunction reads the level's values, lays the background
 * and calls createDiv once per section; interfaceHeight is the shared cursor that each call moves
 * down, so the order of the calls is the order on screen. The units section is filled by
 * addHelpUnits, which can run again later to rebuild the list, and removeHelpUnits empties it.
 * hide drops the section handles, after which both of these leave the display alone.
 */
#include "client/town/BuildingAllianceHouseMenuClass.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "client/town/TownMenuRules.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
// Shared by the labels, the values beside them and the "count/capacity" pair, so that they read as
// one block.
const Colour kLabelColour{0.76, 0.77, 0.95};
}  // namespace

std::shared_ptr<BuildingAllianceHouseMenuClass> BuildingAllianceHouseMenuClass::create() {
    return guard("BuildingAllianceHouseMenuClass:new", [&]() -> std::shared_ptr<BuildingAllianceHouseMenuClass> {
        // The constructor is private, so std::make_shared could not call it; the object is made
        // with new inside this member.
        auto menu = std::shared_ptr<BuildingAllianceHouseMenuClass>(new BuildingAllianceHouseMenuClass());
        menu->madeHiddenInLayer();
        return menu;
    });
}

void BuildingAllianceHouseMenuClass::getBuildingFunction() {
    guard("BuildingAllianceHouseMenuClass:getBuildingFunction", [&] {
        const auto screen = measures();
        mainGroup = stage().newGroup(mainWindowInterface.get());
        // The cursor starts at the lower edge of the main window and has to be set again on each
        // build, because createDiv only ever adds to it.
        interfaceHeight = mainWindowHeight;
        const json* current = levelRecord(std::stod(level));
        // Without a record for this level, or without an object in it, the sections are still
        // drawn from an empty map and their numbers fall back to the default.
        values = current && records::at(*current, "values").is_object() ? records::at(*current, "values") : json::object();
        // The light-blue panel behind the sections reaches the bottom of the screen.
        auto top = createImage({.group = mainGroup, .x = screen.W / 2, .y = interfaceHeight, .anchor_y = 0,
                                .scale = screen.W, .scaleType = "x", .file = "images/backgrounds/lightBlue/topImage.png"});
        const double topHeight = top ? top->height() * top->yScale : 0;
        // The bottom image is first placed at the screen's edge just to learn its scaled height,
        // which the centre's size depends on. Its final y is set below.
        auto bottomProbe = createImage({.group = mainGroup, .x = screen.W / 2, .y = screen.H, .anchor_y = 1,
                                        .scale = screen.W, .scaleType = "x",
                                        .file = "images/backgrounds/lightBlue/bottomImage.png"});
        const double bottomHeight = bottomProbe ? bottomProbe->height() * bottomProbe->yScale : 0;
        // The centre takes what the two end images leave, plus the progress bar's height. With a
        // screen of 1000, a window of 300, ends of 50 and 40 and a bar of 30 it is 640.
        const double centre = screen.H - mainWindowHeight - topHeight - bottomHeight + progressBarOnMainWindowHeight;
        if (centre > 0)
            createImage({.group = mainGroup, .x = screen.W / 2, .y = interfaceHeight + topHeight, .anchor_y = 0,
                         .scale_x = screen.W, .scale_y = centre, .file = "images/backgrounds/lightBlue/centerImage.png"});
        // The image hangs from its lower edge, so its own height is added: 300 + 50 + 640 + 40 =
        // 1030 in the same numbers. When no centre fits, the bottom image follows the top one
        // directly.
        if (bottomProbe) bottomProbe->y = interfaceHeight + topHeight + std::max(0.0, centre) + bottomHeight;
        // Units has to come last, because its panel takes all the height that the first two leave
        // over.
        allianceResourceHelpGroup = createDiv("Resource", screen.W * 0.197);
        allianceAttackHelpGroup = createDiv("Attack", screen.W * 0.197);
        allianceUnitsHelpGroup = createDiv("Units", screen.W * 0.197);
    });
}

// Draws the panel, icon and title common to the sections, then the lines that belong to `type`.
// The type is also part of the icon's file name and of the title's key, so it must match both.
// `height` is a minimum for Resource and Attack and is not used for Units.
BuildingAllianceHouseMenuClass::Section BuildingAllianceHouseMenuClass::createDiv(const std::string& type, double height) {
    return guard("BuildingAllianceHouseMenuClass:createDiv", [&]() -> Section {
        const auto screen = measures();
        const double indent = screen.indentBetweenDivs;
        Section section;
        section.top = interfaceHeight;
        section.group = stage().newGroup(mainGroup.get());
        section.group->y = interfaceHeight + indent / 2;
        const double width = screen.W * 0.984;
        // Units: the dark panel is stretched down to half an indent above the screen's bottom.
        const double panelHeight = type == "Units" ? screen.H - section.group->y - indent / 2 : height;
        auto panel = createImage({.group = section.group, .x = screen.W / 2, .y = panelHeight / 2, .scale_x = width,
                                  .scale_y = panelHeight, .file = "images/backgrounds/darkBlue/centerImage.png"});
        auto icon = createImage({.group = section.group, .x = indent, .y = screen.W * 0.001, .anchor_x = 0, .anchor_y = 0,
                                 .scale = screen.W * 0.195, .scaleType = "x",
                                 .file = "images/alliance/allianceHouse/alliance" + type + "Icon.png"});
        // Without a picture the icon counts as a square of its intended width, so the list that
        // starts below it keeps its place.
        section.iconHeight = icon ? icon->height() * icon->yScale : screen.W * 0.195;
        auto title = createTitle({.group = section.group, .x = screen.W * 0.586, .y = screen.W * 0.001, .anchor_y = 0,
                                  .color = Colour{1, 1, 1}, .txt = translate("allianceHelp" + type),
                                  .txt_size = 35 * screen.textScale});
        // From here on `y` is the next free position inside the group. The fillers move it through
        // the reference they capture, and the growth check further down reads the result.
        double y = screen.W * 0.001 + (title ? title->height() : 0) + indent / 2;
        if (type == "Resource") {
            guard("BuildingAllianceHouseMenuClass.fillResourceDiv", [&] {
                y = line(section, y, "helpSize",
                         records::numberText(records::number(records::at(values, "allianceResourceHelpCount"))),
                         &helpSizeValue);
                y = line(section, y, "taxText",
                     records::numberText(records::number(records::at(values, "allianceResourceHelpTax"))) + "%", &taxValue);
            });
        } else if (type == "Attack") {
            guard("BuildingAllianceHouseMenuClass.fillAttackDiv", [&] {
                const double constant = CONSTANT ? CONSTANT->serverNumber("attackBlockCount") : 0;
                y = line(section, y, "allianceAttackText",
                     records::numberText(town::attackBlockSize(playerFields(), constant)), &attackValue);
            });
        } else {
            guard("BuildingAllianceHouseMenuClass.fillUnitsDiv", [&] {
                // line() moves y past the label, so its starting point is kept here to set the
                // button level with the label's top.
                const double lineTop = y;
                // A null valueText means that the line has no value column: the label may run to
                // the screen's edge and no value is drawn.
                y = line(section, y, "allianceUnitsHelpText", "", nullptr);
                unitsHelpCountText = createTitle({.group = section.group, .x = screen.W * 0.26785, .y = y, .anchor_x = 0,
                                                  .anchor_y = 0, .color = kLabelColour, .txt = "0/",
                                                  .txt_size = 26 * screen.textScale});
                // Starts at the same x as the "0/" text and would cover it; showCount moves it to
                // the right of the count.
                allianceUnitsDefenceHelpCount = createTitle(
                    {.group = section.group, .x = screen.W * 0.26785, .y = y, .anchor_x = 0, .anchor_y = 0,
                     .color = kLabelColour,
                     .txt = records::numberText(records::number(records::at(values, "allianceUnitsDefenceHelpCount"))),
                     .txt_size = 26 * screen.textScale});
                dissolveHelpUnitsButton = createButton(
                    looks::actionButton({.group = section.group, .x = screen.W - 2 * indent, .y = lineTop,
                                         .anchor_x = 1, .anchor_y = 0,
                     .scale = screen.W * 0.343, .scaleType = "x",
                     .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                     .title = translate("dissolve"), .fontSize = 24,
                     .onEvent = bound([this](const engine::TouchEvent& event) {
                         if (!kit::tapped(event)) return;
                         // The count comes from addHelpUnits, so a tap with nobody stationed sends
                         // nothing. The list is not touched here; it is emptied when
                         // removeHelpUnits is called.
                         if (unitsHelpCount <= 0 || !networkManager) return;
                         // The player's data is read at the moment of the tap, so the request
                         // names the alliance the player is in then and not the one at the time of
                         // building.
                         const json& user = playerFields();
                         networkManager->send({{"route", "returnDefenceUnits"},
                                               {"p", {{"userId", USER ? USER->userId : json()},
                                                      {"allianceId", records::at(user, "alliance", "allianceId")}}}});
                     })}));
                // Needed even though addHelpUnits ends with the same call: that method returns
                // early while showFlag is not set, and the two texts would stay on top of each
                // other.
                showCount();
            });
            allianceUnitsHelpGroup = section;  // addHelpUnits finds the section it fills
            addHelpUnits();
        }
        // A section whose lines need more than its height (a wrapped label) grows to hold them.
        if (type != "Units" && panel && y + indent / 2 > panelHeight) {
            // For a panel of 200, an indent of 10 and lines ending at 230, the new height is 235
            // and the scale grows by 1.175. The panel hangs from its centre, so y becomes 117.5 to
            // keep its top edge at 0.
            const double grown = y + indent / 2;
            panel->yScale *= grown / panelHeight;
            panel->y = grown / 2;
        }
        // The measured height is used and not the `height` argument, so a panel that grew pushes
        // the next section down.
        interfaceHeight += section.group->height();
        return section;
    });
}

// Adds one label with an optional value and returns the y below it, which the caller passes to the
// next line. The value's handle is stored through `valueText`.
double BuildingAllianceHouseMenuClass::line(Section& section, double y, const std::string& label, const std::string& value,
                                            engine::Handle<engine::Text>* valueText) {
    const auto screen = measures();
    // A label longer than its column (the attack sentence) wraps before the value, or before the
    // screen's edge when the line has none.
    const double room = (valueText ? screen.W * (0.7125 - 0.26785) : screen.W * (1 - 0.26785)) - screen.indentBetweenDivs;
    auto text = createTitle({.group = section.group, .x = screen.W * 0.26785, .y = y, .anchor_x = 0, .anchor_y = 0,
                             .color = kLabelColour, .txt = translate(label), .txt_size = 26 * screen.textScale});
    // The box is set only for a label that is too wide. It must happen before the height is read
    // for the return value, since wrapping makes the text taller.
    if (text && text->width() > room) text->setBoxWidth(room);
    if (valueText)
        *valueText = createTitle({.group = section.group, .x = screen.W * 0.7125, .y = y, .anchor_x = 0, .anchor_y = 0,
                                  .color = kLabelColour, .txt = value, .txt_size = 26 * screen.textScale});
    return y + (text ? text->height() : 0);
}

// Writes the count and sets the capacity right behind it, so 5 of 100 reads "5/100". The count's
// text must be set first, as its new width gives the capacity's position.
void BuildingAllianceHouseMenuClass::showCount() {
    auto count = unitsHelpCountText.lock();
    auto capacity = allianceUnitsDefenceHelpCount.lock();
    if (!count) return;
    count->setText(records::numberText(unitsHelpCount) + "/");
    if (capacity) capacity->x = count->x + count->width();
}

// Removes whichever of the list and the "no units" text is on screen. Handles whose object is
// already gone lock to nothing, so it can be called repeatedly.
void BuildingAllianceHouseMenuClass::clearList() {
    if (auto list = helpUnitsListGroup.lock()) list->removeSelf();
    if (auto text = noHelpUnits.lock()) text->removeSelf();
    helpUnitsListGroup = {};
    noHelpUnits = {};
}

// Does not remove an earlier text or list, so callers run clearList first; otherwise the old
// object would stay on screen with no handle left to remove it.
void BuildingAllianceHouseMenuClass::showNoHelpUnits() {
    const auto screen = measures();
    noHelpUnits = createTitle({.group = allianceUnitsHelpGroup.group, .x = screen.W / 2,
                               .y = screen.W * 0.001 + allianceUnitsHelpGroup.iconHeight, .anchor_y = 0,
                               .color = Colour{1, 1, 1}, .txt = translate("noHelpUnits"),
                               .txt_size = looks::listText()});
}

void BuildingAllianceHouseMenuClass::addHelpUnits() {
    guard("BuildingAllianceHouseMenuClass:addHelpUnits", [&] {
        if (!allianceUnitsHelpGroup.group || !showFlag) return;
        const auto screen = measures();
        const double indent = screen.indentBetweenDivs;
        const auto sums = town::stationedReinforcements(playerFields());
        // The method runs again for each rebuild, so the total starts from zero before the sums
        // are added.
        unitsHelpCount = 0;
        for (const auto& [unitId, count] : sums) unitsHelpCount += count;
        clearList();
        if (sums.empty()) {
            showNoHelpUnits();
        } else {
            const double top = screen.W * 0.001 + allianceUnitsHelpGroup.iconHeight;
            // The section's top is in screen coordinates while the scroll view's own top is
            // relative to the group. With a screen of 1000, a section at 600, an icon of 195 and
            // an indent of 10, the list gets 185. A negative result is raised to 1 below.
            const double height = screen.H - (allianceUnitsHelpGroup.top + allianceUnitsHelpGroup.iconHeight) - 2 * indent;
            auto scroll = createScrollView({.left = 0, .top = top, .width = screen.W, .height = std::max(height, 1.0),
                                            .hideBackground = true, .hideScrollBar = false});
            if (scroll) {
                allianceUnitsHelpGroup.group->insert(scroll);
                auto rows = stage().newGroup(nullptr);
                scroll->insert(rows);
                double y = 0;
                for (const auto& [unitId, count] : sums) {
                    auto name = createTitle({.group = rows, .x = screen.W * 0.039, .y = y, .anchor_x = 0, .anchor_y = 0,
                                             .color = Colour{1, 1, 1},
                                             .txt = gameName(records::at(DATA, "units", unitId)),
                                             .txt_size = looks::listText()});
                    createTitle({.group = rows, .x = screen.W - 2 * indent, .y = y, .anchor_x = 1, .anchor_y = 0,
                                 .color = Colour{1, 1, 1}, .txt = records::numberText(count),
                                 .txt_size = looks::listText()});
                    // A row without a name text still takes a line's height, so the next row does
                    // not cover its count.
                    y += name ? name->height() : 22 * screen.textScale;
                }
                scroll->setScrollHeight(y);
                helpUnitsListGroup = scroll;
            }
        }
        showCount();
    });
}

void BuildingAllianceHouseMenuClass::removeHelpUnits(const json& p) {
    guard("BuildingAllianceHouseMenuClass:removeHelpUnits", [&] {
        // The ids may come as an array or as an object; the loop below visits the values in both
        // cases. Anything else leaves the records and the display as they are.
        const json& ids = records::at(p, "userUnitsIds");
        if (!ids.is_array() && !ids.is_object()) return;
        // The answer handler already dropped the records; a menu called on its own drops them too.
        if (USER) {
            // These are references into the live player data, so the erase changes it directly.
            // Erasing a key that is no longer there has no effect.
            json& units = records::asMap(records::asMap(USER->fields["farm"])["units"]);
            for (const json& id : ids) units.erase(records::idText(id));
        }
        // Set before the check for the section, so the count is right even when the menu is not on
        // screen and only the drawing is skipped.
        unitsHelpCount = 0;
        if (!allianceUnitsHelpGroup.group) return;
        clearList();
        showNoHelpUnits();
        showCount();
    });
}

void BuildingAllianceHouseMenuClass::hide() {
    guard("BuildingAllianceHouseMenuClass:hide", [&] {
        BuildingMenuClass::hide();
        // With the unit section's group gone, a later addHelpUnits or removeHelpUnits stops before
        // it draws into a menu that has been closed.
        allianceResourceHelpGroup = allianceAttackHelpGroup = allianceUnitsHelpGroup = {};
        clearList();
    });
}

}  // namespace client
