/*
 * Runs the tutorial's map as a MapClass with its own settings and two records made on the client,
 * the player's castle and a resource field. beforeFirstWindow() works out both cells and their
 * keys; showWindowCell() and cellPlaced() then compare each cell's key with these to place the
 * records and name the field's picture. The port at the end gives the tutorial access through the
 * shared tutorialMap, and its queries and forwarded calls do nothing or return an empty result
 * when no live map exists.
 */
#include "client/map/TutorialMapClass.h"

#include <tuple>

#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/ports/TutorialMap.h"
#include "client/shell/Guard.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::idText;
using engine::records::number;
using nlohmann::json;

namespace {

// A free function, because the base class is constructed from this before any member of
// TutorialMapClass exists. The labels are handed over as a pointer, so they have to outlive the
// map.
MapClass::Variant tutorialVariant() {
    MapClass::Variant v;
    v.npcKinds = {"1"};  // no monster camp stands on this map: one sheet is enough for the cells
    v.drawsStoredMarches = false;
    v.armySheetByTargetType = true;
    v.lineCap = "Edge.png";
    v.mirrorFarCap = false;
    v.armyTapOpensPopup = false;
    v.labels = &tutorialMapLabels;
    return v;
}

// Doubles as a mark: cellPlaced() clears a picture's name only when it equals this one.
constexpr const char* fieldPictureName = "tutorialResourceField";

}  // namespace

TutorialMapClass::TutorialMapClass() : MapClass(tutorialVariant()) {}

std::shared_ptr<TutorialMapClass> TutorialMapClass::create() {
    return guard("TutorialMapClass:new", [&]() -> std::shared_ptr<TutorialMapClass> {
        auto view = std::make_shared<TutorialMapClass>();
        // Called on the finished object, since virtual calls made during the base constructor
        // would not reach the overrides of this class.
        view->build();
        return view;
    });
}

void TutorialMapClass::beforeFirstWindow() {
    // Stands in for the player's fields while USER is null, so the lookups below still have an
    // object to read.
    static const json noPlayer = json::object();
    const json& fields = USER ? USER->fields : noPlayer;
    const json& castle = engine::records::at(fields, "castle");
    const long long x = world::whole(number(engine::records::at(castle, "X"), 1));
    const long long y = world::whole(number(engine::records::at(castle, "Y"), 1));
    // The field's cell is derived from the castle's, so the castle's coordinates must be read
    // first.
    std::tie(tutorialResourceX, tutorialResourceY) = world::tutorialFieldCell(x, y);
    castleKey_ = world::cellKey(x, y);
    fieldKey_ = world::cellKey(tutorialResourceX, tutorialResourceY);
    const json& login = engine::records::at(fields, "login");
    // A login that is not a string is turned into text, so objectName is a string either way.
    castleRecord = {{"x", x},          {"y", y},           {"objectType", 1}, {"objectId", 2},
                    {"objectLevel", 1}, {"objectName", login.is_string() ? login : json(idText(login))},
                    {"userId", 0},      {"marchId", 0},     {"id", 1}};
    fieldRecord = {{"x", tutorialResourceX}, {"y", tutorialResourceY}, {"objectType", 2},
                   {"objectId", world::tutorialFieldKind}, {"objectLevel", 1}, {"userId", 0},
                   {"marchId", 0}, {"id", 2}};
}

void TutorialMapClass::showWindowCell(CellClass& cell, const std::string& key) {
    guard("TutorialMapClass:createScreenArea", [&] {
        json& area = areasInfo[cell.areaId];
        // Indexing creates a missing area as null; it must become an object before a key can be
        // stored in it.
        if (!area.is_object()) area = json::object();
        // The record is copied into the area again whenever its cell is shown, so changes made to
        // the area's copy do not reach fieldRecord or castleRecord.
        if (key == fieldKey_)
            area[key] = fieldRecord;
        else if (key == castleKey_)
            area[key] = castleRecord;
        if (area.contains(key)) cell.addObject(area[key]);
    });
}

void TutorialMapClass::cellPlaced(CellClass& cell, const std::string& key) {
    // The name follows the field as the pool re-targets its cells: the tutorial finds it by name.
    auto picture = cell.parts.resourcesBuildings.find(world::tutorialFieldKind);
    // A cell that has not made a picture of this kind has nothing to name.
    if (picture == cell.parts.resourcesBuildings.end() || !picture->second) return;
    if (key == fieldKey_)
        picture->second->name = fieldPictureName;
    else if (picture->second->name == fieldPictureName)
        picture->second->name = "";
}

engine::Handle<engine::DisplayObject> TutorialMapClass::fieldPicture() {
    CellClass* cell = cellAt(fieldKey_);
    if (!cell) return {};
    auto picture = cell->parts.resourcesBuildings.find(world::tutorialFieldKind);
    if (picture == cell->parts.resourcesBuildings.end()) return {};
    return picture->second;
}

namespace {

// A map that was removed but is still held in tutorialMap counts as absent, so create() can
// replace it.
std::shared_ptr<TutorialMapClass> current() {
    return tutorialMap && !tutorialMap->isRemoved() ? tutorialMap : nullptr;
}

class TutorialMapPort : public TutorialMap {
public:
    bool create() override {
        return guard("TutorialMapClass:create", [&] {
            // A second call keeps the live map and reports success.
            if (current()) return true;
            auto view = TutorialMapClass::create();
            if (!view) return false;
            // Behind the header, which shares display layer 0.
            view->mainMap->toBack();
            // Stored last, so an exception or a failed creation above leaves tutorialMap as it
            // was.
            tutorialMap = view;
            return true;
        });
    }
    bool exists() override { return current() != nullptr; }
    void closeAndRemove() override {
        guard("TutorialMapClass:closeAndRemove", [&] {
            // The local pointer keeps the view alive while it closes, even if tutorialMap is reset
            // meanwhile. The reference is then released whether or not there was a live view.
            if (auto view = current()) view->close();
            remove();
        });
    }
    void remove() override {
        // Tests tutorialMap itself rather than current(), so a view already marked as removed is
        // released too.
        if (tutorialMap) tutorialMap->remove();
        tutorialMap.reset();
    }
    std::optional<std::pair<int, int>> fieldCell() override {
        auto view = current();
        if (!view) return std::nullopt;
        return std::pair<int, int>(static_cast<int>(view->tutorialResourceX), static_cast<int>(view->tutorialResourceY));
    }
    std::string fieldAreaId() override {
        auto view = current();
        if (!view) return {};
        CellClass* cell = view->cellAt(world::cellKey(view->tutorialResourceX, view->tutorialResourceY));
        // A cell in view knows its area; for a field out of view the area is computed from the
        // coordinates.
        return cell ? cell->areaId : world::areaId(view->tutorialResourceX, view->tutorialResourceY);
    }
    engine::Handle<engine::DisplayObject> fieldPicture() override {
        auto view = current();
        return view ? view->fieldPicture() : engine::Handle<engine::DisplayObject>();
    }
    void showCellInfo(json& info) override {
        if (auto view = current()) view->showCellInfo(info);
    }
    void createMarchResponse(json& march) override {
        if (auto view = current()) view->createMarchResponse(march);
    }
    void checkMarchEndResponse(const json& change) override {
        if (auto view = current()) view->checkMarchEndResponse(change);
    }
};

}  // namespace

std::shared_ptr<TutorialMap> makeTutorialMapPort() { return std::make_shared<TutorialMapPort>(); }

}  // namespace client
