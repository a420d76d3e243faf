/*
 * Shows a player's statistics over the whole screen: a header with picture, main figures and
 * buttons, then a scrolling list of blocks. The window reads either its own copy of a given
 * profile or the live record of the current player. construct places the root group, fillBody
 * builds the header and then the list, whose top depends on where the header ended, and the blocks
 * stack downwards through `contentHeight`. Value texts are kept by name in `values`, and
 * enterFrame rewrites those whose names it finds whenever the record may have changed. remove ends
 * the frame listener and drops the handles.
 */
#include "client/player/GameIds.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/popups/UserPowerMenuClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/popups/CellPopupPieces.h"
#include "client/popups/PopupFrame.h"
#include "client/popups/PopupStencils.h"
#include "client/ports/Navigation.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {
namespace {

using engine::records::asMap;
using engine::records::at;
using engine::records::idText;
using engine::records::isSet;
using engine::records::number;
using nlohmann::json;

constexpr int64_t kViewSwitchDelayMs = 500;
constexpr double kTitleSize = 29, kLineSize = 20, kButtonFontSize = 30;
const Colour kBlack{0, 0, 0};
const Colour kRuleColour{0.439, 0.419, 0.4};

Colour lightGrey() {
    const auto& c = kit::constants().lightGreyTextColor;
    return Colour{c[0], c[1], c[2]};
}

// The size as drawn, after scaling; the layout sums below need this one, not the unscaled size.
double shownHeight(const engine::DisplayObject& object) { return object.height() * object.yScale; }
double shownWidth(const engine::DisplayObject& object) { return object.width() * object.xScale; }

// " 12": a value as the window shows it, rounded to the nearest whole number.
std::string valueText(double value) {
    // A NaN or infinite value is shown as 0.
    if (!std::isfinite(value)) value = 0;
    // Adding 0.0 turns a negative zero into a plain one: -0.4 rounds to -0.0 and would otherwise
    // keep its sign. The leading space parts the value from the title to its left.
    return " " + engine::records::numberText(std::round(value) + 0.0);
}

// The counter's count; a record without it fails the step that shows it.
double counter(const json& record, const std::string& name) {
    // A missing entry throws, but an entry that lacks its "count" reads as 0.
    const auto& entry = at(record, "counters", name);
    if (entry.is_null()) throw std::runtime_error("the record has no counter \"" + name + "\"");
    return number(at(entry, "count"), 0);
}

// The entries of a record's table, whether it came as a map or a list.
template <class Fn>
void eachEntry(const json& table, Fn fn) {
    // Iterating a bare number or string in nlohmann::json yields that value itself as one entry,
    // so everything but maps and lists is turned away first.
    if (!table.is_structured()) return;
    for (const auto& entry : table) fn(entry);
}

// The sum of `power` over the levels 1 to `level` of a game-data level table. Only the levels that
// exist are visited, so a level from outside cannot make the walk long.
double powerUpTo(const json& levels, double level) {
    // With powers 10, 20 and 30 for levels 1 to 3, level 2 gives 30. The order of the keys does
    // not matter, and keys that are not whole numbers of 1 or more are skipped.
    double sum = 0;
    if (!levels.is_object()) return 0;
    for (const auto& [key, record] : levels.items()) {
        const double n = number(json(key), 0);
        if (n >= 1 && n <= level && n == std::floor(n)) sum += number(at(record, "power"), 0);
    }
    return sum;
}

}  // namespace

std::shared_ptr<UserPowerMenuClass> UserPowerMenuClass::create(const json* profile) {
    return guard("UserPowerMenuClass:new", [&]() -> std::shared_ptr<UserPowerMenuClass> {
        // Built in two steps because construct calls shared_from_this, which works only once a
        // shared_ptr owns the object.
        auto window = std::make_shared<UserPowerMenuClass>();
        try {
            window->construct(profile);
        } catch (...) {
            // Half a modal window must not stay on the screen with nothing to close it.
            window->remove();
            throw;
        }
        return window;
    });
}

void UserPowerMenuClass::construct(const json* profile) {
    const double W = config_data._W, H = config_data._H;
    // A null pointer means the current player; a profile that is present but not an object is
    // refused before anything is placed on the screen.
    if (profile && !profile->is_object()) throw std::invalid_argument("the profile is not a record");
    width = W;
    // Sizes are fractions of the screen width: at a width of 640 the border is 10.88, rounded to
    // 11, and the gap between blocks is 20.
    borderScale = std::round(W * 0.017);
    blockIndent = std::round(W * 0.03125);
    closeX = W * 0.06;
    closeY = W * 0.051;

    if (profile) {
        // Copied, because the window outlives the call and the caller's record may not.
        profile_ = *profile;
        // The defaults are NaN, which equals nothing, so a missing id on either side never makes
        // the profile count as the player's own.
        ownPlayer = USER && number(at(*profile_, "userId"), std::nan("")) == number(USER->userId, std::nan(""));
    } else {
        if (!USER) throw std::logic_error("there is no player record to show");
        // Held weakly: the window follows the live record but does not keep the player object
        // alive, and enterFrame stops its updates once that object is gone.
        user_ = USER;
        ownPlayer = true;
    }

    auto root = std::make_shared<UserPowerMenuRootGroup>();
    root->name = "userPowerMenu";
    root->x = W / 2;
    root->y = H / 2;
    // openUserPowerMenu drops the pointer that create returns, so the root group's hold is what
    // keeps the window alive. remove lets go of it.
    root->window = shared_from_this();
    interface = Interface{};
    // Layer 3 when it exists, otherwise the root of the stage.
    const auto& layer = globalGroup[3];
    interface->group = layer ? layer->insert(root) : stage().root().insert(root);
    if (!interface->group) throw std::logic_error("the window's group could not be placed");

    ui.bgNotTouch = createBgNotTouch({.group = interface->group, .x = 0, .y = 0, .alpha = bgAlpha, .color = Colour{1, 1, 1}});
    if (!ui.bgNotTouch) throw std::runtime_error("the window's background could not be made");
    ui.bgNotTouch->name = "bgNotTouch";
    menuGroup = stage().newGroup(interface->group.get());
    menuGroup->name = "menuGroup";
    // The root sits at the centre of the screen, so this shift puts x = 0 at the left edge.
    // changeHeight does the same for y.
    menuGroup->x = -W / 2;
    ui.poupGroup = menuGroup;
    createPopupFrame(*this, ui, menuGroup, 0, width, borderScale);
    auto content = std::make_shared<PopupBody>();
    content->name = "body";
    ui.body = menuGroup->insert(content);

    // The body comes before the frame listener, so the texts that enterFrame looks up in `values`
    // already exist.
    fillBody();
    frameListener_ = everyFrame([this](int64_t) { enterFrame(); });
    changeHeight();
}

// A copied profile wins over the live player. The pointer is borrowed and is valid only as long as
// that copy or the player object, so take it anew for each use. Null means there is nothing left
// to show.
const json* UserPowerMenuClass::shownRecord() const {
    if (profile_) return &*profile_;
    if (auto user = user_.lock()) return &user->fields;
    return nullptr;
}

const json& UserPowerMenuClass::requireRecord() const {
    const json* shown = shownRecord();
    if (!shown) throw std::logic_error("the window has no record to show");
    return *shown;
}

void UserPowerMenuClass::fillBody() {
    const double W = config_data._W;
    // Stands outside the guards below, so a missing record reaches create, which removes the
    // window and passes the failure on.
    const auto& record = requireRecord();
    guard("UserPowerMenuClass:fillBody", [&] {
        std::string title = translate("statistics") + " ";
        if (isSet(at(record, "alliance", "inAllianceFlag"))) title += "[" + idText(at(record, "alliance", "tag")) + "]";
        title += idText(at(record, "login"));
        // Made with an empty text, then filled by fitOneLine. The title is centred, so the close
        // button's room is taken off both sides: at a width of 640 that leaves 640 - 2 * (38.4 +
        // 35) = 493.2.
        ui.mainTitle = createTitle({.group = body(), .x = width / 2, .y = closeY, .color = kBlack, .txt = "",
                                    .txt_size = kTitleSize * textScale()});
        if (auto* text = ui.mainTitle.get()) {
            text->name = "mainTitle";
            // Names and tags come from other players: one line, cut by characters clear of the close button.
            cell::fitOneLine(*text, title, width - 2 * (closeX + W * 0.0546875));
        }
        ButtonOptions close{.group = body(), .x = width - closeX, .y = closeY, .scale = W * 0.121, .scaleType = "x",
                            .defaultFile = "images/popup/close.png", .overFile = "images/popup/close_pressed.png",
                            .needLabel = true};
        close.onEvent = bound([this](const engine::TouchEvent& event) {
            guard("UserPowerMenuClass:closeButton", [&] {
                if (!kit::tapped(event)) return;
                // remove drops the root's hold on the window; this pointer keeps the object alive
                // until the handler has returned.
                const auto self = shared_from_this();
                remove();
            });
        });
        ui.closeButton = createButton(close);
        if (auto* button = ui.closeButton.get()) button->name = "closeButton";
        firstLine = createRect({.group = body(), .x = W * 0.034, .y = W * 0.109, .anchor_x = 0, .color = kRuleColour,
                                .width = W * (0.965 - 0.034), .height = W * 0.003});
        if (auto* line = firstLine.get()) line->name = "firstLine";
    });
    headerBottom_ = W * 0.129;  // under the rule, should the header area fail
    guard("UserPowerMenuClass:createHeader", [&] { createHeader(); });
    guard("UserPowerMenuClass:fillBody", [&] {
        const double top = headerBottom_;
        // The list takes what is left below the header: with a height of 960, a border of 11 and a
        // top of 260 it is 689 high. The lower limit of 1 keeps the height positive when the
        // header fills the screen.
        scroll = createScrollView({.left = 0, .top = top, .width = width,
                                   .height = std::max(1.0, config_data._H - borderScale - top), .hideBackground = true,
                                   .horizontalScrollDisabled = true, .hideScrollBar = false});
        if (!scroll) throw std::runtime_error("the window's list could not be made");
        scroll->name = "scroll";
        body()->insert(scroll);
        // The blocks place themselves at this running height, so it has to start from 0 before the
        // first one.
        contentHeight = 0;
    });
    // Without a list the blocks have no parent; the title, close button and header stay usable.
    if (!scroll) return;
    // Separate guards keep a failure inside its own block, and the blocks after it are still
    // built.
    guard("UserPowerMenuClass:createPowerBlock", [&] { createPowerBlock(); });
    guard("UserPowerMenuClass:createRatingsBlock", [&] { createRatingsBlock(); });
    guard("UserPowerMenuClass:createCombatStatsBlock", [&] { createCombatStatsBlock(); });
    guard("UserPowerMenuClass:createResourceHelpBlock", [&] { createResourceHelpBlock(); });
    guard("UserPowerMenuClass:createVariousBlock", [&] { createVariousBlock(); });
    // Has to follow the blocks, since only now is the full height known.
    scroll->setScrollHeight(contentHeight);
}

void UserPowerMenuClass::createHeader() {
    const double W = config_data._W;
    const auto& record = requireRecord();
    // At a width of 640 the picture is 138 wide around (92, 147), so it spans 23 to 161 across and
    // 78 to 216 down.
    const double size = W * 0.215625, cx = W * 0.14375, cy = W * 0.2296875;
    avatarBg = createImage({.group = body(), .x = cx, .y = cy, .scale = size, .scaleType = "x",
                            .file = "images/popup/avatars/avatarBg.png"});
    avatar = cell::outsidePicture(*this, body(), "images/popup/avatars/" + idText(at(record, "hero", "heroId")) + ".png",
                                  cx, cy, size);
    if (auto* picture = avatar.get()) picture->name = "avatar";
    // Starts from the planned size, so the list also clears the picture's place when the
    // background image could not be made.
    double pictureBottom = cy + size / 2;
    if (auto* back = avatarBg.get()) {
        back->name = "avatarBg";
        pictureBottom = std::max(pictureBottom, cy + shownHeight(*back) / 2);
    }

    // Each line is guarded on its own, so a profile without one counter still gets its buttons.
    const double x = cx + size / 2 + W * 0.011;
    double y = W * 0.13;
    // `y` moves on only after headerLine returns, so a line that fails before its title is made
    // leaves no gap and the next one takes its place.
    auto line = [&](const char* name, const std::function<std::pair<std::string, std::string>()>& texts) {
        guard("UserPowerMenuClass:createHeader", [&] {
            auto [title, value] = texts();
            y += headerLine(name, x, y, title, value);
        });
    };
    line("castleLevel", [&] {
        double level = 0;
        eachEntry(at(record, "farm", "buildings"), [&](const json& building) {
            // The first building with id "1" and a level other than 0 decides; if there is none,
            // the line shows 0.
            if (level == 0 && idText(at(building, "buildingId")) == "1") level = number(at(building, "level"), 0);
        });
        return std::pair{gameName(at(DATA, "buildings", ids::building::castle)) + ":",
                         valueText(level) + translate("lv")};
    });
    line("power", [&] { return std::pair{translate("power") + ":", valueText(counter(record, "power"))}; });
    line("kill", [&] { return std::pair{translate("kill") + ":", valueText(counter(record, "killedUnitsCount"))}; });
    line("loyalty", [&] { return std::pair{translate("loyalty") + ":", valueText(counter(record, "loyalty"))}; });

    const bool inAlliance = isSet(at(record, "alliance", "inAllianceFlag"));
    // The player's own window gets the talants line and the alliance button only while in an
    // alliance, and otherwise no button here. Another player's window gets the message and
    // coordinates buttons.
    if (ownPlayer && inAlliance) {
        line("talants", [&] {
            return std::pair{translate("talantsInAlliance") + ":",
                             valueText(number(at(record, "alliance", "talants"), 0))};
        });
        allianceButton = headerButton("allianceButton", x, y, translate("alliance"), 11, true, [this] {
            leave([] { services().port<Navigation>().openMenu("allianceMenu", json::object()); });
        });
        if (auto* button = allianceButton.get()) y += shownHeight(*button);
    } else if (!ownPlayer) {
        // Copied into the button's action, which runs long after the local reference `record` has
        // gone out of scope.
        const json addressee = at(record, "userId");
        mailButton = headerButton("mailButton", x, y, translate("message"), 11, true, [this, addressee] {
            leave([addressee] { services().port<Navigation>().openUniqueMenu("mailMenu", {{"addresseeId", addressee}}); });
        });
        // Must equal the width headerButton gives its buttons, because the second button is placed
        // by it: at 640 it is about 131.6, plus a gap of about 7.
        const double bw = W * 0.328 * 0.627;
        const json castleX = at(record, "castle", "X"), castleY = at(record, "castle", "Y");
        CoordinatsButton = headerButton("CoordinatsButton", x + bw + W * 0.011, y,
                                        "X: " + idText(castleX) + ", Y: " + idText(castleY), 17, false,
                                        [this, castleX, castleY] { goToCastle(castleX, castleY); });
        // Both buttons stand in one row, so `y` grows by the taller one and not by their sum.
        double tallest = 0;
        for (const auto& button : {mailButton, CoordinatsButton})
            if (auto* made = button.get()) tallest = std::max(tallest, shownHeight(*made));
        y += tallest;
    }
    // Below the last line and below the picture, whichever reaches lower, so the list never covers it.
    headerBottom_ = std::max(y, pictureBottom) + W * 0.0171875;
}

double UserPowerMenuClass::headerLine(const std::string& name, double x, double y, const std::string& title,
                                      const std::string& value) {
    const double size = kLineSize * textScale();
    auto titleText = createTitle({.group = body(), .x = x, .y = y, .anchor_x = 0, .anchor_y = 0, .color = lightGrey(),
                                  .txt = title, .txt_size = size});
    // The value is placed by the title's drawn width and the next line by its height, so a missing
    // title fails the line. A missing value text is tolerated.
    if (!titleText) throw std::runtime_error("the line \"" + name + "\" could not be made");
    titleText->name = name + "Title";
    titles[name] = titleText;
    auto valueLine = createTitle({.group = body(), .x = x + shownWidth(*titleText), .y = y, .anchor_x = 0, .anchor_y = 0,
                                  .color = lightGrey(), .txt = value, .txt_size = size});
    if (auto* text = valueLine.get()) text->name = name + "Value";
    values[name] = valueLine;
    return shownHeight(*titleText);
}

engine::Handle<KitButton> UserPowerMenuClass::headerButton(const char* name, double x, double y, const std::string& label,
                                                           int frame, bool blackLabel, std::function<void()> action) {
    const auto& constants = kit::constants();
    ButtonOptions options{.group = body(), .x = x, .y = y, .anchor_x = 0, .anchor_y = 0,
                          .scale = config_data._W * 0.328 * 0.627, .scaleType = "x",
                          .sheet = constants.buttonsImageSheet1, .defaultFrame = frame, .overFrame = 12, .title = label,
                          .fontSize = kButtonFontSize};
    if (blackLabel) options.labelColor = looks::darkLabel;
    // `name` is captured as a bare pointer, so callers must pass a string literal or something
    // that lives as long as the button.
    options.onEvent = bound([name, action = std::move(action)](const engine::TouchEvent& event) {
        guard(name, [&] {
            if (!kit::tapped(event)) return;
            action();
        });
    });
    auto made = createButton(options);
    if (!made) throw std::runtime_error(std::string("the button ") + name + " could not be made");
    made->name = name;
    // A label wider than its button (the coordinates of a far castle) is set smaller until it fits.
    if (auto* text = made->_label.get(); text && made->_view) {
        // The label may fill 92% of the button's width. The size drops by 1 at a time and stops at
        // about 8, even if the text is still too wide.
        const double room = made->_view->contentBounds().width() * 0.92;
        while (text->fontSize() > 8 && text->contentBounds().width() > room) text->setFontSize(text->fontSize() - 1);
    }
    return made;
}

// Behind the busy overlay, 500 ms later: the world map centred on the castle, no menu over it, and
// the window gone.
void UserPowerMenuClass::goToCastle(const json& x, const json& y) {
    if (L) L->loading(true);
    after(kViewSwitchDelayMs, [this, x, y] {
        guard("UserPowerMenuClass:CoordinatsButton", [&] {
            // Keeps the window alive past remove, which drops the root's hold on it.
            const auto self = shared_from_this();
            services().port<Navigation>().toMapFromCastle();
            // Asked after toMapFromCastle, which should have brought up the map. If no map is
            // shown, the centring is skipped but the menus and this window still close.
            if (services().port<WorldMap>().shown()) services().port<WorldMap>().goToCell(number(x, 0), number(y, 0));
            services().port<Navigation>().closeUniqueMenu();
            services().port<Navigation>().closeMenu();
            remove();
        });
    });
}

// Opens what a button leads to and closes the window.
void UserPowerMenuClass::leave(std::function<void()> then) {
    // `then` runs while the window still exists. If it throws, remove is not reached and the
    // window stays open.
    const auto self = shared_from_this();
    then();
    remove();
}

// One block at `contentHeight`: its title, the rule, then the rows `fill` adds one under another. The
// block's height counts the rows made, also when `fill` fails half-way (the failure goes on to the
// block's own guard).
void UserPowerMenuClass::createBlock(const std::string& key, const std::function<void(const AddRow&)>& fill) {
    const double W = config_data._W, size = kLineSize * textScale();
    auto group = stage().newGroup(nullptr);
    group->name = key + "BlockGroup";
    group->y = contentHeight;
    scroll->insert(group);
    blocks[key] = group;
    auto title = createTitle({.group = group, .x = width / 2, .y = 0, .anchor_y = 0, .color = kBlack,
                              .txt = translate(key), .txt_size = kTitleSize * textScale()});
    // Thrown before `contentHeight` has grown, so the next block takes this place.
    if (!title) throw std::runtime_error("the block \"" + key + "\" has no title");
    title->name = key + "BlockTitle";
    const double ruleY = shownHeight(*title) + W * 0.0203125;
    auto rule = createRect({.group = group, .x = W * 0.034, .y = ruleY, .anchor_x = 0, .anchor_y = 0,
                            .color = kRuleColour, .width = W * (0.965 - 0.034), .height = W * 0.003});
    if (auto* shape = rule.get()) shape->name = key + "BlockLine";
    double height = ruleY + W * 0.003;
    bool firstRow = true;

    // Title up to the middle of the screen, the value from there.
    const AddRow addRow = [&](const std::string& name, const std::string& text, double value) {
        // Only the first row keeps a distance from the rule, 11 at a width of 640; later rows
        // follow directly under one another.
        const double top = height + (firstRow ? W * 0.0171875 : 0);
        firstRow = false;
        auto rowTitle = createTitle({.group = group, .x = width / 2, .y = top, .anchor_x = 1, .anchor_y = 0,
                                     .color = lightGrey(), .txt = text + ":", .txt_size = size});
        if (!rowTitle) throw std::runtime_error("the row \"" + name + "\" could not be made");
        rowTitle->name = name + "Title";
        titles[name] = rowTitle;
        auto rowValue = createTitle({.group = group, .x = width / 2, .y = top, .anchor_x = 0, .anchor_y = 0,
                                     .color = lightGrey(), .txt = valueText(value), .txt_size = size});
        if (auto* text = rowValue.get()) text->name = name + "Value";
        // The name is the key by which setValue finds this text later, so row names must be unique
        // across the header and all blocks.
        values[name] = rowValue;
        height = top + shownHeight(*rowTitle);
    };
    try {
        fill(addRow);
    } catch (...) {
        // A block starting at 300 with a height of 120 and a gap of 20 puts the next one at 440.
        // Counting the rows already made keeps the next block from covering them.
        contentHeight += height + blockIndent;
        throw;
    }
    contentHeight += height + blockIndent;
}

void UserPowerMenuClass::createPowerBlock() {
    createBlock("power", [&](const AddRow& row) {
        // These names are also branches in getPowerBlockValues and are listed again in enterFrame.
        // A new kind has to be added in all three places, since an unknown one sums to 0.
        for (const char* kind : {"army", "buildings", "quests", "researches"})
            row(kind, translate(kind), getPowerBlockValues(kind));
    });
}

void UserPowerMenuClass::createRatingsBlock() {
    const auto& record = requireRecord();
    createBlock("ratings", [&](const AddRow& row) {
        // The prefix keeps a rating from sharing a key in `values` with a counter or power row of
        // the same name; enterFrame builds the same key.
        for (const auto& [kind, rating] : asMap(at(record, "ratings")).items())
            row("ratings" + kind, translate(kind), number(at(rating, "place"), 0));
    });
}

void UserPowerMenuClass::createCombatStatsBlock() {
    const auto& record = requireRecord();
    createBlock("combatStats", [&](const AddRow& row) {
        // A missing counter throws and ends the block at that row; the rows before it stay.
        for (const char* name : {"attackWin", "attackLose", "defenceWin", "defenceLose", "warWin", "warLose",
                                 "warDefenceWin", "warDefenceLose"})
            row(name, translate(name), counter(record, name));
    });
}

void UserPowerMenuClass::createResourceHelpBlock() {
    const auto& record = requireRecord();
    createBlock("allianceHelpResource", [&](const AddRow& row) {
        std::vector<std::pair<double, std::string>> ids;
        for (const auto& [id, resource] : asMap(at(DATA, "resources")).items())
            if (id != ids::resource::gold) ids.emplace_back(number(json(id), 0), id);
        // The keys are text, in which "10" comes before "2"; sorting by the number puts 2 first.
        std::sort(ids.begin(), ids.end());
        for (const auto& entry : ids) {
            const auto& resource = at(DATA, "resources", entry.second);
            const std::string variable = idText(at(resource, "variable"));
            // The counter's name is derived from the resource: a variable "wood" reads the counter
            // "woodMyHelp".
            row(variable, gameName(resource), counter(record, variable + "MyHelp"));
        }
    });
}

void UserPowerMenuClass::createVariousBlock() {
    const auto& record = requireRecord();
    createBlock("various", [&](const AddRow& row) {
        // The row carries the counter's own name, so the refresh in enterFrame reaches it
        // directly.
        row("help", translate("allianceAcceleratorHelp"), counter(record, "help"));
    });
}

void UserPowerMenuClass::changeHeight() {
    guard("UserPowerMenuClass:changeHeight", [&] {
        if (!menuGroup) return;
        // The frame's height leaves one border at the top and one at the bottom: with a height of
        // 960 and a border of 11 it is 938.
        stretchPopupFrame(ui, borderScale, config_data._H - 2 * borderScale);
        menuGroup->y = -config_data._H / 2;
    });
}

double UserPowerMenuClass::getPowerBlockValues(const std::string& kind) const {
    const json* shown = shownRecord();
    // Without a record the sum is 0 instead of a failure, unlike in the block builders, which use
    // requireRecord.
    if (!shown) return 0;
    const auto& record = *shown;
    double sum = 0;
    if (kind == "army") {
        // Ready units and traps count (enable 0 or more); training, wounded and allied units do not.
        eachEntry(at(record, "farm", "units"), [&](const json& unit) {
            // A unit entry without "enable" reads as 0 and therefore counts.
            if (number(at(unit, "enable"), 0) < 0) return;
            // Units are weighed by the power of their level "1" entry: 200 units of power 3 add
            // 600.
            sum += number(at(unit, "count"), 0) *
                   number(at(DATA, "units", idText(at(unit, "unitId")), "levels", "1", "power"), 0);
        });
    } else if (kind == "buildings") {
        eachEntry(at(record, "farm", "buildings"), [&](const json& building) {
            const double level = number(at(building, "level"), 0);
            // A building is worth all its levels together: at level 3 with powers 10, 20 and 30 it
            // adds 60, not 30.
            if (level > 0) sum += powerUpTo(at(DATA, "buildings", idText(at(building, "buildingId")), "levels"), level);
        });
    } else if (kind == "quests") {
        // {"1": {"4": {"questCategory": "1", "questId": "4", "done": 1}}}; power trophies are of kind "4".
        eachEntry(at(record, "empireQuests"), [&](const json& category) {
            eachEntry(category, [&](const json& quest) {
                // Only quests marked with exactly 1 count; a missing "done" reads as 0 and is
                // skipped.
                if (number(at(quest, "done"), 0) != 1) return;
                const auto& trophies = at(DATA, "empireQuests", "quests", idText(at(quest, "questCategory")),
                                          idText(at(quest, "questId")), "trophies", "4");
                eachEntry(trophies, [&](const json& trophy) { sum += number(at(trophy, "count"), 0); });
            });
        });
    } else if (kind == "researches") {
        eachEntry(at(record, "researches"), [&](const json& research) {
            // The level table sits directly under the research type here, while buildings keep
            // theirs under "levels".
            const double level = number(at(research, "level"), 0);
            if (level > 0)
                sum += powerUpTo(at(DATA, "researches", idText(at(research, "categoryId")),
                                    idText(at(research, "typeId"))),
                                 level);
        });
    }
    return sum;
}

void UserPowerMenuClass::setValue(const std::string& name, double value) {
    const auto found = values.find(name);
    // Names without a text on the screen are passed over, which lets enterFrame hand in every
    // counter of the record.
    if (found == values.end()) return;
    if (auto* text = found->second.get()) text->setText(valueText(value));
}

void UserPowerMenuClass::enterFrame() {
    guard("UserPowerMenuClass:enterFrame", [&] {
        const json* record = isRemoved() ? nullptr : shownRecord();
        if (!record) {
            // The listener takes itself off the loop once the window is removed or the player
            // object is gone. The token is needed for that call, so it is reset afterwards.
            if (frameListener_) stage().loop().removeFrameListener(*frameListener_);
            frameListener_.reset();
            return;
        }
        // The rows derive from the record alone: set again only when it may have changed.
        const uint64_t serial = stage().loop().changeSerial();
        // Both must match: another record at the same serial still refreshes the texts.
        if (record == refreshedRecord_ && serial == refreshedSerial_) return;
        // Noted before the work, so a refresh that fails is not repeated every frame but waits for
        // the next change.
        refreshedRecord_ = record;
        refreshedSerial_ = serial;
        // Map keys come in ascending order of name, as the refresh goes.
        for (const auto& [name, entry] : asMap(at(*record, "counters")).items())
            setValue(name, number(at(entry, "count"), 0));
        // Runs after the counters, so if a counter has one of these names, the calculated sum is
        // what stays on the screen.
        for (const char* kind : {"army", "buildings", "quests", "researches"}) setValue(kind, getPowerBlockValues(kind));
        for (const auto& [kind, rating] : asMap(at(*record, "ratings")).items())
            setValue("ratings" + kind, number(at(rating, "place"), 0));
    });
}

void UserPowerMenuClass::remove() {
    guard("UserPowerMenuClass:remove", [&] {
        // Makes a second call harmless, for example when a button handler and another path both
        // end the window.
        if (isRemoved()) return;
        // Resetting the root's pointer may drop the last hold on this object while the function
        // still runs. lock gives null where shared_from_this would throw if no shared_ptr owns the
        // object any more.
        auto self = weak_from_this().lock();
        // The per-frame listener is bound to the window's life and ends with it.
        frameListener_.reset();
        if (interface)
            if (auto root = interface->group.as<UserPowerMenuRootGroup>().lock()) root->window.reset();
        GameDesignClass::remove();
        // With the handles and maps emptied, a late changeHeight or setValue finds nothing to act
        // on.
        ui = PopupParts{};
        menuGroup = {};
        firstLine = {};
        avatarBg = avatar = {};
        allianceButton = mailButton = CoordinatsButton = {};
        scroll = {};
        titles.clear();
        values.clear();
        blocks.clear();
    });
}

}  // namespace client
