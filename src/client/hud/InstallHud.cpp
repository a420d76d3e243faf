/*
 * Hands over the hud's session steps and answer registration, creating no hud object itself.
 */
#include "client/hud/InstallHud.h"

#include "client/Services.h"
#include "client/hud/ChestAnswers.h"
#include "client/hud/HudSession.h"

namespace client {

void installHud() {
    installHudSessionSteps();
    services().answers.add(registerHudAnswers);
}

}  // namespace client
