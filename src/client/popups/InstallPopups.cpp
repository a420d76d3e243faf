/*
 * Hooks the popups into the client: installs their service, registers the stencil table and adds
 * registerPopupAnswers to the answers service.
 */
#include "client/popups/InstallPopups.h"

#include "client/Services.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/popups/ProfileAnswers.h"
#include "client/popups/ShowPopup.h"

namespace client {

void installPopups() {
    installPopupService();
    registerPopupStencils(popupStencils());
    services().answers.add(registerPopupAnswers);
}

}  // namespace client
