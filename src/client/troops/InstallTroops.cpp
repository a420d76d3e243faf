#include "client/troops/InstallTroops.h"

#include "client/Services.h"
#include "client/troops/BuildingAcademyMenuClass.h"
#include "client/troops/BuildingHospitalMenuClass.h"
#include "client/troops/ResearchAnswers.h"
#include "client/troops/UnitInfoClass.h"
#include "client/troops/UnitInterfaceConstructor.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

namespace {

// Added once per process; the town's own building makers leave these names to them.
void addMaker(const std::string& name, ScreenMakers::Maker maker) {
    if (!screenMakers().find(name)) screenMakers().add(name, std::move(maker));
}

}  // namespace

void installTroops() {
    services().answers.add(registerResearchAnswers);
    addMaker("buildingMenu8", [] { return BuildingBarracksMenuClass::create("8"); });
    addMaker("buildingMenu9", [] { return BuildingAcademyMenuClass::create(); });
    addMaker("buildingMenu10", [] { return BuildingWallMenuClass::create(); });
    addMaker("buildingMenu11", [] { return BuildingHospitalMenuClass::create(); });
    addMaker("unitInfoMenu", [] { return UnitInfoClass::create(); });
}

}  // namespace client
