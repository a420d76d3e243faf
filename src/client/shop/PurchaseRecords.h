#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The gold store's records: what a store transaction becomes on the wire, the order of the packs and
// of their bonus lines, and the pictures named by the game data. Plain functions of records.
namespace client::purchase {

// How a transaction reached the client, which decides what is forwarded and how.
enum class Market {
    google,  // the phone store that consumes packs: "g", repeat test, log line, consumption reports
    apple,   // "a": purchases only
};
std::string_view marketCode(Market market);

// The store's field as text: text as it is, a number as its plain text, true or false, and "nil"
// for a field the transaction lacks.
std::string fieldText(const nlohmann::json& transaction, std::string_view field);
// The receipt encoded as JSON text (a text receipt arrives in quotes, escaped); "nil" when absent.
std::string receiptText(const nlohmann::json& transaction);

// {state, productIdentifier, receipt, identifier, signature, date, originalReceipt,
//  originalIdentifier, originalDate, errorType, errorString}, every value text.
nlohmann::json purchaseRecord(const nlohmann::json& transaction);
// The same with packageName, originalJson and token: 14 fields.
nlohmann::json consumptionRecord(const nlohmann::json& transaction);

// Keys in ascending order, numbers by their value ("2" before "10"), other texts after them.
bool keyLess(const std::string& a, const std::string& b);
// The packs of DATA.purchase in ascending `id`.
std::vector<const nlohmann::json*> packsInOrder(const nlohmann::json& purchase);
// Every pack's `packName`, in ascending order of the packs' keys (what is consumed at set-up).
std::vector<std::string> packNamesByKey(const nlohmann::json& purchase);

struct BonusLine {
    std::string category;
    std::string itemId;
    double count = 0;
};
// The lines of `packBonuses`: categories in ascending key order, items in ascending id within each.
std::vector<BonusLine> bonusLines(const nlohmann::json& packBonuses);

// "images/items/<category>/<imageId>.png" for one of the four item categories and a plain picture
// name; "" for anything else (such a path could leave the item folders).
std::string itemPicture(std::string_view category, const nlohmann::json& imageId);

// The gold as the gold button shows it: rounded down to a whole number.
int64_t shownGold(double gold);

}  // namespace client::purchase
