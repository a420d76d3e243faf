/*
 * Hooks the gold store into the client: its answers, its popup stencils, and the login steps that
 * make the button and the store.
 */
#include "client/shop/InstallGoldStore.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/popups/PopupStencilTable.h"
#include "client/ports/GoldStore.h"
#include "client/shop/BuyGoldButtonClass.h"
#include "client/shop/GoldPopupStencils.h"
#include "client/shop/PurchaseAnswers.h"
#include "client/shop/PurchaseClass.h"

namespace client {

void installGoldStore() {
    services().answers.add(registerPurchaseAnswers);
    registerGoldPopupStencils(popupStencils());
    installGoldStoreSessionSteps();
}

void installGoldStoreSessionSteps() {
    SessionSteps& steps = services().sessionSteps;
    steps.set(SessionStep::makeGoldButton, [] { buyGoldButton = BuyGoldButtonClass::create(nlohmann::json::object()); });
    steps.set(SessionStep::makeGoldStore, [] {
        // The previous login's store lets go of the store service's listener first.
        if (PM) PM->remove();
        // PM and the GoldStore port are given the same object, so callers by either route share
        // one store.
        auto store = PurchaseClass::create();
        PM = store;
        services().install<GoldStore>(store);
    });
}

}  // namespace client
