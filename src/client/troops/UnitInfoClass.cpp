/*
 * Lays out one unit kind's sheet from top to bottom, reading its figures from the unit's level "1"
 * record. build stores the unit id and the frame, then fillMainWindow makes one group and fills
 * it: the name, the picture with the type lines beside it, and below them the rows of figures.
 * Both columns are placed by a running y that grows by the measured height of the last text, so
 * the order of the calls is the order on the screen. dropped lets go of the groups and the id.
 */
#include "client/troops/UnitInfoClass.h"

#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GameRules.h"
#include "client/shell/Guard.h"
#include "client/troops/TroopsRules.h"
#include "client/troops/TroopsTown.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// " Infantry, Remote." for the types of a relation.
std::string relationText(const std::string& unitId, const char* rule) {
    // Looks up the word of each related type id and translates it, keeping the order
    // getUnitsTypesRelation gives. Without any related type the list stays empty and so does the
    // returned text, which leaves the line with its label alone.
    std::vector<std::string> texts;
    for (const auto& type : getUnitsTypesRelation({{"unitId", unitId}, {"rule", rule}})) {
        const std::string word = records::idText(records::at(DATA, "unitsTypes", type));
        texts.push_back(translate(word));
    }
    return troops::typeListText(texts);
}

// Rounds up before turning the value into text, so a time or strength of 12.2 reads as 13 and a
// fraction above 0 is not shown as 0.
std::string rounded(const json& value) { return records::numberText(std::ceil(records::number(value))); }

}  // namespace

UnitInfoClass::UnitInfoClass()
    : UniqueMenuBase({.headerTitle = textKey("information"), .background = WindowBackground::buildingFramed}) {}

std::shared_ptr<UnitInfoClass> UnitInfoClass::create() {
    return guard("UnitInfoClass:new", [&]() -> std::shared_ptr<UnitInfoClass> { return std::make_shared<UnitInfoClass>(); });
}

// unitId and interlineIndent must be set before fillMainWindow runs, as it picks the unit record
// by the one and spaces the layout by the other.
void UnitInfoClass::build(Window& window, const json& data) {
    guard("UnitInfoClass:show", [&] {
        interlineIndent = measures().W * 0.0375;
        unitId = records::idText(records::at(data, "unitId"));
        mainWindow = window.frame;
        fillMainWindow();
    });
}

// The handles are emptied along with the id, so nothing here still points at the old window's
// groups when build runs again with another unit.
void UnitInfoClass::dropped() {
    mainWindow = {};
    mainGroup = {};
    unitId.clear();
}

void UnitInfoClass::fillMainWindow() {
    guard("UnitInfoClass:fillMainWindow", [&] {
        const auto screen = measures();
        const json& unit = records::at(DATA, "units", unitId);
        const json& level1 = records::at(unit, "levels", "1");
        mainGroup = stage().newGroup(window.group.get());
        mainGroup->y = screen.headerHeight;
        name = createTitle({.group = mainGroup, .x = screen.W / 2, .y = screen.indentBetweenDivs, .anchor_y = 0,
                            .color = Colour{0, 0, 0}, .txt = gameName(unit), .txt_size = 34 * screen.textScale});
        // Lower edge of the name inside mainGroup, measured from the drawn text since its height
        // depends on the font and scale. A title that could not be made counts as 0 high.
        const double nameBottom = screen.indentBetweenDivs + (name ? name->contentBounds().height() : 0);
        auto picture = troops::unitPicture(unit);
        // A refused picture name is reported and the sheet goes on with the placeholder, so the
        // figures below still appear.
        if (!picture) reportError("UnitInfoClass:fillMainWindow", "refused unit picture of unit " + unitId);
        auto image = createImage({.group = mainGroup, .x = interlineIndent, .y = nameBottom + interlineIndent, .anchor_x = 0,
                                  .anchor_y = 0, .scale = screen.W * 0.306, .scaleType = "x",
                                  .file = picture.value_or("images/farm/units/placeholder.png")});
        // Left edge of the text beside the picture: two indents plus the picture's width. On a
        // screen 1000 wide that is 2 x 37.5 + 306 = 381.
        const double right = interlineIndent * 2 + screen.W * 0.306;
        double y = screen.W * 0.15;
        // Draws a text at y and moves y below it; y is captured by reference, so successive calls
        // stack. A title that failed adds just the gap of 1% of the width.
        const auto line = [&](const std::string& text, Colour colour) {
            auto made = createTitle({.group = mainGroup, .x = right, .y = y, .anchor_x = 0, .anchor_y = 0, .color = colour,
                                     .txt = text, .txt_size = 28 * screen.textScale, .width = screen.W * 0.65});
            y += (made ? made->contentBounds().height() : 0) + screen.W * 0.01;
            return made;
        };
        // The unit's type is a number in its record while the types table is keyed by text, hence
        // the way through number and numberText.
        const std::string word = records::idText(records::at(DATA, "unitsTypes",
                                                             records::numberText(records::number(records::at(unit, "type")))));
        unitTypeText = line(translate("type") + ": " + translate(word), Colour{0, 0, 0});
        unitStrongerText = line(translate("stronger") + ": " + relationText(unitId, ">"), Colour{37, 132, 12});
        unitWeakerText = line(translate("weaker") + ": " + relationText(unitId, "<"), Colour{238, 46, 10});

        // The rows start under whichever reaches lower, the picture or the type lines, so a long
        // wrapped relation list pushes them down instead of running into them.
        y = std::max(y, nameBottom + interlineIndent + (image ? image->contentBounds().height() : 0)) + interlineIndent;
        const auto row = [&](const std::string& text) {
            auto made = createTitle({.group = mainGroup, .x = interlineIndent, .y = y, .anchor_x = 0, .anchor_y = 0,
                                     .color = Colour{0, 0, 0}, .txt = text, .txt_size = 24 * screen.textScale});
            y += (made ? made->contentBounds().height() : 0) + screen.W * 0.012;
            return made;
        };
        auto food = row(translate("consumption") + ": -" +
                        std::to_string(troops::foodPerHour(records::number(records::at(level1, "expendFood")))));
        if (food) {
            // The text's bounds include mainGroup's own offset, so it is subtracted to place the
            // icon at the text's middle within the group. The icon and the word after it each
            // follow with a gap of 4.
            const auto box = food->contentBounds();
            createImage({.group = mainGroup, .x = interlineIndent + box.width() + 4, .y = (box.yMin + box.yMax) / 2 - mainGroup->y,
                         .anchor_x = 0, .scale = screen.W * 0.056, .scaleType = "x",
                         .file = "images/buildingMenu/infoLineImages/food.png"});
            createTitle({.group = mainGroup, .x = interlineIndent + box.width() + 8 + screen.W * 0.056,
                         .y = (box.yMin + box.yMax) / 2 - mainGroup->y, .anchor_x = 0, .color = Colour{0, 0, 0},
                         .txt = " " + translate("perHour"), .txt_size = 24 * screen.textScale});
        }
        const std::string seconds = " " + translate("s");
        row(translate("createTime") + rounded(records::at(level1, "createTime")) + seconds);
        row(translate("treatTime") + ": " + rounded(records::at(level1, "treatTime")) + seconds);
        row(translate("attack") + ": " + rounded(records::at(level1, "attack")));
        // A type's word plus "Defence" serves twice: as the key of the translated label and as the
        // field's name in the level record. A word changed in unitsTypes must therefore be matched
        // in both places.
        for (const char* type : {"1", "2", "3", "4", "5"}) {
            const std::string field = records::idText(records::at(DATA, "unitsTypes", type)) + "Defence";
            row(translate(field) + ": " + rounded(records::at(level1, field)));
        }
        // For the figures shown as stored: unlike rounded, this keeps a fraction, so a speed of
        // 1.5 does not turn into 2.
        const auto plain = [](const json& value) { return records::numberText(records::number(value)); };
        row(translate("speed") + ": " + plain(records::at(level1, "speed")));
        row(translate("capacity") + ": " + plain(records::at(level1, "capacity")));
        // Without CONSTANT the server's numbers can't be read, and the two gathering speeds are
        // shown from 0.
        const double gathering = CONSTANT ? CONSTANT->serverNumber("resourcesGatheringSpeed") : 0;
        const double gold = CONSTANT ? CONSTANT->serverNumber("goldGatheringSpeed") : 0;
        row(translate("resourcesGatheringSpeed") + ": " + records::numberText(gathering) + " " + translate("perSecond"));
        row(translate("goldGatheringSpeed") + ": " + records::numberText(gold * 60) + " " + translate("perHour"));
        row(translate("power") + ": " + plain(records::at(level1, "power")));
    });
}

}  // namespace client
