#include "client/troops/InstallTroops.h"

#include "client/hud/BottomMenuClass.h"
#include "client/link/NetworkClass.h"
#include "client/troops/BuildingAcademyMenuClass.h"
#include "client/troops/BuildingHospitalMenuClass.h"
#include "client/troops/ResearchAnswers.h"
#include "client/troops/UnitInfoClass.h"
#include "client/troops/UnitInterfaceConstructor.h"

namespace client {

namespace {

void addMaker(const std::string& name, ScreenMakers::Maker maker) {
    if (!screenMakers().find(name)) screenMakers().add(name, std::move(maker));
}

}  // namespace

void installTroops(NetworkClass& link) {
    if (!link.responses.has("startResearchResponse")) registerResearchAnswers(link.responses, link);
    addMaker("buildingMenu8", [] { return BuildingBarracksMenuClass::create("8"); });
    addMaker("buildingMenu9", [] { return BuildingAcademyMenuClass::create(); });
    addMaker("buildingMenu10", [] { return BuildingWallMenuClass::create(); });
    addMaker("buildingMenu11", [] { return BuildingHospitalMenuClass::create(); });
    addMaker("unitInfoMenu", [] { return UnitInfoClass::create(); });
}

}  // namespace client
