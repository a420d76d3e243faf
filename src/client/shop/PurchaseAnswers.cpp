#include "client/shop/PurchaseAnswers.h"

#include "client/Globals.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/shell/LoadingClass.h"
#include "client/shop/PurchaseClass.h"

namespace client {

void registerPurchaseAnswers(AnswerTable& responses, NetworkClass& link) {
    // {"f": "makePurchaseResponse", "p": {"result": true}}: the server has the purchase; its gold and
    // items come with its own answers and events. Only now is the transaction finished with the store.
    responses.add("makePurchaseResponse", [&link](nlohmann::json&) {
        if (L) L->loading(false);
        if (auto store = goldStoreObject()) store->purchaseAcknowledged(link.answeringSerial());
    });
}

}  // namespace client
