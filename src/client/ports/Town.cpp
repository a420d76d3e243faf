// The Town port's defaults: what services().port<Town>() gives while no subsystem installed one.
#include "client/ports/Town.h"

#include "client/Services.h"

namespace client {

std::shared_ptr<RootClass> Town::create() {
    reportMissing("FarmClass");
    return nullptr;
}
engine::Handle<engine::Group> Town::farmGroup(RootClass&) { return {}; }
void Town::checkBuildingUpdateAnchors() { reportMissing("farmManager:checkBuildingUpdateAnchors"); }
void Town::updateAnchorsForHospital() { reportMissing("farmManager:updateAnchorsForHospital"); }
void Town::takeDrag(const engine::TouchEvent&) { reportMissing("farmManager:touch"); }
void Town::showBuildingQuestsHelperArrow() { reportMissing("farmManager:showBuildingQuestsHelperArrow"); }

}  // namespace client
