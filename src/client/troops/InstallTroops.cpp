/*
 * Hooks the troops' code into the client: it adds the research answers' registration to the
 * services, then ties buildings and the unit sheet to functions that build their screens. No
 * screen is built here; each captureless lambda calls its class's create when it is run.
 */
#include "client/player/GameIds.h"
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
    claimBuildingMenu(ids::building::barracks, [] { return BuildingBarracksMenuClass::create(ids::building::barracks); });
    claimBuildingMenu(ids::building::academy, [] { return BuildingAcademyMenuClass::create(); });
    claimBuildingMenu(ids::building::wall, [] { return BuildingWallMenuClass::create(); });
    // This create takes no id, since the hospital class passes its menu number "11" to its base
    // itself, while the barracks maker hands its building id over.
    claimBuildingMenu(ids::building::hospital, [] { return BuildingHospitalMenuClass::create(); });
    screenMakers().addUnique("unitInfoMenu", [] { return UnitInfoClass::create(); });
}

}  // namespace client
