/*
 * Plays a store by moving JSON transactions through a small life cycle. A purchase or consumption
 * is built here, report() keeps it in unfinished_ and saves it, and deliver() passes it to the
 * listener from the event loop. finishTransaction() then drops it, moving a purchased product to
 * owned_, where consumePurchase() looks for it. The counter, the owned list and the unfinished
 * list are saved together in one record, read back by the constructor. init() must come before
 * purchase() and consumePurchase(), which throw without a listener.
 */
#include "engine/services/DesktopStore.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/loop/EventLoop.h"
#include "engine/records/Bounded.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace engine {

using records::Json;

namespace {
constexpr const char* kPackageName = "brenvale.desktop";

std::string identifierOf(const Store::Transaction& transaction) {
    return records::idText(records::at(transaction, "identifier"));
}
}  // namespace

DesktopStore::DesktopStore(EventLoop& loop, Files* files, bool simulatePurchases)
    : loop_(loop), files_(files), simulate_(simulatePurchases) {
    // Only fills the members: there is no listener yet, so the transactions read here wait for
    // init() to deliver them.
    load();
}

void DesktopStore::init(TransactionListener listener) {
    listener_ = std::move(listener);
    Log::info("store: desktop stand-in, purchases {}", simulate_ ? "simulated" : "unavailable");
    if (!unfinished_.empty()) Log::info("store: {} unfinished transaction(s) reported again", unfinished_.size());
    // deliver() posts to the loop instead of calling the listener, so a listener that finishes a
    // transaction cannot change unfinished_ while this loop walks it.
    for (const Transaction& transaction : unfinished_) deliver(transaction);
}

void DesktopStore::deliver(const Transaction& transaction) {
    // The transaction is captured by value because the kept one may be finished and erased before
    // the turn comes. listener_ is looked up only when the callback runs, so a report still
    // pending goes to the listener set last.
    loop_.after(0, [this, transaction] {
        if (listener_) listener_(transaction);
    }, life_.watch());
}

void DesktopStore::report(Transaction transaction) {
    // Keeping and saving come before delivery, so a transaction the listener has not finished when
    // the process ends can be reported at the next start. One without an identifier, as purchase()
    // builds for a failure, is delivered but not kept: finishTransaction() could not match it.
    if (!identifierOf(transaction).empty()) {
        unfinished_.push_back(transaction);
        save();
    }
    deliver(transaction);
}

// With nextTransaction_ at 4 this gives "desktop-4" and leaves 5. Purchases and consumptions share
// the counter, and the report() that follows saves the new value, which keeps identifiers from
// repeating in later runs.
std::string DesktopStore::nextIdentifier() { return fmt::format("desktop-{}", nextTransaction_++); }

void DesktopStore::loadProducts(const std::vector<std::string>& productIdentifiers, ProductsCallback done) {
    std::vector<Product> products;
    std::vector<std::string> invalid;
    for (const auto& id : productIdentifiers) {
        // Any identifier is accepted when simulating and serves as its own title; otherwise all of
        // them come back as invalid.
        if (simulate_) {
            products.push_back(Product{id, id, "simulated product", "$0.00"});
        } else {
            invalid.push_back(id);
        }
    }
    // The callback holds its own copies and does not use the store, so unlike deliver() it needs
    // no life token.
    if (done) loop_.after(0, [done = std::move(done), products, invalid] { done(products, invalid); });
}

void DesktopStore::purchase(const std::string& productIdentifier) {
    if (!listener_) throw std::logic_error("store: purchase before init");
    if (!simulate_) {
        // The refusal travels the same way as a success, through the listener on a later turn, so
        // the caller has one path to handle.
        report({{"state", "failed"},
                {"productIdentifier", productIdentifier},
                {"errorType", "storeUnavailable"},
                {"errorString", "purchases are not enabled on this desktop"}});
        return;
    }
    const std::string identifier = nextIdentifier();
    const std::string date = std::to_string(loop_.clock().wallSeconds());
    // What a phone store's receipt carries: the order as JSON text, signed.
    const Json order = {{"orderId", identifier},
                        {"packageName", kPackageName},
                        {"productId", productIdentifier},
                        {"purchaseTime", date},
                        {"purchaseState", 0},
                        {"purchaseToken", "token-" + identifier}};
    Log::info("store: simulated purchase {} of {}", identifier, productIdentifier);
    // The receipt is the order dumped to text, a JSON string inside the transaction, not a nested
    // object. Its "orderId" equals the transaction's "identifier".
    report({{"state", "purchased"},
            {"productIdentifier", productIdentifier},
            {"identifier", identifier},
            {"receipt", order.dump()},
            {"signature", "simulated-signature-" + identifier},
            {"date", date}});
}

void DesktopStore::consumePurchase(const std::vector<std::string>& productIdentifiers) {
    if (!listener_) throw std::logic_error("store: consume before init");
    for (const auto& product : productIdentifiers) {
        // One owned entry is used up per listed identifier. With "a" owned twice, consuming {"a"}
        // leaves one and consuming {"a", "a"} leaves none. A product that is not owned is passed
        // over without a report.
        auto found = std::find(owned_.begin(), owned_.end(), product);
        if (found == owned_.end()) continue;
        // Erased before report(), whose save then writes the removal and the new "consumed"
        // transaction in the same file. Erasing afterwards would leave a saved record with the
        // product both owned and consumed.
        owned_.erase(found);
        const std::string identifier = nextIdentifier();
        const std::string date = std::to_string(loop_.clock().wallSeconds());
        const Json order = {{"orderId", identifier}, {"packageName", kPackageName}, {"productId", product},
                            {"purchaseTime", date}, {"purchaseToken", "token-" + identifier}};
        report({{"state", "consumed"},
                {"productIdentifier", product},
                {"identifier", identifier},
                {"packageName", kPackageName},
                {"receipt", order.dump()},
                {"originalJson", order.dump()},
                {"token", "token-" + identifier},
                {"signature", "simulated-signature-" + identifier},
                {"date", date}});
    }
}

void DesktopStore::finishTransaction(const Transaction& transaction) {
    const std::string identifier = identifierOf(transaction);
    auto found = std::find_if(unfinished_.begin(), unfinished_.end(),
                              [&](const Transaction& kept) { return identifierOf(kept) == identifier; });
    // Finishing the same transaction twice is harmless to the lists: the second call finds no
    // match, so the product is not added to owned_ again.
    if (identifier.empty() || found == unfinished_.end()) return;
    // A finished purchase is the player's until it is consumed.
    if (records::at(*found, "state") == "purchased")
        owned_.push_back(records::idText(records::at(*found, "productIdentifier")));
    // Comes after the state and product have been read, since `found` is invalid once erased.
    // Those are taken from the kept transaction, not the argument, which only supplies the
    // identifier. A "consumed" transaction is simply dropped.
    unfinished_.erase(found);
    save();
}

// {"next": 4, "owned": ["brenvale_gold5"], "unfinished": [{transaction}, ...]}
void DesktopStore::load() {
    if (files_ == nullptr) return;
    try {
        const std::optional<std::string> text = files_->readFile(kRecordFile);
        if (!text) return;
        const std::optional<Json> record = records::parseJson(*text);
        if (!record || !record->is_object()) {
            Log::warning("store: the file \"{}\" cannot be read; it starts empty", kRecordFile);
            return;
        }
        // Kept within the doubles that hold whole numbers exactly, as the file writes it back.
        nextTransaction_ = records::clampedInteger<long long>(records::number(records::at(*record, "next"), 1), 1, 1LL << 53);
        // Entries are checked one at a time, so one of the wrong kind is left out without losing
        // its neighbours. Transactions without an identifier are left out too, as they could not
        // be finished and would come back at every start.
        for (const Json& product : records::at(*record, "owned"))
            if (product.is_string()) owned_.push_back(product.get<std::string>());
        for (const Json& transaction : records::at(*record, "unfinished"))
            if (transaction.is_object() && !identifierOf(transaction).empty()) unfinished_.push_back(transaction);
    } catch (const std::exception& failure) {
        // The text names the file, never what it holds.
        Log::warning("store: the file \"{}\" cannot be read ({}); it starts empty", kRecordFile, failure.what());
    }
}

// A failure is logged and not thrown, so a purchase goes on with the lists in memory. Each save
// writes the full state, so the next one that succeeds also covers what this one missed.
void DesktopStore::save() {
    if (files_ == nullptr) return;
    try {
        const Json record = {{"next", nextTransaction_}, {"owned", owned_}, {"unfinished", unfinished_}};
        files_->writeFileAtomic(kRecordFile, record.dump());
    } catch (const std::exception& failure) {
        Log::warning("store: the file \"{}\" cannot be written: {}", kRecordFile, failure.what());
    }
}

}  // namespace engine
