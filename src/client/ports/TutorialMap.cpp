/*
 * Stands in for the tutorial's map by answering as if it did not exist: create fails and the
 * queries give empty values. Creating the map and handing it a cell or a march are reported as
 * missing, while the queries and both removals stay silent.
 */
#include "client/ports/TutorialMap.h"

#include "client/Services.h"

namespace client {

bool TutorialMap::create() {
    reportMissing("tutorialMap:new");
    return false;
}
bool TutorialMap::exists() { return false; }
void TutorialMap::closeAndRemove() {}
void TutorialMap::remove() {}
std::optional<std::pair<int, int>> TutorialMap::fieldCell() { return std::nullopt; }
std::string TutorialMap::fieldAreaId() { return {}; }
engine::Handle<engine::DisplayObject> TutorialMap::fieldPicture() { return {}; }
void TutorialMap::showCellInfo(nlohmann::json&) { reportMissing("tutorialMap:showCellInfo"); }
void TutorialMap::createMarchResponse(nlohmann::json&) { reportMissing("tutorialMap:createMarchResponse"); }
void TutorialMap::checkMarchEndResponse(const nlohmann::json&) { reportMissing("tutorialMap:checkMarchEndResponse"); }

}  // namespace client
