/*
 * Connects the world map to the rest of the client through ports, so that other screens can reach
 * it without knowing its classes. `installMap` puts the ports, answer handlers, window makers and
 * popup stencils in place. The ports keep no view of their own: each call looks up the map or
 * march window shown at that moment, and does nothing or returns an empty value when there is
 * none.
 */
#include "client/map/InstallMap.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/map/MapAnswers.h"
#include "client/map/MapClass.h"
#include "client/map/MapNotesMenuClass.h"
#include "client/map/MapStencils.h"
#include "client/map/MarchClass.h"
#include "client/map/MarchScoutingFullWindowPopupClass.h"
#include "client/map/PerlinClass.h"
#include "client/map/TutorialMapClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/ports/MarchWindow.h"
#include "client/ports/Navigation.h"
#include "client/ports/Topics.h"
#include "client/ports/TutorialMap.h"
#include "client/ports/WorldMap.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

namespace {

// `map` may hold another kind of view or one already removed; both give null, as does an empty
// `map`.
std::shared_ptr<MapClass> current() {
    auto view = std::dynamic_pointer_cast<MapClass>(map);
    return view && !view->isRemoved() ? view : nullptr;
}

// The map as its neighbours reach it: the one view in `map` while the map is shown.
class MapPort : public WorldMap {
public:
    std::shared_ptr<RootClass> create() override { return MapClass::create(); }
    engine::Handle<engine::Group> mainMap(RootClass& view) override {
        // The caller passes any root view, so one that is not a world map yields an empty handle.
        auto* world = dynamic_cast<MapClass*>(&view);
        return world ? world->mainMap : engine::Handle<engine::Group>();
    }
    void close(RootClass& view) override {
        if (auto* world = dynamic_cast<MapClass*>(&view)) world->close();
    }
    bool shown() override { return current() != nullptr; }
    void goToCell(std::optional<double> cellX, std::optional<double> cellY) override {
        if (auto view = current()) view->goToCell(cellX, cellY);
    }
    // Empty in two cases: no map is shown, or the map has no cell under this key.
    std::optional<int> allCellsByCoordinat(const std::string& key) override {
        auto view = current();
        if (!view) return std::nullopt;
        auto found = view->allCellsByCoordinat.find(key);
        if (found == view->allCellsByCoordinat.end()) return std::nullopt;
        return found->second;
    }
    void closeCellInfoPopup(int cellId) override {
        if (auto view = current()) view->closeCellInfoPopup(cellId);
    }
    void changeCastleImage(const nlohmann::json& castle) override {
        if (auto view = current()) view->changeCastleImage(castle);
    }
    // Reuses the handling of a march's end, with a locally built record whose flag marks it as a
    // restart.
    void restartMarch(const std::string& marchId) override {
        if (auto view = current()) view->checkMarchEndResponse({{"marchId", marchId}, {"restartProgressFlag", true}});
    }
};

// The send-march window as the tutorial sends its march from it.
class MarchWindowPort final : public MarchWindow {
public:
    bool shown() override { return window() != nullptr; }
    nlohmann::json sendUnits() override { return window() ? window()->sendUnits() : nlohmann::json::object(); }
    long long cellId() override { return window() ? window()->cellId : 0; }

private:
    // Looked up anew on each call, so no pointer to a closed window is kept. The result is null
    // when the shown menu is not a march window.
    static MarchClass* window() { return offered<MarchClass>(services().port<Navigation>().shownUniqueMenu()); }
};

}  // namespace

void installMap() {
    guard("map.installMap", [&] {
        // An existing generator is kept, so a repeated install does not replace it.
        if (!perlinNoise) perlinNoise = std::make_shared<PerlinClass>();
        services().adopt<WorldMap>(std::make_shared<MapPort>());
        services().adopt<TutorialMap>(makeTutorialMapPort());
        services().adopt<MarchWindow>(std::make_shared<MarchWindowPort>());
        services().answers.add(registerMapAnswers);
        // The makers run when a window is asked for, and each run builds a fresh one.
        screenMakers().addUnique("marchMenu", [] { return std::make_shared<MarchClass>(); });
        screenMakers().addUnique("marchScoutingMenu", [] { return std::make_shared<MarchScoutingFullWindowPopupClass>(); });
        screenMakers().addUnique("mapNotesMenu", [] { return std::make_shared<MapNotesMenuClass>(); });
        registerFieldPopupStencils(popupStencils());
        registerMapSearchPopupStencils(popupStencils());
    });
}

}  // namespace client
