/*
 * Empties the four registries that start-up fills; the platform and the installed ports in
 * Services stay as they are.
 */
#include "client/Registries.h"

#include "client/Services.h"
#include "client/popups/PopupStencilTable.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

void clearRegistries() {
    Services& installed = services();
    installed.sessionSteps = {};
    installed.answers = {};
    screenMakers().clear();
    popupStencils().clear();
}

}  // namespace client
