#pragma once

namespace client {

// Items and the shop: the item answers and use functions, the shop, the speed-up list and the
// bonus-item, chest and resource-pack lists, and the `Shop` port.
void installShop();

}  // namespace client
