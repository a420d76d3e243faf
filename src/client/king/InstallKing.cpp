#include "client/king/InstallKing.h"

#include "client/Services.h"
#include "client/buildings/BuildingMenuName.h"
#include "client/king/BuildingPrisonMenu.h"
#include "client/king/BuildingSmithyMenuClass.h"
#include "client/king/CaptiveKingStencils.h"
#include "client/king/HeroMenuClass.h"
#include "client/king/KingAnswers.h"
#include "client/player/GameIds.h"
#include "client/popups/PopupStencilTable.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

void installKing() {
    services().answers.add(registerKingAnswers);
    // The king's profile, opened by the header's king button.
    screenMakers().add("heroMenu", [] { return HeroMenuClass::create(); });
    // The royal workshop and the prison are the king's, not the town's general building menus.
    claimBuildingMenu(ids::building::workshop, [] { return BuildingSmithyMenuClass::create(); });
    claimBuildingMenu(ids::building::prison, [] { return BuildingPrisonMenu::create(); });
    registerCaptiveKingPopupStencils(popupStencils());
}

}  // namespace client
