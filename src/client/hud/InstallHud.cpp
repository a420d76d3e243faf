#include "client/hud/InstallHud.h"

#include "client/Services.h"
#include "client/hud/ChestAnswers.h"
#include "client/hud/HudSession.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

namespace {

// The screens the registry holds in every game, in their order of making. Until the subsystem that
// builds one adds its maker, the registry makes a stand-in that says the screen is coming.
void planScreens() {
    for (const char* name : {"acceleratorsListMenu", "chestsMenu", "resourcesPacksMenu", "bonusesItemsMenu",
                             "marchMenu", "unitInfoMenu", "mapNotesMenu", "marchScoutingMenu", "mailMenu",
                             "chatMenu", "ratingsMenu"})
        screenMakers().plan(name, ScreenKind::uniqueMenu);
    for (const char* name : {"questMenu", "heroMenu", "allianceMenu", "shopMenu", "godsHelpMenu", "settingsMenu"})
        screenMakers().plan(name, ScreenKind::menu);
}

}  // namespace

void installHud() {
    installHudSessionSteps();
    planScreens();
    services().answers.add(registerHudAnswers);
}

}  // namespace client
