#pragma once
#include <map>
#include <set>

#include "engine/loop/LifeToken.h"
#include "engine/services/Store.h"

namespace engine {

class EventLoop;

// The desktop has no store. With `simulatePurchases` (a setting, off by default) every purchase
// succeeds with a made-up identifier and receipt, so the purchase flow can be tried against the
// stand-in server; without it a purchase is reported "failed" with errorType "storeUnavailable".
class DesktopStore final : public Store {
public:
    DesktopStore(EventLoop& loop, bool simulatePurchases);

    std::string name() const override { return "desktop"; }
    void init(TransactionListener listener) override;
    bool isActive() const override { return static_cast<bool>(listener_); }
    void loadProducts(const std::vector<std::string>& productIdentifiers, ProductsCallback done) override;
    void purchase(const std::string& productIdentifier) override;
    void consumePurchase(const std::vector<std::string>& productIdentifiers) override;
    void finishTransaction(const Transaction& transaction) override;

    size_t unfinishedCount() const { return unfinished_.size(); }

private:
    void report(Transaction transaction);

    EventLoop& loop_;
    bool simulate_;
    TransactionListener listener_;
    int nextTransaction_ = 1;
    std::multiset<std::string> owned_;      // purchased, not yet consumed
    std::set<std::string> unfinished_;      // transaction identifiers reported, not yet finished
    LifeToken life_;                        // reports pending on the loop die with the store
};

}  // namespace engine
