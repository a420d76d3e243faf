#pragma once

namespace client {

// Items and the shop: the item answers and use functions, the shop, the speed-up list and the
// bonus-item, chest and resource-pack lists, the `Shop` port, and the gold store with the gold button.
void installShop();

}  // namespace client
