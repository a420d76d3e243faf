// The alliance's registry port as it stands until the bottom bar exists.
#include "client/ports/AllianceNavigation.h"

#include "client/Services.h"

namespace client {

ScreenClass* AllianceNavigation::registeredAllianceMenu() { return nullptr; }
void AllianceNavigation::allianceButtonListner() { reportMissing("bottomMenuManager.allianceButtonListner"); }

}  // namespace client
