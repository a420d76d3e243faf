/*
 * Fills two kinds of building menu below the main window: the bell's scrolled list of what the
 * current level grants, and the resource menu's lines of amounts. Both read the level's record and
 * lay out from top to bottom with a running y that each piece moves on. The bell's list is built
 * as a separate group, so that it can be swapped inside the same scroll view when the building's
 * level changes. The resource menu draws straight into mainGroup and branches on the building's id
 * between storage and production.
 */
#include "client/player/GameIds.h"
#include "client/town/BuildingBellMenu.h"

#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/player/UserClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/town/TownMenuRules.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

}  // namespace

std::shared_ptr<BuildingBellMenu> BuildingBellMenu::create() {
    return guard("BuildingBellMenu:new", [&]() -> std::shared_ptr<BuildingBellMenu> {
        auto menu = std::shared_ptr<BuildingBellMenu>(new BuildingBellMenu());
        menu->madeHiddenInLayer();
        return menu;
    });
}

void BuildingBellMenu::getBuildingFunction() {
    guard("BuildingBellMenu:getBuildingFunction", [&] { fillInfoGroup(); });
}

void BuildingBellMenu::fillInfoGroup() {
    const auto screen = measures();
    mainGroup = stage().newGroup(mainWindowInterface.get());
    infoScroll = createScrollView({.left = 0, .top = mainWindowHeight, .width = screen.W,
                                   .height = screen.H - mainWindowHeightWithoutProgress, .hideBackground = true});
    // Without a scroll view there is nothing to hold the list, so the menu keeps an empty
    // mainGroup.
    if (!infoScroll) return;
    mainGroup->insert(infoScroll);
    infoList = createGroupWithScoutingInfoAndBonuses();
    infoScroll->insert(infoList);
    const bool building = buildingMenuProgressBarGroup.get() != nullptr;
    // The scroll view's height is computed from the window height without the progress bar. While
    // a bar is shown, the content gets one bar height more so that its end can be scrolled up: a
    // list of 900 with a bar of 40 scrolls over 940.
    infoScroll->setScrollHeight(infoList->height() + (building ? progressBarOnMainWindowHeight : 0));
}

// Returns a group without a parent; the caller inserts it into the scroll view and sets the scroll
// height from it.
engine::Handle<engine::Group> BuildingBellMenu::createGroupWithScoutingInfoAndBonuses() {
    const auto screen = measures();
    auto list = stage().newGroup(nullptr);
    // For a width of 1000 the heading stands at 15, the first line at 85 and the following ones at
    // 200 and 315.
    double y = screen.W * 0.015;
    createTitle({.group = list, .x = screen.W / 2, .y = y, .anchor_y = 0, .color = Colour{0, 0, 0},
                 .txt = translate("currentInfo"), .txt_size = looks::sectionTitle()});
    y += screen.W * 0.07;
    const json* current = levelRecord(std::stod(level));
    const std::string give = "images/buildingMenu/infoLineImages/buildingGive.png";
    // A level without a record leaves the heading alone in the list.
    if (current) {
        for (const auto& name : buildings::grantedScoutingTypes(*current, DATA)) {
            // The key is put together from the type's name, so each granted type needs a text
            // whose key ends in "ScoutingType".
            createInfoLine(*list, {give, translate(name + "ScoutingType"), std::nullopt, ""}, y);
            y += screen.W * 0.115;
        }
        const json& bonuses = records::at(*current, "bonuses");
        if (records::isSet(bonuses) && bonuses.is_object()) {
            y += screen.W * 0.015;
            createTitle({.group = list, .x = screen.W / 2, .y = y, .anchor_y = 0, .color = Colour{0, 0, 0},
                         .txt = translate("bonuses"), .txt_size = looks::sectionTitle()});
            y += screen.W * 0.07;
            for (const auto& [bonusId, percent] : bonuses.items()) {
                // The line reads as name, colon and percentage, for example a value of 5 ends in
                // ": 5%".
                createInfoLine(*list,
                               {give,
                                buildings::bonusName(DATA, bonusId) + ": " +
                                    records::numberText(records::number(percent)) + "%",
                                std::nullopt, ""},
                               y);
                y += screen.W * 0.115;
            }
        }
    }
    return list;
}

// Redraws the list for the level held now, inside the scroll view that is already there. Before
// the menu has been filled there is no scroll view and the call does nothing.
void BuildingBellMenu::currentBuildUpgradeBuildingResponseListner() {
    guard("BuildingBellMenu:currentBuildUpgradeBuildingResponseListner", [&] {
        if (!infoScroll) return;
        // The old group has to leave first, or the two lists would lie over each other in the
        // scroll view.
        if (auto old = infoList.lock()) old->removeSelf();
        infoList = createGroupWithScoutingInfoAndBonuses();
        infoScroll->insert(infoList);
        infoScroll->setScrollHeight(infoList->height());
        // The new list can be shorter or longer than the old one, so the view goes back to its
        // start at once, without an animation.
        infoScroll->scrollToPosition({.y = 0, .time = 0});
    });
}

// One class serves the storage and the producing buildings; `id` selects the branch in
// getBuildingFunction.
std::shared_ptr<BuildingResourcesMenuClass> BuildingResourcesMenuClass::create(const std::string& id) {
    return guard("BuildingResourcesMenuClass:new", [&]() -> std::shared_ptr<BuildingResourcesMenuClass> {
        auto menu = std::shared_ptr<BuildingResourcesMenuClass>(new BuildingResourcesMenuClass(id));
        menu->madeHiddenInLayer();
        return menu;
    });
}

// Draws one row of icon, amount and name, and returns the y for the next row. With a width of 1000
// and an indent of 10, a row at 400 returns 510.
double BuildingResourcesMenuClass::createResourceInfoLine(const std::string& variable, const std::string& count,
                                                          const std::string& name, double y) {
    const auto screen = measures();
    auto row = stage().newGroup(mainGroup.get());
    row->y = y;
    // Both pictures share one position and size, so the order counts: the background is drawn
    // first and the resource's icon over it.
    for (const std::string& file : {std::string("images/buildingMenu/infoLineImages/background.png"),
                                    "images/buildingMenu/infoLineImages/" + variable + ".png"})
        createImage({.group = row, .x = screen.W * 0.218, .y = screen.W * 0.05, .scale = screen.W * 0.1,
                     .scaleType = "x", .file = file});
    createTitle({.group = row, .x = screen.W * 0.489, .y = screen.W * 0.05, .anchor_x = 0, .color = Colour{0, 0, 0},
                 .txt = count, .txt_size = looks::infoLine()});
    createTitle({.group = row, .x = screen.W * 0.726, .y = screen.W * 0.05, .anchor_x = 0, .color = Colour{0, 0, 0},
                 .txt = name, .txt_size = looks::infoLine()});
    return y + screen.W * 0.1 + screen.indentBetweenDivs;
}

void BuildingResourcesMenuClass::getBuildingFunction() {
    guard("BuildingResourcesMenuClass:getBuildingFunction", [&] {
        const auto screen = measures();
        mainGroup = stage().newGroup(mainWindowInterface.get());
        const bool storage = id == ids::building::storage;
        double y = mainWindowHeight + 3 * screen.indentBetweenDivs;
        // Both helpers capture y by reference and move it past the text they add, so the order of
        // the calls is the layout. This one adds just the text's height, while `title` adds an
        // indent as well.
        auto describe = [&](const char* key) {
            auto text = createTitle({.group = mainGroup, .x = screen.W / 2, .y = y, .anchor_y = 0,
                                     .color = Colour{0.5, 0.5, 0.5}, .txt = translate(key),
                                     .txt_size = looks::infoLine(), .width = screen.W * 0.85, .align = "center"});
            y += (text ? text->height() : 0);
        };
        auto title = [&](const char* key) {
            auto text = createTitle({.group = mainGroup, .x = screen.W / 2, .y = y, .anchor_y = 0,
                                     .color = Colour{0, 0, 0}, .txt = translate(key), .txt_size = looks::sectionTitle()});
            y += (text ? text->height() : 0) + screen.indentBetweenDivs;
        };
        describe(storage ? "resoucesBuildingsFirstDescriptionStorage" : "resoucesBuildingsFirstDescription");
        y += screen.W * 0.1;
        title(storage ? "saveResources" : "hourlyEarnings");
        const json* current = levelRecord(std::stod(level));
        if (!current) return;
        const std::string perHour = translate("perHour");
        const json& resources = records::at(DATA, "resources");
        // The resource's `variable` names its icon file and, with "Growth" added, its bonus. The
        // resource id stands in when the record has no such text.
        const auto variableOf = [&](const std::string& rid) {
            const json& v = records::at(resources, rid, "variable");
            return v.is_string() ? v.get<std::string>() : rid;
        };
        if (storage) {
            // The highest level is taken to equal the number of level records: with 30 of them,
            // silver is listed at level 30 and left out at 29.
            const bool top = std::stod(level) == static_cast<double>(records::asMap(records::at(buildingData(), "levels")).size());
            // One limit is read for the level and printed on each row; it is not kept per
            // resource.
            const std::string kept = records::numberText(records::number(records::at(*current, "values", "maxSecureResourceValue")));
            for (const auto& [rid, resource] : records::asMap(resources).items()) {
                if (rid == ids::resource::gold || (rid == ids::resource::silver && !top)) continue;
                y = createResourceInfoLine(variableOf(rid), kept, gameName(resource), y);
            }
            // Storage ends here, so it shows neither hourly amounts nor the capacity section.
            return;
        }
        const json& gives = records::at(*current, "giveResources");
        for (const auto& [rid, perSecond] : records::asMap(gives).items()) {
            if (rid == ids::resource::gold) continue;
            const json& resource = records::at(resources, rid);
            // The bonus is looked up in the player's data and handed on with the amount per
            // second, so the row shows what this player earns and not the bare catalog value.
            const json& bonus = records::at(playerFields(), "bonuses", variableOf(rid) + "Growth");
            y = createResourceInfoLine(variableOf(rid),
                                       std::to_string(town::hourlyProduction(records::number(perSecond), bonus)) + perHour,
                                       gameName(resource), y);
        }
        y += screen.W * 0.087;
        title("maxResourceValue");
        const std::string cap = records::numberText(records::number(records::at(*current, "values", "maxResourceValue")));
        // Walks the same map as the rows above, this time with the level's single cap as the
        // amount.
        for (const auto& [rid, perSecond] : records::asMap(gives).items())
            y = createResourceInfoLine(variableOf(rid), cap, gameName(records::at(resources, rid)), y);
        // The building's id is compared with a resource id here: the building that shares silver's
        // id also shows what the army eats.
        if (id == ids::resource::silver) {
            y += screen.W * 0.087;
            title("foodSpending");
            // Rounded up, so a use of 12.3 is shown as 13. Without a player the line shows 0.
            const std::string food = records::numberText(std::ceil(USER ? town::ArmyFood::from(USER->getActiveUnitsCountCapacityFoodSpend()).expendFood : 0));
            y = createResourceInfoLine(variableOf(ids::resource::food), food + perHour, gameName(records::at(resources, ids::resource::food)), y);
            y += screen.W * 0.1;
            describe("foodSpendingDescription");
        }
    });
}

}  // namespace client
