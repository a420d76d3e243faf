/*
 * Draws what lies beneath a report's header and banner: battle sides, resources, unit lists and
 * the reason of a cancelled march. Blocks go into the group that body() finds, and
 * scrollContentHeight is the cursor they share: a block starts at its rounded value, and battle
 * and resource blocks add their own height to it, so the order of calls is the order on screen.
 * The battle path runs from createBattleBody through createBattleBlocks, which the private report
 * reuses in a window of its own. Details and private reports open over the viewer and read the
 * shown report again when tapped.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/ReportIds.h"
#include "client/shell/ItemPictures.h"
#include "client/messenger/MailClass.h"
#include "client/messenger/MessengerLooks.h"
#include "client/messenger/MessengerRules.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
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

// Rounds down before making text, so 12.7 becomes 12 and -0.5 becomes -1.
std::string whole(const json& value) { return records::numberText(std::floor(records::number(value))); }

// Takes a map or a list: in a list the position is the id, so the first two entries become "0" and
// "1". Null and plain values give no entries. The pointers look into `table`, which must outlive
// the result and stay unchanged meanwhile. In a map, text order puts "10" before "2".
std::vector<std::pair<std::string, const json*>> byIdText(const json& table) {
    std::vector<std::pair<std::string, const json*>> entries;
    if (table.is_object())
        for (const auto& [id, value] : table.items()) entries.emplace_back(id, &value);
    else if (table.is_array())
        for (std::size_t i = 0; i < table.size(); ++i) entries.emplace_back(std::to_string(i), &table[i]);
    return entries;  // object keys come in text order
}
}  // namespace

// Puts a centred button with its top edge at the cursor and moves the cursor below it. With no
// body to draw in, nothing happens and `action` is dropped.
void MailClass::createBodyButton(const std::string& title, std::function<void()> action, const std::string& name) {
    auto group = body();
    if (!group) return;
    auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
    auto button = createButton(looks::buyButton({.group = group, .x = W() / 2, .y = std::round(scrollContentHeight), .anchor_y = 0,
                                                 .scale = W() * 0.6, .scaleType = "x", .sheet = sheet, .title = translate(title),
                                                 .fontSize = labelSize(looks::tableText), .onEvent = bound(kit::onTap(std::move(action)))}));
    // The cursor moves only for a button that was made, so a failed one leaves no gap.
    if (!button) return;
    button->name = name;
    // The button is scaled by width, so its drawn height is read back from it: height times
    // yScale, plus horizontalIndent as the gap to the next block.
    scrollContentHeight += button->height() * button->yScale + horizontalIndent;
}

// Works out which records belong to the player, completes them with user ids and draws both sides.
// `params` is a reference into the stored report, so what is written here stays after the viewer
// closes.
void MailClass::createBattleBody(int type) {
    json& params = shownReport()["params"];
    const auto sides = messenger::battleSides(type, params, playerId());
    // Thrown before the side records are touched. It leaves the switch in fillReportInterface,
    // whose header, banner and manage panel are drawn by then.
    if (!sides.known) throw std::runtime_error("the report names the player on neither side");
    // The side records learn their player's id once; the stored report keeps it.
    records::asMap(params[sides.ownInfo])["userId"] = records::at(params, sides.ownUserIdField);
    // Both ids must be in place before createBattleBlocks: createUserDiv takes userId from the
    // side record for the avatar's tap.
    records::asMap(params[sides.otherInfo])["userId"] = records::at(params, sides.otherUserIdField);
    // Null and false both mean that no hero was captured. The contains test comes first because []
    // on a JSON object that is not const would add the key to the stored report.
    if (type == ids::report::singleAttack && params.contains("heroCaptured") && !params["heroCaptured"].is_null() &&
        params["heroCaptured"] != false)
        createCapturedHeroDiv();
    // The last two arguments are the key of the resources in `params` and the name given to the
    // details button; the private report passes its own pair.
    createBattleBlocks(params, sides, "resources", "moreArmyInfo");
    // Called after the blocks, so this button stands under the details button.
    if (type == ids::report::allianceAttack) createWarPrivateReportButton();
}

// The resources, the two side blocks and the two army summaries side by side, and the details button.
void MailClass::createBattleBlocks(const json& params, const messenger::Sides& sides, const char* resources, const char* details) {
    // The resources take the full width and move the cursor themselves, so the paired blocks start
    // below them.
    createResourcesDiv(records::at(params, resources), sides.resourcesTitle);
    // Draws two blocks from the same height and goes on below the taller one. From a cursor of
    // 200, with heights 80 and 100, both start at 200 and the cursor ends at 300. Without the
    // reset between them the right block would start under the left one.
    const auto pair = [&](auto left, auto right) {
        const double start = scrollContentHeight;
        const double leftHeight = left();
        scrollContentHeight = start;
        const double rightHeight = right();
        scrollContentHeight = start + std::max(leftHeight, rightHeight);
    };
    // The second argument chooses the half of the width: false draws at the left edge, true from
    // the middle.
    pair([&] { return createUserDiv(records::requireField(params, sides.ownInfo), false); },
         [&] { return createUserDiv(records::requireField(params, sides.otherInfo), true); });
    // This pair starts where the taller player block ended, so the two army summaries stay level.
    pair([&] { return createArmyDiv(records::requireField(params, sides.ownArmy), "yourArmy", false); },
         [&] { return createArmyDiv(records::requireField(params, sides.enemyArmy), "enemyArmy", true); });
    // The button keeps copies of the two keys, not references to the records: `sides` belongs to
    // the caller and is gone by the time of a tap. The armies are then looked up in the report
    // shown at that moment.
    createBodyButton("moreArmyInfo", [this, own = sides.ownArmy, enemy = sides.enemyArmy] {
        const json& p = shownReport()["params"];
        createMoreArmyInfoInterface(records::at(p, own), records::at(p, enemy));
    }, details);
}

// A strip of the same height as the result banner, drawn above the resources. Its rectangle and
// text are placed by their centres, hence the half of resultHeight.
void MailClass::createCapturedHeroDiv() {
    guard("MailClass:createCapturedHeroDiv", [&] {
        auto group = body();
        const double y = std::round(scrollContentHeight);
        createRect({.group = group, .x = W() / 2, .y = y + resultHeight / 2, .color = Colour{0.45, 0.1, 0.1}, .width = W(), .height = resultHeight});
        auto text = createTitle({.group = group, .x = W() / 2, .y = y + resultHeight / 2, .color = white, .txt = translate("capturedHero"),
                                 .txt_size = looks::panelTitle()});
        if (text) text->name = "capturedHero";
        scrollContentHeight += resultHeight;
    });
}

// Draws one column for each resource of the game data, not of the report, so the row looks the
// same whatever the report carries.
void MailClass::createResourcesDiv(const json& resources, const std::string& title) {
    guard("MailClass:createResourcesDiv", [&] {
        auto group = body();
        if (!group) return;
        const double y = std::round(scrollContentHeight);
        auto block = stage().newGroup(group.get());
        block->name = "resourcesDiv";
        block->y = y;
        auto heading = createTitle({.group = block, .x = W() / 2, .y = W() * 0.04, .color = white, .txt = translate(title),
                                    .txt_size = looks::panelTitle()});
        if (heading) heading->name = "resourcesTitle";
        // Ids are paired with their number for sorting: as text "10" would come before "2", as
        // numbers 2 comes before 10. Equal numbers fall back to the text.
        std::vector<std::pair<double, std::string>> ids;
        if (const json& table = records::at(DATA, "resources"); table.is_object())
            for (const auto& [id, entry] : table.items()) ids.emplace_back(records::number(json(id)), id);
        std::sort(ids.begin(), ids.end());
        // The lower bound of 1 keeps the division valid when the game data has no resources; the
        // loop then draws nothing.
        const double cell = W() / static_cast<double>(std::max<std::size_t>(1, ids.size()));
        // The picture takes 80% of its column but at most 12% of the width. At a width of 640,
        // four resources give columns of 160 and pictures of 76.8, while ten give columns of 64
        // and pictures of 51.2.
        const double size = std::min(cell * 0.8, W() * 0.12);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::string& id = ids[i].second;
            // The half step gives the middle of the column: with four columns on a width of 640
            // these are 80, 240, 400 and 560.
            const double x = cell * (static_cast<double>(i) + 0.5);
            createImage({.group = block, .x = x, .y = W() * 0.08, .anchor_y = 0, .scale = size, .scaleType = "x",
                         .file = "images/buildingMenu/infoLineImages/background.png"});
            const std::string variable = records::idText(records::at(DATA, "resources", id, "variable"));
            createImage({.group = block, .x = x, .y = W() * 0.08 + size * 0.1, .anchor_y = 0, .scale = size * 0.8, .scaleType = "x",
                         .file = pictures::inFolderOrPlaceholder("MailClass:createResourcesDiv", "images/buildingMenu/infoLineImages/", variable)});
            // A resource without an amount in the report keeps its column and shows 0.
            const json& amount = records::at(resources, id, "value");
            auto value = createTitle({.group = block, .x = x, .y = W() * 0.08 + size + W() * 0.025, .color = white,
                                      .txt = amount.is_null() ? std::string("0") : string::numberFormat(amount), .txt_size = looks::smallText()});
            if (value) value->name = "resource" + id;
        }
        // Offset of the pictures, their size, and room for the amounts below. With four resources
        // on a width of 640 that is 51.2 + 76.8 + 38.4 = 166.4.
        scrollContentHeight += W() * 0.08 + size + W() * 0.06;
    });
}

// Draws one player of a battle in half the width: name, avatar that opens the profile, experience
// and power. It returns its height and also adds it to the cursor; `pair` in createBattleBlocks
// uses the returned value and puts the cursor right.
double MailClass::createUserDiv(const json& info, bool right) {
    return guard("MailClass:createUserDiv", [&]() -> double {
        auto group = body();
        if (!group) return 0;
        // The required fields are read before the group is created, so a record that fails here
        // leaves no half-drawn block.
        const std::string ava = records::idText(records::requireField(info, "ava"));
        const std::string xp = whole(records::requireField(info, "xp"));
        const std::string power = whole(records::requireField(info, "power"));
        auto block = stage().newGroup(group.get());
        block->name = right ? "otherSide" : "ownSide";
        block->x = right ? W() / 2 : 0;
        block->y = std::round(scrollContentHeight);
        const double half = W() / 2;
        const std::string rang = records::idText(records::at(info, "rang"));
        const std::string name = messenger::cutText(records::idText(records::at(info, "name")), nameCharacters);
        // The name is centred unless a rang icon stands to its left. On a width of 640 the half is
        // 320: without an icon the centre is 160 and the limit 288. With one they are 176 and 240,
        // so the name starts at 56 or later, right of the icon that ends at 54.4.
        double nameX = half / 2;
        if (!rang.empty()) {
            createImage({.group = block, .x = half * 0.12, .y = W() * 0.04, .scale = W() * 0.05, .scaleType = "x",
                         .file = pictures::inFolderOrPlaceholder("MailClass:createUserDiv", "images/alliance/interface/rangIcon", rang)});
            nameX = half * 0.55;
        }
        auto title = createTitle({.group = block, .x = nameX, .y = W() * 0.04, .color = white, .txt = name, .txt_size = looks::tableText()});
        if (title) {
            title->name = "sideName";
            // The limit has to change together with nameX, or a long name would run under the
            // icon.
            if (CONSTANT) CONSTANT->replaceTitleWithDots(*title, half * (rang.empty() ? 0.9 : 0.75));
        }
        const double avatar = W() * 0.16;
        // Copied into the tap handler, because `info` is only a reference and the tap comes long
        // after this call.
        const std::string userId = records::idText(records::at(info, "userId"));
        auto button = createButton({.group = block, .x = half * 0.1 + avatar / 2, .y = W() * 0.08 + avatar / 2, .scale = avatar,
                                    .scaleType = "x", .defaultFile = std::string("images/headerMenu/heroAndUserPowerButtonBack.png"),
                                    .overFile = std::string("images/headerMenu/heroAndUserPowerButtonBack_pressed.png"),
                                    .needLabel = true, .onEvent = bound(kit::onTap([userId] { openProfile(userId); }))});
        if (button) button->name = "sideAvatar";
        createImage({.group = block, .x = half * 0.1 + avatar / 2, .y = W() * 0.08 + avatar / 2, .scale = avatar * 0.8, .scaleType = "x",
                     .file = pictures::inFolderOrPlaceholder("MailClass:createUserDiv", "images/heroes/avatars/", ava)});
        const double textX = half * 0.15 + avatar + W() * 0.05;
        createImage({.group = block, .x = textX - W() * 0.025, .y = W() * 0.08 + avatar * 0.3, .scale = W() * 0.04, .scaleType = "x",
                     .file = "images/buildingMenu/infoLineImages/exp.png"});
        createTitle({.group = block, .x = textX, .y = W() * 0.08 + avatar * 0.3, .anchor_x = 0, .color = green, .txt = "+" + xp,
                     .txt_size = looks::smallText()});
        createImage({.group = block, .x = textX - W() * 0.025, .y = W() * 0.08 + avatar * 0.7, .scale = W() * 0.04, .scaleType = "x",
                     .file = "images/buildingMenu/infoLineImages/power.png"});
        createTitle({.group = block, .x = textX, .y = W() * 0.08 + avatar * 0.7, .anchor_x = 0, .color = red, .txt = "-" + power,
                     .txt_size = looks::smallText()});
        // Depends on the width alone, not on the record: 0.26 of it, or 166.4 at 640. Two player
        // blocks drawn side by side therefore end level.
        const double height = W() * 0.1 + avatar;
        scrollContentHeight += height;
        return height;
    });
}

// Sums up one army in half the width, as four labelled totals, and returns its height the way
// createUserDiv does.
double MailClass::createArmyDiv(const json& army, const std::string& title, bool right) {
    return guard("MailClass:createArmyDiv", [&]() -> double {
        auto group = body();
        if (!group) return 0;
        // An empty list passes as an army without units. A filled list, a null or a plain value is
        // refused before anything is drawn.
        if (!army.is_object() && !(army.is_array() && army.empty())) throw std::runtime_error("an army record is not a map");
        const auto total = messenger::armyTotal(army);
        auto block = stage().newGroup(group.get());
        block->name = right ? "enemyArmy" : "ownArmy";
        block->x = right ? W() / 2 : 0;
        block->y = std::round(scrollContentHeight);
        const double half = W() / 2, line = W() * 0.05;
        createTitle({.group = block, .x = half / 2, .y = W() * 0.04, .color = white, .txt = translate(title), .txt_size = looks::tableText()});
        const struct {
            const char* key;
            long long value;
            Colour colour;
        } lines[] = {{"allArmy", total.all, white}, {"woundedArmy", total.wounded, white}, {"deadArmy", total.killed, red},
                     {"aliveArmy", total.survived, green}};
        // Four lines of 0.05 from 0.09 end at 0.29 of the width; with the margin the block is 0.31
        // high, or 198.4 at a width of 640.
        double y = W() * 0.09;
        for (const auto& entry : lines) {
            createTitle({.group = block, .x = half * 0.08, .y = y, .anchor_x = 0, .color = entry.colour, .txt = translate(entry.key),
                         .txt_size = looks::smallText(), .width = half * 0.42});
            auto value = createTitle({.group = block, .x = half * 0.55, .y = y, .anchor_x = 0, .color = entry.colour,
                                      .txt = std::to_string(entry.value), .txt_size = looks::smallText()});
            // The name joins the text key and "Value", for instance "deadArmyValue", so a total
            // can be found whatever the language.
            if (value) value->name = std::string(entry.key) + "Value";
            y += line;
        }
        const double height = y + W() * 0.02;
        scrollContentHeight += height;
        return height;
    });
}

// A window over the viewer (its back button shows the report again) with a scroll view under its header.
engine::Handle<ScrollView> MailClass::openReportWindow(const std::string& name, engine::Handle<WindowInterface>& window) {
    // Gives back the scroll view and, through `window`, the frame. With no root or no frame the
    // result is an empty handle, which callers must test before inserting content.
    if (!root_) return {};
    window = openOver({.headerTitle = name.c_str(), .background = WindowBackground::building}, {}).frame;
    if (!window) return {};
    window->name = name;
    // Listed before the scroll view is made, so closeReport removes the window along with the
    // viewer even if that step gives nothing.
    reportWindows.push_back(window);
    auto scroll = createScrollView({.left = 0, .top = client::headerHeight(), .width = W(), .height = H() - client::headerHeight(), .hideBackground = true});
    if (scroll) window->insert(scroll);
    return scroll;
}

// Lists both armies unit by unit in a separate window. It counts height in its own `y` and leaves
// scrollContentHeight alone, so the report underneath keeps its layout.
void MailClass::createMoreArmyInfoInterface(const json& userArmy, const json& oponentArmy) {
    guard("MailClass:createMoreArmyInfoInterface", [&] {
        engine::Handle<WindowInterface> window;
        auto scroll = openReportWindow("moreArmyInfoWindow", window);
        if (!scroll) return;
        auto content = stage().newGroup();
        scroll->insert(content);
        double y = 0;
        // The name column and three value columns fill 0.29375 + 3 × 0.21875 = 0.95 of the width.
        // From the left margin of 0.02 they end at 0.97, inside the panel. A change to one column
        // has to be made up in the other.
        const double nameColumn = 0.29375 * W(), valueColumn = 0.21875 * W(), line = W() * 0.06;
        const auto section = [&](const json& army, const char* title, const char* name) {
            auto block = stage().newGroup(content.get());
            block->name = name;
            block->y = y;
            const auto rows = messenger::armyLines(army);
            // 0.16 of the width for title and column heads, then one line per unit. Three units on
            // a width of 640 give 102.4 + 115.2 = 217.6.
            const double height = W() * 0.16 + line * static_cast<double>(rows.size());
            createRect({.group = block, .x = W() / 2, .y = height / 2, .color = panel, .width = W() * 0.98, .height = height});
            createTitle({.group = block, .x = W() / 2, .y = W() * 0.04, .color = white, .txt = translate(title), .txt_size = looks::tableText()});
            const Colour heads[] = {white, green, white, red};
            const char* keys[] = {"nameArmy", "aliveArmy", "woundedArmy", "deadArmy"};
            for (int i = 0; i < 4; ++i) {
                // The first head stands at the margin, and the rest start after the name column:
                // on a width of 640 the columns begin at 12.8, 200.8, 340.8 and 480.8.
                const double x = i == 0 ? W() * 0.02 : W() * 0.02 + nameColumn + valueColumn * (i - 1);
                createTitle({.group = block, .x = x, .y = W() * 0.1, .anchor_x = 0, .color = heads[i], .txt = translate(keys[i]),
                             .txt_size = looks::smallText(), .width = (i == 0 ? nameColumn : valueColumn) * 0.95});
            }
            double rowY = W() * 0.1 + line;
            for (const auto& unit : rows) {
                auto unitName = createTitle({.group = block, .x = W() * 0.02, .y = rowY, .anchor_x = 0, .color = white,
                                             .txt = gameName(records::at(DATA, "units", unit.unitId)), .txt_size = looks::smallText()});
                if (unitName && CONSTANT) CONSTANT->replaceTitleWithDots(*unitName, nameColumn * 0.95);
                // The order must match the heads above: survived, wounded, killed. The heads have
                // the name column in front, so values[0] belongs under keys[1].
                const long long values[] = {unit.survived, unit.wounded, unit.killed};
                const Colour colours[] = {green, white, red};
                for (int i = 0; i < 3; ++i) {
                    auto value = createTitle({.group = block, .x = W() * 0.02 + nameColumn + valueColumn * i, .y = rowY, .anchor_x = 0,
                                              .color = colours[i], .txt = std::to_string(values[i]), .txt_size = looks::smallText()});
                    // The ending is the column: "unit7_2" is the number killed of unit 7.
                    if (value) value->name = "unit" + unit.unitId + "_" + std::to_string(i);
                }
                rowY += line;
            }
            // The next section starts where this panel ends.
            y += height;
        };
        section(userArmy, "yourArmy", "ownSection");
        // The player's section is drawn even with no units, but an empty or absent enemy army gets
        // no panel at all.
        if ((oponentArmy.is_object() || oponentArmy.is_array()) && !oponentArmy.empty()) section(oponentArmy, "enemyArmy", "enemySection");
        scroll->setScrollHeight(y + W() * 0.02);
        frontButtons(window);
    });
}

void MailClass::createWarPrivateReportButton() {
    guard("MailClass:createWarPrivateReportButton", [&] {
        createBodyButton("privateReport", [this] { createWarPrivateReportInterface(); }, "privateReport");
    });
}

// Shows the player's own part of an alliance battle with the same blocks as the main report, taken
// from the private keys. The blocks know only reportScroll and scrollContentHeight, so both are
// pointed at this window while they draw.
void MailClass::createWarPrivateReportInterface() {
    guard("MailClass:createWarPrivateReportInterface", [&] {
        if (!root_) return;
        json& params = shownReport()["params"];
        const auto sides = messenger::privateSides(params, playerId());
        // Checked before the window opens, so a report without the player leaves no empty window
        // behind.
        if (!sides.known) throw std::runtime_error("the report names the player on neither side");
        // The blocks draw into the body of the viewer's scroll; this window lends its own for a while.
        engine::Handle<WindowInterface> window;
        auto scroll = openReportWindow("privateReportWindow", window);
        if (!scroll) return;
        auto content = stage().newGroup();
        // body() looks for exactly this name inside reportScroll; under another name the blocks
        // would find nowhere to draw.
        content->name = "reportBody";
        scroll->insert(content);
        const auto viewerScroll = reportScroll;
        const double viewerHeight = scrollContentHeight;
        // From here body() finds this window's content instead of the viewer's. The scroll view
        // must already hold that content.
        reportScroll = scroll;
        // The cursor still stands at the end of the main report, and would push the first block
        // down by that much.
        scrollContentHeight = 0;
        createBattleBlocks(params, sides, "privateResources", "privateMoreArmyInfo");
        // Must come before the viewer's cursor is put back, as it needs the height of the blocks
        // just drawn.
        scroll->setScrollHeight(scrollContentHeight + W() * 0.02);
        reportScroll = viewerScroll;
        scrollContentHeight = viewerHeight;
        frontButtons(window);
    });
}

// Lists units with their counts on one panel, names on the left and counts against the right edge.
// The panel's height is worked out first, so that its rectangle lies beneath the texts.
void MailClass::createHelpUnitsDiv(const json& units, const std::string& title) {
    guard("MailClass:createHelpUnitsDiv", [&] {
        auto group = body();
        if (!group) return;
        // Only null is refused. An empty map gives a panel with its title and no rows.
        if (units.is_null()) throw std::runtime_error("the report has no units");
        auto block = stage().newGroup(group.get());
        block->name = "helpUnitsDiv";
        block->y = std::round(scrollContentHeight);
        const auto entries = byIdText(units);
        const double line = W() * 0.06;
        // Title, rows and margin: two units on a width of 640 give 51.2 + 76.8 + 12.8 = 140.8.
        const double height = W() * 0.08 + line * static_cast<double>(entries.size()) + W() * 0.02;
        createRect({.group = block, .x = W() / 2, .y = height / 2, .color = panel, .width = W() * 0.98, .height = height});
        createTitle({.group = block, .x = W() / 2, .y = W() * 0.04, .color = white, .txt = translate(title), .txt_size = looks::tableText()});
        double y = W() * 0.08 + line / 2;
        for (const auto& [unitId, entry] : entries) {
            auto name = createTitle({.group = block, .x = horizontalIndent, .y = y, .anchor_x = 0, .color = white,
                                     .txt = gameName(records::at(DATA, "units", unitId)), .txt_size = looks::smallText()});
            if (name) name->name = "unitName" + unitId;
            createTitle({.group = block, .x = W() - horizontalIndent, .y = y, .anchor_x = 1, .color = white,
                         .txt = whole(records::at(*entry, "count")), .txt_size = looks::smallText()});
            y += line;
        }
    });
}

// Tells why a march was called off, in one text chosen by its type and filled with its target.
void MailClass::createReasonDiv() {
    guard("MailClass:createReasonDiv", [&] {
        auto group = body();
        if (!group) return;
        const json& params = records::at(shownReport(), "params");
        std::string target = messenger::cutText(records::idText(records::at(params, "target")), lineCharacters);
        // A resource field or camp replaces the target's name. The place is asked for with
        // monsterFirst false, while createHeaderDiv asks with true, so the two may differ for a
        // report that carries both pairs.
        if (auto place = messenger::placeName(params, DATA, false)) target = *place;
        const json& marchType = records::at(params, "marchType");
        // The type is the last part of the text key: marchType 2 gives "canceledReport3.2", with
        // the target as its parameter. Without a type the text is empty.
        const std::string text = marchType.is_null() ? std::string() : translate("canceledReport3." + records::idText(marchType), {target});
        auto reason = createTitle({.group = group, .x = horizontalIndent, .y = std::round(scrollContentHeight) + W() * 0.03, .anchor_x = 0,
                                   .anchor_y = 0, .color = white, .txt = text, .txt_size = looks::tableText(),
                                   .width = W() - 2 * horizontalIndent});
        if (reason) reason->name = "reason";
    });
}

}  // namespace client
