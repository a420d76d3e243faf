/*
 * Registers the shop with the client's services: the port other folders call, the item answers,
 * and a maker for each of its screens. The gold store is installed from here as well.
 */
#include "client/shop/InstallShop.h"

#include <memory>

#include "client/Services.h"
#include "client/ports/Shop.h"
#include "client/shop/AcceleratorsListMenuClass.h"
#include "client/shop/InstallGoldStore.h"
#include "client/shop/ItemAnswers.h"
#include "client/shop/ItemListMenus.h"
#include "client/shop/ShopMenuClass.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

namespace {

// The item stores as the other folders reach them.
class ShopPort : public Shop {
public:
    // Passes no answer context, which the temporary chest function does not use.
    void temporaryChestsUseFunction(const nlohmann::json& result) override {
        callItemUseFunction("temporaryChestsUseFunction", result, nullptr);
    }
};

}  // namespace

void installShop() {
    services().adopt<Shop>(std::make_shared<ShopPort>());
    services().answers.add(registerItemAnswers);
    // What is registered is a maker, so no screen is built here; each run of a maker returns a new
    // object. The speed-up, bonus-item, chest and resource-pack lists go in through addUnique(),
    // the shop through add().
    screenMakers().add("shopMenu", [] { return std::make_shared<ShopMenuClass>(); });
    screenMakers().addUnique("acceleratorsListMenu", [] { return std::make_shared<AcceleratorsListMenuClass>(); });
    screenMakers().addUnique("bonusesItemsMenu", [] { return std::make_shared<BonusesItemsMenuClass>(); });
    screenMakers().addUnique("chestsMenu", [] { return std::make_shared<ChestsMenuClass>(); });
    screenMakers().addUnique("resourcesPacksMenu", [] { return std::make_shared<ResourcesPacksMenuClass>(); });
    installGoldStore();
}

}  // namespace client
