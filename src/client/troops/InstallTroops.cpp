#include "client/troops/InstallTroops.h"

#include "client/Services.h"
#include "client/troops/BuildingAcademyMenuClass.h"
#include "client/troops/BuildingHospitalMenuClass.h"
#include "client/troops/ResearchAnswers.h"
#include "client/troops/UnitInfoClass.h"
#include "client/troops/UnitInterfaceConstructor.h"
#include "client/buildings/BuildingMenuName.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

void installTroops() {
    services().answers.add(registerResearchAnswers);
    // The barracks, the academy, the wall and the hospital are the troops', not the town's general menus.
    claimBuildingMenu("8", [] { return BuildingBarracksMenuClass::create("8"); });
    claimBuildingMenu("9", [] { return BuildingAcademyMenuClass::create(); });
    claimBuildingMenu("10", [] { return BuildingWallMenuClass::create(); });
    claimBuildingMenu("11", [] { return BuildingHospitalMenuClass::create(); });
    screenMakers().add("unitInfoMenu", [] { return UnitInfoClass::create(); });
}

}  // namespace client
