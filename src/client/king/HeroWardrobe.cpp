// The king's wardrobe of one slot and his trophy clothes, over the profile's main window.
#include "client/Globals.h"
#include "client/Services.h"
#include "client/king/HeroMenuClass.h"
#include "client/king/HeroMenuParts.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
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
using namespace hero;

namespace {

const json& userTable(const char* name) { return USER ? records::at(USER->fields, name) : records::emptyObject(); }
const json& clothKinds() { return records::at(DATA, "clothesInfo", "clothes"); }
// Follows the cloth's clothId to its kind in the clothes table, then its clothLevel to the bonuses
// of that level, so two clothes of one kind differ here only by level.
const json& levelBonuses(const json& cloth) {
    return records::at(clothKinds(), records::idText(records::at(cloth, "clothId")), "levels",
                       records::idText(records::at(cloth, "clothLevel")), "bonuses");
}
double kingLevel() { return records::number(records::at(kingRecord(), "heroLevel"), 1); }

// The same text nodes serve one cloth after another, so each call sets the colour too; without the
// black branch a red loss would stay red under the next plain value. A text that no longer exists
// is skipped.
void setText(const engine::Handle<engine::Text>& text, const Colored& value) {
    auto node = text.lock();
    if (!node) return;
    node->setText(value.text);
    if (value.green)
        node->setFillColor(0, 0.6, 0);
    else if (value.red)
        node->setFillColor(0.85, 0, 0);
    else
        node->setFillColor(0, 0, 0);
}

}  // namespace

// Gives the key of the cloth record, not its clothId; "0" stands for a slot with nothing worn.
// Slot ids are compared as numbers, and if two worn records name the slot, the first one met wins.
std::string HeroMenuClass::getUserClothIdBySlotId(const std::string& slotId) const {
    const double slot = records::number(json(slotId));
    for (const auto& [id, cloth] : records::asMap(userTable("clothes")).items())
        if (records::number(records::at(cloth, "wear")) == 1 && records::number(records::at(cloth, "slotId")) == slot) return id;
    return "0";
}

// Opens the wardrobe of one slot, with the information in the upper half and the grid in the
// lower. Any earlier wardrobe is closed first; then the slot, category and worn cloth are stored,
// because the grid, the buttons and the panel read them from the object.
void HeroMenuClass::createClothCategoryWindow(const std::string& slotId, const std::string& categoryId) {
    guard("HeroMenuClass:createClothCategoryWindow", [&] {
        closeClothCategoryWindow();
        const double W = client::W(), H = client::H();
        cCWSlotId = slotId;
        cCWCategoryId = categoryId;
        // "0" means nothing is selected; it stays so when the grid turns out empty, and the panel
        // then disables both buttons.
        cCWCheckedCloth = "0";
        cCWWornCloth = getUserClothIdBySlotId(slotId);
        clothCategoryWindow = overWindow();
        if (!clothCategoryWindow) return;
        createImage({.group = clothCategoryWindow, .x = W / 2, .y = top(), .anchor_y = 0, .scale_x = W,
                     .scale_y = H - top(), .file = "images/buildingMenu/backGround/centre.png"});
        const double half = (H - top()) / 2;

        // The information panel: name, bonus table, buttons.
        auto panel = stage().newGroup(clothCategoryWindow.get());
        panel->y = top();
        if (auto div = createBlueDiv({.width = W, .height = half})) panel->insert(div);
        clothNameTitle = createTitle({.group = panel, .x = W / 2, .y = W * 0.05, .color = Colour{1, 1, 1}, .txt = "...",
                                      .txt_size = looks::panelTitle(), .align = "center"});
        const double buttonsHeight = W * 0.12;
        // The table takes what the title strip above and the button strip below leave: with W 600
        // and half 500 that is 500 - 60 - 72 = 368.
        auto table = createScrollView({.left = 0, .top = top() + W * 0.1, .width = W,
                                       .height = half - W * 0.1 - buttonsHeight, .hideBackground = true});
        if (table) {
            clothCategoryWindow->insert(table);
            auto rows = stage().newGroup(nullptr);
            table->insert(rows);
            double y = 0;
            const json& userBonuses = userTable("bonuses");
            for (const char* category : {"1", "2", "3"}) {
                createTitle({.group = rows, .x = W / 2, .y = y, .anchor_y = 0, .color = Colour{1, 1, 0.6},
                             .txt = gameName(records::at(DATA, "bonusesCategories", category)),
                             .txt_size = looks::tableText(), .align = "center"});
                y += W * 0.05;
                for (const auto& [key, bonus] : records::asMap(records::at(DATA, "bonuses")).items()) {
                    if (records::number(records::at(bonus, "categoryId")) != records::number(json(category))) continue;
                    BonusRow row;
                    const auto cell = [&](double x, double anchor, const std::string& text) {
                        return createTitle({.group = rows, .x = x, .y = y, .anchor_x = anchor, .anchor_y = 0,
                                            .color = Colour{1, 1, 1}, .txt = text, .txt_size = looks::popupSmallText()});
                    };
                    row.bonusNameTitle = cell(W * 0.04, 0, gameName(bonus));
                    row.clothBonusTitle = cell(W * 0.62, 0.5, "-");
                    // This column comes from the player's bonuses table and is filled in once
                    // here; selecting another cloth rewrites only the cloth and difference
                    // columns.
                    row.allBonusTitle =
                        cell(W * 0.78, 0.5, records::numberText(records::number(records::at(userBonuses, key, "value"))) + "%");
                    row.diffBonusTitle = cell(W * 0.92, 0.5, " ");
                    // Kept under the bonus key so that the panel can find the row's texts again. A
                    // bonus outside categories 1 to 3 gets no row, and so is not compared.
                    cCWBonusRows[key] = row;
                    y += W * 0.045;
                }
            }
            table->setScrollHeight(y);
        }
        const auto button = [&](double x, const char* key, std::function<void()> act) {
            return panelButton(panel, x, half - buttonsHeight / 2, key, std::move(act));
        };
        // The slot and the selection are read when the button is pressed, not when it is built, so
        // the request names the cloth selected at that moment.
        buttonOn = button(W * 0.25, "onCloth", [this] { sendToServer("wearOnCloth", {{"slotId", cCWSlotId}, {"clothId", cCWCheckedCloth}}); });
        buttonOff = button(W * 0.75, "offCloth", [this] { sendToServer("wearOnCloth", {{"slotId", cCWSlotId}}); });

        // The grid must come first: it selects the first tile, and the panel then shows the name,
        // bonuses and buttons for that selection.
        createClothCategoryWindowClothesScroll(top() + half, half);
        updateClothCategoryWindowInfoPanel();
    });
}

// The wardrobe's grid: the slot's clothes four to a row, the first one selected.
void HeroMenuClass::createClothCategoryWindowClothesScroll(double gridTop, double height) {
    guard("HeroMenuClass:createClothCategoryWindowClothesScroll", [&] {
        if (!clothCategoryWindow) return;
        const double W = client::W();
        auto scroll = createScrollView({.left = 0, .top = gridTop, .width = W, .height = height, .hideBackground = true});
        if (scroll) {
            clothCategoryWindow->insert(scroll);
            auto list = stage().newGroup(nullptr);
            scroll->insert(list);
            const double side = CONSTANT ? CONSTANT->clothScale : W * 0.25;
            int n = 0;
            for (const auto& id : wardrobeOrder(userTable("clothes"), clothKinds(), cCWSlotId, cCWCategoryId)) {
                const json& cloth = records::at(userTable("clothes"), id);
                // The id is copied into the listener, since the loop's reference ends with the
                // list while the tile can still be tapped.
                auto tile = ItemsClass::create({.clothId = records::idText(records::at(cloth, "clothId")),
                                                .level = records::idText(records::at(cloth, "clothLevel")),
                                                .listnerFunction = ItemsClass::listListener(watch(), scroll, [this, id] {
                                                    selectWardrobeCloth(id);
                                                })});
                // A tile that could not be made does not advance n, so the next one takes its
                // place without a gap.
                if (!tile) continue;
                tile->createCloth();
                tile->createHeroLevelMark(records::at(kingRecord(), "heroLevel"));
                if (records::number(records::at(cloth, "wear")) == 1) {
                    tile->createWearMark();
                    if (id != cCWWornCloth) tile->setFillColor(0.5, 0.5, 0.5);
                }
                // Tile 5 stands in column 5 % 4 = 1 and row 5 / 4 = 1, the integer division
                // dropping the rest.
                tile->interface->group->x = (n % 4) * side;
                tile->interface->group->y = (n / 4) * side;
                list->insert(tile->interface->group);
                cCWTiles["cloth" + id] = tile;
                // The list begins with the cloth worn in this slot if the category has one, so the
                // window opens on it.
                if (n == 0) {
                    cCWCheckedCloth = id;
                    tile->onOreol();
                }
                ++n;
            }
            // Adding 3 rounds up to whole rows: 4 tiles need 1 row, 5 need 2, and none give height
            // 0.
            scroll->setScrollHeight(((n + 3) / 4) * side);
        }
    });
}

// The old tile must be unmarked before cCWCheckedCloth is overwritten, because that field tells
// which tile carries the mark. Tapping the selected tile again unmarks and marks it, so it ends up
// marked.
void HeroMenuClass::selectWardrobeCloth(const std::string& id) {
    if (auto previous = cCWTiles.find("cloth" + cCWCheckedCloth); previous != cCWTiles.end()) previous->second->offOreol();
    if (auto next = cCWTiles.find("cloth" + id); next != cCWTiles.end()) next->second->onOreol();
    cCWCheckedCloth = id;
    updateClothCategoryWindowInfoPanel();
}

// Brings the buttons, the name and the comparison columns in line with the selection. The clothes
// are read afresh on each call, but which one counts as worn in the slot comes from cCWWornCloth,
// not from a new search.
void HeroMenuClass::updateClothCategoryWindowInfoPanel() {
    guard("HeroMenuClass:updateClothCategoryWindowInfoPanel", [&] {
        const json& clothes = userTable("clothes");
        const json& selected = records::at(clothes, cCWCheckedCloth);
        const json& kind = selected.is_object() ? records::at(clothKinds(), records::idText(records::at(selected, "clothId")))
                                                : records::emptyObject();
        const WardrobeButtons allowed =
            cCWCheckedCloth == "0" ? WardrobeButtons{} : wardrobeButtons(selected, kind, cCWCheckedCloth, cCWWornCloth, kingLevel());
        // The buttons are set before the early return below, so with nothing valid selected they
        // are switched off rather than left as they were.
        if (auto on = buttonOn.lock()) on->enable(allowed.on);
        if (auto off = buttonOff.lock()) off->enable(allowed.off);
        if (cCWCheckedCloth == "0" || !selected.is_object() || !kind.is_object() || kind.empty()) return;
        if (auto name = clothNameTitle.lock()) name->setText(gameName(kind));
        const json& S = levelBonuses(selected);
        const json& worn = records::at(clothes, cCWWornCloth);
        // W here holds bonuses, not the width. It stays null when the worn cloth's record is not
        // an object, and compareBonus then counts its bonuses as 0.
        const json W = worn.is_object() ? levelBonuses(worn) : json();
        const bool selectedWorn = records::number(records::at(selected, "wear")) == 1;
        // Every row is rewritten, including bonuses the cloth lacks, so nothing from the previous
        // selection remains.
        for (auto& [key, row] : cCWBonusRows) {
            const BonusCells cells = compareBonus(S, W, selectedWorn, key);
            setText(row.clothBonusTitle, cells.cloth);
            setText(row.diffBonusTitle, cells.change);
        }
    });
}

// --- trophy clothes ------------------------------------------------------------------------------

void HeroMenuClass::createTrophyClothesInterface() {
    // Builds the panel first and the grid last, because createTrophyClothesScroll ends by filling
    // nameTitle, trophyRows and toInventoryButton. An earlier trophy window is removed first so
    // that the two do not lie on each other.
    guard("HeroMenuClass:createTrophyClothesInterface", [&] {
        if (auto old = trophyClothesWindow.lock()) old->removeSelf();
        const double W = client::W();
        trophyClothesWindow = overWindow();
        if (!trophyClothesWindow) return;
        auto panel = stage().newGroup(trophyClothesWindow.get());
        panel->y = top();
        // createTrophyClothesScroll starts its grid at the same W * 0.49 below the top; change
        // both together, or the grid overlaps the panel or leaves a gap.
        const double height = W * 0.49;
        if (auto div = createBlueDiv({.width = W, .height = height})) panel->insert(div);
        nameTitle = createTitle({.group = panel, .x = W / 2, .y = W * 0.05, .color = Colour{1, 1, 1}, .txt = "...",
                                 .txt_size = looks::panelTitle(), .align = "center"});
        trophyRows = stage().newGroup(panel.get());
        trophyRows->y = W * 0.1;
        toInventoryButton = createButton(
            {.group = panel, .x = W / 2, .y = height - W * 0.07, .scale = W * 0.4, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .defaultFrame = 10, .overFrame = 7,
             .title = translate("toInventory"), .fontSize = labelSize(looks::popupSmallText),
             .onEvent = bound([this](const engine::TouchEvent& event) {
                 if (!kit::tapped(event) || !USER) return;
                 // Every cloth record takes a cell, worn ones and those being made included.
                 const double room = records::number(records::at(USER->fields, "clothesSlotsCount"));
                 // There must be strictly more cells than records: with 20 cells and 19 records
                 // the request goes out, with 20 records nothing is sent.
                 if (room > static_cast<double>(records::asMap(userTable("clothes")).size()))
                     sendToServer("addCltothesToInventory", {{"id", iMCheckedCloth}});
             })});
        createTrophyClothesScroll();
    });
}

// Rebuilds the whole grid from the executeClothes records, dropping the old tiles and scroll
// first. The selection is not carried over but falls on the newest trophy. The window must exist
// already, as it is used here without a check; createTrophyClothesInterface and
// updateTrophyClothesScroll test it before calling.
void HeroMenuClass::createTrophyClothesScroll() {
    guard("HeroMenuClass:createTrophyClothesScroll", [&] {
        for (auto& [key, tile] : iMTiles) tile->remove();
        iMTiles.clear();
        if (auto old = trophyGrid.lock()) old->removeSelf();
        const double W = client::W(), H = client::H(), gridTop = top() + W * 0.49;
        auto scroll = createScrollView({.left = 0, .top = gridTop, .width = W, .height = H - gridTop, .hideBackground = true});
        if (!scroll) return;
        trophyClothesWindow->insert(scroll);
        trophyGrid = scroll;
        auto list = stage().newGroup(nullptr);
        scroll->insert(list);
        const double side = CONSTANT ? CONSTANT->clothScale : W * 0.25;
        iMCheckedCloth = "0";
        int n = 0;
        const json& trophies = userTable("executeClothes");
        for (const auto& id : trophyOrder(trophies)) {
            const json& trophy = records::at(trophies, id);
            auto tile = ItemsClass::create({.clothId = records::idText(records::at(trophy, "clothId")),
                                            .level = records::idText(records::at(trophy, "clothLevel")),
                                            .listnerFunction = ItemsClass::listListener(watch(), scroll, [this, id] {
                                                // iMCheckedCloth still names the old tile here; it
                                                // changes only after that tile is unmarked.
                                                if (auto old = iMTiles.find("iMCloth" + iMCheckedCloth); old != iMTiles.end())
                                                    old->second->offOreol();
                                                if (auto next = iMTiles.find("iMCloth" + id); next != iMTiles.end())
                                                    next->second->onOreol();
                                                iMCheckedCloth = id;
                                                updateTrophyClothesMenu();
                                            })});
            if (!tile) continue;
            tile->createCloth();
            tile->createHeroLevelMark(records::at(kingRecord(), "heroLevel"));
            tile->interface->group->x = (n % 4) * side;
            tile->interface->group->y = (n / 4) * side;
            list->insert(tile->interface->group);
            iMTiles["iMCloth" + id] = tile;
            if (n == 0) {
                iMCheckedCloth = id;
                tile->onOreol();
            }
            ++n;
        }
        scroll->setScrollHeight(((n + 3) / 4) * side);
        // Runs for an empty grid too, which is how the name, rows and button are reset once the
        // last trophy is gone.
        updateTrophyClothesMenu();
    });
}

void HeroMenuClass::updateTrophyClothesMenu() {
    guard("HeroMenuClass:createTrophyClothesInfoGroup:update", [&] {
        const double W = client::W();
        // Clearing comes before the validity check, so with no trophy selected the rows of the
        // former one do not stay on screen.
        clearGroup(trophyRows);
        clothBonusesArr.clear();
        const json& trophy = records::at(userTable("executeClothes"), iMCheckedCloth);
        const json& kind = trophy.is_object() ? records::at(clothKinds(), records::idText(records::at(trophy, "clothId")))
                                              : records::emptyObject();
        // A trophy whose kind is missing from the clothes table counts as invalid: the title shows
        // dots and the button is disabled.
        const bool valid = iMCheckedCloth != "0" && trophy.is_object() && kind.is_object() && !kind.empty();
        if (auto name = nameTitle.lock()) name->setText(valid ? gameName(kind) : "...");
        if (auto button = toInventoryButton.lock()) button->enable(valid);
        if (!valid) return;
        double y = 0;
        for (const auto& [key, percent] : records::asMap(levelBonuses(trophy)).items()) {  // keys in text order
            const std::string name = gameName(records::at(DATA, "bonuses", key));
            const std::string value = records::numberText(records::number(percent)) + "%";
            clothBonusesArr.emplace_back(name, value);
            createTitle({.group = trophyRows, .x = W * 0.05, .y = y, .anchor_x = 0, .anchor_y = 0, .color = Colour{1, 1, 1},
                         .txt = name, .txt_size = looks::popupSmallText()});
            createTitle({.group = trophyRows, .x = W * 0.95, .y = y, .anchor_x = 1, .anchor_y = 0, .color = Colour{1, 1, 1},
                         .txt = value, .txt_size = looks::popupSmallText()});
            y += W * 0.045;
        }
    });
}

// Does nothing while the profile is hidden or has no trophy window; createTrophyClothesInterface
// reads the records anew when it builds one.
void HeroMenuClass::updateTrophyClothesScroll() {
    guard("HeroMenuClass:updateTrophyClothesScroll", [&] {
        if (!interface || !showFlag || !trophyClothesWindow) return;
        createTrophyClothesScroll();
    });
}

}  // namespace client
