#pragma once

#include "AccountBook.h"
#include "TownBook.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace standin {

// The store's side of the stand-in: "makePurchase" {transaction, market}. A purchased gold pack of the
// game data ("purchase", found by its packName as the transaction's productIdentifier) credits the
// pack's gold to the account's town once per transaction identifier (a purchase the client forwards
// again after a lost answer is acknowledged, not credited twice), and the credit reaches the client
// as an "updateResourcesValues" entry of its update queue. Every forwarding, a consumption included,
// is acknowledged with "makePurchaseResponse". The receipt is not checked.
class StoreBook {
public:
    StoreBook(const nlohmann::json& gameData, TownBook& towns, AccountBook& accounts);

    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route, const nlohmann::json& request);

private:
    const nlohmann::json& gameData;
    TownBook& towns;
    AccountBook& accounts;
    std::mutex mutex;
    std::map<std::string, std::set<std::string>> credited;  // transaction identifiers by account
};

}  // namespace standin
