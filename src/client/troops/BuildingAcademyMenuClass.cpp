/*
 * Runs the academy screen on three levels: category panels in the main window, a scrolling tree of
 * tiles for one category, and a window for one research type. Touches lead from one level to the
 * next, while categoryId, typeId and researchLevel hold what is open and the next level is looked
 * up from them each time it is needed. While the research window lists requirements, a frame
 * listener refreshes its lines and buttons as resources change. When a research ends,
 * endProgressListner brings whatever is on screen up to date in place.
 */
#include "client/troops/BuildingAcademyMenuClass.h"
#include "client/troops/TroopsRules.h"

#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GamePieces.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/uikit/BlueDiv.h"
#include "client/uikit/WindowInterface.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/widgets/NineSliceButton.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

const json& user() { return playerFields(); }
// False while there is no USER. Checks that only refresh the screen pass false for popup; a press
// on a button passes true.
bool freeResearchSlot(bool popup) { return USER && USER->checkQueuesRange(ids::process::research, popup); }

std::vector<std::pair<double, std::string>> numericKeys(const json& table) {
    std::vector<std::pair<double, std::string>> keys;
    // Keys are text, and as text "10" would come before "9", so they are paired with their number
    // for the sort. A key that is not a number gets 1e18 and goes to the end.
    for (const auto& [key, value] : records::asMap(table).items()) keys.emplace_back(records::number(json(key), 1e18), key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Tints of the connector pieces between tiles: dark while the prerequisite is missing, white once
// it is reached.
const engine::Color dark{49 / 255.0, 47 / 255.0, 46 / 255.0, 1};
const engine::Color lit{1, 1, 1, 1};

}  // namespace

// Makes the hidden menu only; the category panels come later, with getBuildingFunction.
std::shared_ptr<BuildingAcademyMenuClass> BuildingAcademyMenuClass::create() {
    return guard("BuildingAcademyMenuClass:new", [&]() -> std::shared_ptr<BuildingAcademyMenuClass> {
        auto menu = std::shared_ptr<BuildingAcademyMenuClass>(new BuildingAcademyMenuClass());
        menu->progressType = ids::process::research;
        menu->madeHiddenInLayer();
        return menu;
    });
}

const json* BuildingAcademyMenuClass::researchLevelRecord(const std::string& category, const std::string& type,
                                                          double at) const {
    // Levels are keyed by number as text, so level 4 is looked up under "4". The result points
    // into DATA and is not a copy, so it must not be kept across a change of DATA. Null means
    // there is no such level.
    const json& record = records::at(DATA, "researches", category, type, records::numberText(at));
    return record.is_object() ? &record : nullptr;
}

const json* BuildingAcademyMenuClass::nextResearchLevel() const {
    // Null has two meanings here: no category is open, or the type is at its last level. Callers
    // treat both as nothing left to research.
    return categoryId ? researchLevelRecord(*categoryId, typeId, researchLevel + 1) : nullptr;
}

int BuildingAcademyMenuClass::levelCount(const std::string& category, const std::string& type) const {
    // The number of level records serves as the top level, which relies on levels being numbered
    // from 1 without gaps.
    return static_cast<int>(records::asMap(records::at(DATA, "researches", category, type)).size());
}

double BuildingAcademyMenuClass::getUserResearchTypeLevel(const std::string& type) const {
    // A type the player has not researched yet has no record and reads as level 0.
    return records::number(records::at(user(), "researches", type, "level"));
}

void BuildingAcademyMenuClass::getBuildingFunction() {
    guard("BuildingAcademyMenuClass:getBuildingFunction", [&] {
        progressType = ids::process::research;
        createResearchesCategories();
    });
}

void BuildingAcademyMenuClass::createResearchesCategories() {
    guard("BuildingAcademyMenuClass:createResearchesCategories", [&] {
        // The order matters. interfaceHeight starts under the main window's own part, a running
        // research adds its panel to it, and only then can the category panels divide what is
        // left.
        interfaceHeight = mainWindowHeight;
        mainGroup = stage().newGroup(mainWindowInterface.get());
        checkResearchInProgress();
        changeCategoriesGroupHeight();
        // The bouncing arrow over the panels while the next empire quest is 9 or 10.
        checkCurrentQuestForHelpArrow(*this, {.group = categoriesGroup, .quests = std::vector<double>{9, 10}});
    });
}

void BuildingAcademyMenuClass::checkResearchInProgress() {
    guard("BuildingAcademyMenuClass:checkResearchInProgress", [&] {
        inProgressGroup = {};
        for (const auto& [type, record] : records::asMap(records::at(user(), "researches")).items()) {
            // Only a record marked as being built gets a panel, and the return below ends the walk
            // at the first one, so there is at most one panel.
            if (!records::isSet(records::at(record, "inBuildFlag"))) continue;
            // The height grows only when the panel was really placed. endProgressListner takes the
            // same amount back when it removes that panel, so the two must stay equal.
            if (placeInProgress({.id = records::idText(records::at(record, "userTypeId")),
                                 .progressNotify = translate("researchInProgressNotify"),
                                 .objectName = gameName(records::at(DATA, "researchesTypes", type))},
                                interfaceHeight))
                interfaceHeight += inProgressHeight;
            return;
        }
    });
}

// The category panels share the height under the header, three to a screen. A change of that
// height re-fits the panels where they stand: the group and whatever it carries besides them (the
// quest arrow) stay.
void BuildingAcademyMenuClass::changeCategoriesGroupHeight() {
    guard("BuildingAcademyMenuClass:changeCategoriesGroupHeight", [&] {
        const auto screen = measures();
        // A re-fit needs both a live group and known panels. Otherwise the group is built from
        // nothing, and a group left over without panels is removed first.
        const bool refit = categoriesGroup && !categoryPanels.empty();
        if (!refit) {
            if (auto old = categoriesGroup.lock()) old->removeSelf();
            categoryPanels.clear();
            categoriesGroup = stage().newGroup(mainGroup.get());
        }
        categoriesGroup->y = interfaceHeight;
        // With a screen height of 1300 and 400 already used, each panel is 300 high and the
        // centres lie at 150, 450 and 750 inside the group.
        const double height = (screen.H - interfaceHeight) / 3;
        int i = 0;
        for (const auto& [id, category] : records::asMap(records::at(DATA, "researchesCategories")).items()) {
            const double y = i * height + height / 2;
            ++i;
            CategoryPanel& made = categoryPanels[id];
            // A nine-slice panel takes its size when made: the re-fit makes it anew in its place.
            long index = static_cast<long>(categoriesGroup->numChildren());
            if (made.button) {
                // The place is read before the old panel is removed. The new one then goes back
                // beneath its icon, caption and arrow; put at the end it would cover them.
                index = categoriesGroup->indexOf(made.button.get());
                made.button->removeSelf();
            }
            // The lambda takes its own copy of the id, since the loop variable is gone by the time
            // a touch arrives.
            made.button = createBluePanel({.x = screen.W / 2, .y = y, .xScale = screen.W, .yScale = height,
                                           .onEvent = bound([this, id = id](const engine::TouchEvent& event) {
                                               if (event.phase != engine::TouchPhase::ended) return;
                                               services().port<Sound>().playSound("buttonClick");
                                               createCategoryTree(id);
                                           })});
            // A negative index is raised to 0 before the cast; as an unsigned number it would
            // become a huge position.
            if (made.button) categoriesGroup->insertAt(static_cast<size_t>(std::max(0L, index)), made.button);
            if (!made.icon) {
                // The id becomes part of a file path, so an id that is empty or holds a slash or
                // two dots is reported and drawn with the placeholder picture.
                const bool safe = !id.empty() && id.find('/') == std::string::npos && id.find("..") == std::string::npos;
                if (!safe) reportError("BuildingAcademyMenuClass:createResearchesCategories", "refused category picture " + id);
                made.icon = createImage({.group = categoriesGroup, .x = 2 * screen.indentBetweenDivs, .y = y, .anchor_x = 0,
                                         .scale = 0.6 * height,
                                         .file = "images/buildingMenu/academy/" + (safe ? id : std::string("placeholder")) + ".png"});
            } else if (const double shown = made.icon->contentBounds().height(); shown > 0) {
                // The icon is kept and rescaled by the ratio of wanted to shown height: one shown
                // 120 high that should be 180 gets both scales multiplied by 1.5. A height of 0
                // skips this, as it would divide by zero.
                const double factor = 0.6 * height / shown;
                made.icon->xScale *= factor;
                made.icon->yScale *= factor;
                made.icon->y = y;
            }
            // The caption is centred between the icon's right edge and the screen's edge, so it
            // has to be placed after the icon has its final width.
            const double iconRight = 2 * screen.indentBetweenDivs + (made.icon ? made.icon->contentBounds().width() : 0);
            if (!made.caption) {
                made.caption = createTitle({.group = categoriesGroup, .x = (iconRight + screen.W) / 2, .y = y,
                                            .txt = gameName(category), .txt_size = 36 * screen.textScale});
            } else {
                made.caption->x = (iconRight + screen.W) / 2;
                made.caption->y = y;
            }
            if (!made.arrow) {
                made.arrow = createImage({.group = categoriesGroup, .x = screen.W * 0.917, .y = y, .scale = screen.W * 0.026,
                                          .scaleType = "x", .file = "images/buildingMenu/arrow.png"});
            } else {
                made.arrow->y = y;
            }
        }
    });
}

bool BuildingAcademyMenuClass::checkResearchLock(const std::string& category, const std::string& type,
                                                 double at) const {
    // Despite the name, true means the research is open: the callers store the result in notLock.
    // The facts are gathered here and troops::researchUnlocked makes the decision.
    return guard("BuildingAcademyMenuClass:checkResearchLock", [&] {
        const json* next = researchLevelRecord(category, type, at + 1);
        const bool hasRecord = records::at(user(), "researches", type).is_object();
        bool researchesMet = false, buildingsMet = false;
        // Without a next level or without CONSTANT both conditions stay false, and the decision
        // rests on the other two facts.
        if (next && CONSTANT) {
            // The CONSTANT checks take the level record wrapped under "object", not the bare
            // record.
            const json request = {{"object", *next}};
            researchesMet = CONSTANT->checkObjectNeedResearches(request);
            buildingsMet = CONSTANT->checkObjectNeedBuildings(request);
        }
        return troops::researchUnlocked(next != nullptr, hasRecord, researchesMet, buildingsMet);
    });
}

// Lights the connector pieces that lead from prerequisites the player has reached. It only lights
// and does not darken, so it can be called again after each finished research.
void BuildingAcademyMenuClass::checkConnectorsEnable(const std::string& category, const std::string& type, double at) {
    guard("BuildingAcademyMenuClass:checkConnectorsEnable", [&] {
        auto table = connections.find(type);
        if (table == connections.end()) return;
        // A type at level 0 has no record of its own yet, so the needs of level 1 are used.
        const json* record = researchLevelRecord(category, type, at > 0 ? at : 1);
        if (!record) return;
        std::set<std::string> keys;
        // troops::litConnectors works on the names of the pieces alone, so the keys are collected
        // without the image handles.
        for (const auto& [key, piece] : table->second) keys.insert(key);
        const int place = static_cast<int>(records::number(records::at(DATA, "researchesTypes", type, "placeId")));
        for (const auto& need : records::at(*record, "needResearches")) {
            const std::string needed = records::idText(records::at(need, "typeId"));
            const json& held = records::at(user(), "researches", needed);
            // A prerequisite counts only when the player has a record of it at the needed level or
            // above: with level 3 needed and 2 held, its pieces stay as they are.
            if (!held.is_object() || records::number(records::at(held, "level")) < records::number(records::at(need, "level")))
                continue;
            // Which pieces belong to a prerequisite follows from the two tiles' places in the
            // tree, so both place ids are looked up.
            const int from = static_cast<int>(records::number(records::at(DATA, "researchesTypes", needed, "placeId")));
            for (const auto& key : troops::litConnectors(keys, place, from))
                if (auto piece = table->second[key].lock()) piece->fill = lit;
        }
    });
}

void BuildingAcademyMenuClass::refreshTile(Tile& tile, double at, int levels) {
    // Kept in the tile because the tap and the info button read it later; it has to follow the
    // text beside it.
    tile.shownLevel = at;
    if (tile.level) tile.level->setText(records::numberText(at) + "/" + std::to_string(levels));
    // At 3 of 5 the blue panel shows; at 5 of 5 the top-level background takes its place. Hiding
    // the blue panel also hides the part that carries the tile's touch listener.
    const bool top = at >= levels;
    if (tile.perfectBg) tile.perfectBg->isVisible = top;
    if (tile.bg) tile.bg->isVisible = !top;
}

void BuildingAcademyMenuClass::createCategoryTree(const std::string& category) {
    guard("BuildingAcademyMenuClass:createCategoryTree", [&] {
        // An unknown category opens nothing and leaves the fields untouched.
        if (!records::at(DATA, "researches", category).is_object()) return;
        const auto screen = measures();
        // Closing the window resets categoryId, which is how endProgressListner and
        // nextResearchLevel learn that no category is open.
        categoryId = category;
        categoryTreeInterface = createWindowInterface(
            {.headerTitle = std::string(textKey("researchInfo")), .closeFunction = [this] { categoryId.reset(); }});
        if (!categoryTreeInterface) return;
        interface->group->insert(categoryTreeInterface);
        createBackground({.group = categoryTreeInterface});
        createBorderBackground({.group = categoryTreeInterface, .y = screen.headerHeight, .type = "top"});
        researchesTypesScrollView = createScrollView({.left = 0, .top = screen.headerHeight, .width = screen.W,
                                                      .height = screen.H - screen.headerHeight, .hideBackground = true});
        if (!researchesTypesScrollView) return;
        categoryTreeInterface->insert(researchesTypesScrollView);
        researchesCategoryGroup = stage().newGroup(nullptr);
        researchesTypesScrollView->insert(researchesCategoryGroup);
        // Both maps still hold handles from a tree opened before, so they are emptied before the
        // new tiles fill them.
        researchesTypeGroup.clear();
        connections.clear();
        const auto geometry = troops::TreeGeometry::of(screen.W, screen.W * 0.47, screen.indentBetweenDivs);
        double bottom = 0;
        for (const auto& [number, typeKey] : numericKeys(records::at(DATA, "researches", category))) {
            const std::string type = typeKey;  // the tap lambdas keep it (clang does not capture a structured binding)
            const json& typeData = records::at(DATA, "researchesTypes", type);
            // A place below 1, or a missing one, is raised to 1, so the tile still gets a
            // position.
            const int place = std::max(1, static_cast<int>(records::number(records::at(typeData, "placeId"), 1)));
            const auto centre = troops::tileCentre(place, geometry);
            // The tile comes before its connectors, because they take their colour from its
            // notLock and then move themselves behind the tiles.
            Tile tile = createReseachTypeStencil(category, type, centre, geometry);
            createConnectors(category, type, tile, centre, geometry);
            // The lowest tile edge plus one indent becomes the scroll height. The maximum is
            // needed because the tiles run in order of type number, which need not be the order of
            // their places.
            bottom = std::max(bottom, centre.y + screen.W * 0.47 / 2 + screen.indentBetweenDivs);
            researchesTypeGroup[type] = tile;
        }
        researchesTypesScrollView->setScrollHeight(bottom);
    });
}

// One type's tile, from back to front: the top-level background, the blue panel that takes the
// touch, the picture, the veil and lock of a locked type, the name strip, the level and the info button.
BuildingAcademyMenuClass::Tile BuildingAcademyMenuClass::createReseachTypeStencil(const std::string& category,
                                                                                  const std::string& type,
                                                                                  const troops::Point& centre,
                                                                                  const troops::TreeGeometry& geometry) {
    const auto screen = measures();
    const json& typeData = records::at(DATA, "researchesTypes", type);
    const double w = geometry.w, panelHeight = screen.W * 0.47;
    const double at = getUserResearchTypeLevel(type);
    Tile tile;
    tile.typeId = type;
    tile.notLock = checkResearchLock(category, type, at);
    // The group stands on the tile's centre, so the parts below are placed around 0: the right
    // edge is w / 2 and the bottom edge panelHeight / 2.
    tile.group = stage().newGroup(researchesCategoryGroup.get());
    tile.group->x = centre.x;  // the list's origin is its left edge
    tile.group->y = centre.y;
    // Both backgrounds are made for each tile, and refreshTile shows one of them. Reaching the top
    // level then only turns visibility.
    tile.perfectBg = createImage({.group = tile.group, .x = 0, .y = 0, .scale = w, .scaleType = "x",
                                  .file = "images/buildingMenu/academy/perfectBg.png"});
    tile.bg = createBluePanel({.x = 0, .y = 0, .xScale = w, .yScale = panelHeight,
                               .onEvent = bound([this, category, type](const engine::TouchEvent& event) {
                                   tileTouched(event, category, type);
                               })});
    if (tile.bg) tile.group->insert(tile.bg);
    // No value means the picture name was refused; the tile is then reported and drawn with the
    // placeholder, so the tree stays complete.
    auto picture = troops::researchPicture(category, typeData);
    if (!picture) reportError("BuildingAcademyMenuClass:createReseachTypeStencil", "refused research picture of type " + type);
    tile.image = createImage({.group = tile.group, .x = 0, .y = 0, .scale = w * 0.9, .scaleType = "x",
                              .file = picture.value_or("images/buildingMenu/academy/placeholder.png")});
    // The veil and the lock exist only on tiles that start locked. endProgressListner therefore
    // tests their handles before hiding them.
    if (!tile.notLock) {
        tile.lockBg = createRect({.group = tile.group, .x = 0, .y = 0, .alpha = 0.7, .color = Colour{0, 0, 0},
                                  .width = w, .height = panelHeight});
        tile.lock = createImage({.group = tile.group, .x = 0, .y = 0, .scale = screen.W * 0.131, .scaleType = "x",
                                 .file = "images/buildingMenu/lock.png"});
    }
    createRect({.group = tile.group, .x = 0, .y = panelHeight / 2, .anchor_y = 1, .alpha = 0.4,
                .color = Colour{0, 0, 0}, .width = w, .height = screen.W * 0.09});
    tile.name = createTitle({.group = tile.group, .x = 0, .y = panelHeight / 2 - screen.W * 0.09, .anchor_y = 0,
                             .txt = gameName(typeData), .txt_size = 24 * screen.textScale});
    // Only a name wider than the tile is shortened; without CONSTANT it keeps its full length.
    if (tile.name && CONSTANT && tile.name->contentBounds().width() > w) CONSTANT->replaceTitleWithDots(*tile.name, w);
    // A blank stands in until refreshTile, at the end of this method, writes the real level.
    tile.level = createTitle({.group = tile.group, .x = 0, .y = panelHeight / 2, .anchor_y = 1, .txt = " ",
                              .txt_size = 24 * screen.textScale});
    tile.info = createButton({.group = tile.group, .x = w / 2 - screen.indentBetweenDivs / 2, .y = -panelHeight / 2,
                              .anchor_x = 1, .anchor_y = 0, .scale = screen.W * 0.06, .scaleType = "x",
                              .defaultFile = "images/buttons/info.png", .overFile = "images/buttons/info_pressed.png",
                              .needLabel = true,
                              .onEvent = bound([this, category, type](const engine::TouchEvent& event) {
                                  if (event.phase != engine::TouchPhase::ended) return;
                                  services().port<Sound>().playSound("buttonClick");
                                  // The level is read from the map at the time of the touch, not
                                  // captured, so the popup follows a research that finished while
                                  // the tree was open.
                                  services().port<Popups>().openFullWindowPopup(
                                      "BuildingsAndResearchesInfoFullWindowPopupClass",
                                      {{"type", "researchesTypes"}, {"objectId", type}, {"categoryId", category},
                                       {"level", researchesTypeGroup[type].shownLevel}});
                              })});
    // Comes last because it writes into the level text and switches the two backgrounds made
    // above.
    refreshTile(tile, at, levelCount(category, type));
    return tile;
}

// A drag goes to the tree; a tap opens the research window at the level the tile shows, unless
// that is the last.
void BuildingAcademyMenuClass::tileTouched(const engine::TouchEvent& event, const std::string& category,
                                           const std::string& type) {
    // The drag test comes first: once the scroll view takes the touch over, its end must not count
    // as a tap.
    if (researchesTypesScrollView && researchesTypesScrollView->handOverWhenDragged(event)) return;
    if (event.phase != engine::TouchPhase::ended) return;
    services().port<Sound>().playSound("buttonClick");
    auto found = researchesTypeGroup.find(type);
    if (found == researchesTypeGroup.end()) return;
    // At the last level there is nothing left to start, so no window opens.
    if (found->second.shownLevel >= levelCount(category, type)) return;
    const json& record = records::at(user(), "researches", type, "userTypeId");
    // The text "false" stands for a type the player has no record of; it is later sent to the
    // server as userTypeId.
    createResearchMenu(category, type, found->second.shownLevel, record.is_null() ? "false" : records::idText(record));
}

// The tile's connector pieces, behind every tile; a locked tile's are dark, an open one's lit toward
// the prerequisites it reached.
void BuildingAcademyMenuClass::createConnectors(const std::string& category, const std::string& type, const Tile& tile,
                                                const troops::Point& centre, const troops::TreeGeometry& geometry) {
    const auto pieces = troops::connectorPieces(records::at(DATA, "researchesTypes", type, "connectors"), centre, geometry);
    // This makes an empty entry even for a type without pieces; such an entry is erased again at
    // the end of the method.
    auto& table = connections[type];
    for (const auto& piece : pieces) {
        ImageOptions options{.group = researchesCategoryGroup, .x = piece.x, .y = piece.y,
                             .anchor_x = piece.anchorX, .anchor_y = piece.anchorY,
                             .rotate = piece.turned ? 180.0 : 0.0,
                             .file = "images/buildingMenu/academy/connectors/" + piece.picture + ".png"};
        // A piece with a width is a line stretched to that length, with geometry.a as its vertical
        // scale. The others take geometry.a as their one scale.
        if (piece.width > 0) {
            options.scale_x = piece.width;
            options.scale_y = geometry.a;
        } else {
            options.scale = geometry.a;
        }
        auto image = createImage(options);
        if (!image) continue;
        // Each piece goes behind what the group holds so far, so tiles made earlier stay in front
        // of lines made later.
        image->toBack();
        image->fill = tile.notLock ? lit : dark;
        table[piece.key] = image;
    }
    // The left and right pieces go to the back a second time, so they end up beneath this type's
    // other pieces too.
    for (auto& [key, image] : table)
        if (key == "left" || key == "right")
            if (image) image->toBack();
    if (table.empty())
        connections.erase(type);
    else if (tile.notLock)
        checkConnectorsEnable(category, type, tile.shownLevel);
}

// --- research window ----------------------------------------------------------------------------------

void BuildingAcademyMenuClass::createResearchMenu(const std::string& category, const std::string& type, double at,
                                                  const std::string& owned) {
    guard("BuildingAcademyMenuClass:createResearchMenu", [&] {
        const auto screen = measures();
        // These fields are set before anything is drawn, because the panels, buttons and lists
        // below read them and do not take them as arguments.
        categoryId = category;
        typeId = type;
        researchLevel = at;
        // An empty id is turned into "false", the same mark tileTouched uses for a type without a
        // record.
        userTypeId = owned.empty() ? "false" : owned;
        // Drops the handles and flags of a window opened earlier, so that none of them is taken
        // for a part of the new one.
        researchMenu = {};
        researchMenuInterface = createWindowInterface(
            {.headerTitle = std::string(textKey("researchInfo")),
             .closeFunction =
                 [this] {
                     // Only the research fields are reset; categoryId stays, since the tree
                     // underneath is still open. With typeId empty, endProgressListner passes this
                     // window by.
                     typeId.clear();
                     researchLevel = 0;
                     userTypeId = "false";
                     // The frame listener belongs to this window and is removed with it; the
                     // optional is then emptied so that no other path removes it again.
                     if (frameListener_) stage().loop().removeFrameListener(*frameListener_);
                     frameListener_.reset();
                 }});
        if (!researchMenuInterface) return;
        interface->group->insert(researchMenuInterface);
        createBackground({.group = researchMenuInterface});
        auto panel = createBlueDiv({.width = screen.W, .height = screen.W * 0.528});
        if (!panel) return;
        researchMenuInterface->insert(panel);
        panel->y = screen.headerHeight;
        // Set before the panel is filled: the current and next values and the progress bar are
        // drawn into this group and give up without it.
        researchMenu.group = panel->contentGroup.as<engine::Group>();
        auto content = panel->contentGroup;
        createBorderBackground({.group = researchMenuInterface, .y = screen.headerHeight + screen.W * 0.528, .type = "top"});
        createResearchPanel(content, category, type);
        createCurrentAndNextValues();
        createResearchButtons(content, category, type);
        researchMenu.scroll = createScrollView({.left = 0, .top = screen.headerHeight + screen.W * 0.528, .width = screen.W,
                                                .height = screen.H - screen.headerHeight - screen.W * 0.528,
                                                .hideBackground = true});
        if (researchMenu.scroll) researchMenuInterface->insert(researchMenu.scroll);
        // The order counts from here on. The buttons must exist before they are enabled, a running
        // research then hides them, and the lists need the scroll view made just above.
        setButtonsEnable();
        checkResearchInProgressInMenu();
        createReseachRequirementsAndAwards();
    });
}

// In the blue panel: the type's picture with the info button in its corner, and its name.
void BuildingAcademyMenuClass::createResearchPanel(const engine::Handle<KitGroup>& content, const std::string& category,
                                                   const std::string& type) {
    const auto screen = measures();
    const json& typeData = records::at(DATA, "researchesTypes", type);
    const double w = screen.W * 0.306, indent = screen.indentBetweenDivs;
    auto picture = troops::researchPicture(category, typeData);
    if (!picture) reportError("BuildingAcademyMenuClass:createResearchMenu", "refused research picture of type " + type);
    createImage({.group = content, .x = indent, .y = indent, .anchor_x = 0, .anchor_y = 0, .scale = w, .scaleType = "x",
                 .file = picture.value_or("images/buildingMenu/academy/placeholder.png")});
    createImage({.group = content, .x = indent + w, .y = indent, .anchor_x = 1, .anchor_y = 0, .scale = screen.W * 0.148,
                 .scaleType = "x", .file = "images/buildingMenu/corner.png"});
    // The touch reads typeId, categoryId and researchLevel when it comes, so the popup shows the
    // level reached by then, not the one the window opened with.
    createButton({.group = content, .x = indent + w - screen.W * 0.035, .y = indent + screen.W * 0.035,
                  .scale = screen.W * 0.06, .scaleType = "x", .defaultFile = "images/buttons/info.png",
                  .overFile = "images/buttons/info_pressed.png", .needLabel = true,
                  .onEvent = bound([this](const engine::TouchEvent& event) {
                      if (event.phase != engine::TouchPhase::ended) return;
                      services().port<Sound>().playSound("buttonClick");
                      services().port<Popups>().openFullWindowPopup(
                          "BuildingsAndResearchesInfoFullWindowPopupClass",
                          {{"type", "researchesTypes"}, {"objectId", typeId}, {"categoryId", categoryId.value_or("")},
                           {"level", researchLevel}});
                  })});
    // The name is centred in the space right of the picture: with a screen width of 1000 and an
    // indent of 20, w is 306 and x is (40 + 306 + 1000) / 2 = 673.
    researchMenu.name = createTitle({.group = content, .x = (indent * 2 + w + screen.W) / 2, .y = indent, .anchor_y = 0,
                                     .txt = gameName(typeData), .txt_size = 34 * screen.textScale});
}

// Along the panel's bottom: the gold button with its price, and the button with the research's time.
void BuildingAcademyMenuClass::createResearchButtons(const engine::Handle<KitGroup>& content, const std::string& category,
                                                     const std::string& type) {
    const auto screen = measures();
    const double indent = screen.indentBetweenDivs;
    researchMenu.buttonsGroup = stage().newGroup(content.get());
    const double width = CONSTANT ? CONSTANT->ButtonScale301x66 : screen.W * 0.45;
    // The button picture has the proportions 301 by 66, so its height follows from its width. Half
    // of it plus one indent puts the button just above the panel's lower edge: a width of 301
    // takes off 33.
    const double buttonsY = screen.W * 0.528 - indent - width / 301 * 66 / 2;
    const auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
    const json* next = nextResearchLevel();
    researchMenu.goldUpdateButton = createButton(
        {.group = researchMenu.buttonsGroup, .x = CONSTANT ? CONSTANT->leftButton301x66Position : screen.W * 0.26,
         .y = buttonsY, .scale = width, .scaleType = "x", .sheet = sheet, .defaultFrame = 5, .overFrame = 3,
         .title = translate("upgrade"), .labelWidth = pictureShare(0.62, 5), .labelX = -pictureShare(0.16, 5),
         .fontSize = labelSize(24), .labelColor = LabelColor{{0, 0, 0, 1}},
         .onEvent = bound([this](const engine::TouchEvent& event) {
             if (event.phase == engine::TouchPhase::ended) pressResearch(true);
         })});
    // The price starts from the next level's gold need alone, rounded up, or 0 without a next
    // level. setButtonsEnable replaces it with the price worked out from the player's resources.
    if (researchMenu.goldUpdateButton)
        researchMenu.goldUpdateButton->createPriceGroup(
            {.price = records::numberText(
                 next ? std::ceil(records::number(records::at(*next, "needResources", ids::resource::gold))) : 0),
             .startX = 140});
    const double right = CONSTANT ? CONSTANT->rightButton301x66Position : screen.W * 0.74;
    // The label is raised by 15 to leave room for the research time, which is written on the lower
    // part of the button.
    researchMenu.updateButton = createButton(
        {.group = researchMenu.buttonsGroup, .x = right, .y = buttonsY, .scale = width, .scaleType = "x", .sheet = sheet,
         .defaultFrame = 1, .overFrame = 3, .title = translate("upgrade"), .labelY = -15,
         .fontSize = labelSize(24), .onEvent = bound([this](const engine::TouchEvent& event) {
             if (event.phase == engine::TouchPhase::ended) pressResearch(false);
         })});
    researchMenu.time = createTitle({.group = researchMenu.buttonsGroup, .x = right, .y = buttonsY + screen.W * 0.025,
                                     .txt = "00:00", .txt_size = 18 * screen.textScale});
    // At the last level there is no next one to time, so level 1's record stands in and the text
    // still shows a time.
    const json* timed = next ? next : researchLevelRecord(category, type, 1);
    if (researchMenu.time && timed) {
        // The player's speed bonus enters the shown time; without the bonus record it reads as 0.
        const double speed = records::number(records::at(user(), "bonuses", "researchSpeed", "value"));
        researchMenu.time->setText(
            string::timeFormat(troops::researchSeconds(records::number(records::at(*timed, "createTime")), speed)));
    }
}

void BuildingAcademyMenuClass::createCurrentAndNextValues() {
    guard("BuildingAcademyMenuClass:createCurrentAndNextValues", [&] {
        // The method runs again when a level is reached, so the two old texts are removed before
        // new ones are written in their place.
        for (auto* text : {&researchMenu.currentValue, &researchMenu.nextValue})
            if (auto old = text->lock()) old->removeSelf();
        researchMenu.currentValue = researchMenu.nextValue = {};
        if (!categoryId || !researchMenu.group) return;
        const json* first = researchLevelRecord(*categoryId, typeId, 1);
        // The kind of bonus is taken from level 1, which stands for the whole type, so it is known
        // even before the first research.
        const std::string kind = first ? records::idText(records::at(*first, "researchTypeBonus")) : "";
        // The other kinds have no number to compare, so the window shows neither line for them.
        if (kind != "2" && kind != "3") return;
        const auto screen = measures();
        // Kind 2 is a percentage and kind 3 a plain number: a bonus of 5 reads "5%" or "5".
        const std::string unit = kind == "3" ? "" : "%";
        // The server's attack block constant is handed over as well, with 0 while CONSTANT does
        // not exist.
        const double current = troops::researchCurrentValue(records::at(DATA, "researches", *categoryId, typeId),
                                                            researchLevel, typeId,
                                                            CONSTANT ? CONSTANT->serverNumber("attackBlockCount") : 0);
        const double x = screen.indentBetweenDivs * 2 + screen.W * 0.306;
        const double y = screen.indentBetweenDivs + screen.W * 0.11;
        researchMenu.currentValue = createTitle({.group = researchMenu.group, .x = x, .y = y, .anchor_x = 0, .anchor_y = 0,
                                                 .txt = translate("currentValue") + records::numberText(current) + unit,
                                                 .txt_size = 30 * screen.textScale, .width = screen.W - x - screen.indentBetweenDivs});
        // At the last level only the current value is shown.
        if (const json* next = nextResearchLevel()) {
            researchMenu.nextValue = createTitle(
                {.group = researchMenu.group, .x = x, .y = y + screen.W * 0.05 + screen.indentBetweenDivs, .anchor_x = 0,
                 .anchor_y = 0,
                 .txt = translate("nextValue") + records::numberText(records::number(records::at(*next, "bonus"))) + unit,
                 .txt_size = 30 * screen.textScale, .width = screen.W - x - screen.indentBetweenDivs});
        }
    });
}

void BuildingAcademyMenuClass::setButtonsEnable() {
    guard("BuildingAcademyMenuClass:setButtonsEnable", [&] {
        // Both buttons are needed below; while either is missing nothing is worked out and the
        // stored flags keep their values.
        if (!researchMenu.goldUpdateButton || !researchMenu.updateButton) return;
        const json* next = nextResearchLevel();
        const auto price = troops::researchPrice(next, records::at(user(), "resources"), records::at(DATA, "resources"));
        researchMenu.canDoForGoldFlag = price.covered;
        // The shown price is worked out from the player's present resources, so it is written
        // again on each refresh.
        if (researchMenu.goldUpdateButton->priceTitle) researchMenu.goldUpdateButton->changePriceGroup({.price = std::to_string(price.shown)});
        buildings::NextLevelNeeds needs;
        needs.nextLevelExists = next != nullptr;
        // The rule is shared with the building menus and counts construction slots; here that
        // field carries the research queue, as 1 for a free slot and 0 for a full queue.
        needs.freeConstructionSlots = freeResearchSlot(false) ? 1 : 0;
        // Without a next level or without CONSTANT the four checks are not made, and those fields
        // keep the defaults of NextLevelNeeds.
        if (next && CONSTANT) {
            const json request = {{"object", *next}};
            needs.buildingsMet = CONSTANT->checkObjectNeedBuildings(request);
            needs.researchesMet = CONSTANT->checkObjectNeedResearches(request);
            needs.itemsMet = CONSTANT->checkObjectNeedItems(request);
            needs.resourcesMet = CONSTANT->checkObjectNeedResources(request);
        }
        const auto buttons = buildings::buildButtonsEnabled(needs);
        // The flags are stored as well as shown, because pressResearch tests them itself and does
        // not rely on the look of the button.
        researchMenu.goldEnabled = buttons.gold;
        researchMenu.resourcesEnabled = buttons.resources;
        researchMenu.goldUpdateButton->enable(buttons.gold);
        researchMenu.goldUpdateButton->setEnabled(buttons.gold);
        researchMenu.updateButton->enable(buttons.resources);
        researchMenu.updateButton->setEnabled(buttons.resources);
    });
}

void BuildingAcademyMenuClass::pressResearch(bool forGold) {
    guard("BuildingAcademyMenuClass:pressResearch", [&] {
        // A touch can still arrive on a disabled button, so the flag of the pressed one is checked
        // before anything happens, the sound included.
        if (forGold ? !researchMenu.goldEnabled : !researchMenu.resourcesEnabled) return;
        services().port<Sound>().playSound("buttonClick");
        // The queue is asked again at the press, this time with popup true, as it may have filled
        // since the last refresh.
        if (!freeResearchSlot(true)) return;
        if (forGold) {
            // The price of this moment, not of the last frame.
            const auto price = troops::researchPrice(nextResearchLevel(), records::at(user(), "resources"),
                                                     records::at(DATA, "resources"));
            // When the price is not covered the player gets the no-gold question, nothing is sent
            // and the menu stays open.
            if (!price.covered) {
                services().port<Popups>().openPopup(translate("noGold"), "opm", {{"question", translate("noGoldQuestion")}},
                                             nullptr);
                return;
            }
        }
        // The level sent is the one to be reached: a window at level 2 sends 3. It is rounded
        // because levels are held as doubles.
        json p = {{"categoryId", categoryId.value_or("")}, {"typeId", typeId}, {"level", std::llround(researchLevel) + 1},
                  {"userTypeId", userTypeId}};
        // The key is added only for gold; a start paid with resources goes out without it.
        if (forGold) p["forGoldFlag"] = true;
        if (networkManager) networkManager->send({{"route", "startResearch"}, {"p", p}});
        // The menu closes without waiting for the server's answer.
        services().port<Navigation>().closeMenu();
    });
}

void BuildingAcademyMenuClass::checkResearchInProgressInMenu() {
    guard("BuildingAcademyMenuClass:checkResearchInProgressInMenu", [&] {
        const json& record = records::at(user(), "researches", typeId);
        // Nothing changes unless this very type is being researched; another running research
        // leaves the buttons in place.
        if (!records::isSet(records::at(record, "inBuildFlag")) || !researchMenu.group) return;
        const auto screen = measures();
        // The bar and its button take the place of the two start buttons, which are hidden, not
        // removed, because endProgressListner shows them again.
        if (researchMenu.buttonsGroup) researchMenu.buttonsGroup->isVisible = false;
        const std::string id = records::idText(records::at(record, "userTypeId"));
        const auto row = services().port<ProcessPanel>().progressRow(ids::process::research, id);
        // A record marked as running without a row in the process panel is a contradiction, so it
        // is raised as an error for the guard around this body.
        if (!row) throw std::runtime_error("no running research " + id);
        researchMenu.progressBarGroup = stage().newGroup(researchMenu.group.get());
        const double y = screen.W * 0.528 - screen.indentBetweenDivs - screen.W * 0.05;
        const double current = row->currentValue;
        const double maximum = row->maxValue;
        researchMenu.progressBar = ProgressBarClass::create(processBarLook(
            {.id = id, .maxValue = maximum, .currentValue = current, .needTimer = true, .newProgress = NewProgress::yes,
             .progressBarType = ids::process::research}));
        if (researchMenu.progressBar && researchMenu.progressBar->interface.group) {
            researchMenu.progressBarGroup->insert(researchMenu.progressBar->interface.group);
            researchMenu.progressBar->interface.group->x = CONSTANT ? CONSTANT->leftProgressBarPosition : screen.W * 0.05;
            researchMenu.progressBar->interface.group->y = y;
            // The bar takes a share from 0 to 1: 30 of 120 gives 0.25. A maximum of 0 gives 0 and
            // avoids the division.
            researchMenu.progressBar->setValue(maximum != 0 ? current / maximum : 0);
            // Registers the bar with the process panel under this research and keeps the key it
            // answers with.
            researchMenu.progressBar->key =
                services().port<ProcessPanel>().addToMinorProgresses(ids::process::research, id, researchMenu.progressBar);
        }
        researchMenu.accelerateButton = createButton(
            {.group = researchMenu.progressBarGroup, .x = CONSTANT ? CONSTANT->rightProgressButtonPosition : screen.W * 0.8,
             .y = y, .scale = CONSTANT ? CONSTANT->smallButtonScale : screen.W * 0.3, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .defaultFrame = 14, .overFrame = 13,
             .title = translate("accelerate"), .fontSize = labelSize(24),
             .onEvent = bound([id](const engine::TouchEvent& event) {
                 if (event.phase != engine::TouchPhase::ended) return;
                 services().port<Sound>().playSound("buttonClick");
                 // The row is fetched again at the touch, since time has passed since the button
                 // was made. If the research has ended by then, nothing opens.
                 const auto now = services().port<ProcessPanel>().progressRow(ids::process::research, id);
                 if (!now) return;
                 services().port<Navigation>().openUniqueMenu("acceleratorsListMenu",
                                                       speedUpListData(ids::process::research, id, *now));
             })});
    });
}

namespace {

// Whether a requirement line names a resource (its key is the resource's variable).
bool namesResource(const buildings::InfoLine& line) {
    // The walk compares the line's name with the variable field of each resource, not with the
    // resource's id.
    for (const auto& [rid, resource] : records::asMap(records::at(DATA, "resources")).items())
        if (records::at(resource, "variable") == line.name) return true;
    return false;
}

}  // namespace

void BuildingAcademyMenuClass::createReseachRequirementsAndAwards() {
    guard("BuildingAcademyMenuClass:createReseachRequirementsAndAwards", [&] {
        // The lists are rebuilt from nothing after each finished level, so the old ones go first.
        removeReseachRequirementsAndAwards();
        if (!researchMenu.scroll || !categoryId) return;
        const auto screen = measures();
        const json* next = nextResearchLevel();
        const bool running = records::isSet(records::at(user(), "researches", typeId, "inBuildFlag"));
        double y = screen.W * 0.015;
        // A running research has its requirements behind it, so only the rewards are listed. At
        // the last level both lists are left out and the scroll height is just the top margin.
        if (next && !running) y = createRequirementsListGroup(*next, y);
        if (next) y = createAwardsListGroup(*next, y);
        researchMenu.scroll->setScrollHeight(y);
        // The earlier listener goes before a new one is added; otherwise each rebuild would leave
        // one more running every frame.
        if (frameListener_) stage().loop().removeFrameListener(*frameListener_);
        frameListener_.reset();
        // The refresh runs only while there are requirement lines to keep up to date.
        if (next && !running) frameListener_ = everyFrame([this](int64_t) { enterFrame(); });
    });
}

// The next level's requirements from `y` down: the full-queue line, the lines of what it needs and the
// get-resources button while a resource is short. Gives the height reached.
double BuildingAcademyMenuClass::createRequirementsListGroup(const json& next, double y) {
    const auto screen = measures();
    // A line takes a tenth of the width and the gap 1.5%: on a width of 1000 the lines stand 115
    // apart.
    const double lineStep = screen.W * 0.1 + screen.W * 0.015;
    researchMenu.requirementsListGroup = stage().newGroup(nullptr);
    researchMenu.scroll->insert(researchMenu.requirementsListGroup);
    researchMenu.requirementsTitle =
        createTitle({.group = researchMenu.requirementsListGroup, .x = screen.W / 2, .y = y, .anchor_y = 0,
                     .color = Colour{0, 0, 0}, .txt = translate("requirements"), .txt_size = 34 * screen.textScale});
    y += screen.W * 0.07;
    std::vector<buildings::InfoLine> lines;
    // This line goes first and is named "0", so it is stored below as "infoLine0", the key
    // dropFullQueueLine looks for. Changing one name means changing the other.
    if (!freeResearchSlot(false))
        lines.push_back({"images/buildingMenu/infoLineImages/researchNoQueue.png", translate("fullBuildingQueue"),
                         false, "0"});
    bool resourcesShort = false;
    for (auto& line : buildings::getObjectRequirements(&next, user(), DATA).requirements) {
        // A line without a possibility counts as met, so only an explicit false on a resource line
        // asks for the get-resources button.
        if (!line.possibility.value_or(true) && namesResource(line)) resourcesShort = true;
        lines.push_back(line);
    }
    for (const auto& line : lines) {
        // Stored by name so that checkObjectRequirementsStatus can find the line again and change
        // it in place.
        researchMenu.lines["infoLine" + line.name] = createInfoLine(*researchMenu.requirementsListGroup, line, y);
        y += lineStep;
    }
    {
        // Made once and shown while a resource is short; the refresh shows and hides it.
        researchMenu.getResourcesButton = createButton(
            {.group = researchMenu.requirementsListGroup, .x = screen.W / 2, .y = y + screen.W * 0.05,
             .scale = CONSTANT ? CONSTANT->longButtonScale : screen.W * 0.4, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .defaultFrame = 8, .overFrame = 7,
             .title = translate("getResources"), .onEvent = bound([this](const engine::TouchEvent& event) {
                 if (event.phase != engine::TouchPhase::ended) return;
                 services().port<Sound>().playSound("buttonClick");
                 // The next level is looked up at the touch, and the menu opens on the resource
                 // the player lacks most of. Without a next level an empty need is passed.
                 const json* wanted = nextResearchLevel();
                 services().port<Navigation>().openUniqueMenu(
                     "resourcesPacksMenu",
                     {{"updateSrcollFlag", true},
                      {"resourceId", buildings::largestShortfall(wanted ? records::at(*wanted, "needResources")
                                                                   : records::nullJson(),
                                                            user())}});
             })});
        if (researchMenu.getResourcesButton) researchMenu.getResourcesButton->isVisible = resourcesShort;
        // Room is kept only while the button shows. The refresh later moves the rewards by the
        // same buttonStep when the button comes or goes.
        if (resourcesShort) y += buttonStep();
    }
    y += screen.W * 0.015;
    return y;
}

// The next level's rewards from `y` down: the scouting types it grants, its bonus, the king's
// experience and the power. Gives the height reached.
double BuildingAcademyMenuClass::createAwardsListGroup(const json& next, double y) {
    const auto screen = measures();
    const double lineStep = screen.W * 0.1 + screen.W * 0.015;
    researchMenu.awardsListGroup = stage().newGroup(nullptr);
    researchMenu.scroll->insert(researchMenu.awardsListGroup);
    // The group itself stands at y and its lines count from 0 inside it, so the whole reward list
    // can be moved by changing this one number.
    researchMenu.awardsListGroup->y = y;
    double row = 0;
    createTitle({.group = researchMenu.awardsListGroup, .x = screen.W / 2, .y = row, .anchor_y = 0,
                 .color = Colour{0, 0, 0}, .txt = translate("rewards"), .txt_size = 34 * screen.textScale});
    row += screen.W * 0.07;
    std::vector<buildings::InfoLine> lines;
    // Null while the type is at level 0, in which case each scouting type the next level grants is
    // listed as new.
    const json* current = researchLevelRecord(*categoryId, typeId, researchLevel);
    // Only what the next level adds is shown: a scouting type the current level already gives is
    // passed over.
    for (const auto& name : buildings::grantedScoutingTypes(next, DATA))
        if (!current || records::at(*current, "scoutingTypes", name).is_null())
            lines.push_back({"images/buildingMenu/infoLineImages/buildingGive.png", translate(name + "ScoutingType"),
                             std::nullopt, ""});
    const json& variable = records::at(next, "bonusVariable");
    // A level without a bonus can carry the text "false" as its variable, so that word is excluded
    // along with unset values.
    if (records::isSet(variable) && records::idText(variable) != "false") {
        // Type 2 is a percentage, as in createCurrentAndNextValues: a bonus of 5 ends in "5%"
        // there and here.
        const bool percent = records::number(records::at(next, "researchTypeBonus")) == 2;
        lines.push_back({"images/buildingMenu/infoLineImages/researchCategory" + *categoryId + "Give.png",
                         buildings::bonusName(DATA, records::idText(variable)) + ": " +
                             records::numberText(records::number(records::at(next, "bonus"))) + (percent ? "%" : ""),
                         std::nullopt, ""});
    }
    lines.push_back({"images/buildingMenu/infoLineImages/exp.png",
                     translate("expKing") + "+" + records::numberText(records::number(records::at(next, "kingExp"))),
                     std::nullopt, ""});
    lines.push_back({"images/buildingMenu/infoLineImages/power.png",
                     translate("power:") + "+" + records::numberText(records::number(records::at(next, "power"))),
                     std::nullopt, ""});
    for (const auto& line : lines) {
        createInfoLine(*researchMenu.awardsListGroup, line, row);
        row += lineStep;
    }
    // The lines were counted from 0 inside the group, so their height is added to the starting y
    // to give the position on the scroll view.
    y += row;
    return y;
}

void BuildingAcademyMenuClass::removeReseachRequirementsAndAwards() {
    // infoMarks is keyed by the address of the row node. The entries go while the rows can still
    // be locked; left behind, they could later match a new row at the same address.
    for (const auto& [key, line] : researchMenu.lines)
        if (auto row = line.lock()) infoMarks.erase(row.get());
    for (auto* group : {&researchMenu.requirementsListGroup, &researchMenu.awardsListGroup})
        if (auto node = group->lock()) node->removeSelf();
    researchMenu.requirementsListGroup = researchMenu.awardsListGroup = {};
    // The button and the title went with their group, so their handles are emptied with it.
    researchMenu.getResourcesButton = {};
    researchMenu.requirementsTitle = {};
    researchMenu.lines.clear();
}

double BuildingAcademyMenuClass::buttonStep() const {
    // The room the get-resources button takes. The first layout and the later moves both use it,
    // so showing and hiding the button cancel out.
    return CONSTANT ? CONSTANT->standartButtonHeight : measures().W * 0.103;
}

// The requirement lines follow the growing resources where they stand: their texts, colours and
// marks change, the get-resources button shows while a resource is short and the rewards make room
// for it. Nothing is made but a mark that turns.
void BuildingAcademyMenuClass::checkObjectRequirementsStatus() {
    guard("BuildingAcademyMenuClass:checkObjectRequirementsStatus", [&] {
        const json* next = nextResearchLevel();
        if (!next || !researchMenu.requirementsListGroup) return;
        bool resourcesShort = false;
        for (const auto& line : buildings::getObjectRequirements(next, user(), DATA).requirements) {
            // A requirement without a stored row is skipped, so a line that appears only later
            // waits for the next rebuild of the list.
            auto found = researchMenu.lines.find("infoLine" + line.name);
            if (found == researchMenu.lines.end() || !found->second) continue;
            const bool met = line.possibility.value_or(true);
            if (!met && namesResource(line)) resourcesShort = true;
            engine::Group& row = *found->second;
            // The row's children are walked by kind because the text has no handle of its own. The
            // text is set only when it differs, which matters for code that runs every frame.
            for (const auto& child : row.children()) {
                if (child->kind() != engine::NodeKind::Text) continue;
                auto text = std::static_pointer_cast<engine::Text>(child);
                if (text->text() != line.infoText) text->setText(line.infoText);
                // Black when the need is met, a dull red when it is not.
                text->setFillColor(met ? 0 : 0.717, met ? 0 : 0.29, met ? 0 : 0.274);
            }
            auto mark = infoMarks.find(&row);
            // The mark is a picture and cannot be recoloured like the text, so it is removed and
            // made anew, but only when the state has really turned.
            if (mark != infoMarks.end() && line.possibility && infoMarkMet(mark->second) != met) {
                if (auto old = mark->second.lock()) old->removeSelf();
                mark->second = createInfoMark(row, met);
            }
        }
        // The rewards move only when the button's visibility changes. Without that test they would
        // drift by one buttonStep each frame.
        if (auto button = researchMenu.getResourcesButton.lock(); button && button->isVisible != resourcesShort) {
            button->isVisible = resourcesShort;
            if (researchMenu.awardsListGroup) researchMenu.awardsListGroup->y += resourcesShort ? buttonStep() : -buttonStep();
        }
    });
}

// A slot of the research queue came free: the full-queue line goes, what stood below it in the
// requirements closes the gap, and the rewards move up by the line's height.
void BuildingAcademyMenuClass::dropFullQueueLine() {
    // "infoLine0" is the full-queue line from createRequirementsListGroup. If the queue was free
    // when the list was made there is no such line and nothing moves.
    auto found = researchMenu.lines.find("infoLine0");
    if (found == researchMenu.lines.end() || !researchMenu.requirementsListGroup) return;
    const auto screen = measures();
    const double height = screen.W * 0.1;
    if (auto line = found->second.lock()) {
        // The mark entry is keyed by the row's address, so it is erased before the row goes.
        infoMarks.erase(line.get());
        line->removeSelf();
    }
    researchMenu.lines.erase(found);
    // The title stands above the dropped line and keeps its place; the other children move up by
    // the line and its gap, 115 on a width of 1000.
    for (const auto& child : researchMenu.requirementsListGroup->children())
        if (child != researchMenu.requirementsTitle.lock()) child->y -= height + screen.W * 0.015;
    if (researchMenu.awardsListGroup) researchMenu.awardsListGroup->y -= height;
}

void BuildingAcademyMenuClass::enterFrame() {
    guard("BuildingAcademyMenuClass.enterFrame", [&] {
        // The listener ends itself once its window, its list, the next level or USER is gone. This
        // covers the ways a window can vanish without its close function.
        if (!interface || !researchMenuInterface || !researchMenu.requirementsListGroup || !nextResearchLevel() || !USER) {
            if (frameListener_) stage().loop().removeFrameListener(*frameListener_);
            frameListener_.reset();
            return;
        }
        checkObjectRequirementsStatus();
        // The gold price and the two buttons depend on the same resources as the lines, so they
        // are refreshed in the same frame.
        setButtonsEnable();
    });
}

// {"categoryId":"2","typeId":"3","level":1,"userTypeId":"17"}: only a research record changes the
// academy; the ends of training, treatment, crafting and rituals come here too.
void BuildingAcademyMenuClass::endProgressListner(json& p) {
    guard("BuildingAcademyMenuClass.endProgressListner", [&] {
        if (isRemoved() || !interface || !p.is_object()) return;
        const std::string category = records::idText(records::at(p, "categoryId"));
        const std::string type = records::idText(records::at(p, "typeId"));
        // The ends of other processes are told from a research by their data: both ids must be
        // present and name a type the game data knows.
        if (category.empty() || type.empty() || !records::at(DATA, "researches", category, type).is_object()) return;
        const double reached = records::number(records::at(p, "level"));
        if (auto panel = inProgressGroup.lock()) {
            // Takes back the height that checkResearchInProgress added. It hangs on the panel
            // being there, so a research that had none does not shrink the layout.
            interfaceHeight -= inProgressHeight;
            panel->removeSelf();
            inProgressGroup = {};
            inProgressBar.reset();
            changeCategoriesGroupHeight();
        }
        // Ids are compared as numbers, so two spellings of one number still match. A tree open on
        // another category needs no update.
        if (categoryTreeInterface && categoryId && records::number(json(*categoryId)) == records::number(json(category))) {
            auto tile = researchesTypeGroup.find(type);
            if (tile != researchesTypeGroup.end()) refreshTile(tile->second, reached, levelCount(category, type));
            const json* record = researchLevelRecord(category, type, reached);
            // The finished level lists the types it helps to open, so only those tiles are looked
            // at again and not the whole tree.
            const json opens = record ? records::at(*record, "giveResearches") : json();
            for (const auto& [opened, value] : records::asMap(opens).items()) {
                auto dependent = researchesTypeGroup.find(opened);
                // A type without a tile in this tree, or one that is already open, needs nothing.
                if (dependent == researchesTypeGroup.end() || dependent->second.notLock) continue;
                const double at = getUserResearchTypeLevel(opened);
                if (checkResearchLock(category, opened, at)) {
                    Tile& unlocked = dependent->second;
                    unlocked.notLock = true;
                    if (unlocked.lockBg) unlocked.lockBg->isVisible = false;
                    if (unlocked.lock) unlocked.lock->isVisible = false;
                    // An open type has its prerequisites reached, so its pieces are lit without
                    // asking which prerequisite each belongs to.
                    for (auto& [key, piece] : connections[opened])
                        if (piece) piece->fill = lit;
                } else {
                    // The type still waits for something else, so only the pieces of the
                    // prerequisites it has reached are lit.
                    checkConnectorsEnable(category, opened, at);
                }
            }
        }
        if (researchMenuInterface && !typeId.empty()) {
            // The finished research is the one on show: the window moves to the new level and is
            // refilled from it, and the start buttons return in place of the bar.
            if (records::number(json(type)) == records::number(json(typeId))) {
                // Set before the calls below, because the values, the time, the price and the
                // lists are worked out from researchLevel.
                researchLevel = reached;
                createCurrentAndNextValues();
                const json* next = nextResearchLevel();
                const json* timed = next ? next : researchLevelRecord(category, type, 1);
                if (researchMenu.time && timed) {
                    const double speed = records::number(records::at(user(), "bonuses", "researchSpeed", "value"));
                    researchMenu.time->setText(
                        string::timeFormat(troops::researchSeconds(records::number(records::at(*timed, "createTime")), speed)));
                }
                setButtonsEnable();
                if (researchMenu.buttonsGroup) researchMenu.buttonsGroup->isVisible = true;
                if (auto bar = researchMenu.progressBarGroup.lock()) bar->isVisible = false;
                createReseachRequirementsAndAwards();
            } else {
                // Another type finished while this window was open. Its own level stays, but the
                // end may have freed the queue, so the buttons are worked out again and the
                // full-queue line can go.
                setButtonsEnable();
                if (freeResearchSlot(false)) dropFullQueueLine();
            }
        }
    });
}

void BuildingAcademyMenuClass::currentBuildUpgradeBuildingResponseListner() {
    guard("BuildingAcademyMenuClass.currentBuildUpgradeBuildingResponseListner", [&] {
        // Gives the room of the main window's progress bar to the category panels: 90 pixels less
        // above them makes each of the three 30 higher.
        interfaceHeight -= progressBarOnMainWindowHeight;
        changeCategoriesGroupHeight();
    });
}

void BuildingAcademyMenuClass::hide() {
    guard("BuildingAcademyMenuClass:hide", [&] {
        // The listener stops first, as it works on the window and lists that are dropped below.
        if (frameListener_) stage().loop().removeFrameListener(*frameListener_);
        frameListener_.reset();
        // A value of 0 means that no arrow is moving, so it is reset once the transition is
        // cancelled.
        if (arrowTransition) stage().loop().transitions().cancel(arrowTransition);
        arrowTransition = 0;
        // The two windows are removed one by one and their handles emptied, so a frame or a
        // finished research that comes later finds nothing to update.
        for (auto* window : {&categoryTreeInterface, &researchMenuInterface})
            if (auto node = window->lock()) node->removeSelf();
        categoryTreeInterface = researchMenuInterface = {};
        researchesTypeGroup.clear();
        connections.clear();
        // With the panels forgotten, a later changeCategoriesGroupHeight builds them anew and does
        // not try to re-fit old ones.
        categoryPanels.clear();
        researchMenu = {};
        inProgressBar.reset();
        // The base class hides the menu itself last, after this class has let go of its own
        // windows and listeners.
        BuildingMenuClass::hide();
    });
}

}  // namespace client
