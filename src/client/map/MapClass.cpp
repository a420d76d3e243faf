/*
 * Shows the world map as a window of reusable cells on a layer that the player drags. goToCell
 * fills the window around a place; drags and the glide after them move the layer, and once a strip
 * has moved out of view its cells are placed again on the opposite side. What stands on a cell
 * comes from `areasInfo`, a cache by area that is filled on demand: the first cell of an unknown
 * area requests it, and updateArea stores the answer. Change answers patch the cache and, if it is
 * in the window, the cell. remove() has to stop the glide and the marches' movements before the
 * display objects go.
 */
#include "client/map/MapClass.h"

#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::idText;
using engine::records::isSet;
using engine::records::number;
using nlohmann::json;

namespace {

// Takes a copy of the sizes while the view is built. Later changes to the constants or the screen
// do not reach a view that already stands.
world::Geometry geometryNow() {
    if (!CONSTANT) throw std::runtime_error("there are no constants");
    world::Geometry g;
    g.screenWidth = config_data._W;
    g.screenHeight = config_data._H;
    g.cellWidth = CONSTANT->cellWidth;
    g.cellHeight = CONSTANT->cellHeight;
    g.cellsInRowInScreen = CONSTANT->cellsInRowInScreen;
    g.cellsInColInScreen = CONSTANT->cellsInColInScreen;
    g.cellInRow = CONSTANT->cellInRow;
    g.cellInCol = CONSTANT->cellInCol;
    g.cityWidth = CONSTANT->cityWidth;
    g.cityHeight = CONSTANT->cityHeight;
    return g;
}

// Puts the request into its envelope, such as
// {"route":"getAreasInfo","p":{"areaId":"20101","K":1}}, and throws if there is no link to send it
// on.
void send(const std::string& route, json p) {
    if (!networkManager) throw std::runtime_error("there is no server link");
    json envelope = {{"route", route}, {"p", std::move(p)}};
    networkManager->send(envelope);
}

}  // namespace

// Construction and build are two steps because build hands out weak_from_this, which is empty
// until a shared_ptr owns the object.
std::shared_ptr<MapClass> MapClass::create() {
    return guard("MapClass:new", [&]() -> std::shared_ptr<MapClass> {
        auto view = std::make_shared<MapClass>();
        view->build();
        return view;
    });
}

// The order matters: geometry sets the drag bounds and the number of rows, the sheets are handed
// to the cells, the layer is the parent of the row groups, and the row groups must stand before
// goToCell puts cells into them.
void MapClass::build() {
    geometry = geometryNow();
    engine::Stage& stage = client::stage();
    mapImageSheet = stage.newImageSheet("images/map/mapSquare.png", 256, 256, 20);
    objectsSheet = stage.newImageSheet("images/map/mapObjects.png", 256, 256, 14);
    for (const std::string& kind : variant_.npcKinds)
        npcSheets[kind] = stage.newImageSheet("images/map/npc/" + kind + ".png", 256, 256, 6);
    // Must exist before createSlideGroup, which stores the layer in it.
    interface.emplace();
    createSlideGroup();
    createRowGroups();
    beforeFirstWindow();
    goToCell();
    if (variant_.drawsStoredMarches) createMarches();
}

// The map layer in display layer 0: it takes the drags of the map (and of its cells, which hand them
// on), glides after a flick and moves the cells a drag brings into view.
void MapClass::createSlideGroup() {
    // Without a display layer 0 the map's group is made with no parent given.
    engine::Group* layer0 = globalGroup[0] ? globalGroup[0].get() : nullptr;
    mainMap = client::stage().newGroup(layer0);
    mainMap->name = "mainMap";
    interface->group = mainMap;
    drag.bounds = world::dragBounds(geometry);
    // The listener hangs on the layer, which this view holds. A shared_ptr in it would keep the
    // view alive through its own layer.
    std::weak_ptr<MapClass> weak = weak_from_this();
    mainMap->addTouchListener([weak](const engine::TouchEvent& event) {
        if (auto self = weak.lock()) return self->touch(event);
        return false;
    });
}

void MapClass::createRowGroups() {
    // Half a screen of rows plus one, rounded up: with 9 rows on the screen 9 / 2.0 + 1 = 5.5
    // becomes 6. Groups then run from row -6 to 6 rows past `worldCells`, so a window at the edge
    // of the world still finds groups for its outer rows.
    const long long reach = static_cast<long long>(std::ceil(geometry.cellsInColInScreen / 2.0 + 1));
    engine::Stage& stage = client::stage();
    for (long long row = -reach; row <= world::worldCells + reach; ++row) positionsGrpoups[row] = stage.newGroup(mainMap.get());
}

// The map holds positions counted from 1, hence the -1. Null means that the place is not in the
// window now, which callers take as nothing to redraw.
CellClass* MapClass::cellAt(const std::string& key) {
    auto found = allCellsByCoordinat.find(key);
    if (found == allCellsByCoordinat.end()) return nullptr;
    return cells.at(static_cast<size_t>(found->second - 1)).get();
}

void MapClass::requestArea(const std::string& area) {
    // The empty entry is set before the answer arrives and marks the area as asked for. Without it
    // each further cell of the same area would send its own request.
    areasInfo[area] = json::object();
    send("getAreasInfo", {{"areaId", area}, {"K", 1}});
}

void MapClass::drawFromCache(CellClass& cell, const std::string& key) {
    // An unknown area is requested and the cell stays without an object until updateArea brings
    // the records. An area that is known but has no record for this key draws nothing.
    if (!areasInfo.contains(cell.areaId)) {
        requestArea(cell.areaId);
        return;
    }
    const json& area = areasInfo[cell.areaId];
    if (area.is_object() && area.contains(key)) cell.addObject(area[key]);
}

// Makes the cell at `index`, or moves the one already there to a new place. Indexes count from 1
// and a new one must be exactly one past the end, because the new cell is appended.
CellClass& MapClass::placeCell(int index, long long x, long long y) {
    const std::string id = std::to_string(world::cellId(x, y));
    std::shared_ptr<CellClass> cell;
    if (static_cast<size_t>(index) > cells.size()) {
        CellClass::Options options;
        options.id = id;
        options.x = x;
        options.y = y;
        options.imageSheet = mapImageSheet;
        options.objectsSheet = objectsSheet;
        options.npcSheets = npcSheets;
        options.mainGroup = mainMap;
        options.geometry = geometry;
        // The cells belong to this view, so their callback holds it weakly. Through it a touch
        // that began on a cell is handed to the map's own touch handling and becomes a drag.
        std::weak_ptr<MapClass> weak = weak_from_this();
        options.handOver = [weak](const engine::TouchEvent& began) {
            if (auto self = weak.lock()) self->touch(began);
        };
        cell = CellClass::create(std::move(options));
        if (!cell) throw std::runtime_error("a cell could not be made");
        cells.push_back(cell);
    } else {
        cell = cells[static_cast<size_t>(index - 1)];
        // The cell object is used again for another place, at the layer's present scale.
        cell->rebuild(id, x, y, mainMap->xScale, mainMap->yScale);
    }
    // A cell that stays in its row keeps its place in it (cells of a row do not overlap): moving a
    // strip of cells through the rows' children a frame would make the glide allocate.
    auto row = positionsGrpoups.find(y);
    if (row != positionsGrpoups.end() && cell->parts.group && cell->parts.group->parent() != row->second.get())
        row->second->insert(cell->parts.group);
    const std::string key = world::cellKey(x, y);
    // Reuses the map entry that changeScreenArea took out and gives it the new key, so a strip
    // shift allocates no new entry. This works only while the key is free: inserting over an
    // existing key would leave the old index in place, so that case goes through the assignment
    // below.
    if (spareCellEntry_ && !allCellsByCoordinat.contains(key)) {
        spareCellEntry_.key() = key;
        spareCellEntry_.mapped() = index;
        allCellsByCoordinat.insert(std::move(spareCellEntry_));
        spareCellEntry_ = {};
    } else {
        allCellsByCoordinat[key] = index;
    }
    cellPlaced(*cell, key);
    return *cell;
}

// Centres the window on the given cell. A missing coordinate is taken from the player's castle,
// and without a castle it is 1.
void MapClass::goToCell(std::optional<double> cellX, std::optional<double> cellY) {
    guard(variant_.labels->goToCell, [&] {
        // Static because `castle` refers into the object it was looked up in, which must outlive
        // this line.
        static const json noPlayer = json::object();
        const json& castle = engine::records::at(USER ? USER->fields : noPlayer, "castle");
        const auto X = world::whole(cellX ? *cellX : number(engine::records::at(castle, "X"), 1));
        const auto Y = world::whole(cellY ? *cellY : number(engine::records::at(castle, "Y"), 1));
        // The lookup is cleared but `cells` stays. Counting from 1 again therefore reuses the
        // cells of the old window, and only the first call has to make them.
        allCellsByCoordinat.clear();
        const world::Window w = world::windowAround(geometry, X, Y);
        minX = w.minX;
        maxX = w.maxX;
        minY = w.minY;
        maxY = w.maxY;
        // Cells are numbered row by row: in a window 5 wide and 3 high the first row gets 1 to 5
        // and the last cell is 15.
        int index = 1;
        for (long long y = minY; y <= maxY; ++y)
            for (long long x = minX; x <= maxX; ++x) showWindowCell(placeCell(index++, x, y), world::cellKey(x, y));
        const world::Point layer = world::layerPositionFor(geometry, X, Y);
        mainMap->x = layer.x;
        mainMap->y = layer.y;
        // Distance left from an earlier drag belongs to the old window and would make the next
        // strip shift come at the wrong moment.
        drag.ourDeltaX = drag.ourDeltaY = 0;
        if (L) L->loading(false);
    });
}

void MapClass::close() {
    guard(variant_.labels->close, [&] {
        json areas = json::array();
        // Lists the cached areas, including those asked for and not yet answered. Ids that are not
        // above 0 are left out.
        for (const auto& [area, cached] : areasInfo.items())
            if (number(json(area), 0) > 0) areas.push_back(area);
        send("closeGlobalMap", {{"areas", areas}});
    });
}

// {"areaId":"20101","cells":{"1005.1003":{"objectType":1,…}},"mapMarches":{"77":{…}}}
void MapClass::updateArea(json& p) {
    guard(variant_.labels->updateArea, [&] {
        const std::string area = idText(p.value("areaId", json()));
        // The id is the key of the cache, so an answer without it is refused and not stored under
        // an empty name.
        if (area.empty()) throw std::runtime_error("an area answer without its area");
        const json cellsOfArea = engine::records::asMap(p.value("cells", json()));
        for (const auto& [key, record] : cellsOfArea.items())
            if (CellClass* cell = cellAt(key)) cell->addObject(record);
        // The whole area is replaced and not merged, so records missing from the new answer
        // disappear from the cache as well.
        areasInfo[area] = cellsOfArea;
        // Marches come along with the area and are drawn only if there are some.
        if (p.contains("mapMarches") && p["mapMarches"].is_object() && !p["mapMarches"].empty())
            mapMarchesVisualize(p["mapMarches"]);
    });
}

void MapClass::placeChange(json& records) {
    // Shared by resource and npc places. Each record is an addition ("a") or a deletion ("d");
    // other types change nothing.
    if (!records.is_array() && !records.is_object()) throw std::runtime_error("place changes are no list");
    for (auto& record : records) {
        const auto x = world::whole(number(record.value("x", json()), 0));
        const auto y = world::whole(number(record.value("y", json()), 0));
        // The area is worked out from the coordinates, as these records need not carry one.
        const std::string area = world::areaId(x, y);
        const std::string key = world::cellKey(x, y);
        const std::string type = idText(record.value("type", json()));
        CellClass* cell = cellAt(key);
        if (type == "a") {
            // `type` says what happened and not what stands there, so it is removed before the
            // record is stored. {"type":"a","x":7,"y":3,"objectType":3} is kept as
            // {"x":7,"y":3,"objectType":3}.
            json stored = record;
            stored.erase("type");
            // An area not asked for yet gets no entry: it is requested whole when it comes into view.
            if (areasInfo.contains(area)) areasInfo[area][key] = stored;
            if (cell) cell->addObject(stored);
        } else if (type == "d") {
            if (areasInfo.contains(area) && areasInfo[area].is_object()) areasInfo[area].erase(key);
            // The cell is cleared even if its area is not cached, since it may still be showing
            // the object.
            if (cell) cell->removeObject();
        }
    }
}

void MapClass::resourcePlaceChange(json& records) {
    guard(variant_.labels->resourcePlaceChange, [&] { placeChange(records); });
}

void MapClass::npcPlaceChange(json& records) {
    guard(variant_.labels->npcPlaceChange, [&] { placeChange(records); });
}

void MapClass::castlePlaceChange(json& record) {
    guard(variant_.labels->castlePlaceChange, [&] {
        // Unlike placeChange this takes the area from the record itself, and it handles one record
        // at a time; the caller loops over the list.
        const auto x = world::whole(number(record.value("x", json()), 0));
        const auto y = world::whole(number(record.value("y", json()), 0));
        const std::string key = world::cellKey(x, y);
        const std::string area = idText(record.value("areaId", json()));
        const std::string type = idText(record.value("type", json()));
        if (type == "a") {
            if (areasInfo.contains(area) && areasInfo[area].is_object()) areasInfo[area][key] = record;
            // The fallbacks -1 here and -2 below differ, so a castle without an owner is not taken
            // for that of a player without an id.
            const double own = USER ? number(json(USER->userId), -1) : -1;
            if (number(record.value("userId", json()), -2) == own) {
                // The player's own castle moves the whole window to its new place, wherever the
                // map was looking. Someone else's is redrawn only if its cell is in the window.
                goToCell(static_cast<double>(x), static_cast<double>(y));
            } else if (CellClass* cell = cellAt(key)) {
                cell->addObject(record);
            }
        } else if (type == "d") {
            if (areasInfo.contains(area) && areasInfo[area].is_object()) areasInfo[area].erase(key);
            if (CellClass* cell = cellAt(key)) cell->removeObject();
        }
    });
}

void MapClass::updateCellObject(const json& record) {
    guard(variant_.labels->updateCellObject, [&] {
        const std::string area = idText(record.value("areaId", json()));
        const std::string key = world::cellKey(world::whole(number(record.value("x", json()), 0)),
                                                world::whole(number(record.value("y", json()), 0)));
        // A change is a partial record and needs a cached one to complete. Without that nothing is
        // drawn, even if the cell is in the window.
        if (!areasInfo.contains(area) || !areasInfo[area].is_object() || !areasInfo[area].contains(key)) return;
        json& cached = areasInfo[area][key];
        // Merging {"shieldFlag":1} changes that one field and keeps the rest, and the cell then
        // gets the full cached record, not just the change.
        for (const auto& [field, value] : record.items()) cached[field] = value;
        if (CellClass* cell = cellAt(key)) cell->updateCellObject(cached);
    });
}

void MapClass::changeCastleImage(const json& castle) {
    guard(variant_.labels->changeCastleImage, [&] {
        const auto x = world::whole(number(castle.value("x", json()), 0));
        const auto y = world::whole(number(castle.value("y", json()), 0));
        const std::string area = world::areaId(x, y);
        const std::string key = world::cellKey(x, y);
        if (!areasInfo.contains(area) || !areasInfo[area].is_object() || !areasInfo[area].contains(key)) return;
        json& cached = areasInfo[area][key];
        // The castle's `level` is stored under `objectLevel`, the name the cell records use.
        cached["objectLevel"] = castle.value("level", json());
        if (CellClass* cell = cellAt(key)) cell->updateCellObject(cached);
    });
}

void MapClass::showCellInfo(json& p) {
    guard(variant_.labels->showCellInfo, [&] {
        const std::string key = world::cellKey(world::whole(number(p.value("x", json()), 0)),
                                                world::whole(number(p.value("y", json()), 0)));
        // The popup data is a copy with shared ownership, so it does not depend on how long the
        // answer lives.
        if (CellClass* cell = cellAt(key)) cell->showInfo(std::make_shared<json>(p));
    });
}

void MapClass::closeCellInfoPopup(int cellId) {
    guard(variant_.labels->closeCellInfoPopup, [&] {
        // `cellId` is the cell's position in `cells`, counted from 1, and not the id that
        // world::cellId works out from coordinates.
        if (cellId < 1 || static_cast<size_t>(cellId) > cells.size()) return;
        const auto& cell = cells[static_cast<size_t>(cellId - 1)];
        if (cell && cell->infoPopupOpen()) cell->infoPopup->close();
    });
}

// --- dragging and gliding -------------------------------------------------------------------------

bool MapClass::touch(const engine::TouchEvent& event) {
    // The same handler serves touches on the layer and those handed over by cells. It reports the
    // event as handled whatever happens inside.
    guard(variant_.labels->scrollTouch, [&] {
        engine::Input& input = stage().input();
        switch (event.phase) {
            case engine::TouchPhase::began:
                // With the focus set, the later events of this touch come to the layer even if the
                // touch began on a cell. It is given back when the touch ends or is cancelled.
                input.setFocus(mainMap.get(), event.id);
                // Touching the map catches a running glide. The panels are not faded back in,
                // because they are hidden again just below.
                stopGlide(false);
                drag.glide.lastTime = static_cast<double>(event.time);
                drag.startX = drag.prevPosX = event.x;
                drag.startY = drag.prevPosY = event.y;
                drag.deltaX = drag.deltaY = 0;
                drag.glide.velocityX = drag.glide.velocityY = 0;
                services().port<ProcessPanel>().showHideAnimation(false);
                services().port<Header>().mapAnimateRightButtons(false);
                // This flag runs opposite to the two above: true while the map is being moved,
                // false once it rests.
                services().port<Navigation>().mapShowHideAnimation(true);
                break;
            case engine::TouchPhase::moved: {
                // Measured from the last position the map followed. `prevPos` stays put while an
                // axis is blocked, so at the edge the finger has to come back to where the map
                // stopped before the map moves again.
                drag.deltaX = event.x - drag.prevPosX;
                drag.deltaY = event.y - drag.prevPosY;
                if (world::moveAllowed(mainMap->x, drag.deltaX, drag.bounds.minX, drag.bounds.maxX)) {
                    mainMap->x += drag.deltaX;
                    // Adds up the distance that the strip check compares with the size of a cell.
                    drag.ourDeltaX += drag.deltaX;
                    drag.prevPosX = event.x;
                }
                if (world::moveAllowed(mainMap->y, drag.deltaY, drag.bounds.minY, drag.bounds.maxY)) {
                    mainMap->y += drag.deltaY;
                    drag.ourDeltaY += drag.deltaY;
                    drag.prevPosY = event.y;
                }
                stripShiftCheck();
                showCentreCell();
                break;
            }
            case engine::TouchPhase::ended:
            case engine::TouchPhase::cancelled: {
                // `lastTime` still holds the time of the first touch, as moving does not change
                // it, so it must be read before the next line overwrites it. A touch from 1000 to
                // 1100 gives a duration of 300.
                const double duration = 3 * (static_cast<double>(event.time) - drag.glide.lastTime);
                drag.glide.lastTime = static_cast<double>(event.time);
                const world::Point velocity =
                    world::releaseVelocity(event.x - drag.startX, event.y - drag.startY, duration);
                drag.glide.velocityX = velocity.x;
                drag.glide.velocityY = velocity.y;
                // Started even if the map was let go at rest, because the glide's stop is what
                // brings the panels back.
                startGlide(event.time);
                input.releaseFocus(event.id);
                break;
            }
        }
    });
    return true;
}

// The glide's counterpart to a finger's move. The axes are tested one by one, so a map held at one
// edge still slides along it.
void MapClass::applyMove(double dx, double dy) {
    drag.deltaX = dx;
    drag.deltaY = dy;
    if (world::moveAllowed(mainMap->x, dx, drag.bounds.minX, drag.bounds.maxX)) {
        mainMap->x += dx;
        drag.ourDeltaX += dx;
    }
    if (world::moveAllowed(mainMap->y, dy, drag.bounds.minY, drag.bounds.maxY)) {
        mainMap->y += dy;
        drag.ourDeltaY += dy;
    }
    stripShiftCheck();
    showCentreCell();
}

void MapClass::glideWith(double velocityX, double velocityY) {
    drag.glide.velocityX = velocityX;
    drag.glide.velocityY = velocityY;
    // Set to now so that the first frame measures from this moment and not from the last touch.
    drag.glide.lastTime = static_cast<double>(loop().now());
    startGlide(loop().now());
}

void MapClass::startGlide(int64_t) {
    // There is at most one listener. A glide already running just goes on with the new velocities.
    if (glideListener_) return;
    // The listener holds a plain `this`, so it must be taken off before the view goes away;
    // remove() does that first.
    glideListener_ = everyFrame([this](int64_t now) { glideFrame(now); });
}

void MapClass::stopGlide(bool fadeBack) {
    // The loop may already be gone when the program shuts down. The handle is dropped in either
    // case, so that a new glide can start.
    if (glideListener_ && platform().loop) loop().removeFrameListener(*glideListener_);
    glideListener_.reset();
    // The next glide must begin with the resting friction, whatever this one had reached.
    drag.glide.friction = world::restFriction;
    if (fadeBack) {
        services().port<ProcessPanel>().showHideAnimation(true);
        services().port<Header>().mapAnimateRightButtons(true);
        services().port<Navigation>().mapShowHideAnimation(false);
    }
}

void MapClass::glideFrame(int64_t now) {
    guard(variant_.labels->scrollEnterFrame, [&] {
        // The layer can be taken from the display while a glide runs; then the listener ends
        // itself before touching it.
        if (!mainMap || mainMap->isRemoved()) {
            stopGlide(false);
            return;
        }
        const world::GlideFrame frame = world::glideFrame(drag.glide, static_cast<double>(now));
        if (frame.stopped) {
            stopGlide(true);
            return;
        }
        applyMove(frame.dx, frame.dy);
    });
}

void MapClass::showCentreCell() {
    const auto [cx, cy] = world::centreCell(geometry, mainMap->x, mainMap->y);
    // {"x": 1003, "y": 998}, its members made once and given new numbers in place at every move
    if (!centreCell_.is_object()) centreCell_ = {{"x", 0}, {"y", 0}};
    centreCell_["x"] = cx;
    centreCell_["y"] = cy;
    services().port<Navigation>().changeCoordinats(centreCell_);
}

void MapClass::stripShiftCheck() {
    guard(variant_.labels->scrollAddCells, [&] {
        // Columns are dealt with before rows, and the row strip uses `minX` and `maxX` as they
        // stand after the column step. A diagonal drag can therefore shift both in one call.
        const world::AxisShift columns = world::shiftAxis(drag.ourDeltaX, drag.deltaX, geometry.cellWidth * mainMap->xScale,
                                                          minX, maxX, geometry.cellInRow);
        if (columns.strip > 0) {
            // Both ends of a strip are inclusive, hence the -1: two columns from 10 on are 10 and
            // 11.
            changeScreenArea(columns.oldFirst, columns.oldFirst + columns.strip - 1, minY, maxY, columns.newFirst,
                             columns.newFirst + columns.strip - 1, minY, maxY);
        }
        // A row counts as half of the scaled cell height: a height of 100 at scale 1 gives a step
        // of 50.
        const world::AxisShift rows = world::shiftAxis(drag.ourDeltaY, drag.deltaY,
                                                       geometry.cellHeight * mainMap->yScale * 0.5, minY, maxY,
                                                       geometry.cellInCol);
        if (rows.strip > 0) {
            changeScreenArea(minX, maxX, rows.oldFirst, rows.oldFirst + rows.strip - 1, minX, maxX, rows.newFirst,
                             rows.newFirst + rows.strip - 1);
        }
    });
}

// Moves the cells of the old rectangle to the places of the new one without making or dropping a
// cell. When the column x = 10 leaves and x = 20 comes in, the cell of (10, 5) goes to (20, 5) and
// so on down the rows.
void MapClass::changeScreenArea(long long oldMinX, long long oldMaxX, long long oldMinY, long long oldMaxY,
                                long long newMinX, long long newMaxX, long long newMinY, long long newMaxY) {
    guard(variant_.labels->changeScreenArea, [&] {
        // Taken in the order the old cells are met, so a column's cells keep their rows.
        std::vector<ScreenTarget>& targets = screenTargets_;
        // Clearing keeps the vector's memory, so repeated shifts do not allocate again.
        targets.clear();
        for (long long y = newMinY; y <= newMaxY; ++y)
            for (long long x = newMinX; x <= newMaxX; ++x) targets.push_back({x, y});
        size_t next = 0;
        for (long long y = oldMinY; y <= oldMaxY; ++y)
            for (long long x = oldMinX; x <= oldMaxX; ++x) {
                const std::string oldKey = world::cellKey(x, y);
                auto found = allCellsByCoordinat.find(oldKey);
                // An old place without a cell uses up no target, and nothing is moved once the
                // targets run out.
                if (found == allCellsByCoordinat.end() || next == targets.size()) continue;
                // Read before the entry is taken out, because extracting it makes `found` invalid.
                const int index = found->second;
                // Removes the old key and keeps its entry for placeCell, which gives it the new
                // key.
                spareCellEntry_ = allCellsByCoordinat.extract(found);
                const ScreenTarget target = targets[next++];
                // The moved cell is filled from the cache, and this is where an area coming into
                // view for the first time is requested.
                drawFromCache(placeCell(index, target.x, target.y), world::cellKey(target.x, target.y));
            }
    });
}

void MapClass::remove() {
    // Comes first, so that no frame moves a layer whose cells are being taken down.
    stopGlide(false);
    for (auto& [id, march] : marches)
        if (march.move && platform().loop) loop().transitions().cancel(*march.move);
    marches.clear();
    // Popups are closed while their owners still exist.
    if (marchArmyPopup && marchArmyPopup->isOpen()) marchArmyPopup->close();
    marchArmyPopup.reset();
    for (auto& cell : cells) {
        if (!cell) continue;
        if (cell->infoPopupOpen()) cell->infoPopup->close();
        cell->remove();
    }
    cells.clear();
    // The lookup holds positions in `cells` and is worthless once those are gone.
    allCellsByCoordinat.clear();
    positionsGrpoups.clear();
    if (mainMap) mainMap->removeSelf();
    // The base class cleans up last, after the map's own objects.
    GameDesignClass::remove();
}

}  // namespace client
