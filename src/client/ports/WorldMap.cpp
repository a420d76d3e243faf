// The WorldMap port's defaults: what services().port<WorldMap>() gives while no subsystem installed one.
#include "client/ports/WorldMap.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"

namespace client {

std::shared_ptr<RootClass> WorldMap::create() {
    reportMissing("MapClass:new");
    return nullptr;
}
// An empty handle, so the caller has to test it before use.
engine::Handle<engine::Group> WorldMap::mainMap(RootClass&) { return {}; }
void WorldMap::close(RootClass&) { reportMissing("map:close"); }
bool WorldMap::shown() { return false; }
void WorldMap::goToCell(std::optional<double>, std::optional<double>) { reportMissing("map:goToCell"); }
// Gives the same answer as a cell that is out of view, so callers need no separate case for an
// absent map.
std::optional<int> WorldMap::allCellsByCoordinat(const std::string&) {
    reportMissing("map.allCellsByCoordinat");
    return std::nullopt;
}
void WorldMap::closeCellInfoPopup(int) { reportMissing("map:closeCellInfoPopup"); }
// Silent like the next one: with no map there is no castle picture or army to redraw.
void WorldMap::changeCastleImage(const nlohmann::json&) {}
void WorldMap::restartMarch(const std::string&) {}

}  // namespace client
