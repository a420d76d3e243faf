#pragma once
#include <string>
#include <vector>

#include "engine/loop/LifeToken.h"
#include "engine/services/Store.h"

namespace engine {

class EventLoop;
class Files;

// The desktop has no store. With `simulatePurchases` (a setting, off by default) it plays one: a
// purchase succeeds with a made-up identifier, receipt and signature, a finished purchase is owned
// until consumed, and every transaction not yet finished is kept in the private documents file
// "storeTransactions" (written whole, owner-only) and reported again to the next `init`, so a
// purchase whose forwarding failed comes back at the next start. Without the setting nothing can be
// bought (`canPurchase` is false, and a purchase asked for anyway is reported "failed" with
// errorType "storeUnavailable"); transactions kept from an earlier simulated run are still reported.
class DesktopStore final : public Store {
public:
    // `files` null keeps the transactions for the life of the object only.
    DesktopStore(EventLoop& loop, Files* files, bool simulatePurchases);

    static constexpr const char* kRecordFile = "storeTransactions";

    std::string name() const override { return "desktop"; }
    void init(TransactionListener listener) override;
    bool isActive() const override { return static_cast<bool>(listener_); }
    bool canPurchase() const override { return simulate_ && isActive(); }
    void loadProducts(const std::vector<std::string>& productIdentifiers, ProductsCallback done) override;
    void purchase(const std::string& productIdentifier) override;
    void consumePurchase(const std::vector<std::string>& productIdentifiers) override;
    void finishTransaction(const Transaction& transaction) override;

    size_t unfinishedCount() const { return unfinished_.size(); }

private:
    void report(Transaction transaction);
    void deliver(const Transaction& transaction);
    std::string nextIdentifier();
    void load();
    void save();

    EventLoop& loop_;
    Files* files_;
    bool simulate_;
    TransactionListener listener_;
    long long nextTransaction_ = 1;
    std::vector<std::string> owned_;         // product identifiers purchased and finished, not yet consumed
    std::vector<Transaction> unfinished_;    // reported, not yet finished, oldest first
    LifeToken life_;                         // reports pending on the loop die with the store
};

}  // namespace engine
