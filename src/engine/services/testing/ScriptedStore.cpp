/*
 * Answers loadProducts() from the `products` list before the call returns, splitting the requested
 * identifiers into found and invalid.
 */
#include "engine/services/testing/ScriptedStore.h"

#include <algorithm>

namespace engine {

void ScriptedStore::loadProducts(const std::vector<std::string>& productIdentifiers, ProductsCallback done) {
    std::vector<Product> found;
    std::vector<std::string> invalid;
    // Both results keep the order of the request, and an identifier asked for twice is answered
    // twice.
    for (const auto& id : productIdentifiers) {
        auto product = std::find_if(products.begin(), products.end(),
                                    [&](const Product& p) { return p.productIdentifier == id; });
        if (product != products.end()) {
            found.push_back(*product);
        } else {
            invalid.push_back(id);
        }
    }
    if (done) done(found, invalid);
}

}  // namespace engine
