/*
 * Draws the bodies of two messenger reports, a scouting result and a fight with a monster camp,
 * from the `params` of `shownReport()`. Blocks go into the group from `body()` at the current
 * `scrollContentHeight` and then raise it, so the order of calls is the order down the page. The
 * scouting sections share `scoutingBlock`, which lends its drawing callback a running `y` that
 * `scoutingLine` moves down row by row. A scouting report is drawn whole or rolled back, whereas
 * the monster report guards its trophies one by one. Its two opponents stand side by side, so the
 * scroll height is rewound between them.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/ReportIds.h"
#include "client/shell/ItemPictures.h"
#include "client/messenger/MailClass.h"
#include "client/messenger/MessengerLooks.h"
#include "client/messenger/MessengerRules.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;
using namespace messenger::look;

namespace {

// Null, `{}` and `[]` count as absent. A scalar counts as present whatever its value, so a count
// of 0 still passes.
bool present(const json& value) { return !value.is_null() && !(value.is_structured() && value.empty()); }
std::string text(const json& value) { return records::idText(value); }
// A line's label from the game data: a missing entry fails the block.
std::string nameOf(const char* table, const std::string& id) {
    // The lookup is checked before `gameName` sees it. The exception leaves the drawing callback,
    // which is how one unknown id reaches the rollback in `createScoutingReport`.
    const json& entry = records::at(DATA, table, id);
    if (!entry.is_object()) throw std::runtime_error(std::string("no game data for a scouting line of ") + table);
    return gameName(entry);
}
// A unit type's name: the text of the key the game data gives it ("infantry", …).
std::string unitTypeName(const std::string& typeId) {
    // Two steps: the table gives a text key, and the key gives the wording in the player's
    // language.
    const std::string key = text(records::at(DATA, "unitsTypes", typeId));
    return translate(key);
}
}  // namespace

// Draws one row, label on the left and value flush with the right margin, then moves `y` to the
// next row. `bright` marks a row that heads a breakdown; plain rows are light blue.
void MailClass::scoutingLine(engine::Group& group, double& y, const std::string& title, const std::string& value, bool bright) {
    const Colour colour = bright ? white : lightBlue;
    auto handle = group.handle().as<engine::Group>();
    auto label = createTitle({.group = handle, .x = horizontalIndent, .y = y, .anchor_x = 0, .anchor_y = 0, .color = colour,
                              .txt = title + ":", .txt_size = looks::smallText(), .width = W() * 0.7});
    // Anchored by its right edge, so values of different lengths line up on the right margin.
    auto shown = createTitle({.group = handle, .x = W() - horizontalIndent, .y = y, .anchor_x = 1, .anchor_y = 0, .color = colour,
                              .txt = " " + value, .txt_size = looks::smallText()});
    if (label) label->name = "scoutingLabel";
    if (shown) shown->name = "scoutingValue";
    // A label wraps at 0.7 of the width, so the step follows its real height, with 0.045 of the
    // width as the least. With W() = 1000, a label 30 high moves `y` by 45 and a wrapped one 80
    // high by 80.
    y += std::max(label ? label->height() : 0.0, W() * 0.045);
}

// A line per unit type with its count; under each, when `units` are given, a line per unit of that
// type (the type line then white).
void MailClass::scoutingTypeLines(engine::Group& block, double& y, const json& types, const json& units) {
    // Rows follow the text order of the JSON keys. The whole of `units` is scanned again for each
    // type, so a unit whose type has no entry in `types` gets no row. With types {"1": 100} and
    // units {"3": 60, "4": 40}, both of type 1, the rows are 100, 60, 40.
    for (const auto& [typeId, count] : types.items()) {
        scoutingLine(block, y, unitTypeName(typeId), text(count), present(units));
        if (!present(units)) continue;
        // The game data's `type` and the JSON key are both turned into numbers before they are
        // compared, since a key is text while the stored type may be a number.
        for (const auto& [unitId, unitCount] : units.items())
            if (records::number(records::at(DATA, "units", unitId, "type")) == records::number(json(typeId)))
                scoutingLine(block, y, nameOf("units", unitId), text(unitCount), false);
    }
}

// A block on its panel: the title, then the lines `lines` draws; returns its height.
double MailClass::scoutingBlock(const std::string& title, const std::function<void(engine::Group&, double&)>& lines) {
    auto group = body();
    // Without a body group nothing is drawn, `lines` is not called and the scroll height stays
    // put.
    if (!group) return 0;
    auto block = stage().newGroup(group.get());
    block->name = "scoutingBlock";
    block->y = std::round(scrollContentHeight);
    // The panel is made before the texts and with a height of 1, because its real height is known
    // only once `lines` has moved `y` to the end of the content.
    auto back = createRect({.group = block, .x = W() / 2, .y = 0, .anchor_y = 0, .color = panel, .width = W() * 0.98, .height = 1});
    double y = W() * 0.02;
    if (!title.empty()) {
        auto heading = createTitle({.group = block, .x = W() / 2, .y = y, .anchor_y = 0, .color = white, .txt = translate(title),
                                    .txt_size = looks::tableText()});
        y += (heading ? heading->height() : 0) + W() * 0.01;
    }
    // If this throws, the block is already in the body but `scrollContentHeight` has not moved
    // yet; the caller has to remove the group. If it returns early, the panel keeps its title and
    // simply ends there.
    lines(*block, y);
    const double height = y + W() * 0.02;
    if (back) {
        back->setHeight(height);
        back->y = 0;
    }
    // The gap to the next block goes into the scroll height but not into the returned height. With
    // W() = 1000 and content ending at y = 110, the result is 130 and the scroll height grows by
    // 150.
    scrollContentHeight += height + W() * 0.02;
    return height;
}

// Serves both sides of a scouting: the player who was scouted gets a single sentence, the player
// who did the scouting gets the full set of blocks.
void MailClass::createScoutingReport() {
    guard("MailClass:createScoutingReport", [&] {
        const json& params = records::at(shownReport(), "params");
        const json& scout = records::at(params, "userId");
        // `userId` in `params` is the one who scouted. A missing id is taken as someone else's, so
        // the player then sees the short sentence. Both ids are compared as numbers, whether they
        // came as text or not.
        const bool scouted = scout.is_null() || records::number(scout) != records::number(json(playerId()));
        auto group = body();
        if (scouted) {
            auto line = createTitle({.group = group, .x = W() / 2, .y = W() * 0.05, .color = white,
                                     .txt = translate("userScoutYou", {messenger::cutText(text(records::at(params, "target")), lineCharacters)}),
                                     .txt_size = looks::tableText(), .width = W() * 0.9, .align = "center"});
            if (line) line->name = "userScoutYou";
            return;
        }
        // A block that fails takes the whole body with it: half a scouting report would mislead.
        const std::size_t before = group ? group->numChildren() : 0;
        // Taken together with the child count, this is the state to return to if a block fails.
        const double start = scrollContentHeight;
        try {
            // Sections that are null or empty are skipped without leaving an empty panel, and the
            // order of these calls fixes the order on screen.
            if (const json& info = records::at(params, "userInfo"); present(info)) createScoutingUserInfoBlock(info);
            if (const json& resources = records::at(params, "resources"); present(resources)) createScoutingResourcesBlock(resources);
            if (const json& units = records::at(params, "unitsInfo"); present(units)) createScoutingUnitsInfosBlock(units);
            if (const json& help = records::at(params, "unitsReinforcement"); present(help))
                createScoutingUnitsReinforcementInfosBlock(help, records::at(params, "reinforcementUsersName"));
            if (const json& bonuses = records::at(params, "bonuses"); present(bonuses)) createScoutingBonusesInfosBlock(bonuses);
            if (const json& buildings = records::at(params, "buildings"); present(buildings)) createScoutingBuildingsInfosBlock(buildings);
        } catch (...) {
            // Removes from the back until the earlier child count is reached, so whatever stood in
            // the body before the report stays. This also clears the half-drawn block that threw.
            for (std::size_t n = group ? group->numChildren() : 0; n > before; --n) group->children().back()->removeSelf();
            scrollContentHeight = start;
            // Passed on after the cleanup so that the surrounding `guard` still learns of the
            // failure.
            throw;
        }
    });
}

// {"userHeroId": 3, "userName": "Ivo", "userLevel": 7, "userAllianceName": "Wolves", "userId": 132}
void MailClass::createScoutingUserInfoBlock(const json& info) {
    // The empty title skips the heading, so the portrait starts right at the top padding.
    scoutingBlock("", [&](engine::Group& block, double& y) {
        auto handle = block.handle().as<engine::Group>();
        // Level and hero id are read before any picture is made, while the name, alliance and user
        // id are looked up later, where they are used.
        const std::string level = text(records::requireField(info, "userLevel"));
        const std::string hero = text(records::requireField(info, "userHeroId"));
        const double size = W() * 0.16;
        createImage({.group = handle, .x = horizontalIndent + size / 2, .y = y + size / 2, .scale = size, .scaleType = "x",
                     .file = "images/popup/avatars/avatarBg.png"});
        auto portrait = createImage({.group = handle, .x = horizontalIndent + size / 2, .y = y + size / 2, .scale = size * 0.9,
                                     .scaleType = "x",
                                     .file = pictures::inFolderOrPlaceholder("MailClass:createScoutingUserInfoBlock",
                                                                             "images/popup/avatars/", hero)});
        if (portrait) {
            portrait->name = "scoutedPortrait";
            // The listener keeps its own copy of the id as text, because `info` is only a
            // reference and the tap comes long after this call. It needs its own `guard` too,
            // since the one in `createScoutingReport` has ended by then.
            portrait->addTouchListener(taking([id = text(records::at(info, "userId"))](const engine::TouchEvent& event) {
                guard("MailClass:scoutedPortrait", [&] {
                    if (kit::tapped(event)) openProfile(id);
                });
            }));
        }
        // The text column keeps its own position beside the portrait; `y` must stay at the top of
        // the row until both heights are known.
        double lineY = y;
        const double x = horizontalIndent * 2 + size;
        const auto line = [&](const std::string& value) {
            auto t = createTitle({.group = handle, .x = x, .y = lineY, .anchor_x = 0, .anchor_y = 0, .color = lightBlue,
                                  .txt = value, .txt_size = looks::smallText(), .width = W() - x - horizontalIndent});
            lineY += t ? t->height() + W() * 0.01 : W() * 0.04;
        };
        line(messenger::cutText(text(records::at(info, "userName")), nameCharacters));
        line(translate("kingLevel:") + level + translate("lv"));
        // `operator[]` on a const json requires the key to exist, and the null check ensures that.
        // A player without an alliance gets two lines instead of three.
        if (!records::at(info, "userAllianceName").is_null()) line(messenger::cutText(text(info["userAllianceName"]), nameCharacters));
        y += std::max(size, lineY - y);
    });
}

// {"1": 5200, "4": 900}: by resource id.
void MailClass::createScoutingResourcesBlock(const json& resources) {
    scoutingBlock("resourcesInTown", [&](engine::Group& block, double& y) {
        // JSON keys run in text order, where "10" comes before "2". Pairing each id with its
        // number and sorting puts the resources in numeric order.
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [id, amount] : resources.items()) order.emplace_back(records::number(json(id)), id);
        std::sort(order.begin(), order.end());
        for (const auto& [n, id] : order) scoutingLine(block, y, nameOf("resources", id), text(resources[id]), false);
    });
}

// {"unitsTotalCount": 140, "unitsTypesCount": {"1": 100}, "unitsNamesCount": {"1": 100}}
void MailClass::createScoutingUnitsInfosBlock(const json& units) {
    scoutingBlock("unitsInTown", [&](engine::Group& block, double& y) {
        // Without a total the panel shows its title alone, even if a breakdown was sent.
        if (records::at(units, "unitsTotalCount").is_null()) return;
        const json& types = records::at(units, "unitsTypesCount");
        const json& names = records::at(units, "unitsNamesCount");
        // The total is white only when type rows follow it, the same rule `scoutingTypeLines`
        // applies to a type with units beneath it.
        scoutingLine(block, y, translate("scroutingPopupTotalUnitsCount"), text(units["unitsTotalCount"]), present(types));
        if (!present(types)) return;
        scoutingTypeLines(block, y, types, names);
    });
}

// {"unitsReinforcementTotalCount": 30, "unitsReinforcementUsersCount": {"8": 30},
//  "unitsReinforcementTypesCount": {"8": {"1": 30}}, "unitsReinforcementNameCount": {"8": {"1": 30}}}, names {"8": "Rok"}
void MailClass::createScoutingUnitsReinforcementInfosBlock(const json& help, const json& names) {
    // Three levels deep: the total, then a row per helping user, then that user's types and units
    // through `scoutingTypeLines`. The inner maps are keyed by user id first.
    scoutingBlock("unitsReinforcementInTown", [&](engine::Group& block, double& y) {
        if (records::at(help, "unitsReinforcementTotalCount").is_null()) return;
        const json& users = records::at(help, "unitsReinforcementUsersCount");
        const json& types = records::at(help, "unitsReinforcementTypesCount");
        const json& units = records::at(help, "unitsReinforcementNameCount");
        scoutingLine(block, y, translate("scroutingPopupTotalUnitsCount"), text(help["unitsReinforcementTotalCount"]), present(users));
        if (!users.is_object()) return;
        int number = 0;
        for (const auto& [userId, count] : users.items()) {
            // Counts named users as well, so a number is the user's place in the list. If the
            // first of two users has a name and the second has none, the second is labelled as
            // army 2.
            ++number;
            const json& userTypes = records::at(types, userId);
            const json& known = records::at(names, userId);
            const std::string label = known.is_null() ? translate("army") + std::to_string(number) : messenger::cutText(text(known), nameCharacters);
            scoutingLine(block, y, label, text(count), present(userTypes));
            // A user without a type breakdown keeps the light blue total row and does not stop the
            // users after it.
            if (!present(userTypes)) continue;
            scoutingTypeLines(block, y, userTypes, records::at(units, userId));
        }
    });
}

// {"1": 5}: bonus id to a percentage.
void MailClass::createScoutingBonusesInfosBlock(const json& bonuses) {
    // {"1": 5} gives the bonus's name with "+5%". The plus sign is fixed text, not taken from the
    // value.
    scoutingBlock("bonuses", [&](engine::Group& block, double& y) {
        for (const auto& [id, percent] : bonuses.items())
            scoutingLine(block, y, nameOf("bonusesById", id), "+" + text(percent) + "%", false);
    });
}

// {"1": 6}: building id to its level.
void MailClass::createScoutingBuildingsInfosBlock(const json& buildings) {
    // Rows follow the text order of the ids, so building "10" is listed before "5".
    scoutingBlock("buildings", [&](engine::Group& block, double& y) {
        for (const auto& [id, level] : buildings.items())
            scoutingLine(block, y, nameOf("buildings", id), text(level) + translate("lv"), false);
    });
}

void MailClass::createNpcReport() {
    guard("MailClass:createNpcReport", [&] {
        // A mutable reference on purpose: the user id written below goes into the shown report
        // itself, where `createUserDiv` then reads it.
        json& params = shownReport()["params"];
        // The results are dropped; these two calls check the fields before anything is drawn,
        // since `createNpcDiv` later reads them with plain `records::at`.
        records::requireField(params, "npcId");
        records::requireField(params, "npcLevel");
        createResourcesDiv(records::at(params, "resources"), "reportsResource1");
        if (const json& items = records::at(params, "itemsData"); items.is_structured() && !items.empty()) createItemsDataDiv(items);
        // The player's own king: its avatar opens the player's own statistics window.
        records::asMap(params["userInfo"])["userId"] = playerId();
        // Both sides start at this height. Each one moves `scrollContentHeight` itself, so it is
        // set back for the second side and finally set from the taller one: start 500, left 300
        // and right 260 give 800.
        const double start = scrollContentHeight;
        const double left = createUserDiv(records::requireField(params, "userInfo"), false);
        scrollContentHeight = start;
        const double right = createNpcDiv(records::requireField(params, "oponentInfo"), true);
        scrollContentHeight = start + std::max(left, right);
        createArmyDiv(records::requireField(params, "userArmy"), "yourArmy", false);
        // The report is looked up again at the press instead of capturing `params`, which is a
        // reference local to this call.
        createBodyButton("moreArmyInfo", [this] {
            createMoreArmyInfoInterface(records::at(shownReport(), "params", "userArmy"), json());
        }, "moreArmyInfo");
    });
}

// Draws the monster's half of the opponents' row, raises the scroll height and returns its own
// height so that `createNpcReport` can compare it with the player's half.
double MailClass::createNpcDiv(const json& monster, bool right) {
    return guard("MailClass:createNpcDiv", [&]() -> double {
        auto group = body();
        if (!group) return 0;
        const json& params = records::at(shownReport(), "params");
        const std::string npcId = text(records::at(params, "npcId")), level = text(records::at(params, "npcLevel"));
        const json& camp = records::at(DATA, "mapNpc", npcId);
        // The lookups that can fail on missing data come before the group is made, so a failure
        // here leaves no half-drawn side in the body.
        if (!camp.is_object()) throw std::runtime_error("no game data for the monster camp");
        // The camp's full strength at this level, against which the health from the report is
        // measured.
        const double full = records::number(records::at(camp, "levels", level, "count"));
        const long long percent = messenger::healthLostPercent(records::number(records::requireField(monster, "npcHealth")), full);
        const std::string ava = text(records::requireField(monster, "ava"));
        const double half = W() / 2;
        auto block = stage().newGroup(group.get());
        block->name = "monsterSide";
        // Only the block is shifted; the positions inside are relative to it, so either half uses
        // the same layout.
        block->x = right ? half : 0;
        block->y = std::round(scrollContentHeight);
        auto name = createTitle({.group = block, .x = half / 2, .y = W() * 0.04, .color = white,
                                 .txt = gameName(camp) + " (" + level + translate("lv") + ")", .txt_size = looks::tableText()});
        if (name && CONSTANT) CONSTANT->replaceTitleWithDots(*name, half * 0.9);
        const double avatar = W() * 0.16;
        // The button lies under the avatar picture, which is made after it and drawn at 0.8 of its
        // size, leaving the frame visible around it.
        auto button = createButton({.group = block, .x = half * 0.1 + avatar / 2, .y = W() * 0.08 + avatar / 2, .scale = avatar,
                                    .scaleType = "x", .defaultFile = std::string("images/headerMenu/heroAndUserPowerButtonBack.png"),
                                    .overFile = std::string("images/headerMenu/heroAndUserPowerButtonBack_pressed.png"),
                                    .needLabel = true, .onEvent = bound(kit::onTap([] {
                                        services().port<Popups>().showPopup({{"mainTitle", translate("npcInfoTitle")},
                                                                      {"question", translate("npcInfoText")}},
                                                                     {});
                                    }))});
        if (button) button->name = "monsterAvatar";
        createImage({.group = block, .x = half * 0.1 + avatar / 2, .y = W() * 0.08 + avatar / 2, .scale = avatar * 0.8, .scaleType = "x",
                     .file = pictures::inFolderOrPlaceholder("MailClass:createNpcDiv", "images/map/npc/avatars/", ava)});
        const double textX = half * 0.15 + avatar + W() * 0.05;
        createImage({.group = block, .x = textX - W() * 0.025, .y = W() * 0.08 + avatar / 2, .scale = W() * 0.04, .scaleType = "x",
                     .file = "images/map/health.png"});
        // The minus sign is added here, so a `percent` of 35 reads "-35%".
        auto health = createTitle({.group = block, .x = textX, .y = W() * 0.08 + avatar / 2, .anchor_x = 0, .color = red,
                                   .txt = "-" + std::to_string(percent) + "%", .txt_size = looks::smallText()});
        if (health) health->name = "healthLost";
        // Fixed by the layout, not measured from the texts: with W() = 1000 it is 100 + 160 = 260.
        const double height = W() * 0.1 + avatar;
        scrollContentHeight += height;
        return height;
    });
}

// Lists the trophies of a monster fight on one panel. `itemsData` may be an array or an object;
// both are reduced to one list before drawing.
void MailClass::createItemsDataDiv(const json& itemsData) {
    guard("MailClass:createItemsDataDiv", [&] {
        auto group = body();
        if (!group) return;
        auto block = stage().newGroup(group.get());
        block->name = "itemsDataDiv";
        block->y = std::round(scrollContentHeight);
        auto back = createRect({.group = block, .x = W() / 2, .y = 0, .anchor_y = 0, .color = panel, .width = W() * 0.98, .height = 1});
        createTitle({.group = block, .x = W() / 2, .y = W() * 0.04, .color = white, .txt = translate("trophyItems"), .txt_size = looks::tableText()});
        double y = W() * 0.08;
        const double gap = indentBetweenDivs(), size = 0.101 * W();
        // Holds pointers into `itemsData`, not copies, so `itemsData` must stay unchanged until
        // the loop below is done.
        std::vector<std::pair<std::string, const json*>> entries;
        if (itemsData.is_array())
            for (std::size_t i = 0; i < itemsData.size(); ++i) entries.emplace_back(std::to_string(i), &itemsData[i]);
        else
            for (const auto& [key, entry] : itemsData.items()) entries.emplace_back(key, &entry);
        for (const auto& keyed : entries) {
            const json* entry = keyed.second;
            // Each trophy has its own guard and raises `y` as its last step, so one that throws
            // during its lookups takes up no room and the next one moves into its place.
            guard("MailClass:createOneFillingItem", [&] {
                const std::string type = text(records::at(*entry, "itemType")), itemId = text(records::at(*entry, "itemId"));
                // Only the four item stores are catalogs; any other value draws the placeholder.
                std::string picture = "images/items/placeholder.png", name;
                // `type` names both a table of DATA and a picture folder, so it is checked before
                // it is used as either. A refused type is reported, yet its row still appears with
                // the count and an empty name.
                if (messenger::isItemCatalog(type)) {
                    const json& item = records::at(DATA, type, itemId);
                    if (!item.is_object()) throw std::runtime_error("a trophy item is missing from its catalog");
                    picture = pictures::inFolderOrPlaceholder("MailClass:createOneFillingItem", "images/items/" + type + "/",
                                                              text(records::at(item, "imageId")));
                    name = gameName(item);
                } else {
                    reportError("MailClass:createOneFillingItem", "a trophy's item catalog from the server was refused");
                }
                auto line = stage().newGroup(block.get());
                line->name = "itemLine";
                line->y = y;
                createImage({.group = line, .x = horizontalIndent + size / 2, .y = size / 2, .scale = size, .scaleType = "x", .file = picture});
                createTitle({.group = line, .x = horizontalIndent * 2 + size, .y = size / 2, .anchor_x = 0, .color = lightBlue, .txt = name,
                             .txt_size = looks::smallText(), .width = W() * 0.6});
                createTitle({.group = line, .x = W() - horizontalIndent, .y = size / 2, .anchor_x = 1, .color = lightBlue,
                             .txt = "x" + text(records::at(*entry, "count")), .txt_size = looks::smallText()});
                y += size + gap;
            });
        }
        // `y` already includes the gap after the last row, which serves as bottom padding. With
        // W() = 1000, two drawn trophies make 80 + 2 × (101 + gap).
        if (back) back->setHeight(y);
        scrollContentHeight += y;
    });
}

}  // namespace client
