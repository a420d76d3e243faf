/*
 * Builds the window that lists what each level of a building or research type gives. fillBody
 * reads the options and draws title, description and column heads downward, with heightFromLine as
 * the running position, then makes the scroll view and calls one of the two fill methods.
 * fillScroll asks for rows from level 1 up and stacks them, with tableHeight as its running
 * position, until one comes back empty. The line functions turn a level record into text and throw
 * on a name they cannot resolve, which ends the table at that level.
 */
#include "client/popups/BuildingsAndResearchesInfoFullWindowPopupClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/popups/FullWindowPieces.h"
#include "client/popups/PopupStencils.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/buildings/BuildingMenuRules.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

using engine::records::at;
using engine::records::idText;
using engine::records::number;
using engine::records::numberText;
using nlohmann::json;

// A text the table cannot do without: a value name the language does not know fails its row.
std::string requiredText(const std::string& key) {
    // With no language loaded the key itself is shown; a loaded language that lacks the key is
    // what fails the row.
    if (!T) return key;
    if (auto text = T->translate(key)) return *text;
    throw std::runtime_error("no text \"" + key + "\"");
}

// The name of a game-data record that must exist.
std::string recordName(const char* table, const std::string& id) {
    const json& record = at(DATA, table, id);
    if (!record.is_object()) throw std::runtime_error(std::string("no ") + table + " record \"" + id + "\"");
    return gameName(record);
}

std::string valueText(const json& value) {
    // NaN is the fallback because it cannot be mistaken for a stored value: 0 is still shown as a
    // number, and text goes to jsonText.
    const double n = number(value, std::nan(""));
    return std::isnan(n) ? jsonText(value) : numberText(n);
}

// Per second to per hour, whole units down; 2.01 × 3600 must give 7236, not 7235.99….
double perHour(double perSecond) {
    const double hourly = perSecond * 3600;
    const double nearest = std::round(hourly);
    // The tolerance is relative, a billionth of the value but at least 1e-9, so 7236 allows about
    // 0.000007. A rate of 0.0016 gives 5.76, too far from 6, and goes down to 5.
    return std::abs(hourly - nearest) < 1e-9 * std::max(1.0, std::abs(hourly)) ? nearest : std::floor(hourly);
}

void addScoutingLines(const json& levelRecord, std::vector<std::string>& lines) {
    const json& granted = at(levelRecord, "scoutingTypes");
    if (!engine::records::isSet(granted)) return;
    for (const auto& name : buildings::grantedScoutingTypes(levelRecord, DATA))
        lines.push_back(translate(name + "ScoutingType"));
}

}  // namespace

std::vector<std::string> buildingLevelLines(const json& levelRecord) {
    std::vector<std::string> lines;
    addScoutingLines(levelRecord, lines);
    // Objects iterate their keys in text order: bonus "10" comes before "2".
    const json& bonuses = engine::records::asMap(at(levelRecord, "bonuses"));
    for (const auto& [bonusId, percent] : bonuses.items())
        lines.push_back(recordName("bonusesById", bonusId) + ": " + valueText(percent) + "%");
    const json& values = engine::records::asMap(at(levelRecord, "values"));
    // The percent sign hangs on this one name; other values are shown bare.
    for (const auto& [name, value] : values.items())
        lines.push_back(requiredText("buildingValues" + name) + ": " + valueText(value) +
                        (name == "allianceResourceHelpTax" ? "%" : ""));
    const json& give = engine::records::asMap(at(levelRecord, "giveResources"));
    std::vector<std::string> resources;
    for (const auto& [id, perSecond] : give.items()) resources.push_back(id);
    // Resource ids are sorted as numbers, unlike the bonuses above, so "2" comes before "10". Keys
    // that are not numbers count as 0, and the stable sort keeps their text order.
    std::stable_sort(resources.begin(), resources.end(), [](const std::string& a, const std::string& b) {
        return number(json(a), 0) < number(json(b), 0);
    });
    for (const auto& id : resources)
        lines.push_back(recordName("resources", id) + ": " + numberText(perHour(number(give[id], 0))) +
                        translate("perHour"));
    return lines;
}

std::vector<std::string> researchLevelLines(const json& levelRecord) {
    std::vector<std::string> lines;
    addScoutingLines(levelRecord, lines);
    const json& bonusId = at(levelRecord, "bonusId");
    // A missing or zero bonusId means no bonus line. The kind decides how the amount reads: a
    // bonus of 5 is "5%" for kind 2 and "5" for kind 3.
    if (number(bonusId, 0) != 0) {
        std::string line = recordName("bonusesById", idText(bonusId)) + ": ";
        const std::string kind = idText(at(levelRecord, "researchTypeBonus"));
        if (kind == "2") line += valueText(at(levelRecord, "bonus")) + "%";
        if (kind == "3") line += valueText(at(levelRecord, "bonus"));
        lines.push_back(line);
    }
    return lines;
}

void BuildingsAndResearchesInfoFullWindowPopupClass::fillBody(const json& options) {
    guard("BuildingsAndResearchesInfoFullWindowPopupClass:fillBody", [&] {
        const double W = config_data._W, H = config_data._H;
        type = fullwindow::option(options, "type", "buildings");
        objectId = fullwindow::option(options, "objectId", "1");
        categoryId = fullwindow::option(options, "categoryId", "1");
        // value throws on anything but an object, hence the test. Without a level the result is 0,
        // which matches no row, as rows start at 1.
        level = options.is_object() ? number(options.value("level", json()), 0) : 0;
        if (type != "buildings" && type != "researchesTypes")
            throw std::invalid_argument("no level table of type \"" + type + "\"");

        // type is both the table name here and the prefix of the text keys below. For
        // researchesTypes the title comes from that table, but the level rows come from
        // researches.
        mainTitle = gameName(at(DATA, type, objectId));
        createHeader();
        fullwindow::description(*this, translate(type + "Desc" + objectId), heightFromLine);
        auto second = createTitle({.group = body(), .x = width / 2, .y = heightFromLine + W * 0.02, .anchor_y = 0,
                                   .color = Colour{0, 0, 0}, .txt = translate(type + "SecondTitle"),
                                   .txt_size = looks::fullWindowSubtitle()});
        heightFromLine += (second ? second->height() : 0) + W * 0.04;

        // Column heads, the rule under them, then the table down to the frame's bottom edge.
        const double headsTop = heightFromLine;
        // headsTop keeps this position because heightFromLine moves on, while the column rule
        // further down must start level with the heads.
        auto head = [&](const std::string& text, double x) {
            return createTitle({.group = body(), .x = x, .y = headsTop, .anchor_y = 0, .color = Colour{0, 0, 0},
                                .txt = text, .txt_size = looks::popupText()});
        };
        auto lv = head(translate("lv"), W * 0.07);
        auto bonuses = head(translate("bonuses"), width / 2);
        heightFromLine += std::max(lv ? lv->height() : 0.0, bonuses ? bonuses->height() : 0.0);
        const double ruleThickness = W * 0.003, bottom = H - borderScale;
        createRect({.group = body(), .x = W * 0.034, .y = heightFromLine, .anchor_x = 0, .anchor_y = 0,
                    .color = Colour{0, 0, 0}, .width = W * 0.931, .height = ruleThickness});
        heightFromLine += ruleThickness;

        // The table takes the space left above the frame, but at least 1, so a long description
        // cannot give it a zero or negative height.
        scroll = createScrollView({.left = 0, .top = heightFromLine, .width = width,
                                   .height = std::max(bottom - heightFromLine, 1.0), .hideScrollBar = false});
        if (!scroll) throw std::runtime_error("the table could not be made");
        body()->insert(scroll);
        scroll->name = "levelTable";
        // Over the rows, so their backgrounds do not hide it.
        auto column = createRect({.group = body(), .x = W * 0.112, .y = headsTop, .anchor_x = 0.5, .anchor_y = 0,
                                  .color = Colour{0, 0, 0}, .width = ruleThickness, .height = bottom - headsTop});
        if (auto* rule = column.get()) rule->name = "levelColumnRule";

        // Reset so that filling the window again does not leave room for earlier rows.
        tableHeight = 0;
        if (type == "buildings")
            buildingsFillScroll();
        else
            researchesTypesFillScroll();
    });
}

void BuildingsAndResearchesInfoFullWindowPopupClass::buildingsFillScroll() {
    guard("BuildingsAndResearchesInfoFullWindowPopupClass:buildingsFillScroll",
          [&] { fillScroll(at(DATA, "buildings", objectId, "levels"), true); });
}

// Research levels lie directly under the category and research ids, without the "levels" step that
// buildings have.
void BuildingsAndResearchesInfoFullWindowPopupClass::researchesTypesFillScroll() {
    guard("BuildingsAndResearchesInfoFullWindowPopupClass:researchesTypesFillScroll",
          [&] { fillScroll(at(DATA, "researches", categoryId, objectId), false); });
}

void BuildingsAndResearchesInfoFullWindowPopupClass::fillScroll(const json& levels, bool buildings) {
    if (!scroll) return;
    // Levels 1..n by number, n being how many level records there are, whatever order the keys come in.
    const int n = levels.is_object() || levels.is_array() ? static_cast<int>(levels.size()) : 0;
    // An empty row ends the loop, so the table has no gaps: with keys 1, 2 and 4, n is 3, level 3
    // is not found and the table ends after 2. Rows 94 and 74 high get y 0 and 94.
    for (int L = 1; L <= n; ++L) {
        auto row = buildings ? createOneBuildingBonusGroup(L) : createOneResearchesBonusGroup(L);
        if (!row) break;
        row->y = tableHeight;
        scroll->insert(row);
        tableHeight += row->height();
    }
    // Also reached after an early end, so the scroll range covers just the rows made, 168 for
    // those two.
    scroll->setScrollHeight(tableHeight);
}

// A throw in here ends in the guard and leaves the handle empty, which fillScroll takes as the end
// of the table.
engine::Handle<KitGroup> BuildingsAndResearchesInfoFullWindowPopupClass::createOneBuildingBonusGroup(int L) {
    return guard("BuildingsAndResearchesInfoFullWindowPopupClass:createOneBuildingBonusGroup", [&] {
        const json& record = at(DATA, "buildings", objectId, "levels", std::to_string(L));
        if (!record.is_object()) throw std::runtime_error("no level " + std::to_string(L));
        return createRow(L, buildingLevelLines(record), config_data._W * 0.017);
    });
}

engine::Handle<KitGroup> BuildingsAndResearchesInfoFullWindowPopupClass::createOneResearchesBonusGroup(int L) {
    return guard("BuildingsAndResearchesInfoFullWindowPopupClass:createOneResearchesBonusGroup", [&] {
        const json& record = at(DATA, "researches", categoryId, objectId, std::to_string(L));
        if (!record.is_object()) throw std::runtime_error("no level " + std::to_string(L));
        return createRow(L, researchLevelLines(record), config_data._W * 0.034);
    });
}

// Stacks the lines from top and centres the level number on them. With W 1000 and two lines of 30,
// top is 17 and block 60: the number is centred at 47, and a bottom margin of 17 makes the row 94
// high. One line of 30 beside a number of 40 moves the number to 37 and makes the row 74.
engine::Handle<KitGroup> BuildingsAndResearchesInfoFullWindowPopupClass::createRow(
    int L, const std::vector<std::string>& lines, double bottomMargin) {
    const double W = config_data._W, top = W * 0.017;
    const auto& grey = kit::constants().lightGreyTextColor;
    auto row = createGroup();
    if (!row) throw std::runtime_error("the row could not be made");
    row->name = "level" + std::to_string(L);
    double y = top;
    for (const auto& line : lines) {
        auto text = createTitle({.group = row, .x = W * 0.156, .y = y, .anchor_x = 0, .anchor_y = 0,
                                 .color = Colour{grey[0], grey[1], grey[2]}, .txt = line,
                                 .txt_size = looks::listText(), .width = W * 0.809});
        // A row short of one line would look complete, so the whole row fails instead.
        if (!text) throw std::runtime_error("a line of level " + std::to_string(L) + " could not be made");
        y += text->height();
    }
    const double block = y - top;
    // Without lines there is nothing to centre on, and the number is placed by its top edge. Its
    // name hides records::number for the rest of the function.
    auto number = createTitle({.group = row, .x = W * 0.07, .y = lines.empty() ? top : top + block / 2,
                               .anchor_y = lines.empty() ? 0.0 : 0.5, .color = Colour{0, 0, 0},
                               .txt = std::to_string(L), .txt_size = looks::popupText()});
    const double numberHeight = number ? number->height() : 0;
    // A short block still centres the number on itself, so the taller of the two sets the row.
    if (auto* text = number.get(); text && !lines.empty() && numberHeight > block) text->y = top + numberHeight / 2;
    const double height = top + std::max(block, numberHeight) + bottomMargin;

    // The band needs the final height, so it is made last, and goes in at index 0 to lie behind
    // the texts.
    if (auto background = fullwindow::levelBand(*this, L, level, height)) row->insertAt(0, background);
    return row;
}

}  // namespace client
