#include "engine/services/DesktopStore.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/loop/EventLoop.h"
#include "engine/services/Log.h"

namespace engine {

DesktopStore::DesktopStore(EventLoop& loop, bool simulatePurchases) : loop_(loop), simulate_(simulatePurchases) {}

void DesktopStore::init(TransactionListener listener) {
    listener_ = std::move(listener);
    Log::info("store: desktop stand-in, purchases {}", simulate_ ? "simulated" : "unavailable");
}

void DesktopStore::report(Transaction transaction) {
    if (transaction.contains("identifier")) unfinished_.insert(transaction["identifier"].get<std::string>());
    loop_.after(0, [this, transaction = std::move(transaction)] {
        if (listener_) listener_(transaction);
    }, life_.watch());
}

void DesktopStore::loadProducts(const std::vector<std::string>& productIdentifiers, ProductsCallback done) {
    std::vector<Product> products;
    std::vector<std::string> invalid;
    for (const auto& id : productIdentifiers) {
        if (simulate_) {
            products.push_back(Product{id, id, "simulated product", "$0.00"});
        } else {
            invalid.push_back(id);
        }
    }
    if (done) loop_.after(0, [done = std::move(done), products, invalid] { done(products, invalid); });
}

void DesktopStore::purchase(const std::string& productIdentifier) {
    if (!listener_) throw std::logic_error("store: purchase before init");
    if (!simulate_) {
        report({{"state", "failed"},
                {"productIdentifier", productIdentifier},
                {"errorType", "storeUnavailable"},
                {"errorString", "purchases are not enabled on this desktop"}});
        return;
    }
    const std::string identifier = fmt::format("desktop-{}", nextTransaction_++);
    owned_.insert(productIdentifier);
    Log::info("store: simulated purchase {} of {}", identifier, productIdentifier);
    report({{"state", "purchased"},
            {"productIdentifier", productIdentifier},
            {"identifier", identifier},
            {"receipt", "simulated-" + identifier},
            {"date", std::to_string(loop_.clock().wallSeconds())}});
}

void DesktopStore::consumePurchase(const std::vector<std::string>& productIdentifiers) {
    if (!listener_) throw std::logic_error("store: consume before init");
    for (const auto& product : productIdentifiers) {
        auto found = owned_.find(product);
        if (found == owned_.end()) continue;
        owned_.erase(found);
        report({{"state", "consumed"},
                {"productIdentifier", product},
                {"identifier", fmt::format("desktop-{}", nextTransaction_++)},
                {"date", std::to_string(loop_.clock().wallSeconds())}});
    }
}

void DesktopStore::finishTransaction(const Transaction& transaction) {
    const std::string identifier = records::idText(records::at(transaction, "identifier"));
    unfinished_.erase(identifier);
}

}  // namespace engine
