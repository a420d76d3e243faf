#include "client/shop/PurchaseAnswers.h"

#include "client/Globals.h"
#include "client/link/AnswerContext.h"
#include "client/link/NetworkClass.h"
#include "client/shell/LoadingClass.h"
#include "client/shop/PurchaseClass.h"

namespace client {

namespace {

// {"result": true}: the server has the purchase; its gold and items come with its own answers and
// events. Only now is the transaction finished with the store.
void makePurchaseResponse(const AnswerContext& c, nlohmann::json&) {
    if (L) L->loading(false);
    if (auto store = goldStoreObject()) store->purchaseAcknowledged(c.link().answeringSerial());
}

}  // namespace

void registerPurchaseAnswers(const AnswerContext& answers) { answers.add("makePurchaseResponse", makePurchaseResponse); }

}  // namespace client
