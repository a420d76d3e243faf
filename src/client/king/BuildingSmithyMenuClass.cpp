/*
 * Draws the smithy's menu: a main window with three buttons and, above it, windows for the
 * categories, the recipes, one recipe, the materials and the inventory, filled from the player's
 * fields and the DATA catalogues. A window counts as open while its handle (cC, rM, oRM, mM, iM)
 * is set, so the callbacks and the frame listener test that handle before they redraw. The open
 * recipe lives in `recipe`: its materials are checked first, the odds and requirement lines follow
 * from them, and updateRecipeHeader renews the gates that pressCreate obeys. Crafting, combining
 * and disassembling send a request and leave the player's fields untouched here; the callbacks
 * rebuild the grids later. Panel heights and the tops of what lies beneath them are separate
 * shares of the screen width and must change together.
 */
#include "client/king/BuildingSmithyMenuClass.h"

#include <algorithm>
#include <cmath>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/shell/ItemPictures.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GamePieces.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/BlueDiv.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "client/uikit/WindowInterface.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/widgets/NineSliceButton.h"

namespace client {

namespace {

// A grid's cell `i`, four to a row.
void placeCell(engine::DisplayObject& node, int i, double size) {
    // `i` counts from 0. With size 80, cell 6 lands at x = 160 and y = 80: third column, second
    // row. The row relies on integer division.
    node.x = (i % 4) * size;
    node.y = (i / 4) * size;
}

namespace records = engine::records;
using nlohmann::json;

// Read anew at each use instead of being kept in the menu, so every redraw sees the player's
// present fields.
const json& user() { return playerFields(); }
const json& clothesCatalog() { return records::at(DATA, "clothesInfo", "clothes"); }
const json& materialsCatalog() { return records::at(DATA, "clothesInfo", "materials"); }
double heroLevel() { return records::number(records::at(user(), "hero", "heroLevel")); }
double held(const char* resource) { return records::number(records::at(user(), "resources", resource, "value")); }
// The cells the inventory grid draws: the server's most.
int inventoryCellsDrawn() { return king::drawnCells(records::number(records::at(DATA, "constants", "clothesSlotsCount"))); }

// The materials window's info panel: the name line, the picture of `clothScale` and the buttons below.
double materialsPanelHeight(const Measures& screen) { return screen.W * 0.54; }

// `level` may be a number or text: idText turns it into the key under which levelsTypes holds the
// quality's record.
std::string qualityName(const json& level) {
    return gameName(records::at(DATA, "clothesInfo", "levelsTypes", records::idText(level)));
}

// A picture of the game data's clothes or materials folder; a refused name draws the placeholder.
std::string picture(const char* label, const std::string& folder, const json& kind) {
    return pictures::inFolderOrPlaceholder(label, folder, records::idText(records::at(kind, "image")));
}

// Takes the node off the stage if it still lives and empties the handle either way, so a later `if
// (handle)` reads as "nothing drawn" and a second call does no harm.
void removeNode(engine::Handle<engine::Group>& node) {
    if (auto alive = node.lock()) alive->removeSelf();
    node = {};
}
// The same for handles of other node types, such as scroll views and titles.
template <class Node>
void removeHandle(engine::Handle<Node>& node) {
    if (auto alive = node.lock()) alive->removeSelf();
    node = {};
}

// A title whose window has gone is passed over, so callers may write to a panel without first
// testing whether it still exists.
void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (auto alive = text.lock()) alive->setText(value);
}

}  // namespace

// The menu is made hidden; getBuildingFunction fills it and starts its frame listener.
std::shared_ptr<BuildingSmithyMenuClass> BuildingSmithyMenuClass::create() {
    return guard("BuildingSmithyMenuClass:new", [&]() -> std::shared_ptr<BuildingSmithyMenuClass> {
        auto menu = std::shared_ptr<BuildingSmithyMenuClass>(new BuildingSmithyMenuClass());
        menu->progressType = ids::process::clothesCrafting;
        menu->madeHiddenInLayer();
        return menu;
    });
}

// --- main window -----------------------------------------------------------------------------------

void BuildingSmithyMenuClass::getBuildingFunction() {
    guard("BuildingSmithyMenuClass:getBuildingFunction", [&] {
        progressType = ids::process::clothesCrafting;
        createMainMenu();
        // A listener left from an earlier opening is removed first. Without this a second call
        // would overwrite frameListener_ and leave the older listener running with nothing to
        // remove it by.
        stopFrame();
        // The listener holds a plain `this`, so stopFrame has to run before the menu goes away;
        // hide calls it, and smithEnterFrame does so itself once the menu is no longer shown.
        frameListener_ = everyFrame([this](int64_t) { smithEnterFrame(); });
    });
}

// Builds from the top down: interfaceHeight starts as the header's height, checkClothInProgress
// adds the panel of a cloth being made, and layoutMainButtons shares out what remains. The buttons
// must come last, since they read the final interfaceHeight.
void BuildingSmithyMenuClass::createMainMenu() {
    guard("BuildingSmithyMenuClass:createMainMenu", [&] {
        interfaceHeight = mainWindowHeight;
        mainGroup = stage().newGroup(mainWindowInterface.get());
        mainWindowButtons = {{.name = "createCloth", .title = "createCloth", .order = 1},
                             {.name = "materials", .title = "materials", .order = 2},
                             {.name = "inventory", .title = "inventory", .order = 3}};
        checkClothInProgress();
        layoutMainButtons();
    });
}

// Looks for a cloth with inBuildFlag among the player's clothes and shows its progress panel under
// the header. inProgressHeight is zeroed first, so without such a cloth nothing is added to
// interfaceHeight and nothing has to be taken off later.
void BuildingSmithyMenuClass::checkClothInProgress() {
    guard("BuildingSmithyMenuClass:checkClothInProgress", [&] {
        inProgressGroup = {};
        inProgressHeight = 0;
        for (const auto& [id, cloth] : records::asMap(records::at(user(), "clothes")).items()) {
            if (!records::isSet(records::at(cloth, "inBuildFlag"))) continue;
            const json& kind = records::at(clothesCatalog(), records::idText(records::at(cloth, "clothId")));
            // interfaceHeight grows only when the panel was really placed. endProgressListner
            // later subtracts the same inProgressHeight, so the two must stay paired.
            if (placeInProgress({.id = id,
                                 .progressNotify = translate("clothInProgressNotify"),
                                 .objectName = gameName(kind) + " (" + qualityName(records::at(cloth, "clothLevel")) + " " +
                                               translate("lv") + ")"},
                                interfaceHeight))
                interfaceHeight += inProgressHeight;
            // Leaves the loop at the first cloth in production: the main window has room for one
            // panel, even if more records carry the flag.
            return;
        }
    });
}

// The three main buttons share the height under the header and the panel, stacked by `order`.
void BuildingSmithyMenuClass::layoutMainButtons() {
    guard("BuildingSmithyMenuClass:createOneCategoryButtonOnMainWindow", [&] {
        const auto screen = measures();
        // The whole group is thrown away and rebuilt, which lets this method be called again
        // whenever interfaceHeight changes.
        removeNode(categoriesGroup);
        categoriesGroup = stage().newGroup(mainGroup.get());
        // The group starts below the header and the panel, so the buttons' own y values count from
        // 0.
        categoriesGroup->y = interfaceHeight;
        // With H = 1000 and interfaceHeight = 100 each button is 300 high, and the centres below
        // come to 150, 450 and 750 inside the group.
        const double height = (screen.H - interfaceHeight) / 3;
        // The place on the screen follows from `order` itself; the sort settles the sequence in
        // which the buttons are inserted.
        std::sort(mainWindowButtons.begin(), mainWindowButtons.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
        for (auto& button : mainWindowButtons) {
            const double y = (button.order - 1) * height + height / 2;
            // Copied so that the tap handler owns its text and doesn't depend on the list entry,
            // which a later sort may move.
            const std::string name = button.name;
            button.panel = createBluePanel({.x = screen.W / 2, .y = y, .xScale = screen.W, .yScale = height,
                                            .onEvent = bound(kit::onTap([this, name] {
                                                if (name == "createCloth") createClothesCategoriesMenu();
                                                else if (name == "materials") createMaterialsMenu();
                                                else createInventoryMenu();
                                            }))});
            if (button.panel) categoriesGroup->insert(button.panel);
            // The picture is chosen by `order`, not by name: giving a button another order also
            // gives it another icon.
            button.icon = createImage({.group = categoriesGroup, .x = 2 * screen.indentBetweenDivs, .y = y, .anchor_x = 0,
                                       .scale = 0.6 * height,
                                       .file = "images/buildingMenu/smith/" + std::to_string(button.order) + ".png"});
            // The caption is centred between the icon's right edge and the screen's right edge. If
            // the icon couldn't be made its width counts as 0 and the caption moves left.
            const double iconRight = 2 * screen.indentBetweenDivs + (button.icon ? button.icon->contentBounds().width() : 0);
            button.caption = createTitle({.group = categoriesGroup, .x = (iconRight + screen.W) / 2, .y = y,
                                          .txt = translate(button.title), .txt_size = 36 * screen.textScale});
            button.arrow = createImage({.group = categoriesGroup, .x = screen.W * 0.917, .y = y, .scale = screen.W * 0.026,
                                        .scaleType = "x", .file = "images/buildingMenu/arrow.png"});
            if (name == "createCloth")
                checkCurrentQuestForHelpArrow(*this, {.group = categoriesGroup, .quests = std::vector<double>{7}});
        }
    });
}

// Gives the height of the building's upgrade bar back to the buttons. The subtraction comes first,
// because layoutMainButtons takes both the group's top and the buttons' height from
// interfaceHeight.
void BuildingSmithyMenuClass::currentBuildUpgradeBuildingResponseListner() {
    guard("BuildingSmithyMenuClass.currentBuildUpgradeBuildingResponseListner", [&] {
        interfaceHeight -= progressBarOnMainWindowHeight;
        layoutMainButtons();
    });
}

// The end of a crafting drops the panel (the buttons share the freed height); every end refreshes
// the recipe window, whose materials and queue may have changed.
void BuildingSmithyMenuClass::endProgressListner(json&) {
    guard("BuildingSmithyMenuClass.endProgressListner", [&] {
        // The answer can arrive after the menu was closed; without an interface there is nothing
        // to redraw.
        if (!interface) return;
        // The panel goes only when no cloth record carries inBuildFlag any more, so the end of
        // some other process leaves it standing.
        if (inProgressGroup) {
            bool crafting = false;
            for (const auto& [id, cloth] : records::asMap(records::at(user(), "clothes")).items())
                crafting = crafting || records::isSet(records::at(cloth, "inBuildFlag"));
            if (!crafting) {
                removeNode(inProgressGroup);
                inProgressBar.reset();
                // The height must be taken off before inProgressHeight is zeroed in the next step;
                // the other way round the buttons would keep a gap where the panel was.
                interfaceHeight -= inProgressHeight;
                inProgressHeight = 0;
                layoutMainButtons();
            }
        }
        if (oRM) {
            recomputeRecipe();
            fitRecipeScroll();
        }
        // The inventory draws a cloth in production as a taken cell: the finished one takes its place.
        if (iM) createInventoryMenuScroll();
    });
}

// --- the windows over the main window ----------------------------------------------------------------

engine::Handle<WindowInterface> BuildingSmithyMenuClass::openWindow(const std::string& title, std::function<void()> onBack) {
    // The close button closes the menus itself.
    auto window = createWindowInterface({.headerTitle = title, .closeFunction = std::move(onBack)});
    // An empty handle tells the caller to stop before it draws into the window. `onBack` is where
    // each caller clears its own handle and everything that pointed into the window.
    if (!window) return {};
    interface->group->insert(window);
    createBackground({.group = window});
    return window;
}

// One row per category of the game data, all of equal height, so the list fills the screen without
// scrolling. A tap on a row opens the recipes of that category's id.
void BuildingSmithyMenuClass::createClothesCategoriesMenu() {
    guard("BuildingSmithyMenuClass:createClothesCategoriesMenu", [&] {
        const auto screen = measures();
        cC = openWindow(textKey("createCloth"), [this] { cC = {}; });
        if (!cC) return;
        const json& categories = records::asMap(records::at(DATA, "clothesInfo", "categories"));
        // The max keeps an empty category list from dividing by zero. With H = 1000, a header of
        // 100 and 3 categories a row is 300 high, with centres at 250, 550 and 850.
        const double height = (screen.H - screen.headerHeight) / std::max<size_t>(1, categories.size());
        int i = 0;
        for (const auto& [key, category] : categories.items()) {
            const std::string id = records::idText(records::at(category, "id"));
            // `i` advances here, so a category takes its row even when its panel or icon can't be
            // made.
            const double y = screen.headerHeight + i++ * height + height / 2;
            auto panel = createBluePanel({.x = screen.W / 2, .y = y, .xScale = screen.W, .yScale = height,
                                          .onEvent = bound(kit::onTap([this, id] { createRecipesMenu(id); }))});
            if (panel) cC->insert(panel);
            auto icon = createImage({.group = cC.as<engine::Group>(), .x = 2 * screen.indentBetweenDivs, .y = y, .anchor_x = 0,
                                     .scale = 0.6 * height,
                                     .file = pictures::inFolderOrPlaceholder("BuildingSmithyMenuClass:createOneClothCateryGroup",
                                                                             "images/items/slots/category",
                                                                             records::idText(records::at(category, "imageId")))});
            const double iconRight = 2 * screen.indentBetweenDivs + (icon ? icon->contentBounds().width() : 0);
            createTitle({.group = cC.as<engine::Group>(), .x = (iconRight + screen.W) / 2, .y = y, .txt = gameName(category),
                         .txt_size = 36 * screen.textScale});
            createImage({.group = cC.as<engine::Group>(), .x = screen.W * 0.917, .y = y, .scale = screen.W * 0.026,
                         .scaleType = "x", .file = "images/buildingMenu/arrow.png"});
            if (id == ids::clothesCategory::king && panel) {
                // The first quest of the workshop points at the king's clothes.
                auto spot = stage().newGroup(cC.get());
                spot->y = y - height / 2;
                // The rectangle is transparent: it gives the group the extent of the whole row,
                // for the help arrow to be placed against.
                createRect({.group = spot, .x = 0, .y = 0, .anchor_x = 0, .anchor_y = 0, .alpha = 0, .width = screen.W,
                            .height = height});
                checkCurrentQuestForHelpArrow(*this, {.group = spot, .direction = -1, .quests = std::vector<double>{7}});
            }
        }
    });
}

// Opens the list of one category. A tap in it opens the recipe window above, and this window stays
// beneath with its selection.
void BuildingSmithyMenuClass::createRecipesMenu(const std::string& categoryId) {
    guard("BuildingSmithyMenuClass:createRecipesMenu", [&] {
        const auto screen = measures();
        // Stored before the list is built: createRecipesMenuScroll reads the category from here,
        // also when updateHeroInfo rebuilds the list later.
        rMCategorId = categoryId;
        rM = openWindow(textKey("createCloth"), [this] {
            rM = {};
            rMScroll = {};
            recipeTiles.clear();
        });
        if (!rM) return;
        createBorderBackground({.group = rM, .y = screen.headerHeight, .type = "top"});
        createRecipesMenuScroll();
    });
}

// The category's recipes: reachable ones first, then the locked ones, each by the king's level
// needed and then the dearer first.
void BuildingSmithyMenuClass::createRecipesMenuScroll() {
    // Builds the list from nothing, for the first opening as well as after a change of the king.
    // Only the scroll position survives a rebuild; the selection goes back to the first tile.
    guard("BuildingSmithyMenuClass:createRecipesMenuScroll", [&] {
        const auto screen = measures();
        // Stays empty at the first opening, in which case the list isn't moved at the end.
        std::optional<engine::Point> kept;
        if (auto old = rMScroll.lock()) {
            // Has to be read before removeSelf takes the old list away.
            kept = old->getContentPosition();
            old->removeSelf();
        }
        // Tiles, order and selection are emptied together, so that none of them names a tile of
        // the old list.
        recipeTiles.clear();
        recipeOrder.clear();
        rMCheckedCloth.clear();
        rMScroll = createScrollView({.left = 0, .top = screen.headerHeight, .width = screen.W,
                                     .height = screen.H - screen.headerHeight, .hideBackground = true});
        if (!rMScroll) return;
        rM->insert(rMScroll);
        // Read once, so the split into open and locked recipes and the level marks on the tiles go
        // by the same level.
        const double level = heroLevel();
        const RecipeLists recipes = recipesOf(rMCategorId, level);
        const double size = CONSTANT ? CONSTANT->clothScale : screen.W * 0.25;
        auto group = stage().newGroup(nullptr);
        rMScroll->insert(group);
        int i = 0;
        // The open list comes first; comparing the list's address tells which tiles get a lock.
        // `i` moves on only when a tile was made, so a recipe that can't be drawn leaves no hole
        // in the grid.
        for (const auto* list : {&recipes.open, &recipes.locked})
            for (const auto& clothId : *list)
                if (createRecipeTile(*group, clothId, list == &recipes.locked, level, size, i)) ++i;
        if (!recipeOrder.empty()) {
            // recipeOrder holds the tiles that were really made, so its front is sure to have an
            // entry in recipeTiles. It is highlighted without opening its window.
            rMCheckedCloth = recipeOrder.front();
            auto& first = recipeTiles[rMCheckedCloth];
            first->onOreol();
            // It was inserted before its neighbours and would lie beneath them; raising it keeps
            // its highlight from being covered.
            first->interface->group->toFront();
            if (rMCategorId == ids::clothesCategory::king && !recipes.open.empty())
                checkCurrentQuestForHelpArrow(*this, {.group = first->interface->group, .direction = -1,
                                                      .quests = std::vector<double>{7}});
        }
        // 4.0 makes this a fractional division, so a part-filled last row counts: 9 tiles give
        // 2.25, rounded up to 3 rows.
        rMScroll->setScrollHeight(std::ceil(i / 4.0) * size);
        // Done after the height is set, so the kept position applies to the new content.
        if (kept) rMScroll->scrollToPosition({.x = kept->x, .y = kept->y, .time = 0});
    });
}

// A category's recipes: those the king's level reaches, then the others; each by the level they
// need, the dearer first among equals.
BuildingSmithyMenuClass::RecipeLists BuildingSmithyMenuClass::recipesOf(const std::string& category, double level) {
    // The catalogue isn't grouped by category, so each cloth is tested. Both ids are compared as
    // numbers, which makes the text "5" and the number 5 the same category. A cloth whose level
    // equals the king's counts as open.
    RecipeLists lists;
    for (const auto& [id, cloth] : records::asMap(clothesCatalog()).items())
        if (records::number(records::at(cloth, "categoryId")) == records::number(json(category)))
            (records::number(records::at(cloth, "heroLevel")) <= level ? lists.open : lists.locked).push_back(id);
    // Example: (level 5, silver 100), (level 5, silver 300) and (level 3, silver 50) come out as
    // level 3, then 300, then 100. For equal level and price it answers false both ways, as a
    // sort's comparison must.
    const auto byLevel = [](const std::string& a, const std::string& b) {
        const json& x = records::at(clothesCatalog(), a);
        const json& y = records::at(clothesCatalog(), b);
        const double lx = records::number(records::at(x, "heroLevel")), ly = records::number(records::at(y, "heroLevel"));
        if (lx != ly) return lx < ly;
        return records::number(records::at(x, "silverPrice")) > records::number(records::at(y, "silverPrice"));
    };
    // A stable sort leaves recipes of the same level and price in catalogue order, so tiles don't
    // change places from one rebuild to the next.
    std::stable_sort(lists.open.begin(), lists.open.end(), byLevel);
    std::stable_sort(lists.locked.begin(), lists.locked.end(), byLevel);
    return lists;
}

// The recipe's tile at place `i` of the four-column grid; a tap selects it and opens its window.
bool BuildingSmithyMenuClass::createRecipeTile(engine::Group& grid, const std::string& clothId, bool locked, double level,
                                               double size, int i) {
    // The handler keeps the cloth's id and looks the tile up when tapped, so it holds no pointer
    // to its own tile.
    auto tile = ItemsClass::create({.clothId = clothId, .level = "0",
                                    .listnerFunction = ItemsClass::listListener(watch(), rMScroll, [this, clothId] {
                                        // The old highlight goes off before the new one goes on.
                                        // Tapping the chosen tile again therefore leaves it lit;
                                        // in the reverse order it would go dark.
                                        if (auto old = recipeTiles.find(rMCheckedCloth); old != recipeTiles.end())
                                            old->second->offOreol();
                                        recipeTiles[clothId]->onOreol();
                                        rMCheckedCloth = clothId;
                                        createOneRecipeMenu(clothId);
                                    }),
                                    .scale = size});
    // Tells createRecipesMenuScroll not to use up a cell.
    if (!tile) return false;
    tile->createCloth();
    if (locked) tile->createLock();
    tile->createHeroLevelMark(level);
    placeCell(*tile->interface->group, i, size);
    grid.insert(tile->interface->group);
    // The map finds a tile by cloth id, the vector remembers the order of drawing. Both are filled
    // here and only for tiles that exist.
    recipeTiles[clothId] = tile;
    recipeOrder.push_back(clothId);
    return true;
}

// --- recipe window ---------------------------------------------------------------------------------

json BuildingSmithyMenuClass::checkAllMaterials(const std::string& clothId) const {
    // Matches the recipe against the player's stacks. The result lists under "available" the units
    // to take, keyed by stack id, and under "notAvailable" those missing, keyed by material id;
    // requirementLines reads both.
    return king::checkAllMaterials(records::at(clothesCatalog(), clothId, "recipe"), records::at(user(), "clothesMaterials"));
}

// Works from recipe.materials, so the materials must have been checked before, as
// createOneRecipeMenu and recomputeRecipe do.
std::map<std::string, int> BuildingSmithyMenuClass::oRMGetClothLevelProbability() const {
    return king::clothLevelProbability(recipe.materials);
}

// A snapshot of the player's values at the moment of the call. The requirement lines and the
// crafting gates are both fed from it, so they test against the same sources.
king::CraftingState BuildingSmithyMenuClass::craftingState() const {
    return {.freeQueue = records::number(records::at(user(), "queuesRange", "clothesQueue")),
            .heroLevel = heroLevel(),
            .silver = held(ids::resource::silver),
            .gold = held(ids::resource::gold),
            .silverGoldEquivalent = records::number(records::at(DATA, "resources", ids::resource::silver, "goldEquivalent"))};
}

// Opens the window of one recipe from the top down: header, quality row, scrolling list, bottom
// bar. The state in `recipe` is complete before anything is drawn, because the parts read it
// rather than take it as arguments.
void BuildingSmithyMenuClass::createOneRecipeMenu(const std::string& clothId) {
    guard("BuildingSmithyMenuClass:createOneRecipeMenu", [&] {
        const auto screen = measures();
        const json& cloth = records::at(clothesCatalog(), clothId);
        // An unknown cloth id ends here, before `recipe` is reset, so a window already open keeps
        // its state.
        if (!cloth.is_object()) return;
        // Clears what belonged to the last recipe, including its handles, its chosen quality and
        // the gold price last shown.
        recipe = {};
        recipe.clothId = clothId;
        recipe.materials = checkAllMaterials(clothId);
        // Remembers the stacks these materials were worked out from. updateRecipeHeader compares
        // against them to notice a change.
        recipe.stacksChecked = records::at(user(), "clothesMaterials");
        recipe.clothLevelProbability = oRMGetClothLevelProbability();
        // The clothId goes together with the handle, and the frame listener asks for both before
        // it touches the header.
        oRM = openWindow(textKey("createCloth"), [this] {
            oRM = {};
            recipe = {};
        });
        if (!oRM) return;
        createRecipeHeader(cloth);
        createLevelsRow();
        // 0.7 is the header panel's 0.5 of the width plus 0.2 for the quality row. At W = 640 the
        // list starts 448 below the window's header. Changing the height in createRecipeHeader
        // means changing this and the top in createLevelsRow.
        const double top = screen.headerHeight + screen.W * 0.7;
        const double bottomBar = screen.W * 0.17;
        recipe.scroll = createScrollView({.left = 0, .top = top, .width = screen.W, .height = screen.H - top - bottomBar,
                                          .hideBackground = true});
        if (recipe.scroll) oRM->insert(recipe.scroll);
        // Both groups must exist before fitRecipeScroll, which puts the second below the first and
        // measures the two for the scroll height.
        createBonusesGroup();
        createRequirementsGroup();
        fitRecipeScroll();

        // The bottom bar: silver packs, the quality legend, the material chests.
        auto bar = createBlueDiv({.width = screen.W, .height = bottomBar});
        if (bar) {
            oRM->insert(bar);
            bar->y = screen.H - bottomBar;
            auto content = bar->contentGroup.as<engine::Group>();
            const double w = screen.W * 0.31;
            const auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
            // This button is kept in `recipe` because its label shows the silver held, which
            // updateRecipeHeader rewrites. The text has to be put together in the same way there,
            // or the comparison would find a difference at once.
            recipe.silver = createButton(looks::applyButton(
                {.group = content, .x = screen.W * 0.17, .y = bottomBar / 2, .scale = w, .scaleType = "x", .sheet = sheet,
                 .title = translate("silver") + "\n" + records::numberText(std::floor(held(ids::resource::silver))),
                 .fontSize = labelSize(20),
                 .onEvent = bound(kit::onTap([] {
                     services().port<Navigation>().openUniqueMenu("resourcesPacksMenu", {{"updateSrcollFlag", true}, {"resourceId", ids::idNumber(ids::resource::silver)}});
                 }))}));
            createButton(looks::applyButton(
                {.group = content, .x = screen.W * 0.5, .y = bottomBar / 2, .scale = w, .scaleType = "x", .sheet = sheet,
                 .title = translate("information"), .fontSize = labelSize(20),
                 .onEvent = bound(kit::onTap([] {
                     services().port<Popups>().openFullWindowPopup("ItemsLevelsInfoFullWindowPopupClass",
                                                            {{"mainTitle", translate("createCloth")},
                                                             {"descTitle", translate("levelInfoPopupClothesDesc")}});
                 }))}));
            createButton(looks::applyButton(
                {.group = content, .x = screen.W * 0.83, .y = bottomBar / 2, .scale = w, .scaleType = "x", .sheet = sheet,
                 .title = translate("getMaterials"), .fontSize = labelSize(20),
                 .onEvent = bound(kit::onTap([] {
                     services().port<Navigation>().openUniqueMenu("chestsMenu", {{"updateSrcollFlag", true}, {"type", 1}});
                 }))}));
        }
        // Run straight away, so that the buttons are enabled or disabled and the price is right
        // before the first frame. It comes last because it needs the buttons and the requirement
        // rows.
        updateRecipeHeader();
    });
}

// Picture, name and description on top, with the two crafting buttons along the bottom edge. The
// buttons start without regard to whether crafting is possible; updateRecipeHeader settles that.
void BuildingSmithyMenuClass::createRecipeHeader(const json& cloth) {
    guard("BuildingSmithyMenuClass:createOneRecipeMenuHeaderGroup", [&] {
        const auto screen = measures();
        const double height = screen.W * 0.5;
        auto panel = createBlueDiv({.width = screen.W, .height = height});
        if (!panel) return;
        oRM->insert(panel);
        panel->y = screen.headerHeight;
        auto content = panel->contentGroup.as<engine::Group>();
        const double size = CONSTANT ? CONSTANT->clothScale : screen.W * 0.25;
        const double indent = screen.indentBetweenDivs;
        createImage({.group = content, .x = indent, .y = indent, .anchor_x = 0, .anchor_y = 0, .scale = size, .scaleType = "x",
                     .file = picture("BuildingSmithyMenuClass:createOneRecipeMenuHeaderGroup", "images/items/clothes/", cloth)});
        createTitle({.group = content, .x = (2 * indent + size + screen.W) / 2, .y = indent, .anchor_y = 0,
                     .txt = gameName(cloth), .txt_size = looks::windowTitle()});
        createTitle({.group = content, .x = 2 * indent + size, .y = indent + screen.W * 0.07, .anchor_x = 0, .anchor_y = 0,
                     .txt = gameDescription(cloth), .txt_size = looks::smallText(), .width = screen.W - 3 * indent - size});
        const double width = CONSTANT ? CONSTANT->ButtonScale301x66 : screen.W * 0.45;
        // The button's picture is 301 by 66, so its height follows from its width: 288 wide gives
        // about 63 high. Taking off half of that places the lower edge exactly one indent above
        // the panel's bottom.
        const double y = height - indent - width / 301 * 66 / 2;
        const auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        recipe.createInstantly = createButton(
            {.group = content, .x = CONSTANT ? CONSTANT->leftButton301x66Position : screen.W * 0.26, .y = y, .scale = width,
             .scaleType = "x", .sheet = sheet, .defaultFrame = 5, .overFrame = 3, .title = translate("createInstantly"),
             .labelWidth = pictureShare(0.62, 5), .labelX = -pictureShare(0.16, 5), .fontSize = labelSize(22),
             .labelColor = looks::darkLabel, .onEvent = bound(kit::onTap([this] { pressCreate(true); }))});
        // The catalogue's price is a starting value. updateRecipeHeader replaces it with the price
        // worked out for the missing parts as soon as the two differ.
        if (recipe.createInstantly)
            recipe.createInstantly->createPriceGroup(
                {.price = records::numberText(records::number(records::at(cloth, "goldPrice"))), .startX = 140});
        const double right = CONSTANT ? CONSTANT->rightButton301x66Position : screen.W * 0.74;
        recipe.create = createButton({.group = content, .x = right, .y = y, .scale = width, .scaleType = "x", .sheet = sheet,
                                      .defaultFrame = 1, .overFrame = 3, .title = translate("create"),
                                      .labelY = -15, .fontSize = labelSize(24),
                                      .onEvent = bound(kit::onTap([this] { pressCreate(false); }))});
        const double speed = records::number(records::at(user(), "bonuses", "clothCreateSpeed", "value"));
        // The player's speed bonus is applied to the catalogue's time, and the cast drops
        // fractions of a second: 90.7 is shown as 90 seconds.
        recipe.createTimeText = string::timeFormat(
            static_cast<long>(king::craftingSeconds(records::number(records::at(cloth, "createTime")), speed)));
        createTitle({.group = content, .x = right, .y = y + screen.W * 0.025, .txt = recipe.createTimeText,
                     .txt_size = 18 * screen.textScale});
    });
}

// Six quality pictures, each with its chance in percent and a highlight for the chosen one. The
// choice affects which bonuses are listed below; the chances come from the materials.
void BuildingSmithyMenuClass::createLevelsRow() {
    guard("BuildingSmithyMenuClass:createOneRecipeMenuLevelsGroup", [&] {
        const auto screen = measures();
        // 0.5 of the width is the height of the panel drawn by createRecipeHeader; this row begins
        // at its lower edge.
        const double top = screen.headerHeight + screen.W * 0.5;
        createTitle({.group = oRM.as<engine::Group>(), .x = screen.W / 2, .y = top + screen.W * 0.01, .anchor_y = 0,
                     .color = Colour{0, 0, 0}, .txt = translate("oRMNotice"), .txt_size = looks::smallText()});
        removeNode(recipe.levelsGroup);
        recipe.levelsGroup = stage().newGroup(oRM.get());
        recipe.levelsGroup->y = top + screen.W * 0.05;
        // The maps are emptied with the group, so the loops over them meet only nodes of the new
        // row.
        recipe.levelPercents.clear();
        recipe.levelHalos.clear();
        // The screen is cut into six equal columns and each picture stands in the middle of its
        // own: at W = 600 the centres are 50, 150 and so on to 550.
        const double step = screen.W / 6, size = screen.W * 0.13;
        for (int n = 1; n <= 6; ++n) {
            const std::string level = std::to_string(n);
            const double x = step * (n - 0.5);
            auto image = createImage({.group = recipe.levelsGroup, .x = x, .y = size / 2, .scale = size, .scaleType = "x",
                                      .file = "images/items/levels/small" + level + ".png"});
            // The handler checks the `watch()` token before it uses `this`, since a touch may come
            // after the menu is gone.
            if (image)
                image->addTouchListener([this, alive = watch(), level](const engine::TouchEvent& event) {
                    if (alive.expired() || !kit::tapped(event)) return true;
                    // A tap stores the quality, lights its highlight alone and redraws the
                    // bonuses. The requirements don't depend on the quality and stay, but they may
                    // have to move, hence the refit.
                    recipe.checkLevel = level;
                    for (auto& [key, halo] : recipe.levelHalos)
                        if (halo) halo->isVisible = key == level;
                    createBonusesGroup();
                    fitRecipeScroll();
                    return true;
                });
            recipe.levelHalos[level] = createImage({.group = recipe.levelsGroup, .x = x, .y = size / 2, .scale = size,
                                                    .scaleType = "x", .file = "images/items/levels/oreol.png"});
            // At the first drawing the highlight goes to whatever quality `recipe` starts with, so
            // the row agrees with the bonuses listed.
            if (auto halo = recipe.levelHalos[level].lock()) halo->isVisible = level == recipe.checkLevel;
            recipe.levelPercents[level] = createTitle({.group = recipe.levelsGroup, .x = x, .y = size / 2, .txt = "0%",
                                                       .txt_size = looks::smallText()});
        }
        for (auto& [level, text] : recipe.levelPercents) {
            // A quality without an entry in the odds can't result from these materials and reads
            // "0%". Looking it up with find avoids adding empty entries to the map.
            auto odds = recipe.clothLevelProbability.find(level);
            setText(text, std::to_string(odds == recipe.clothLevelProbability.end() ? 0 : odds->second) + "%");
        }
    });
}

// Lists what the cloth gives at the chosen quality, one line per bonus. Drawn anew for each
// choice; the caller must follow it with fitRecipeScroll, as the number of lines may change.
void BuildingSmithyMenuClass::createBonusesGroup() {
    guard("BuildingSmithyMenuClass:createOneRecipeMenuBonusesGroup", [&] {
        if (!recipe.scroll) return;
        const auto screen = measures();
        removeNode(recipe.bonusesGroup);
        recipe.bonusesGroup = stage().newGroup(nullptr);
        recipe.scroll->insert(recipe.bonusesGroup);
        const json& cloth = records::at(clothesCatalog(), recipe.clothId);
        // `y` runs downwards inside the group: at W = 600 the heading stands at 9, the first line
        // at 51 and the second at 120.
        double y = screen.W * 0.015;
        createTitle({.group = recipe.bonusesGroup, .x = screen.W / 2, .y = y, .anchor_y = 0, .color = Colour{0, 0, 0},
                     .txt = translate("bonuses"), .txt_size = looks::sectionTitle()});
        y += screen.W * 0.07;
        // The icon stands for the cloth's category, so the lines of one recipe share it.
        const std::string icon = "images/buildingMenu/infoLineImages/clothBonusCategory" +
                                 records::idText(records::at(cloth, "categoryId")) + ".png";
        for (const auto& [bonus, value] : records::asMap(records::at(cloth, "levels", recipe.checkLevel, "bonuses")).items()) {
            createInfoLine(*recipe.bonusesGroup,
                           {icon, buildings::bonusName(DATA, bonus) + ": " + records::numberText(records::number(value)) + "%",
                            std::nullopt, bonus},
                           y);
            y += screen.W * 0.115;
        }
    });
}

// Each unit taken or missing is its own line: taken units by quality (highest first) then stack id,
// missing ones by material id.
void BuildingSmithyMenuClass::createRequirementsGroup() {
    guard("BuildingSmithyMenuClass:createOneRecipeMenuRequirementsGroup", [&] {
        if (!recipe.scroll) return;
        const auto screen = measures();
        // The new group isn't placed yet: it would cover the bonuses until fitRecipeScroll moves
        // it down, which is why each caller runs that afterwards.
        removeNode(recipe.requirementsGroup);
        recipe.requirementsGroup = stage().newGroup(nullptr);
        recipe.scroll->insert(recipe.requirementsGroup);
        const RequirementLines required = requirementLines();
        const auto& lines = required.lines;
        const auto& frames = required.frames;
        double y = screen.W * 0.015;
        createTitle({.group = recipe.requirementsGroup, .x = screen.W / 2, .y = y, .anchor_y = 0, .color = Colour{0, 0, 0},
                     .txt = translate("requirements"), .txt_size = looks::sectionTitle()});
        y += screen.W * 0.07;
        // Counted by index, because `frames` names the lines that need a quality frame by their
        // position in `lines`.
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            auto row = createInfoLine(*recipe.requirementsGroup, line, y);
            // These two rows are kept so that updateRecipeHeader can watch their marks. A rebuild
            // replaces both handles.
            if (line.name == "heroLevel") recipe.heroLine = row;
            if (line.name == "silver") recipe.silverLine = row;
            // A taken unit's picture sits on the frame of its quality, between the plate and the picture.
            if (auto quality = frames.find(i); quality != frames.end() && row) {
                auto frame = createImage({.x = screen.W * 0.087, .y = screen.W * 0.05, .scale = screen.W * 0.1,
                                          .scaleType = "x", .file = "images/items/levels/round" + quality->second + ".png"});
                if (frame) row->insertAt(1, frame);
            }
            y += screen.W * 0.115;
        }
        recipe.requirements = lines;
    });
}

// The recipe's requirement lines: the full queue, the king's level, the silver, then one line per unit
// of material, the units taken (highest quality first) before the units missing.
BuildingSmithyMenuClass::RequirementLines BuildingSmithyMenuClass::requirementLines() {
    // Works out the lines without drawing. It reads `recipe.materials`, so it shows the state of
    // the last check, while level, silver and queue are taken fresh.
    const json& cloth = records::at(clothesCatalog(), recipe.clothId);
    const auto state = craftingState();
    RequirementLines required;
    auto& lines = required.lines;
    // The queue gets a line only when it is full, and then always as unmet; a free place isn't
    // mentioned at all.
    if (state.freeQueue < 1)
        lines.push_back({"images/buildingMenu/infoLineImages/noClothesQueue.png", translate("fullClothesQueue"), false, "queue"});
    const double needLevel = records::number(records::at(cloth, "heroLevel"));
    lines.push_back({"images/buildingMenu/infoLineImages/exp.png", translate("heroLevel") + records::numberText(needLevel),
                     needLevel <= state.heroLevel, "heroLevel"});
    const double silverPrice = records::number(records::at(cloth, "silverPrice"));
    lines.push_back({"images/buildingMenu/infoLineImages/silver.png",
                     translate("silver") + ": " + records::numberText(silverPrice), silverPrice <= state.silver, "silver"});
    std::vector<std::pair<std::string, json>> taken;
    for (const auto& [stackId, entry] : records::asMap(records::at(recipe.materials, "available")).items())
        taken.emplace_back(stackId, entry);
    // Stack ids are compared as numbers, for as text "10" would come before "9". Stacks 9 and 10
    // of quality 3 and stack 12 of quality 5 come out as 12, 9, 10. Since ids are unique, the
    // order is fully settled.
    std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) {
        const double la = records::number(records::at(a.second, "materialLevel"));
        const double lb = records::number(records::at(b.second, "materialLevel"));
        if (la != lb) return la > lb;
        return records::number(json(a.first)) < records::number(json(b.first));
    });
    // The name carries the material's id, so it can't be mistaken for the "heroLevel", "silver" or
    // "queue" lines.
    const auto materialLine = [&](const std::string& materialId, bool met) {
        const json& material = records::at(materialsCatalog(), materialId);
        return buildings::InfoLine{picture("BuildingSmithyMenuClass:createOneRecipeMenuRequirementsGroup", "images/items/materials/", material),
                              gameName(material), met, "material" + materialId};
    };
    auto& frames = required.frames;
    for (const auto& [stackId, entry] : taken) {
        // The entry is keyed by stack, so the kind of material is looked up in the player's stack
        // of that id.
        const std::string materialId = records::idText(records::at(user(), "clothesMaterials", stackId, "materialId"));
        for (int unit = 0; unit < king::drawnCells(records::number(records::at(entry, "count"))); ++unit) {
            // Must come before push_back: the present size is the index the new line is about to
            // get. With three lines already there, the first unit is entered under 3.
            frames[lines.size()] = records::numberText(records::number(records::at(entry, "materialLevel")));
            lines.push_back(materialLine(materialId, true));
        }
    }
    // Paired with the id as a number, so that material 2 sorts before material 10. Missing units
    // get no entry in `frames`, as they have no quality yet.
    std::vector<std::pair<double, json>> missing;
    for (const auto& [materialId, entry] : records::asMap(records::at(recipe.materials, "notAvailable")).items())
        missing.emplace_back(records::number(json(materialId)), entry);
    std::sort(missing.begin(), missing.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, entry] : missing)
        for (int unit = 0; unit < king::drawnCells(records::number(records::at(entry, "count"))); ++unit)
            lines.push_back(materialLine(records::idText(records::at(entry, "materialId")), false));
    return required;
}

// Stacks the requirements under the bonuses and tells the list how long it is. Needed after either
// group was rebuilt.
void BuildingSmithyMenuClass::fitRecipeScroll() {
    if (!recipe.scroll) return;
    // At W = 600, bonuses 180 high give 198 with the gap of 18. The requirements start there; if
    // they are 300 high the list becomes 498 plus 18 at the end, that is 516.
    const double bonuses = recipe.bonusesGroup ? recipe.bonusesGroup->contentBounds().height() + measures().W * 0.03 : 0;
    if (auto requirements = recipe.requirementsGroup.lock()) requirements->y = bonuses;
    const double total = bonuses + (recipe.requirementsGroup ? recipe.requirementsGroup->contentBounds().height() : 0);
    recipe.scroll->setScrollHeight(total + measures().W * 0.03);
}

// After a crafting ended or an item was used: the materials, the odds and the requirements anew.
void BuildingSmithyMenuClass::recomputeRecipe() {
    // The order matters: the odds are worked out from the new materials, and the requirement lines
    // are drawn from them too. The bonuses stay, as they hang on the cloth and the chosen quality
    // alone.
    recipe.materials = checkAllMaterials(recipe.clothId);
    // Renewed with every check. If it were left out, updateRecipeHeader would see a difference on
    // every frame and rebuild the lines each time.
    recipe.stacksChecked = records::at(user(), "clothesMaterials");
    recipe.clothLevelProbability = oRMGetClothLevelProbability();
    createRequirementsGroup();
    for (auto& [level, text] : recipe.levelPercents) {
        auto odds = recipe.clothLevelProbability.find(level);
        setText(text, std::to_string(odds == recipe.clothLevelProbability.end() ? 0 : odds->second) + "%");
    }
    fitRecipeScroll();
}

// The buttons, the gold price and the silver and king's level lines follow the player every frame.
void BuildingSmithyMenuClass::updateRecipeHeader() {
    guard("BuildingSmithyMenuClass:createOneRecipeMenuHeaderGroup.update", [&] {
        const json& cloth = records::at(clothesCatalog(), recipe.clothId);
        const auto state = craftingState();
        // The stacks may have changed since the window opened without an answer saying so: the
        // materials are checked again then, and only then (the comparison allocates nothing).
        if (records::at(user(), "clothesMaterials") != recipe.stacksChecked) recomputeRecipe();
        // The result is kept because pressCreate decides by it. It is worked out after the
        // materials were brought up to date, so the gates never rest on an older check than the
        // lines shown.
        recipe.gates = king::craftingGates(cloth, recipe.materials, materialsCatalog(), state);
        if (recipe.create) recipe.create->enable(recipe.gates.create);
        if (recipe.createInstantly) {
            recipe.createInstantly->enable(recipe.gates.createInstantly);
            // Rounded up, so 12.2 reads as 13. The price group is redrawn only when the rounded
            // number differs from the one last shown, which spares the work on most frames.
            const double shown = std::ceil(recipe.gates.goldPrice);
            if (shown != recipe.shownGoldPrice) {
                recipe.createInstantly->changePriceGroup({.price = records::numberText(shown), .startX = 140});
                recipe.shownGoldPrice = shown;
            }
        }
        canDoForGoldFlag = recipe.gates.canDoForGold;
        // Part units of silver are cut off: 1500.9 shows as 1500. The label is set only when its
        // text differs, so slow growth doesn't redraw the button.
        const std::string silverLabel = translate("silver") + "\n" + records::numberText(std::floor(state.silver));
        if (recipe.silver && recipe.silver->getLabel() != silverLabel) recipe.silver->setLabel(silverLabel);
        // The silver and the king's level lines switch their mark when the test's outcome changes.
        for (auto* line : {&recipe.silverLine, &recipe.heroLine}) {
            // `line` points at the member in `recipe`, not at a row. If the silver line causes a
            // rebuild, the next pass therefore picks up the new level row, whose mark is already
            // right.
            auto row = line->lock();
            if (!row) continue;
            // The same tests as in requirementLines. They have to agree, or the rebuilt line would
            // differ again on the next frame and be rebuilt without end.
            const bool met = line == &recipe.silverLine
                                 ? records::number(records::at(cloth, "silverPrice")) <= state.silver
                                 : records::number(records::at(cloth, "heroLevel")) <= state.heroLevel;
            auto mark = infoMarks.find(row.get());
            // A mark isn't changed in place: the whole list of requirements is redrawn and
            // refitted.
            if (mark != infoMarks.end() && infoMarkMet(mark->second) != met) createRequirementsGroup(), fitRecipeScroll();
        }
    });
}

// Runs on every frame while the menu is shown, and keeps the open recipe's buttons, price and
// marks in step with the player.
void BuildingSmithyMenuClass::smithEnterFrame() {
    guard("BuildingSmithyMenuClass.smithEnterFrame", [&] {
        // Once the menu is closed or hidden the listener takes itself off; getBuildingFunction
        // puts it on again.
        if (!interface || !showFlag) {
            stopFrame();
            return;
        }
        if (oRM && !recipe.clothId.empty()) updateRecipeHeader();
    });
}

// May be called when no listener is set. The id is forgotten after the removal, so it can't be
// removed a second time.
void BuildingSmithyMenuClass::stopFrame() {
    if (frameListener_) stage().loop().removeFrameListener(*frameListener_);
    frameListener_.reset();
}

// Both crafting buttons end here. The checks run from the general to the particular: queue, free
// cell, then gold or materials; the first that fails ends the attempt.
void BuildingSmithyMenuClass::pressCreate(bool forGold) {
    guard("BuildingSmithyMenuClass:createOneRecipeMenuHeaderGroup", [&] {
        if (!USER || recipe.clothId.empty()) return;
        if (!USER->checkQueuesRange(ids::process::clothesCrafting)) return;
        // Every cloth record takes a cell, those being crafted too.
        const auto cells = king::inventoryCells(records::number(records::at(user(), "clothesSlotsCount")), records::at(user(), "clothes"));
        // With 20 cells and 20 cloth records there is no room left, even if one of those clothes
        // is still being made. The player gets a notice and nothing is sent.
        if (cells.free <= 0) {
            services().port<Popups>().showPopup({{"mainTitle", translate("popupNotSlotsTitle")}, {"question", translate("popupNotSlotsDesc")}}, {});
            return;
        }
        // The request names the recipe, and for the gold way adds a flag. Prices and materials
        // aren't part of it.
        json p = {{"clothId", recipe.clothId}};
        if (forGold) {
            // The gate comes from the latest updateRecipeHeader, so it fits the price on the
            // button. Too little gold opens the offer to get more instead of sending.
            if (!recipe.gates.canDoForGold) {
                services().port<Popups>().openPopup(translate("noGold"), "opm", {{"question", translate("noGoldQuestion")}}, nullptr);
                return;
            }
            p["forGoldFlag"] = true;
        } else if (!recipe.gates.create) {
            // No notice here: the same gate disables the button, and the lines below show what is
            // missing.
            return;
        }
        if (networkManager) networkManager->send({{"route", "startCloth"}, {"p", p}});
        services().port<Navigation>().closeMenu();
    });
}

// --- materials window ------------------------------------------------------------------------------

void BuildingSmithyMenuClass::createMaterialsMenu() {
    guard("BuildingSmithyMenuClass:createMaterialsMenu", [&] {
        // A first value until createMaterialsMenuScroll picks a stack. If the player has none it
        // stays, the info panel finds no record for it and keeps its "..." titles.
        mMCheckedmaterial = "1";
        mM = openWindow(textKey("materials"), [this] {
            mM = {};
            mMScroll = {};
            materialTiles.clear();
            mMInfoPanel = {};
        });
        if (!mM) return;
        createBorderBackground({.group = mM, .y = measures().H, .anchor_y = 1, .type = "bottom"});
        // The panel comes first, then the grid, which settles the chosen stack, and last the
        // update, which writes that stack into the panel.
        createMaterialInfoPanel();
        createMaterialsMenuScroll();
        updateMaterialMenuInfoPanel();
    });
}

// Lays out the panel with empty values; updateMaterialPanel fills it in. The nodes that change
// with the selection are kept in mMInfoPanel.
void BuildingSmithyMenuClass::createMaterialInfoPanel() {
    guard("BuildingSmithyMenuClass:createMaterialMenuInfoPanel", [&] {
        const auto screen = measures();
        // createMaterialsMenuScroll takes the same function for its top edge, so panel and grid
        // can't drift apart.
        const double height = materialsPanelHeight(screen), indent = screen.indentBetweenDivs;
        const double size = CONSTANT ? CONSTANT->clothScale : screen.W * 0.25;
        auto panel = createBlueDiv({.width = screen.W, .height = height});
        if (!panel) return;
        mM->insert(panel);
        panel->y = screen.headerHeight;
        auto content = panel->contentGroup.as<engine::Group>();
        // Kept because updateMaterialPanel puts a new picture into this group at each selection.
        mMInfoPanel.group = content;
        mMInfoPanel.nameTitle = createTitle({.group = content, .x = screen.W / 2, .y = indent, .anchor_y = 0, .txt = "...",
                                             .txt_size = looks::panelTitle()});
        const double top = indent + screen.W * 0.06;
        createImage({.group = content, .x = indent, .y = top, .anchor_x = 0, .anchor_y = 0, .scale = size, .scaleType = "x",
                     .file = "images/buildingMenu/corner.png"});
        mMInfoPanel.materialImage = createImage({.group = content, .x = indent, .y = top, .anchor_x = 0, .anchor_y = 0,
                                                 .scale = size, .scaleType = "x", .file = "images/items/materials/0.png"});
        mMInfoPanel.infoButton = createButton({.group = content, .x = indent + size - screen.W * 0.035, .y = top + screen.W * 0.035,
                      .scale = screen.W * 0.06, .scaleType = "x", .defaultFile = "images/buttons/info.png",
                      .overFile = "images/buttons/info_pressed.png", .needLabel = true,
                      .onEvent = bound(kit::onTap([] {
                          services().port<Popups>().openFullWindowPopup("ItemsLevelsInfoFullWindowPopupClass",
                                                                 {{"mainTitle", translate("materialsCombine")},
                                                                  {"descTitle", translate("levelInfoPopupMaterialsDesc")}});
                      }))});
        const double left = 2 * indent + size, line = screen.W * 0.055;
        // Draws a caption and its value on one line and gives back the value's title alone, as the
        // caption never changes.
        const auto label = [&](const char* key, double y) {
            createTitle({.group = content, .x = left, .y = y, .anchor_x = 0, .txt = translate(key), .txt_size = looks::tableText()});
            return createTitle({.group = content, .x = screen.W * 0.7, .y = y, .anchor_x = 0, .txt = "...",
                                .txt_size = looks::tableText()});
        };
        // The lines are centred half a line apart from the picture's top: at W = 600 a line is 33,
        // so the centres lie 16.5, 49.5 and 82.5 below it.
        mMInfoPanel.materialCountValueTitle = label("count", top + line * 0.5);
        setText(mMInfoPanel.materialCountValueTitle, "0");
        mMInfoPanel.materialLevelValueTitle = label("level", top + line * 1.5);
        mMInfoPanel.materialCanUpgradeTitle = label("canUpgrade", top + line * 2.5);
        // The buttons share the room under the picture.
        const double buttonsY = (top + size + height) / 2;
        const auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        // The stack's id is read when the button is tapped, not when it is built, so the request
        // follows the selection.
        mMInfoPanel.buttonCombine = createButton(looks::actionButton(
            {.group = content, .x = screen.W * 0.27, .y = buttonsY, .scale = screen.W * 0.4, .scaleType = "x", .sheet = sheet,
             .title = translate("combine"), .fontSize = labelSize(26), .onEvent = bound(kit::onTap([this] {
                 if (networkManager)
                     networkManager->send({{"route", "exchangeMaterials"}, {"p", {{"userMaterialId", mMCheckedmaterial}}}});
             }))}));
        // Stays disabled until updateMaterialPanel has found a chosen stack that can be combined.
        if (mMInfoPanel.buttonCombine) mMInfoPanel.buttonCombine->enable(false);
        mMInfoPanel.getMaterialsButton = createButton(looks::buyButton(
            {.group = content, .x = screen.W * 0.73, .y = buttonsY, .scale = screen.W * 0.4, .scaleType = "x", .sheet = sheet,
             .title = translate("getMaterials"), .onEvent = bound(kit::onTap([] {
                 services().port<Navigation>().openUniqueMenu("chestsMenu", {{"updateSrcollFlag", true}, {"type", 1}});
             }))}));
    });
}

// Rebuilds the grid of material stacks. `checkMaterial` names the stack to choose afterwards;
// without it, or if that stack is gone, the first one is chosen.
void BuildingSmithyMenuClass::createMaterialsMenuScroll(const json& checkMaterial) {
    guard("BuildingSmithyMenuClass:createMaterialsMenuScroll", [&] {
        const auto screen = measures();
        // Also empties the handle, so if the new list can't be made the others see no list instead
        // of the old one.
        removeHandle(mMScroll);
        materialTiles.clear();
        const double top = screen.headerHeight + materialsPanelHeight(screen);
        mMScroll = createScrollView({.left = 0, .top = top, .width = screen.W, .height = screen.H - top, .hideBackground = true});
        if (!mMScroll) return;
        mM->insert(mMScroll);
        const json& stacks = records::at(user(), "clothesMaterials");
        const auto order = king::materialsOrder(stacks);
        const double size = CONSTANT ? CONSTANT->clothScale : screen.W * 0.25;
        auto group = stage().newGroup(nullptr);
        mMScroll->insert(group);
        std::string chosen;
        int i = 0;
        for (const auto& stackId : order) {
            // materialsOrder must name only ids found in `stacks`: indexing a constant JSON object
            // with an absent key isn't allowed.
            const json& stack = stacks[stackId];
            auto tile = ItemsClass::create({.clothId = records::idText(records::at(stack, "materialId")),
                                            .level = records::idText(records::at(stack, "materialLevel")),
                                            .listnerFunction = ItemsClass::listListener(watch(), mMScroll, [this, stackId] {
                                                // The stack chosen before may have no tile in this
                                                // grid, so it is looked up with find and may be
                                                // absent.
                                                if (auto old = materialTiles.find(mMCheckedmaterial); old != materialTiles.end())
                                                    old->second->offOreol();
                                                materialTiles[stackId]->onOreol();
                                                mMCheckedmaterial = stackId;
                                                updateMaterialMenuInfoPanel();
                                            }),
                                            .scale = size});
            // Skipped before `i` moves on, so the next stack takes this cell.
            if (!tile) continue;
            tile->createMaterial();
            tile->createCountMark(records::at(stack, "count"));
            placeCell(*tile->interface->group, i, size);
            group->insert(tile->interface->group);
            materialTiles[stackId] = tile;
            // Compared as numbers, because the keys are text while the answer may give the id as a
            // number: "7" and 7 are the same stack.
            if (!checkMaterial.is_null() && records::number(json(stackId)) == records::number(checkMaterial)) chosen = stackId;
            ++i;
        }
        // The first stack of the order is taken only if its tile was really made, since the tile
        // is used without a further test below.
        if (chosen.empty() && !order.empty() && materialTiles.count(order.front())) chosen = order.front();
        if (!chosen.empty()) {
            mMCheckedmaterial = chosen;
            materialTiles[chosen]->onOreol();
        }
        mMScroll->setScrollHeight(std::ceil(i / 4.0) * size);
    });
}

void BuildingSmithyMenuClass::updateMaterialMenuInfoPanel() {
    guard("BuildingSmithyMenuClass:updateMaterialMenuInfoPanel", [&] {
        const json& stack = records::at(user(), "clothesMaterials", mMCheckedmaterial);
        // Either record may be absent: the player may have no such stack, or the catalogue no such
        // material. The panel then keeps what it last showed.
        if (!stack.is_object()) return;
        if (!records::at(materialsCatalog(), records::idText(records::at(stack, "materialId"))).is_object()) return;
        updateMaterialPanel(mMCheckedmaterial);
    });
}

// Writes one stack into the panel. The caller has checked that the stack and its material exist.
void BuildingSmithyMenuClass::updateMaterialPanel(const std::string& stackId) {
    guard("BuildingSmithyMenuClass:createMaterialMenuInfoPanel:update", [&] {
        const auto screen = measures();
        const json& stack = records::at(user(), "clothesMaterials", stackId);
        const json& material = records::at(materialsCatalog(), records::idText(records::at(stack, "materialId")));
        if (auto image = mMInfoPanel.materialImage.lock()) {
            // Read before the old picture is removed: the new one has to stand in the same spot.
            const double x = image->x, y = image->y;
            image->removeSelf();
            const double size = CONSTANT ? CONSTANT->clothScale : screen.W * 0.25;
            mMInfoPanel.materialImage = createImage(
                {.group = mMInfoPanel.group, .x = x, .y = y, .anchor_x = 0, .anchor_y = 0, .scale = size, .scaleType = "x",
                 .file = picture("BuildingSmithyMenuClass:createMaterialMenuInfoPanel:update", "images/items/materials/", material)});
            // The new picture is added last and would lie over the info button, which sits on its
            // corner, so the button is brought forward again.
            if (auto info = mMInfoPanel.infoButton.lock()) info->toFront();
        }
        setText(mMInfoPanel.nameTitle, gameName(material));
        setText(mMInfoPanel.materialCountValueTitle, records::numberText(records::number(records::at(stack, "count"))));
        setText(mMInfoPanel.materialLevelValueTitle, records::numberText(records::number(records::at(stack, "materialLevel"))));
        // One answer decides the word, its colour and whether the button can be pressed, so the
        // three can't contradict each other.
        const bool combine = king::canCombine(stack);
        setText(mMInfoPanel.materialCanUpgradeTitle, translate(combine ? "yes" : "no"));
        if (auto answer = mMInfoPanel.materialCanUpgradeTitle.lock())
            answer->fill = combine ? engine::Color{0.2, 0.6, 0.2, 1} : engine::Color{0.8, 0.2, 0.2, 1};
        if (mMInfoPanel.buttonCombine) mMInfoPanel.buttonCombine->enable(combine);
    });
}

// After a combine: the combined stack stays chosen at the same place while units remain.
void BuildingSmithyMenuClass::materialsChanged(const json& checkMaterial) {
    guard("BuildingSmithyMenuClass.materialsChanged", [&] {
        if (!mM) return;
        engine::Point at{0, 0};
        // Taken from the old list, which the rebuild is about to remove.
        if (mMScroll) at = mMScroll->getContentPosition();
        // No stack to keep chosen means the first one will be, so the list goes back to the top
        // where that tile is.
        if (checkMaterial.is_null()) at.y = 0;
        createMaterialsMenuScroll(checkMaterial);
        updateMaterialMenuInfoPanel();
        if (mMScroll) mMScroll->scrollToPosition({.x = at.x, .y = at.y, .time = 0});
    });
}

// --- inventory window ------------------------------------------------------------------------------

void BuildingSmithyMenuClass::createInventoryMenu() {
    guard("BuildingSmithyMenuClass:createInventoryMenu", [&] {
        // A first value; createInventoryMenuScroll replaces it with the newest finished cloth if
        // there is one.
        iMCheckedCloth = "1";
        iM = openWindow(translate("inventory"), [this] {
            iM = {};
            iMScroll = {};
            inventoryTiles.clear();
            inventoryCells.clear();
            iMInfoPanel = {};
        });
        if (!iM) return;
        createBorderBackground({.group = iM, .y = measures().H, .anchor_y = 1, .type = "bottom"});
        // Must exist before the grid: createInventoryMenuScroll ends by writing the chosen cloth
        // into this panel.
        createInventoryInfoPanel();
        createInventoryMenuScroll();
    });
}

// The name on top, the bonuses in a small list of their own, and the disassemble button at the
// bottom. The button is built before the list, whose height depends on it.
void BuildingSmithyMenuClass::createInventoryInfoPanel() {
    guard("BuildingSmithyMenuClass:createInventoryInfoGroup", [&] {
        const auto screen = measures();
        // createInventoryMenuScroll starts its grid at the same 0.42 of the width; the two numbers
        // must be changed together.
        const double height = screen.W * 0.42, indent = screen.indentBetweenDivs;
        auto panel = createBlueDiv({.width = screen.W, .height = height});
        if (!panel) return;
        iM->insert(panel);
        panel->y = screen.headerHeight;
        auto content = panel->contentGroup.as<engine::Group>();
        iMInfoPanel.group = content;
        iMInfoPanel.nameTitle = createTitle({.group = content, .x = screen.W / 2, .y = indent, .anchor_y = 0, .txt = "...",
                                             .txt_size = looks::panelTitle()});
        // Made without a `y`: its height is known only once it exists, and the place follows from
        // that. The tap sends the cloth chosen at that moment.
        iMInfoPanel.disassembleButton = createButton(looks::actionButton(
            {.group = content, .x = screen.W / 2, .scale = screen.W * 0.4, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("disassemble"),
             .fontSize = labelSize(26),
             .onEvent = bound(kit::onTap([this] {
                 if (networkManager)
                     networkManager->send({{"route", "disassembleCloth"}, {"p", {{"clothId", iMCheckedCloth}}}});
             }))}));
        // The button's bottom stays inside the panel and the bonus rows end above its top.
        double buttonHeight = screen.W * 0.1;
        if (auto button = iMInfoPanel.disassembleButton.lock()) {
            button->enable(false);
            buttonHeight = button->contentBounds().height();
            // At W = 600 with an indent of 10 and a button 60 high, the panel is 252 high and the
            // centre lies at 202, which leaves 20 below the button.
            button->y = height - 2 * indent - buttonHeight / 2;
        }
        const double top = indent + screen.W * 0.06;
        // With the same numbers the list runs from 46 for 116 down to 162, and the button begins
        // at 172, one indent lower.
        iMInfoPanel.scroll = createScrollView({.left = indent, .top = top, .width = screen.W - 2 * indent,
                                               .height = height - top - buttonHeight - 3 * indent, .hideBackground = true});
        if (iMInfoPanel.scroll) content->insert(iMInfoPanel.scroll);
    });
}

// Finished clothes (newest first), then a taken cell per cloth in production, the free cells of
// the player's `clothesSlotsCount` and the locked cells up to the server's most.
void BuildingSmithyMenuClass::createInventoryMenuScroll() {
    // Fills the grid in four runs, each starting at the cell where the last one ended. Also used
    // to refresh an open window, after which the first finished cloth is chosen again.
    guard("BuildingSmithyMenuClass:createInventoryMenuScroll", [&] {
        const auto screen = measures();
        removeHandle(iMScroll);
        inventoryTiles.clear();
        inventoryCells.clear();
        const double top = screen.headerHeight + screen.W * 0.42;
        iMScroll = createScrollView({.left = 0, .top = top, .width = screen.W, .height = screen.H - top, .hideBackground = true});
        if (!iMScroll) return;
        iM->insert(iMScroll);
        const json& clothes = records::at(user(), "clothes");
        const double size = CONSTANT ? CONSTANT->clothScale : screen.W * 0.25;
        auto group = stage().newGroup(nullptr);
        iMScroll->insert(group);
        const auto finished = king::inventoryOrder(clothes);
        int i = placeFinishedClothes(group, finished, size);
        i = placeClothesInProduction(group, size, i);
        const auto cells = king::inventoryCells(records::number(records::at(user(), "clothesSlotsCount")), clothes);
        // Example: 5 finished clothes and 1 in production make `i` 6. With 10 cells owned 4 are
        // free, so freeEnd is 10 and any cell after that is locked.
        const int freeEnd = i + cells.free;
        placeEmptyCells(group, size, i, freeEnd);
        // The first cloth may have no tile if it couldn't be made; then nothing is highlighted and
        // iMCheckedCloth stays as it was.
        if (!finished.empty() && inventoryTiles.count(finished.front())) {
            iMCheckedCloth = finished.front();
            inventoryTiles[iMCheckedCloth]->onOreol();
        }
        // The larger number counts, so no free cell is cut off if the player has more than the
        // server's figure. 24 cells give 6 rows.
        iMScroll->setScrollHeight(std::ceil(std::max(inventoryCellsDrawn(), freeEnd) / 4.0) * size);
        // Run even without finished clothes, so that the panel drops the bonuses of a cloth that
        // is gone.
        updateInventoryBottomMenu();
    });
}

// The finished clothes from the first cell, each chosen by a tap; a worn one marked (greyed while
// the king is held captive). Gives the number of cells taken.
int BuildingSmithyMenuClass::placeFinishedClothes(const engine::Handle<engine::Group>& grid,
                                                  const std::vector<std::string>& finished, double size) {
    const json& clothes = records::at(user(), "clothes");
    const double level = heroLevel();
    // The king counts as captive while his record names a captor. Read once, as it holds for all
    // the tiles.
    const bool captured = records::isSet(records::at(user(), "hero", "captorId"));
    int i = 0;
    for (const auto& id : finished) {
        // As with the materials, the ids must come from `clothes` itself, because a constant JSON
        // object can't be indexed with an absent key.
        const json& cloth = clothes[id];
        auto tile = ItemsClass::create({.clothId = records::idText(records::at(cloth, "clothId")),
                                        .level = records::idText(records::at(cloth, "clothLevel")),
                                        .listnerFunction = ItemsClass::listListener(watch(), iMScroll, [this, id] {
                                            if (auto old = inventoryTiles.find(iMCheckedCloth); old != inventoryTiles.end())
                                                old->second->offOreol();
                                            inventoryTiles[id]->onOreol();
                                            iMCheckedCloth = id;
                                            updateInventoryBottomMenu();
                                        }),
                                        .scale = size});
        if (!tile) continue;
        tile->createCloth();
        tile->createHeroLevelMark(level);
        // Only worn clothes are greyed during captivity; those lying in the inventory can still be
        // disassembled, as updateInventoryPanel decides by the same two tests.
        if (records::number(records::at(cloth, "wear")) == 1) {
            tile->createWearMark();
            if (captured) tile->isVisibleHeroCapturedBlock(true);
        }
        // `i` moves on only here, after the tile was made, so the number given back equals the
        // cells really filled.
        placeCell(*tile->interface->group, i++, size);
        grid->insert(tile->interface->group);
        inventoryTiles[id] = tile;
    }
    return i;
}

// A cloth in production holds its cell from `i` on: drawn greyed, not chosen. Gives the next cell.
int BuildingSmithyMenuClass::placeClothesInProduction(const engine::Handle<engine::Group>& grid, double size, int i) {
    for (const auto& [id, cloth] : records::asMap(records::at(user(), "clothes")).items()) {
        if (!records::isSet(records::at(cloth, "inBuildFlag"))) continue;
        // The tap action is empty: the tile neither takes the highlight nor becomes
        // iMCheckedCloth.
        auto tile = ItemsClass::create({.clothId = records::idText(records::at(cloth, "clothId")),
                                        .level = records::idText(records::at(cloth, "clothLevel")),
                                        .listnerFunction = ItemsClass::listListener(watch(), iMScroll, [] {}),
                                        .scale = size});
        if (!tile) continue;
        tile->createCloth();
        // The grey cover made for the captive king's clothes serves here to show that the cloth
        // isn't ready.
        tile->isVisibleHeroCapturedBlock(true);
        placeCell(*tile->interface->group, i++, size);
        grid->insert(tile->interface->group);
        // `i` has already moved on, so the key counts from 1, as in placeEmptyCells: the tile at
        // index 5 is entered as cell 6. The empty entry marks a cell without a picture of its own.
        inventoryCells[i] = {};
    }
    return i;
}

// The free cells after cell `i` up to `freeEnd`, then locked ones up to the cells the server allows;
// a locked cell offers the items that open more.
void BuildingSmithyMenuClass::placeEmptyCells(const engine::Handle<engine::Group>& grid, double size, int i, int freeEnd) {
    // `n` counts cells from 1. With i = 6, freeEnd = 10 and 24 cells drawn, 7 to 10 are free and
    // 11 to 24 locked. If freeEnd is the larger figure, no locked cell is drawn.
    for (int n = i + 1; n <= std::max(inventoryCellsDrawn(), freeEnd); ++n) {
        const bool locked = n > freeEnd;
        auto image = createImage({.group = grid, .anchor_x = 0, .anchor_y = 0, .scale = size, .scaleType = "x",
                                  .file = locked ? "images/items/slots/0.png" : "images/items/slots/free.png"});
        if (!image) continue;
        // placeCell counts from 0, hence n - 1.
        placeCell(*image, n - 1, size);
        // The handler carries its own list handle and lock state, so it doesn't read them from the
        // menu when touched.
        image->addTouchListener([alive = watch(), scroll = iMScroll, locked](const engine::TouchEvent& event) {
            if (alive.expired()) return false;
            // A drag goes to the list before the tap is looked at; otherwise the grid couldn't be
            // scrolled by a finger that starts on an empty cell.
            if (auto list = scroll.lock(); list && list->handOverWhenDragged(event)) return true;
            if (!kit::tapped(event)) return true;
            // A free cell takes the tap and does nothing with it.
            if (locked)
                services().port<Navigation>().openUniqueMenu("bonusesItemsMenu", {{"bonusesItemsTypesArray", json::array({1})}});
            return true;
        });
        inventoryCells[n] = {image, locked};
    }
}

void BuildingSmithyMenuClass::updateInventoryBottomMenu() {
    guard("BuildingSmithyMenuClass:updateInventoryBottomMenu", [&] { updateInventoryPanel(iMCheckedCloth); });
}

// Shows one cloth record in the panel. Called after each selection and each rebuild of the grid,
// also with an id that no longer exists.
void BuildingSmithyMenuClass::updateInventoryPanel(const std::string& clothRecordId) {
    guard("BuildingSmithyMenuClass:createInventoryInfoGroup:update", [&] {
        const auto screen = measures();
        // The old rows go before any of the early returns below, so the bonuses of the last cloth
        // can't remain under another name.
        for (auto& [name, value] : iMInfoPanel.clothBonusesArr) {
            removeHandle(name);
            removeHandle(value);
        }
        iMInfoPanel.clothBonusesArr.clear();
        const json& cloth = records::at(user(), "clothes", clothRecordId);
        const json& kind = records::at(clothesCatalog(), records::idText(records::at(cloth, "clothId")));
        auto button = iMInfoPanel.disassembleButton.lock();
        // A cloth that is gone, of an unknown kind or still in production leaves a neutral panel
        // with the button disabled, so no request can be sent for it.
        if (!cloth.is_object() || !kind.is_object() || records::isSet(records::at(cloth, "inBuildFlag"))) {
            setText(iMInfoPanel.nameTitle, "...");
            if (button) button->enable(false);
            return;
        }
        setText(iMInfoPanel.nameTitle, gameName(kind));
        bool enabled = true;
        // What the king wears can't be disassembled while he is held captive.
        if (records::number(records::at(cloth, "wear")) == 1 && records::isSet(records::at(user(), "hero", "captorId")))
            enabled = false;
        if (button) button->enable(enabled);
        if (!iMInfoPanel.scroll) return;
        // Bonuses are listed per quality in the catalogue; the record's own clothLevel picks the
        // set.
        const json& bonuses = records::asMap(records::at(kind, "levels", records::idText(records::at(cloth, "clothLevel")), "bonuses"));
        double y = 0;
        const double width = iMInfoPanel.scroll->scrollWidth();
        for (const auto& [bonus, value] : bonuses.items()) {  // object keys run in text order
            auto name = createTitle({.x = 0, .y = y, .anchor_x = 0, .anchor_y = 0, .txt = buildings::bonusName(DATA, bonus),
                                     .txt_size = looks::tableText()});
            // Anchored at its right edge to the list's width, so the percentages line up on the
            // right whatever their length.
            auto shown = createTitle({.x = width, .y = y, .anchor_x = 1, .anchor_y = 0,
                                      .txt = records::numberText(records::number(value)) + "%", .txt_size = looks::tableText()});
            if (name) iMInfoPanel.scroll->insert(name);
            if (shown) iMInfoPanel.scroll->insert(shown);
            // Kept as a pair, so the next update can remove both halves of the row.
            iMInfoPanel.clothBonusesArr.emplace_back(name, shown);
            y += screen.W * 0.05;
        }
        // `y` has moved one row on for each bonus, so it is now the height of all rows, or 0
        // without any.
        iMInfoPanel.scroll->setScrollHeight(y);
    });
}

// Redraws the grid if the window is open. Unlike useItemListner it doesn't restore the scroll
// position.
void BuildingSmithyMenuClass::inventoryChanged() {
    guard("BuildingSmithyMenuClass.inventoryChanged", [&] {
        if (iM) createInventoryMenuScroll();
    });
}

// --- callbacks -------------------------------------------------------------------------------------

void BuildingSmithyMenuClass::updateHeroInfo(json&) {
    guard("BuildingSmithyMenuClass.updateHeroInfo", [&] {
        if (!interface) return;
        // A new level or other silver shows in the gates and marks; the recipe itself needn't be
        // opened anew.
        if (oRM && !recipe.clothId.empty()) updateRecipeHeader();
        // The king's level decides which recipes are locked and how they are ordered, so the list
        // is rebuilt.
        if (rM) createRecipesMenuScroll();
        // The level marks and the grey cover of worn clothes depend on the king's record.
        if (iM) createInventoryMenuScroll();
    });
}

// A used item may have changed stacks, clothes or cells, so each open window is refreshed, with
// the grids held at their scroll position.
void BuildingSmithyMenuClass::useItemListner(json&) {
    guard("BuildingSmithyMenuClass.useItemListner", [&] {
        if (!interface) return;
        // The full check rather than updateRecipeHeader: the lines and odds are redrawn at once,
        // without waiting for a frame to notice the change.
        if (oRM && !recipe.clothId.empty()) recomputeRecipe();
        if (mM) {
            // Saved before the rebuild, which makes a new list. The choice isn't passed on, so the
            // first stack becomes the chosen one.
            const auto at = mMScroll ? mMScroll->getContentPosition() : engine::Point{0, 0};
            createMaterialsMenuScroll();
            updateMaterialMenuInfoPanel();
            if (mMScroll) mMScroll->scrollToPosition({.x = at.x, .y = at.y, .time = 0});
        }
        if (iM) {
            const auto at = iMScroll ? iMScroll->getContentPosition() : engine::Point{0, 0};
            createInventoryMenuScroll();
            if (iMScroll) iMScroll->scrollToPosition({.x = at.x, .y = at.y, .time = 0});
        }
    });
}

// Takes down whatever is open and returns the menu to its empty state, so that getBuildingFunction
// can start afresh.
void BuildingSmithyMenuClass::hide() {
    guard("BuildingSmithyMenuClass:hide", [&] {
        // First of all, so that no frame finds the menu half cleared.
        stopFrame();
        // A help arrow may still be moving; its transition is cancelled before the nodes it
        // belongs to are removed.
        if (arrowTransition) stage().loop().transitions().cancel(arrowTransition);
        arrowTransition = 0;
        for (auto* window : {&cC, &rM, &oRM, &mM, &iM})
            if (auto node = window->lock()) node->removeSelf();
        // The handles and the state behind them are cleared here in one go, the same things the
        // windows' own back functions clear one window at a time.
        cC = rM = oRM = mM = iM = {};
        recipe = {};
        recipeTiles.clear();
        materialTiles.clear();
        inventoryTiles.clear();
        inventoryCells.clear();
        mMInfoPanel = {};
        iMInfoPanel = {};
        inProgressBar.reset();
        // Last, because the windows removed above sit inside the interface that the base class
        // looks after.
        BuildingMenuClass::hide();
    });
}

}  // namespace client
