/*
 * Hooks the alliance into the client: three answer registrars, the rank popup stencils and a maker
 * for the "allianceMenu" screen. The maker is a lambda, so no AllianceMenuClass is built until it
 * is run.
 */
#include "client/alliance/InstallAlliance.h"

#include <memory>

#include "client/Services.h"
#include "client/alliance/AllianceAnswers.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceRankStencils.h"
#include "client/popups/PopupStencilTable.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

void installAlliance() {
    services().answers.add(registerAllianceMembershipAnswers);
    services().answers.add(registerAllianceHelpAnswers);
    services().answers.add(registerAllianceWarAnswers);
    screenMakers().add("allianceMenu", [] { return std::make_shared<AllianceMenuClass>(); });
    registerAllianceRankPopupStencils(popupStencils());
}

}  // namespace client
