#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/GoldStore.h"
#include "client/shop/PurchaseRecords.h"
#include "client/uikit/GameDesignClass.h"

namespace engine {
class Store;
}

namespace client {

// `PM`, the gold-pack store: made at every login, it sets up the platform's store service with its
// transaction listener (and asks a consuming store to consume every pack); `show` opens the window of
// the game data's gold packs, whose buy buttons start store purchases; the listener forwards every
// completed purchase (and consumption) to the server with "makePurchase". A forwarded transaction is
// finished with the store only once the server acknowledged it, so one whose request failed or went
// unanswered stays with the store, which reports it again at the next start. Credits nothing itself.
class PurchaseClass final : public GameDesignClass,
                            public GoldStore,
                            public std::enable_shared_from_this<PurchaseClass> {
public:
    // `PurchaseClass.new`: made, closed, with the store set up; nothing after a reported failure.
    static std::shared_ptr<PurchaseClass> create();

    static constexpr const char* kTransactionLog = "transaction_log";

    void show() override { show(nlohmann::json::object()); }
    void show(const nlohmann::json& data);
    void close();
    void createPurchasePacks();
    // One card: title, gold line, bonus lines and the buy button on a panel; its height is its content's.
    engine::Handle<engine::Group> createPackStencil(const nlohmann::json& pack);
    // A released buy button: the store's purchase, or the "storeError" popup without a store.
    void buyPack(const std::string& packName);

    // The listeners of a consuming (phone) store and of a purchase-only one.
    void storeGoogleTransaction(const nlohmann::json& transaction);
    void storeAppleTransaction(const nlohmann::json& transaction);
    // The answer to the "makePurchase" that `send` numbered `serial`: its transaction is finished.
    void purchaseAcknowledged(uint64_t serial);
    size_t awaitingAcknowledgement() const { return awaiting_.size(); }

    void remove() override;

    bool openFlag = false;
    engine::Store* store = nullptr;  // the store purchases go to; null when none can be made
    bool googleFlag = false;         // a consuming store: forwards with market "g", keeps the log
    double contentHeight = 0;
    double bottomIndent = 0;

    engine::Handle<WindowInterface> mainWindow;
    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Group> mainGroup;
    engine::Handle<ScrollView> scroll;
    std::map<std::string, engine::Handle<engine::Group>> packs;  // "pack" + id
    engine::Handle<engine::Text> noPacksTitle;

private:
    void setUp();
    void forward(const nlohmann::json& record, purchase::Market market, const nlohmann::json& transaction);
    void finish(const nlohmann::json& transaction);
    void appendTransactionLog(const nlohmann::json& record);
    engine::Handle<engine::Group> centredLine(const engine::Handle<engine::Group>& card, double y,
                                              const std::string& picture, const std::string& text, bool lightBlue);

    engine::Store* reports_ = nullptr;             // the service whose transactions arrive here
    std::map<uint64_t, nlohmann::json> awaiting_;  // "makePurchase" serial -> its store transaction
};

// PM as the store's own folder reaches it; null when no store object lives.
std::shared_ptr<PurchaseClass> goldStoreObject();

}  // namespace client
