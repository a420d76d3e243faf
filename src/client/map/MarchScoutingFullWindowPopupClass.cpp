/*
 * Builds the popup that reports on one march held in the player's record, showing only the details
 * that the scouting types of the bell building open. `show` turns away a march that is no longer
 * held; `build` stores the opening data and hands the march to `fillBody`, which picks the title
 * by march type, draws the sender on the window itself and puts the rest in a scroll view below.
 * The drawing helpers take a `y` and return the `y` for the next piece, so the order of calls is
 * the order on screen. The sender's profile and bonuses come from the opening data, while units,
 * army and resources come from the march.
 */
#include "client/map/MarchScoutingFullWindowPopupClass.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/map/MapPictures.h"
#include "client/map/MapRules.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Sound.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/ScrollView.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::idText;
using engine::records::number;
using nlohmann::json;
namespace records = engine::records;

namespace {

// Only the presence of the key counts: a key holding null or false still opens its detail.
bool has(const json& types, const char* key) { return types.is_object() && types.contains(key); }

// A game-data record's name, else `fallback` (its id) when the record has none.
std::string nameOr(const json& record, const std::string& fallback) {
    std::string name = gameName(record);
    return name.empty() ? fallback : name;
}
std::string unitName(const std::string& unitId) { return nameOr(records::at(DATA, "units", unitId), unitId); }
std::string unitType(const std::string& unitId) { return idText(records::at(DATA, "units", unitId, "type")); }

}  // namespace

namespace {
// Looks the march up by id in the player's current data. The fallback object is static because the
// result is a reference, which must not point at a local once the function returns.
const json& heldMarch(const json& data) {
    static const json noPlayer = json::object();
    return records::at(USER ? USER->fields : noPlayer, "marches", idText(data.value("marchId", json())));
}
}  // namespace

// This header title is only the starting one; `fillBody` replaces it with the title for the march
// type.
MarchScoutingFullWindowPopupClass::MarchScoutingFullWindowPopupClass()
    : UniqueMenuBase({.headerTitle = textKey("scoutingMarchStart"), .titleLine = true, .titleSize = 29}) {}

bool MarchScoutingFullWindowPopupClass::showsMarch(const std::string& id) const {
    // Ids are compared as numbers. The fallbacks differ (-1 and -2) so that two ids that cannot be
    // read as numbers do not count as equal.
    return records::number(json(marchId), -1) == records::number(json(id), -2);
}

void MarchScoutingFullWindowPopupClass::show(const json& data) {
    guard("MarchScoutingFullWindowPopupClass:show", [&] {
        // The march ended between the request and the answer: there is nothing to report on.
        if (!heldMarch(data).is_object()) {
            services().port<Navigation>().closeUniqueMenu();
            return;
        }
        UniqueMenuBase::show(data);
    });
}

// The opening data is stored before `fillBody` runs, because the sender block and the bonuses read
// `extraMarchInfo`. The march is looked up again by id here, as `show` only tested that it exists.
void MarchScoutingFullWindowPopupClass::build(Window& window, const json& data) {
    extraMarchInfo = data;
    marchId = idText(data.value("marchId", json()));
    lines.clear();
    fillBody(window, heldMarch(data));
}

// Lets go of the display handles and the march id. `lines`, `mainTitle`, `scoutingTypes` and
// `koef_` keep their last values until the next build sets them again.
void MarchScoutingFullWindowPopupClass::dropped() {
    extraMarchInfo = json();
    marchId.clear();
    body_ = {};
    blocks_ = {};
    scroll = {};
}

// Title and value meet at the middle of the window: the title ends there and the value starts
// there. The next line begins 1.2 title heights lower, so a title 20 high at y 100 gives 124;
// without a title object a height of 24 is assumed.
double MarchScoutingFullWindowPopupClass::createOneTitleLine(const std::string& title, const std::string& value, double y,
                                                             bool black, double size) {
    // Callers pass `black` for a line that has a breakdown under it, and the lighter colour marks
    // the details.
    const Colour colour = black ? Colour{0, 0, 0} : Colour{0.32, 0.3, 0.29};
    auto left = createTitle({.group = blocks_, .x = W() / 2, .y = y, .anchor_x = 1, .color = colour, .txt = title + ":",
                             .txt_size = size * textScale(), .width = W() * 0.48, .align = "right"});
    createTitle({.group = blocks_, .x = W() / 2, .y = y, .anchor_x = 0, .color = colour, .txt = " " + value,
                 .txt_size = size * textScale()});
    lines.push_back(title + ": " + value);
    return y + (left ? left->height() : 24) * 1.2;
}

double MarchScoutingFullWindowPopupClass::createBlockTitle(const std::string& key, double y) {
    createTitle({.group = blocks_, .x = W() / 2, .y = y, .color = Colour{0, 0, 0}, .txt = translate(key),
                 .txt_size = 29 * textScale()});
    // `lines` gets the untranslated key in brackets, which sets a block heading apart from the
    // "title: value" entries.
    lines.push_back("[" + key + "]");
    // The rule lies 0.05 of the width below the heading and the content starts 0.03 below the
    // rule. At a width of 640 the returned `y` is 51.2 further down.
    y += W() * 0.05;
    auto rule = stage().newLine(blocks_.get(), W() * 0.034, y, W() * 0.965, y);
    rule->strokeWidth = W() * 0.003;
    rule->setStrokeColor(0.439, 0.419, 0.4);
    return y + W() * 0.03;
}

// Unit counts by unit id, blurred by `koef`, with the sums per type.
double MarchScoutingFullWindowPopupClass::createUnitsBlock(const json& units, const char* total, const char* types,
                                                           const char* names, double y) {
    // The three key parameters let the same code serve an attack's units and a help march's units,
    // each with its own set of scouting keys.
    double all = 0;
    std::map<std::string, double> byType;
    std::map<std::string, std::map<std::string, double>> byUnit;
    for (const auto& [unitId, entry] : records::asMap(units).items()) {
        double count = number(entry.value("count", json()), 0);
        // Scaling happens per unit before summing, so the type sums and the total agree with the
        // unit lines shown. A factor of 1 or less, including the 0 used when there is none, leaves
        // the counts exact.
        if (koef_ > 1) count = world::roundTo(count * koef_);
        all += count;
        byType[unitType(unitId)] += count;
        byUnit[unitType(unitId)][unitId] += count;
    }
    if (has(scoutingTypes, total))
        y = createOneTitleLine(translate("scroutingPopupTotalUnitsCount"), records::numberText(all), y,
                               has(scoutingTypes, types));
    // Unit names are nested under their type, so `names` has an effect only when `types` is open
    // too. The map orders types as text, which puts "10" before "2".
    if (has(scoutingTypes, types))
        for (const auto& [type, sum] : byType) {
            const std::string typeKey = idText(records::at(DATA, "unitsTypes", type));
            const std::string typeName = translate(typeKey);
            y = createOneTitleLine(typeName, records::numberText(sum), y, has(scoutingTypes, names));
            if (has(scoutingTypes, names))
                for (const auto& [unitId, count] : byUnit[type])
                    y = createOneTitleLine(unitName(unitId), records::numberText(count), y, false);
        }
    return y;
}

double MarchScoutingFullWindowPopupClass::createUnitsReinforcementInfoBlock(const json& march, double y) {
    // Other march types have no members to list, so `y` comes back unchanged.
    if (number(march.value("marchType", json()), 0) != 5) return y;
    const json members_ = march.value("army", json());  // held: asMap gives a view of it
    const json& army = records::asMap(members_);
    double all = 0;
    struct Member {
        std::string id;
        double total = 0;
        std::map<std::string, double> byType;
        std::map<std::string, std::map<std::string, double>> byUnit;
    };
    std::vector<Member> members;
    for (const auto& [memberId, units] : army.items()) {
        // The march's own user is left out of the sums and the numbering. The differing fallbacks
        // keep two unreadable ids from matching.
        if (number(json(memberId), -1) == number(march.value("userId", json()), -2)) continue;
        Member member{memberId};
        for (const auto& entry : units) {
            double count = number(entry.value("count", json()), 0);
            if (koef_ > 1) count = world::roundTo(count * koef_);
            // Here the unit id is a field of the entry, whereas `createUnitsBlock` takes it from
            // the key.
            const std::string unitId = idText(entry.value("unitId", json()));
            all += count;
            member.total += count;
            member.byType[unitType(unitId)] += count;
            member.byUnit[unitType(unitId)][unitId] += count;
        }
        members.push_back(member);
    }
    if (has(scoutingTypes, "unitsReinforcementTotal"))
        y = createOneTitleLine(translate("scroutingPopupTotalUnitsCount"), records::numberText(all), y, !members.empty());
    int number_ = 0;
    for (const Member& member : members) {
        ++number_;
        // Without the right to see names, members are told apart by a running number that starts
        // at 1: the word for "army" followed by 1, then 2, and so on.
        const std::string label = has(scoutingTypes, "reinforcementUsersName")
                                      ? idText(records::at(march, "armyNames", member.id))
                                      : translate("army") + std::to_string(number_);
        y = createOneTitleLine(label, records::numberText(member.total), y, has(scoutingTypes, "unitsReinforcementTypes"), 24);
        if (!has(scoutingTypes, "unitsReinforcementTypes")) continue;
        for (const auto& [type, sum] : member.byType) {
            const std::string typeKey = idText(records::at(DATA, "unitsTypes", type));
            y = createOneTitleLine(translate(typeKey), records::numberText(sum), y,
                                   has(scoutingTypes, "unitsReinforcementName"));
            // `at` is used because the member is const here. It finds the type, since `byType` and
            // `byUnit` are always filled together.
            if (has(scoutingTypes, "unitsReinforcementName"))
                for (const auto& [unitId, count] : member.byUnit.at(type))
                    y = createOneTitleLine(unitName(unitId), records::numberText(count), y, false);
        }
    }
    return y;
}

// Draws into `body_` and not `blocks_`, so the sender stays in place while the blocks scroll.
double MarchScoutingFullWindowPopupClass::createUserInfoBlock(const json& march, double y) {
    const json& info = extraMarchInfo.value("userInfo", json());
    // At a width of 640 the picture is 138 wide, the texts start at 176.4 and the block takes
    // 150.8 of height, lower margin included.
    const double picture = W() * 0.215625;
    createImage({.group = body_, .x = W() * 0.03 + picture / 2, .y = y + picture / 2, .scale = picture, .scaleType = "x",
                 .file = "images/popup/avatars/avatarBg.png"});
    if (auto avatar = mapart::pictureFrom("MarchScoutingFullWindowPopupClass:createUserInfoBlock", "images/popup/avatars/",
                                          idText(info.value("userHeroId", json()))))
        createImage({.group = body_, .x = W() * 0.03 + picture / 2, .y = y + picture / 2, .scale = picture, .scaleType = "x",
                     .file = *avatar});
    else
        createRect({.group = body_, .x = W() * 0.03 + picture / 2, .y = y + picture / 2, .color = Colour{0.6, 0.6, 0.6},
                    .width = picture, .height = picture});
    const double left = W() * 0.06 + picture;
    auto line = [&](const std::string& text, double at) {
        createTitle({.group = body_, .x = left, .y = at, .anchor_x = 0, .color = Colour{0, 0, 0}, .txt = text,
                     .txt_size = 20 * textScale()});
        lines.push_back(text);
    };
    // The type test comes first because `[]` on a const json object requires the key to exist. A
    // missing name leaves its line empty, while a missing alliance drops the line.
    line(info.value("userName", json()).is_string() ? info["userName"].get<std::string>() : "", y + picture * 0.15);
    line(translate("kingLevel:") + idText(info.value("userLevel", json())) + translate("lv"), y + picture * 0.4);
    if (info.value("userAllianceName", json()).is_string()) line(info["userAllianceName"].get<std::string>(), y + picture * 0.65);
    const auto [x, cy] = world::cellCoordinates(world::whole(number(march.value("userCellId", json()), 0)));
    // The coordinates are copied into the handler, as it runs long after this function's locals
    // are gone.
    createButton({.group = body_, .x = W() * 0.75, .y = y + picture * 0.85, .scale = W() * 0.4, .scaleType = "x",
                  .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .defaultFrame = 15, .overFrame = 13,
                  .title = "X: " + std::to_string(x) + ", Y: " + std::to_string(cy), .fontSize = labelSize(22),
                  .onEvent = bound([this, x = x, cy = cy](const engine::TouchEvent& event) {
                      // Acts on release only, so one tap does not trigger the jump several times.
                      if (event.phase != engine::TouchPhase::ended) return;
                      services().port<Sound>().playSound("buttonClick");
                      // The map is opened before it is told which cell to go to, and the popup is
                      // closed last.
                      services().port<Navigation>().toMapFromCastle();
                      services().port<WorldMap>().goToCell(static_cast<double>(x), static_cast<double>(cy));
                      services().port<Navigation>().closeUniqueMenu();
                  })});
    return y + picture + W() * 0.02;
}

void MarchScoutingFullWindowPopupClass::fillBody(Window& window, const json& march) {
    guard("MarchScoutingFullWindowPopupClass:fillBody", [&] {
        const int type = world::wholeInt(number(march.value("marchType", json()), 0));
        const std::string me = USER ? idText(json(USER->userId)) : "";
        std::string key;
        if (type == 1) key = "foreignMarchStart";
        // A war attack on this player gets the same title as a plain attack; one on somebody else
        // gets the ally title. Ids are compared as text.
        if (type == 5) key = idText(march.value("oponentId", json())) == me ? "foreignMarchStart" : "startAllyForeignWar2";
        if (type == 3) key = "helpResourcesMarchStart";
        if (type == 4) key = "helpUnitsMarchStart";
        if (type == 6) key = "scoutingMarchStart";
        // An unlisted march type gives an empty title.
        mainTitle = key.empty() ? "" : translate(key);
        if (window.title) window.title->setText(mainTitle);
        // Must be set before `createUserInfoBlock`, which draws into it.
        body_ = window.group;
        // Read afresh at each fill. Without a player the object is empty, so every detail stays
        // closed.
        scoutingTypes = USER ? USER->getBuildingScoutingTypes({{"buildingId", ids::idNumber(ids::building::bell)}}) : json::object();
        // The factor is stored under `unitsTotal` but applies to every unit count in the popup,
        // members and help units included.
        koef_ = number(records::at(scoutingTypes, "unitsTotal", "koef"), 0);
        double heightFromLine = window.top;
        if (has(scoutingTypes, "userInfo")) heightFromLine = createUserInfoBlock(march, heightFromLine);
        // The blocks scroll under the header and the sender, down to the frame's border.
        const double border = W() * 0.017;
        // The height is what remains under the sender block, less the border, and is held at 0 or
        // more. With a height of 960, a width of 640 and a start at 200 it is 749.12.
        scroll = createScrollView({.left = 0, .top = heightFromLine, .width = W(),
                                   .height = std::max(0.0, config_data._H - heightFromLine - border),
                                   .hideBackground = true, .hideScrollBar = false});
        if (!scroll) return;
        body_->insert(scroll);
        // The block helpers draw into this group, so it has to exist and sit in the scroll view
        // before the first of them is called.
        blocks_ = stage().newGroup(nullptr);
        scroll->insert(blocks_);
        const double gap = W() * 0.0203125;
        double y = gap;
        if (type == 1 || type == 5) {
            // The heading is drawn while the arguments are evaluated, so it comes before the unit
            // lines both on screen and in `lines`.
            if (has(scoutingTypes, "unitsTotal") || has(scoutingTypes, "unitsTypes") || has(scoutingTypes, "unitsName"))
                y = createUnitsBlock(march.value("sendUnits", json()), "unitsTotal", "unitsTypes", "unitsName",
                                     createBlockTitle("unitsBlockTitle", y)) + gap;
            if (has(scoutingTypes, "unitsReinforcementTotal") || has(scoutingTypes, "unitsReinforcementTypes") ||
                has(scoutingTypes, "unitsReinforcementName"))
                // Only a war attack brings members; an attack on a castle keeps just the block's spacing.
                y = (type == 5 ? createUnitsReinforcementInfoBlock(march, createBlockTitle("unitsReinforcementBlockTitle", y)) : y) +
                    gap;
            if (has(scoutingTypes, "bonuses")) {
                y = createBlockTitle("bonuses", y);
                for (const auto& bonusId : scoutingTypes["bonuses"]) {
                    const json& bonus = records::at(DATA, "bonusesById", idText(bonusId));
                    // The game data names the bonus variable, and the sender's own value is then
                    // found under that variable in the opening data. A value that is not a number
                    // shows as +0%.
                    const json& value =
                        records::at(extraMarchInfo, "userInfo", "userBonuses", idText(records::at(bonus, "bonusVariable")), "value");
                    y = createOneTitleLine(nameOr(bonus, idText(bonusId)),
                                           "+" + records::numberText(number(value, 0)) + "%", y, false);
                }
                y += gap;
            }
        } else if (type == 3 && has(scoutingTypes, "resourcesHelp")) {
            y = createBlockTitle("resourcesHelpBlockTitle", y);
            // Kept in a named local because the loop walks a view of it; a temporary could be
            // destroyed before the loop body runs.
            const json sendResources = march.value("sendResources", json());
            for (const auto& [resource, sent] : records::asMap(sendResources).items()) {
                y = createOneTitleLine(nameOr(records::at(DATA, "resources", resource), resource),
                                       records::numberText(number(sent.value("value", json()), 0)), y, false);
            }
            y += gap;
        } else if (type == 4 && has(scoutingTypes, "resourcesHelp")) {
            y = createUnitsBlock(march.value("sendUnits", json()), "unitsHelpTotal", "unitsHelpTypes", "unitsHelpName",
                                 createBlockTitle("unitsHelpBlockTitle", y)) + gap;
        }
        // Comes last, when `y` has passed every block and so equals the full content height. If no
        // block was opened it is just the first gap.
        scroll->setScrollHeight(y);
    });
}

}  // namespace client
