/*
 * Turns a forwarded purchase into gold: it finds the pack, credits the town and then queues an
 * entry that tells the client. Its own mutex guards the identifiers already credited.
 */
#include "StoreBook.h"

#include "JsonValues.h"

namespace standin {

StoreBook::StoreBook(const nlohmann::json& gameData, TownBook& towns, AccountBook& accounts)
    : gameData(gameData), towns(towns), accounts(accounts) {}

std::optional<nlohmann::json> StoreBook::answer(const std::string& userId, const std::string& route,
                                                const nlohmann::json& request) {
    // No value means the route belongs to another book, which the caller then asks.
    if (route != "makePurchase") return std::nullopt;
    const auto& transaction = at(request, "transaction");
    auto text = [&](const char* field) {
        const auto& value = at(transaction, field);
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    const std::string identifier = text("identifier");
    double gold = 0;
    if (text("state") == "purchased" && !identifier.empty()) {
        const auto& packs = at(gameData, "purchase");
        if (packs.is_object())
            for (const auto& [key, pack] : packs.items())
                if (at(pack, "packName") == text("productIdentifier")) gold = number(at(pack, "gold"));
        std::lock_guard lock(mutex);
        // The order of the tests matters: an unknown pack stops at the gold test and leaves its
        // identifier unrecorded, and a repeated identifier stops at insert, before credit is
        // called.
        if (gold > 0 && credited[userId].insert(identifier).second && towns.credit(userId, "6", gold)) {
            accounts.queueEntries(userId, nlohmann::json::array({{{"functionName", "updateResourcesValues"},
                                                                  {"data", {{{"resources", {{"6", {{"value", gold}}}}}}}}}}));
        } else {
            // The acknowledgement still goes out, with credited 0.
            gold = 0;
        }
    }
    return nlohmann::json{{"f", "makePurchaseResponse"}, {"p", {{"identifier", identifier}, {"credited", gold}}}};
}

}  // namespace standin
