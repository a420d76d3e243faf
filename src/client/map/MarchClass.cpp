/*
 * Lets the player choose units for a march, a reinforcement or an alliance war attack, and sends
 * the order to the server. show() turns the opener's record into a MarchTarget or refuses;
 * showMarchMenu() keeps it in opening_, and build() copies it to target and lays the window out
 * downwards. `choice` holds the numbers, while rowUnits, rowKeys and rows run parallel to its
 * rows, so one index must mean the same unit in all of them. Sliders, arrows and auto-fill change
 * `choice` through the world:: rules and then refresh the texts. pressSend() asks about shields
 * before sendMarch() checks the count and the queue, and dropped() clears the state.
 */
#include "client/map/MarchClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/link/PopupRequest.h"
#include "client/map/MapPictures.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/GameRules.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/player/GameIds.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/FitText.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/ScrollView.h"
#include "client/uikit/WindowInterface.h"
#include "client/link/AnswerContext.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/ports/Tutorial.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::idText;
using engine::records::isSet;
using engine::records::number;
using nlohmann::json;
namespace records = engine::records;

namespace {

// Units whose type in DATA has this value are left out of the window's list.
constexpr int trapUnitType = 5;

UserClass& player() { return playerRecord(); }

// Title and text are translation keys, not finished sentences. The button titles in `buttons` and
// the handlers in `actions` belong together by key, such as "1" and "2".
void question(const std::string& title, const std::string& text, PopupActions actions = {}, json buttons = json::object()) {
    services().port<Popups>().showPopup({{"mainTitle", translate(title)}, {"question", translate(text)}, {"buttons", buttons}},
                                 std::move(actions));
}

void send(const std::string& route, json p) {
    // Throwing here also skips what follows the call, so on the createMarch route the window is
    // not closed over an order that never left.
    if (!networkManager) throw std::runtime_error("there is no server link");
    json envelope = {{"route", route}, {"p", std::move(p)}};
    networkManager->send(envelope);
}

}  // namespace

// The record must be a JSON object, since value() throws on any other type. Absent fields fall
// back to defaults, so an opener passes just what it knows.
MarchTarget MarchTarget::from(const json& record) {
    MarchTarget t;
    t.x = number(record.value("x", json()), 0);
    t.y = number(record.value("y", json()), 0);
    // The name may come as text or as a number, and the latter goes through idText(). Using [] on
    // a const record requires the key to be there, which the is_string() test has just proved.
    t.name = record.value("name", json()).is_string() ? record["name"].get<std::string>() : idText(record.value("name", json()));
    t.tag = record.value("tag", json()).is_string() ? record["tag"].get<std::string>() : "";
    t.areaId = idText(record.value("areaId", json()));
    // objectType steers the title, the waiting time row, the shield questions and the choice of
    // request. wholeInt() bounds the number first, so that the cast to int cannot overflow.
    t.objectType = world::wholeInt(number(record.value("objectType", json()), 0));
    t.k = world::wholeInt(number(record.value("k", json()), 1));
    // value() returns a temporary; binding it to a const reference keeps it alive to the end of
    // the function.
    const json& info = record.value("info", json());
    if (info.is_object()) {
        // Only what the window reads of the cell's details.
        for (const char* field : {"shieldFlag", "userId", "allianceId"})
            if (info.contains(field)) t.info[field] = info[field];
    }
    // Both stay raw JSON, with null for absent, so that sendMarch() can tell a missing field from
    // a false or zero one and pass a present one on unchanged.
    t.warId = record.value("warId", json());
    t.openSlotFlag = record.value("openSlotFlag", json());
    // Without a limit the optional stays empty. Reading an absent value as 0 would be harmful,
    // because marchCap() lets the smaller limit win and the march could then take no one.
    if (record.contains("maxUnitsCount") && !record["maxUnitsCount"].is_null())
        t.maxUnitsCount = number(record["maxUnitsCount"], 0);
    t.enableAllianceWarFlag = isSet(record.value("enableAllianceWarFlag", json()));
    return t;
}

// The flags are tested in a fixed order and the first one set decides: an ordinary march, then a
// war attack, then help for an alliance building. A record with none of them gets a note instead
// of the window.
void MarchClass::show(const json& data) {
    guard("MarchClass:show", [&] {
        if (isSet(data.value("commonMarchFlag", json()))) {
            showMarchMenu(MarchTarget::from(data));
            return;
        }
        if (isSet(data.value("enableAllianceWarFlag", json()))) {
            MarchTarget t = MarchTarget::from(data);
            double block = number(engine::records::at(player().fields, "bonuses", "attackBlockCount", "value"), 0);
            // A bonus of 0 or an absent one means the player's record gives no size, so the
            // server's constant is used.
            if (block == 0 && CONSTANT) block = CONSTANT->serverNumber("attackBlockCount");
            // The same number serves twice: as maxUnitsCount it limits the player's own units, and
            // as warUnitsCount it remains the size of the whole attack, from which createWar()
            // works out the room left.
            t.warUnitsCount = block;
            t.maxUnitsCount = block;
            // Set whatever the record says, because type 5 is what adds the waiting time row and
            // sends the order through createWar().
            t.objectType = 5;
            showMarchMenu(t);
            return;
        }
        // The window does not open: the registry is released so nothing hides the bottom bar.
        const auto release = [] { services().port<Navigation>().closeUniqueMenu(); };
        if (isSet(data.value("buildingExistFlag", json()))) {
            const json& values = data.value("values", json());
            // An explicit unitsMaxCount wins even when it is 0; only an absent or null one falls
            // back to the building's own value.
            const double capacity = data.contains("unitsMaxCount") && !data["unitsMaxCount"].is_null()
                                        ? number(data["unitsMaxCount"], 0)
                                        : number(engine::records::at(values, "allianceUnitsDefenceHelpCount"), 0);
            // Units already there take up room: with a capacity of 500 and 420 held, the record
            // below offers maxUnitsCount 80.
            const double held = number(data.value("unitsCount", json()), 0);
            // The record is shaped like an opener's own. commonMarchFlag makes show() take its
            // first branch when it is opened with this record, so the capacity is not worked out a
            // second time.
            json record = {{"objectType", 4},
                           {"x", engine::records::at(data, "castle", "X")},
                           {"y", engine::records::at(data, "castle", "Y")},
                           {"tag", data.value("tag", json())},
                           {"name", data.value("name", json())},
                           {"maxUnitsCount", capacity - held},
                           {"warId", data.value("warId", json())},
                           {"commonMarchFlag", true}};
            // This kind of help is explained first: the popup shows held and total units, and the
            // march window opens only from its button "1".
            if (number(data.value("helpType", json()), 0) == 4) {
                PopupActions actions;
                // Record and room are captured by value for the later tap. With no room left the
                // button does nothing more than answer the popup.
                actions.buttons["1"] = [record, room = capacity - held] {
                    if (room > 0) services().port<Navigation>().openUniqueMenu("marchMenu", record);
                };
                actions.buttons["2"] = [] {};
                services().port<Popups>().showPopup(
                    {{"mainTitle", translate("unitsHelp")},
                     {"question", translate("unitsHelpText") + "\n" + translate("allianceUnitsHelpText") + " " +
                                      records::numberText(held) + "/" + records::numberText(capacity)},
                     {"buttons", {{"1", {{"title", translate("infix")}}}, {"2", {{"title", translate("cancel")}}}}}},
                    std::move(actions));
                release();
                return;
            }
            // A war-block join with no room left refuses as a full town does.
            if (capacity - held <= 0) {
                release();
                return;
            }
            // Added after the question's branch, so the record captured by the popup does not
            // carry this flag; only the direct route does.
            record["openSlotFlag"] = data.value("openSlotFlag", json());
            showMarchMenu(MarchTarget::from(record));
            return;
        }
        question("note", "noAllianceHouseText");
        release();
    });
}

MarchClass::MarchClass() : UniqueMenuBase({.headerTitle = textKey("march"), .background = WindowBackground::building}) {}

// Resets everything tied to one opening, so the next window does not start with old rows, numbers
// or handles to removed display objects. opening_ is left alone because it belongs to the next
// opening.
void MarchClass::dropped() {
    guard("MarchClass:hide", [&] {
        target = MarchTarget{};
        choice = world::MarchChoice{};
        rowUnits.clear();
        rowKeys.clear();
        rows.clear();
        controlPanelGroup = ControlPanel{};
        autoFillMarchFlag = false;
        allianceWarAttackWaitingTime = 1;
        cellId = 0;
    });
}

// The target travels through opening_ since the base class is shown with an empty record.
// dropped() resets target but not opening_, so the request survives a drop that comes before
// build().
void MarchClass::showMarchMenu(const MarchTarget& given) {
    guard("MarchClass:showMarchMenu", [&] {
        opening_ = given;
        UniqueMenuBase::show(json::object());
    });
}

// y runs through the parts by reference: the title and the waiting time row each move it down, and
// the unit list takes what is left above the control panel. Changing the order of the calls
// changes the layout.
void MarchClass::build(Window&, const json&) {
    guard("MarchClass:showMarchMenu", [&] {
        target = opening_;
        // The id that both requests send as targetCellId. A target at x 1001, y 1000 gives 999 x
        // 2000 + 1001 = 1999001.
        cellId = world::cellId(world::whole(target.x), world::whole(target.y));
        double y = window.top;
        createMarchTitle(y);
        if (target.objectType == 5) createWarAttackTime(y);
        // The panel keeps a strip at the bottom that is 0.3 of the window's width high, whatever
        // the screen's height.
        const double panelTop = H() - W() * 0.3;
        createUnitsScroll(y, panelTop);
        createControlPanel(panelTop);
        // Called last, when the list, the panel and the named buttons exist.
        services().port<Tutorial>().startNewPhase();
    });
}

// Builds a line such as "<kind>: [ABC]Rook" from the target; without a tag the brackets are left
// out too. The row takes a fixed tenth of the width, however long the name is.
void MarchClass::createMarchTitle(double& y) {
    std::string kind;
    switch (target.objectType) {
        case 1: kind = "marchToCastle"; break;
        case 2: kind = "marchToResource"; break;
        case 4: kind = "allianceHelpUnits"; break;
        case 5: kind = "allianceHelpAttack"; break;
        case 7: kind = "marchToNpc"; break;
        default: break;
    }
    std::string title = kind.empty() ? "" : translate(kind);
    title += ": ";
    if (!target.tag.empty()) title += "[" + target.tag + "]";
    title += target.name;
    auto text = createTitle({.group = window.group, .x = W() / 2, .y = y + W() * 0.05, .color = Colour{0, 0, 0}, .txt = title,
                             .txt_size = 28 * textScale()});
    // A long name is shortened with dots to the window, between the frame's edges.
    if (text && CONSTANT) CONSTANT->replaceTitleWithDots(*text, W() * 0.94);
    y += W() * 0.1;
}

void MarchClass::createWarAttackTime(double& y) {
    auto row = stage().newGroup(window.group.get());
    row->y = y;
    waitingTime = createTitle({.group = row, .x = W() * 0.5, .y = W() * 0.04, .color = Colour{0, 0, 0},
                               .txt = std::to_string(allianceWarAttackWaitingTime) + " " + translate("m"),
                               .txt_size = 24 * textScale()});
    createTitle({.group = row, .x = W() * 0.5, .y = W() * 0.1, .color = Colour{0, 0, 0},
                 .txt = translate("warAttackWaitingTime"), .txt_size = 20 * textScale()});
    auto sheet = stage().newImageSheet("images/buildingMenu/barracks/sliderSheet2.png",
                                       {{1, 0, 8, 15}, {23, 0, 1, 15}, {41, 0, 8, 15}, {18, 0, 1, 15}, {0, 16, 50, 50}});
    // The slider works on a scale of 0 to 100 and waitingMinutes() turns its value into 1 to 60
    // minutes. The member holds the minutes, and the slider only reflects them.
    waitingSlider = createSlider({.x = W() * 0.5, .y = y + W() * 0.17, .width = W() * 0.6, .value = 1,
                                  .listener = bound([this](const engine::SliderEvent& event) {
                                      guard("MarchClass.waitnigTimeSliderLISTENER", [&] {
                                          allianceWarAttackWaitingTime = world::waitingMinutes(event.value);
                                          refreshTexts();
                                      });
                                  }),
                                  .sheet = sheet, .leftFrame = 1, .middleFrame = 2, .rightFrame = 3, .fillFrame = 4,
                                  .handleFrame = 5, .frameWidth = 8, .frameHeight = 15, .handleWidth = W() * 0.07,
                                  .handleHeight = W() * 0.07});
    if (waitingSlider) window.group->insert(waitingSlider);
    for (int side : {-1, 1}) {
        createButton({.group = row, .x = W() * (side < 0 ? 0.12 : 0.88), .y = W() * 0.17, .scale = W() * 0.08,
                      .scaleType = "x", .defaultFile = side < 0 ? "images/buttons/la.png" : "images/buttons/ra.png",
                      .overFile = side < 0 ? "images/buttons/la.png" : "images/buttons/ra.png", .needLabel = true,
                      .onEvent = bound([this, side](const engine::TouchEvent& event) {
                          // A touch reports several phases; acting on the end alone makes one tap
                          // count once.
                          if (event.phase != engine::TouchPhase::ended) return;
                          services().port<Sound>().playSound("buttonClick");
                          changeCountPerOneWarAttackWaitingTime(side);
                      })});
    }
    y += W() * 0.24;
}

void MarchClass::changeCountPerOneWarAttackWaitingTime(int value) {
    guard("MarchClass:changeCountPerOneWarAttackWaitingTime", [&] {
        // The limits match the slider's range: a step below 1 or above 60 leaves the minutes as
        // they are.
        if (value < 0 && allianceWarAttackWaitingTime > 1) --allianceWarAttackWaitingTime;
        if (value > 0 && allianceWarAttackWaitingTime < 60) ++allianceWarAttackWaitingTime;
        // Whole-number arithmetic, so the multiplication has to come first: 30 minutes give 3000 /
        // 60 = 50 and 1 minute gives 1. Dividing first would give 0 for everything below 60.
        if (waitingSlider) waitingSlider->setValue(100 * allianceWarAttackWaitingTime / 60);
        refreshTexts();
    });
}

// Collects the units that may march, sorts them and builds one row for each. The cap has to be set
// before the rows, because it limits what each of them offers.
void MarchClass::createUnitsScroll(double top, double bottom) {
    const json& buildings = engine::records::at(player().fields, "farm", "buildings");
    choice = world::MarchChoice{};
    choice.cap = world::marchCap(buildings, engine::records::at(DATA, "buildings"), target.maxUnitsCount);
    const json& units = engine::records::asMap(engine::records::at(player().fields, "farm", "units"));
    std::vector<std::pair<std::string, std::string>> ready;  // unitId as text, record key
    for (const auto& [key, unit] : units.items()) {
        // Only units whose enable is exactly 0 are listed. An absent value reads as -1, so such a
        // record is skipped.
        if (number(unit.value("enable", json()), -1) != 0) continue;
        const std::string unitId = idText(unit.value("unitId", json()));
        // The type stands in the static data and not in the player's record, so it is looked up by
        // unit id.
        if (number(engine::records::at(DATA, "units", unitId, "type"), 0) == trapUnitType) continue;
        ready.emplace_back(unitId, key);
    }
    // Gives the rows a fixed order by unit id, then by record key. The ids are compared as text,
    // so "10" comes before "2".
    std::sort(ready.begin(), ready.end());
    // `choice` keeps its cap but has no rows. The control panel is still built, and with a count
    // of 0 sendMarch() sends nothing.
    if (ready.empty()) {
        createNoUnitsBlock();
        return;
    }
    auto sheet = stage().newImageSheet("images/buildingMenu/barracks/sliderSheet2.png",
                                       {{1, 0, 8, 15}, {23, 0, 1, 15}, {41, 0, 8, 15}, {18, 0, 1, 15}, {0, 16, 50, 50}});
    const double rowHeight = W() * 0.3;
    // The height is kept at 1 or more, so a short screen cannot produce an empty or negative view.
    // The scrolled height is the number of rows times the row height.
    auto scroll = createScrollView({.left = 0, .top = top, .width = W(), .height = std::max(1.0, bottom - top),
                                    .scrollHeight = rowHeight * static_cast<double>(ready.size()), .hideBackground = true});
    if (scroll) window.group->insert(scroll);
    for (size_t i = 0; i < ready.size(); ++i) {
        const auto& [unitId, key] = ready[i];
        const json& unit = units[key];
        const json& data = engine::records::at(DATA, "units", unitId);
        // Capacity depends on the level of this unit record; a level missing in the data counts as
        // 0.
        const double capacity =
            number(engine::records::at(data, "levels", idText(unit.value("level", json())), "capacity"), 0);
        // A row never offers more than the cap: with 1500 owned and a cap of 1000 it offers 1000,
        // so the slider's full length covers amounts that can be chosen. This push and those to
        // rowUnits, rowKeys and rows must stay in step.
        choice.rows.push_back({.offered = std::min(number(unit.value("count", json()), 0), choice.cap), .capacity = capacity});
        rowUnits.push_back(unit);
        rowKeys.push_back(key);
        auto row = stage().newGroup(nullptr);
        if (scroll) scroll->insert(row);
        row->y = rowHeight * static_cast<double>(i);
        if (auto picture = mapart::pictureFrom("MarchClass:createUnitsScroll", "images/farm/units/",
                                               idText(data.contains("image") ? data["image"] : data.value("imageId", json()))))
            createImage({.group = row, .x = W() * 0.12, .y = rowHeight * 0.4, .scale = W() * 0.18, .scaleType = "x",
                         .file = *picture});
        // A unit without a name in the data is shown by its id.
        const std::string named = gameName(data), name = named.empty() ? unitId : named;
        createTitle({.group = row, .x = W() * 0.5, .y = rowHeight * 0.12, .color = Colour{0, 0, 0}, .txt = name,
                     .txt_size = 22 * textScale()});
        // Gathers the handles of this row that later calls write to; the rest of the row is drawn
        // once and not touched again.
        RowParts parts;
        parts.notChosen = createTitle({.group = row, .x = W() * 0.5, .y = rowHeight * 0.3, .color = Colour{0.32, 0.3, 0.29},
                                       .txt = "", .txt_size = 20 * textScale()});
        parts.chosen = createTitle({.group = row, .x = W() * 0.9, .y = rowHeight * 0.5, .color = Colour{0, 0, 0}, .txt = "0",
                                    .txt_size = 22 * textScale()});
        parts.capacity = createTitle({.group = row, .x = W() * 0.62, .y = rowHeight * 0.88, .anchor_x = 0,
                                      .color = Colour{0.32, 0.3, 0.29}, .txt = "", .txt_size = 18 * textScale()});
        // The unit's own type in yellow, the types it beats in green and those that beat it in red.
        // Two lines under the slider: the type and the types it beats; the types that beat it and the capacity.
        double x = W() * 0.24, lineY = rowHeight * 0.74;
        // Draws a label and its icons from left to right. x and lineY are captured by reference,
        // so each call starts where the previous one ended, and the second line begins by setting
        // both anew.
        const auto relation = [&](const std::string& key, const std::vector<std::string>& types, Colour tint,
                                  std::vector<engine::Handle<engine::Image>>& icons) {
            auto label = createTitle({.group = row, .x = x, .y = lineY, .anchor_x = 0,
                                      .color = Colour{0.32, 0.3, 0.29}, .txt = translate(key) + ":", .txt_size = 18 * textScale()});
            x += (label ? label->contentBounds().width() : 0) + W() * 0.01;
            for (const auto& type : types) {
                if (auto picture = mapart::pictureFrom("MarchClass:createUnitsScroll", "images/farm/unitsTypesIcones/", type))
                    icons.push_back(createImage({.group = row, .x = x, .y = lineY, .anchor_x = 0,
                                                 .scale = W() * 0.035, .scaleType = "x", .color = tint, .file = *picture}));
                // x moves on even when a type has no picture, so the icons after it keep their
                // places.
                x += W() * 0.04;
            }
            x += W() * 0.03;
        };
        relation("type", {idText(data.value("type", json()))}, Colour{1, 1, 0}, parts.typeIcons);
        relation("stronger", getUnitsTypesRelation({{"unitId", unitId}, {"rule", ">"}}), Colour{0, 1, 0}, parts.strongerIcons);
        x = W() * 0.24;
        lineY = rowHeight * 0.88;
        relation("weaker", getUnitsTypesRelation({{"unitId", unitId}, {"rule", "<"}}), Colour{1, 0, 0}, parts.weakerIcons);
        // The listener captures the row's index by value. The index stays valid because rows are
        // only appended here and cleared together in dropped().
        parts.slider = createSlider({.x = W() * 0.55, .y = rowHeight * 0.55, .width = W() * 0.45, .value = 1,
                                     .listener = bound([this, i](const engine::SliderEvent& event) {
                                         guard("MarchClass.waitnigTimeSliderLISTENER", [&] {
                                             // Moving a slider by hand ends the auto-filled state:
                                             // the fill button works again, and
                                             // selectUnitsToMarch() leaves this slider where the
                                             // finger put it unless the amount was corrected.
                                             autoFillMarchFlag = false;
                                             selectUnitsToMarch(i, world::choiceForSlider(choice.rows[i].offered, event.value));
                                         });
                                     }),
                                     .sheet = sheet, .leftFrame = 1, .middleFrame = 2, .rightFrame = 3, .fillFrame = 4,
                                     .handleFrame = 5, .frameWidth = 8, .frameHeight = 15, .handleWidth = W() * 0.07,
                                     .handleHeight = W() * 0.07});
        if (parts.slider) row->insert(parts.slider);
        for (int side : {-1, 1}) {
            createButton({.group = row, .x = W() * (side < 0 ? 0.28 : 0.82), .y = rowHeight * 0.55, .scale = W() * 0.06,
                          .scaleType = "x", .defaultFile = side < 0 ? "images/buttons/la.png" : "images/buttons/ra.png",
                          .overFile = side < 0 ? "images/buttons/la.png" : "images/buttons/ra.png", .needLabel = true,
                          .onEvent = bound([this, i, side](const engine::TouchEvent& event) {
                              if (event.phase != engine::TouchPhase::ended) return;
                              services().port<Sound>().playSound("buttonClick");
                              changeCountPerOneUnitsCount(i, side);
                          })});
        }
        // Stored last, once all handles are filled in; the index in the listeners above is the
        // place this entry takes.
        rows.push_back(parts);
    }
    refreshTexts();
}

// Shown in place of the list when no unit passed the filter; its button leads to the menu where
// the player can go on.
void MarchClass::createNoUnitsBlock() {
    createTitle({.group = window.group, .x = W() / 2, .y = H() * 0.4, .color = Colour{0, 0, 0},
                 .txt = translate("marhcWindowNoUnitsBloclTitile"), .txt_size = 22 * textScale(), .width = W() * 0.8,
                 .align = "center"});
    createButton({.group = window.group, .x = W() / 2, .y = H() * 0.5, .scale = W() * 0.47, .scaleType = "x",
                  .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .defaultFrame = 15, .overFrame = 13,
                  .title = translate("goToBarracks"), .fontSize = labelSize(24),
                  .onEvent = bound([](const engine::TouchEvent& event) {
                      if (event.phase != engine::TouchPhase::ended) return;
                      services().port<Sound>().playSound("buttonClick");
                      services().port<Navigation>().openMenu("buildingMenu8", {{"id", 8}});
                  })});
}

// `panel` refers to the member itself, so the handles stored here are the ones refreshTexts()
// writes to. All positions are relative to the group, which is moved to `top` as a whole.
void MarchClass::createControlPanel(double top) {
    auto& panel = controlPanelGroup;
    panel.group = stage().newGroup(window.group.get());
    panel.group->y = top;
    panel.group->name = "controlPanelGroup";
    createImage({.group = panel.group, .x = W() * 0.08, .y = W() * 0.06, .scale = W() * 0.06, .scaleType = "x",
                 .file = "images/marchMenu/count.png"});
    panel.count = createTitle({.group = panel.group, .x = W() * 0.14, .y = W() * 0.06, .anchor_x = 0, .color = Colour{0, 0, 0},
                               .txt = "", .txt_size = 22 * textScale()});
    createImage({.group = panel.group, .x = W() * 0.58, .y = W() * 0.06, .scale = W() * 0.06, .scaleType = "x",
                 .file = "images/marchMenu/capacity.png"});
    panel.capacity = createTitle({.group = panel.group, .x = W() * 0.64, .y = W() * 0.06, .anchor_x = 0,
                                  .color = Colour{0, 0, 0}, .txt = "", .txt_size = 22 * textScale()});
    auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
    panel.fillMarchAutomatically =
        createButton({.group = panel.group, .x = W() * 0.26, .y = W() * 0.18, .scale = W() * 0.47, .scaleType = "x",
                      .sheet = sheet, .defaultFrame = 16, .overFrame = 13, .title = translate("standInLine"),
                      .fontSize = labelSize(24), .labelColor = LabelColor{{0, 0, 0, 1}, std::nullopt},
                      .onEvent = bound([this](const engine::TouchEvent& event) {
                          if (event.phase != engine::TouchPhase::ended) return;
                          services().port<Sound>().playSound("buttonClick");
                          // Further taps are ignored until a slider or an arrow clears the flag,
                          // since the rows are already filled.
                          if (!autoFillMarchFlag) autoFillMarch();
                      })});
    // The label is raised by 12 to leave room for the march time, which is drawn over the lower
    // part of the same button.
    panel.sendMarch = createButton({.group = panel.group, .x = W() * 0.739, .y = W() * 0.18, .scale = W() * 0.47,
                                    .scaleType = "x", .sheet = sheet, .defaultFrame = 15, .overFrame = 13,
                                    .title = translate("march"), .labelY = -12, .fontSize = labelSize(24),
                                    .onEvent = bound([this](const engine::TouchEvent& event) {
                                        if (event.phase != engine::TouchPhase::ended) return;
                                        services().port<Sound>().playSound("buttonClick");
                                        pressSend();
                                    })});
    panel.marchTime = createTitle({.group = panel.group, .x = W() * 0.739, .y = W() * 0.205, .txt = "00:00",
                                   .txt_size = 18 * textScale()});
    panel.marchTime->name = "marchTime";
    if (panel.fillMarchAutomatically) panel.fillMarchAutomatically->name = "fillMarchAutomatically";
    if (panel.sendMarch) panel.sendMarch->name = "sendMarch";
    // The refresh at the end of the unit list ran before these texts existed, so they get their
    // first values here.
    refreshTexts();
}

// Builds the sendUnits part of both requests: an object keyed by unit id, holding only the rows
// with units chosen.
json MarchClass::sendUnits() const {
    json chosen = json::object();
    for (size_t i = 0; i < choice.rows.size(); ++i) {
        if (choice.rows[i].chosen <= 0) continue;
        const json& unit = rowUnits[i];
        const std::string unitId = idText(unit.value("unitId", json()));
        // The choice is kept as a double, and llround() makes the count a JSON integer, 12 and not
        // 12.0. A record without its own userUnitId is identified by its key in the player's
        // units.
        chosen[unitId] = {{"count", std::llround(choice.rows[i].chosen)},
                          {"userUnitId", unit.value("userUnitId", json(rowKeys[i]))},
                          {"unitId", unit.value("unitId", json())},
                          {"level", unit.value("level", json())},
                          {"ownerId", unit.value("ownerId", json())}};
    }
    return chosen;
}

// Writes every changing text from `choice`, so it can follow any change. Each handle is tested
// first, because it also runs while the window is half built and for targets without a waiting
// time row.
void MarchClass::refreshTexts() {
    guard("MarchClass:refreshTexts", [&] {
        for (size_t i = 0; i < rows.size() && i < choice.rows.size(); ++i) {
            const auto& row = choice.rows[i];
            // What is left is counted from the amount offered, not from all units owned: 1000
            // offered and 300 chosen show 700.
            if (rows[i].notChosen) rows[i].notChosen->setText(records::numberText(row.offered - row.chosen));
            if (rows[i].chosen) rows[i].chosen->setText(records::numberText(row.chosen));
            if (rows[i].capacity) {
                rows[i].capacity->setText(translate("capacity") + ": " + records::numberText(row.chosen * row.capacity));
                // Fitting comes after setText(), since the width depends on the new text.
                fitTextWidth(*rows[i].capacity, W() * 0.37);
            }
        }
        // Each line keeps to the room before the next icon or the screen's edge.
        if (controlPanelGroup.count) {
            controlPanelGroup.count->setText(translate("quantity") + ": " + records::numberText(choice.currentCount) +
                                             "/" + records::numberText(choice.cap));
            fitTextWidth(*controlPanelGroup.count, W() * 0.41);
        }
        if (controlPanelGroup.capacity) {
            controlPanelGroup.capacity->setText(translate("capacity") + ": " + records::numberText(choice.currentCapacity));
            fitTextWidth(*controlPanelGroup.capacity, W() * 0.35);
        }
        // The road time comes as text; wrapping it in JSON lets number() read it back, with 0 when
        // it holds no number.
        if (controlPanelGroup.marchTime) controlPanelGroup.marchTime->setText(string::timeFormat(number(json(calculateRoadTime()), 0)));
        if (waitingTime) waitingTime->setText(std::to_string(allianceWarAttackWaitingTime) + " " + translate("m"));
    });
}

// `add` is the new amount for the row, not a difference. The row's own slider is moved only after
// an auto-fill or when the rule settled on another amount; otherwise it already stands at the
// requested one.
void MarchClass::selectUnitsToMarch(size_t row, double add) {
    guard("MarchClass:selectUnitsToMarch", [&] {
        // May change other rows too, which is why their sliders are set again below. With a cap of
        // 100 and rows of 60 and 40, asking 80 of the first makes 120; the excess of 20 comes from
        // the second row, leaving 80 and 20.
        world::selectUnits(choice, row, add);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].slider && i != row)
                rows[i].slider->setValue(static_cast<int>(world::sliderForChoice(choice.rows[i].offered, choice.rows[i].chosen)));
        // The changed row follows too when it had to give back what passed the cap.
        if (row < rows.size() && rows[row].slider &&
            (autoFillMarchFlag || choice.rows[row].chosen != add))
            rows[row].slider->setValue(static_cast<int>(world::sliderForChoice(choice.rows[row].offered, choice.rows[row].chosen)));
        refreshTexts();
    });
}

void MarchClass::changeCountPerOneUnitsCount(size_t row, int value) {
    guard("MarchClass:changeCountPerOneUnitsCount", [&] {
        if (row >= choice.rows.size()) return;
        const double next = choice.rows[row].chosen + value;
        // A step beyond the ends is dropped as a whole, so an arrow at 0 or at the full offer
        // changes nothing, not even the auto-filled state.
        if (next < 0 || next > choice.rows[row].offered) return;
        autoFillMarchFlag = false;
        // The slider has to be moved here, because selectUnitsToMarch() skips the slider of the
        // row it is given unless the amount had to be corrected.
        if (rows[row].slider) rows[row].slider->setValue(static_cast<int>(world::sliderForChoice(choice.rows[row].offered, next)));
        selectUnitsToMarch(row, next);
    });
}

void MarchClass::autoFillMarch() {
    guard("MarchClass:autoFillMarch", [&] {
        autoFillMarchFlag = true;
        world::autoFill(choice);
        // The fill can change any row, so every slider is set again. The values are cut to whole
        // numbers, while the exact amounts stay in `choice`.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].slider)
                rows[i].slider->setValue(static_cast<int>(world::sliderForChoice(choice.rows[i].offered, choice.rows[i].chosen)));
        refreshTexts();
    });
}

// An army is as fast as its slowest chosen unit: with speeds of 12, 8 and 10 the march goes at 8.
// Rows with nothing chosen do not count.
std::string MarchClass::calculateRoadTime() const {
    return guard("MarchClass:calculateRoadTime", [&]() -> std::string {
        double slowest = 0;
        for (size_t i = 0; i < choice.rows.size(); ++i) {
            if (choice.rows[i].chosen <= 0) continue;
            // Speed is read from the entry of level "1", whatever the unit's level, while capacity
            // is read by the unit's own level.
            const double speed = number(
                engine::records::at(DATA, "units", idText(rowUnits[i].value("unitId", json())), "levels", "1", "speed"), 0);
            // 0 stands for "none found yet", so the first chosen unit sets the value and later
            // ones can only lower it.
            if (slowest == 0 || speed < slowest) slowest = speed;
        }
        const json& castle = engine::records::at(player().fields, "castle");
        const double bonus = number(engine::records::at(player().fields, "bonuses", "marchSpeed", "value"), 0);
        // Measured from the player's castle to the target cell. A distance of 100 at speed 8 gives
        // 12.5, rounded up to 13 seconds before the bonus. With nothing chosen the speed is 0 and
        // so is the time.
        return std::to_string(world::roadSeconds(number(engine::records::at(castle, "X"), 0),
                                                 number(engine::records::at(castle, "Y"), 0), target.x, target.y, slowest, bonus));
    });
}

void MarchClass::pressSend() {
    guard("MarchClass:pressSend", [&] {
        // Shields matter only for an attack on a castle, alone (1) or as a war attack (5); other
        // targets go straight to sendMarch().
        const bool castleTarget = target.objectType == 1 || target.objectType == 5;
        // The player's own shield raises a question, and the march leaves only on "yes"; on "no"
        // the window stays open with the choice untouched.
        if (castleTarget && number(engine::records::at(player().fields, "bonuses", "shield", "value"), 0) >= 1) {
            PopupActions actions;
            actions.buttons["1"] = bound([this] { sendMarch(); });
            actions.buttons["2"] = [] {};
            question("sendMarchShieldOnPopupTitle", "sendMarchShieldOnPopupQuestion", std::move(actions),
                     {{"1", {{"title", translate("yes")}}}, {"2", {{"title", translate("no")}}}});
            return;
        }
        // A shielded opponent is a refusal and not a question: the note has no button that would
        // send the march.
        if (castleTarget && isSet(target.info.value("shieldFlag", json()))) {
            question("sendMarchShieldOnPopupTitle", "sendMarchShieldOnOponentPopupQuestion");
            return;
        }
        sendMarch();
    });
}

// Both requests pass through here, so the checks on the count and the march queue hold for an
// ordinary march and a war attack alike. A failed check returns before the window is closed, and
// the choice is kept.
void MarchClass::sendMarch() {
    guard("MarchClass:sendMarch", [&] {
        if (choice.currentCount <= 0) return;
        if (!player().checkQueuesRange(ids::queue::marches)) return;
        if (target.objectType == 5) {
            createWar();
        } else {
            json p = {{"sendUnits", sendUnits()}, {"targetCellId", cellId}, {"targetType", target.objectType}};
            // Left out when absent, so the server gets these two fields only if the opener
            // supplied them.
            if (!target.warId.is_null()) p["warId"] = target.warId;
            if (!target.openSlotFlag.is_null()) p["openSlotFlag"] = target.openSlotFlag;
            if (L) L->loading(true);
            send("createMarch", std::move(p));
        }
        // Closing comes after the request is built, because sendUnits() and the target are read
        // from state that dropped() clears.
        services().port<Navigation>().closeUniqueMenu();
    });
}

void MarchClass::createWar() {
    guard("MarchClass:createWar", [&] {
        // A war attack needs a place in the rally queue besides the one in the march queue that
        // sendMarch() has already checked.
        if (!player().checkQueuesRange(ids::queue::attackRallies)) return;
        // unitsMaxCount is the room left for the allies: an attack size of 500 with 200 units of
        // the player's own gives 300. wTime is in minutes, and the target's user and alliance come
        // from the details that MarchTarget::from() kept.
        send("createAllianceWarAttack",
             {{"sendUnits", sendUnits()},
              {"targetCellId", cellId},
              {"targetType", 5},
              {"wTime", allianceWarAttackWaitingTime},
              {"targetId", target.info.value("userId", json())},
              {"targetAllianceId", target.info.value("allianceId", json())},
              {"allianceId", engine::records::at(player().fields, "alliance", "allianceId")},
              {"unitsMaxCount", target.warUnitsCount - choice.currentCount}});
    });
}

}  // namespace client
