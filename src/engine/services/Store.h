#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/records/Records.h"

namespace engine {

// The platform's in-app store. Transactions are records of text fields as the store gives them:
// {"state": "purchased", "productIdentifier": "brenvale_gold5", "identifier": "...", "receipt": "...",
//  "date": "...", "errorType": "...", "errorString": "..."}; a field the store lacks is absent.
// States: "purchased", "consumed", "restored", "refunded", "cancelled", "failed".
class Store {
public:
    using Transaction = records::Json;
    using TransactionListener = std::function<void(const Transaction&)>;

    struct Product {
        std::string productIdentifier;
        std::string title;
        std::string description;
        std::string localizedPrice;
    };
    using ProductsCallback = std::function<void(const std::vector<Product>& products,
                                                const std::vector<std::string>& invalidIdentifiers)>;

    virtual ~Store() = default;

    // The store's name ("google", "apple"; "desktop" for the stand-in).
    virtual std::string name() const = 0;
    // Every transaction report reaches `listener`, on the event loop.
    virtual void init(TransactionListener listener) = 0;
    virtual bool isActive() const = 0;
    // Whether a purchase can be made here at all (a store that is set up but not connected to any
    // platform store cannot); its transaction reports still arrive and are finished.
    virtual bool canPurchase() const { return isActive(); }
    virtual void loadProducts(const std::vector<std::string>& productIdentifiers, ProductsCallback done) = 0;
    virtual void purchase(const std::string& productIdentifier) = 0;
    // Asks the store to consume owned products; each consumption is reported as "consumed".
    virtual void consumePurchase(const std::vector<std::string>& productIdentifiers) = 0;
    // Tells the store the transaction is settled. Until then the store keeps it and reports it again
    // to the listener of the next `init`, as phone stores do with purchases never finished.
    virtual void finishTransaction(const Transaction& transaction) = 0;
};

}  // namespace engine
