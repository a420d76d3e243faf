#pragma once
#include <string>
#include <vector>

#include "engine/services/Store.h"

namespace engine {

// A store the test scripts: it records what the code asked and reports the transactions the test
// hands to deliver(), synchronously.
class ScriptedStore final : public Store {
public:
    std::string storeName = "google";
    std::vector<std::string> purchases;
    std::vector<std::vector<std::string>> consumeRequests;
    std::vector<Transaction> finished;
    std::vector<Product> products;  // the answer to loadProducts; other identifiers are invalid

    std::string name() const override { return storeName; }
    void init(TransactionListener listener) override { listener_ = std::move(listener); }
    bool isActive() const override { return static_cast<bool>(listener_); }
    void loadProducts(const std::vector<std::string>& productIdentifiers, ProductsCallback done) override;
    void purchase(const std::string& productIdentifier) override { purchases.push_back(productIdentifier); }
    void consumePurchase(const std::vector<std::string>& productIdentifiers) override {
        consumeRequests.push_back(productIdentifiers);
    }
    void finishTransaction(const Transaction& transaction) override { finished.push_back(transaction); }

    // False when no listener was installed.
    bool deliver(const Transaction& transaction) {
        if (!listener_) return false;
        listener_(transaction);
        return true;
    }

private:
    TransactionListener listener_;
};

}  // namespace engine
