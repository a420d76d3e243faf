/*
 * Draws a table of levels with fixed column heads above a scrolling list of rows. fillBody lays
 * out the header, the description, the heads and the rules from top to bottom, gives the remaining
 * height to the scroll view, and then calls fillScroll. That reads the levels from DATA and stacks
 * the rows made by createOneBonusGroup, which compares its level with the one taken from the
 * options to pick the band's colour.
 */
#include "client/popups/GodsHelpInfoFullWindowPopupClass.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/popups/FullWindowPieces.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;

namespace {
const Colour grey{0.439, 0.419, 0.4};
// The table's levels as numbers, in numeric order ("10" after "9").
std::vector<int> levelsOf(const json& table) {
    std::vector<int> levels;
    for (const auto& [key, entry] : records::asMap(table).items()) {
        const double level = records::numberOfText(key, -1);
        // Keys that are not numbers come back as -1 and drop out here. The range is checked before
        // the cast, because converting a double too large for an int is undefined.
        if (level >= 1 && level < 1000) levels.push_back(static_cast<int>(level));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}
}  // namespace

void GodsHelpInfoFullWindowPopupClass::fillBody(const json& options) {
    guard("GodsHelpInfoFullWindowPopupClass:fillBody", [&] {
        const double W = config_data._W, H = config_data._H;
        // A missing level becomes 0, which levelBand takes as no highlight.
        level = records::number(records::at(options, "level"), 0);
        mainTitle = translate("godsHelp");
        createHeader();
        fullwindow::description(*this, translate("godsHelpTip"), heightFromLine);
        heightFromLine += W * 0.04;
        // Kept because `heightFromLine` moves on while both heads, and later the upright rule,
        // start from this same height.
        const double headsTop = heightFromLine;
        // With a `box` the text wraps and is centred inside it; without one it takes its own
        // width.
        auto head = [&](const std::string& text, double x, std::optional<double> box) {
            return createTitle({.group = body(), .x = x, .y = headsTop, .anchor_y = 0, .color = Colour{0, 0, 0},
                                .txt = text, .txt_size = looks::popupText(), .width = box, .align = box ? "center" : "left"});
        };
        auto lv = head(translate("lv"), W * 0.07, std::nullopt);
        // The points column runs from the rule at 0.112 to the table's right edge; its head wraps
        // inside it, clear of the rule and of the level column's head.
        const double columnLeft = W * 0.112, columnRight = W * (0.034 + 0.931), margin = W * 0.02;
        auto points = head(translate("godsHelpDailyEnter"), (columnLeft + columnRight) / 2,
                           columnRight - columnLeft - 2 * margin);
        // The taller head decides where the rule goes, as the points head may wrap to more lines;
        // a head that could not be made counts as 0.
        heightFromLine += std::max(lv ? lv->height() : 0.0, points ? points->height() : 0.0);
        const double rule = W * 0.003, bottom = H - borderScale;
        createRect({.group = body(), .x = W * 0.034, .y = heightFromLine, .anchor_x = 0, .anchor_y = 0, .color = grey,
                    .width = W * 0.931, .height = rule});
        heightFromLine += rule;
        // The height stays at least 1 even when the heads reach past `bottom` on a low screen.
        scroll = createScrollView({.left = 0, .top = heightFromLine, .width = width,
                                   .height = std::max(bottom - heightFromLine, 1.0), .hideScrollBar = false});
        if (!scroll) throw std::runtime_error("the table could not be made");
        scroll->name = "levelTable";
        body()->insert(scroll);
        // Over the rows, so their bands do not hide it.
        createRect({.group = body(), .x = W * 0.112, .y = headsTop, .anchor_x = 0.5, .anchor_y = 0, .color = grey,
                    .width = rule, .height = bottom - headsTop});
        fillScroll();
    });
}

void GodsHelpInfoFullWindowPopupClass::fillScroll() {
    guard("GodsHelpInfoFullWindowPopupClass:fillScroll", [&] {
        if (!scroll) return;
        // Row positions are running sums from 0: rows 70, 70 and 90 high get y = 0, 70 and 140,
        // and the scroll height becomes 230.
        tableHeight = 0;
        for (int L : levelsOf(records::at(DATA, "godsHelp"))) {
            auto row = createOneBonusGroup(L);
            if (!row) continue;  // reported; the other levels still show
            row->y = tableHeight;
            scroll->insert(row);
            tableHeight += row->height();
        }
        scroll->setScrollHeight(tableHeight);
    });
}

engine::Handle<KitGroup> GodsHelpInfoFullWindowPopupClass::createOneBonusGroup(int L) {
    return guard("GodsHelpInfoFullWindowPopupClass:createOneBonusGroup", [&] {
        const double W = config_data._W, top = W * 0.017;
        const json& points = records::at(DATA, "godsHelp", std::to_string(L), "getPoints");
        // Points may be stored as a number or as text. Anything else, a missing entry included,
        // gives up this row alone, since fillScroll skips an empty handle.
        if (!points.is_number() && !points.is_string()) throw std::runtime_error("no points of level " + std::to_string(L));
        const double each = records::number(points);
        auto row = createGroup();
        if (!row) throw std::runtime_error("the row could not be made");
        row->name = "level" + std::to_string(L);
        const auto& textGrey = kit::constants().lightGreyTextColor;
        double y = top;
        // The stored value is the one without help: 5 shows as 10 on the first line and 5 on the
        // second.
        for (const std::string& line : {translate("withGodsHelp") + ": " + records::numberText(each * 2),
                                        translate("withoutGodsHelp") + ": " + records::numberText(each)}) {
            auto text = createTitle({.group = row, .x = W * 0.156, .y = y, .anchor_x = 0, .anchor_y = 0,
                                     .color = Colour{textGrey[0], textGrey[1], textGrey[2]}, .txt = line,
                                     .txt_size = looks::listText(), .width = W * 0.8});
            // A line that could not be made still takes up W × 0.04, so the next one keeps its
            // distance.
            y += text ? text->height() : W * 0.04;
        }
        createTitle({.group = row, .x = W * 0.07, .y = (top + y) / 2, .color = Colour{0, 0, 0}, .txt = std::to_string(L),
                     .txt_size = looks::popupText()});
        // Made last because its height depends on the finished lines, then inserted at index 0 so
        // that it lies behind them.
        if (auto band = fullwindow::levelBand(*this, L, level, y + W * 0.017)) row->insertAt(0, band);
        return row;
    });
}

}  // namespace client
