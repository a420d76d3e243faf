/*
 * Turns a store transaction into a flat record of texts and puts the game data's packs and bonus
 * lines into a repeatable order. Both record builders go through `recordOf` and differ just in the
 * field list they hand it. The orderings rest on `keyLess`, called directly for pack ids and
 * through `sortedKeys` for table keys. Nothing is kept between calls.
 */
#include "client/shop/PurchaseRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/records/Records.h"
#include "engine/services/Files.h"

namespace client::purchase {

using nlohmann::json;
namespace records = engine::records;

namespace {
constexpr std::array<std::string_view, 11> kPurchaseFields = {
    "state",         "productIdentifier", "receipt",      "identifier", "signature", "date",
    "originalReceipt", "originalIdentifier", "originalDate", "errorType", "errorString"};
constexpr std::array<std::string_view, 14> kConsumptionFields = {
    "identifier",      "packageName",        "receipt",      "state",     "originalJson", "token",      "productIdentifier",
    "signature",       "date",               "originalReceipt", "originalIdentifier", "originalDate", "errorType",
    "errorString"};
constexpr std::array<std::string_view, 4> kItemCategories = {"bonusesItems", "resourcesPacks", "accelerators", "chests"};

template <size_t N>
json recordOf(const json& transaction, const std::array<std::string_view, N>& fields) {
    json record = json::object();
    // A listed field is written even when the transaction lacks it, so the record's set of keys
    // does not depend on what the store delivered.
    for (std::string_view field : fields)
        record[std::string(field)] = field == "receipt" ? receiptText(transaction) : fieldText(transaction, field);
    return record;
}

bool numericKey(const std::string& key, double& value) {
    if (key.empty()) return false;
    // NaN as the fallback tells a key that cannot be read as a number from one that really is 0;
    // `value` is left untouched in that case.
    const double parsed = records::number(json(key), std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(parsed)) return false;
    value = parsed;
    return true;
}

std::vector<std::string> sortedKeys(const json& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : records::asMap(table).items()) keys.push_back(key);
    std::sort(keys.begin(), keys.end(), keyLess);
    return keys;
}
}  // namespace

std::string_view marketCode(Market market) { return market == Market::apple ? "a" : "g"; }

std::string fieldText(const json& transaction, std::string_view field) {
    const json& value = records::at(transaction, field);
    if (value.is_null()) return "nil";
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number()) return records::numberText(value.get<double>());
    // Tables and lists become compact JSON. The replace handler puts U+FFFD in place of invalid
    // UTF-8, where `dump` would otherwise throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string receiptText(const json& transaction) {
    const json& receipt = records::at(transaction, "receipt");
    if (receipt.is_null()) return "nil";
    return receipt.dump(-1, ' ', false, json::error_handler_t::replace);
}

json purchaseRecord(const json& transaction) { return recordOf(transaction, kPurchaseFields); }
json consumptionRecord(const json& transaction) { return recordOf(transaction, kConsumptionFields); }

bool keyLess(const std::string& a, const std::string& b) {
    double x = 0, y = 0;
    const bool aNumber = numericKey(a, x), bNumber = numericKey(b, y);
    // Two spellings of one number are not settled by value and fall through to the text
    // comparison, so just identical keys tie.
    if (aNumber && bNumber && x != y) return x < y;
    if (aNumber != bNumber) return aNumber;
    return a < b;
}

// The result points at the packs instead of copying them, so the table must outlive it unchanged.
// Entries that are not objects are left out, and packs with equal ids keep the table's order.
std::vector<const json*> packsInOrder(const json& purchase) {
    std::vector<const json*> packs;
    for (const auto& [key, pack] : records::asMap(purchase).items())
        if (pack.is_object()) packs.push_back(&pack);
    std::stable_sort(packs.begin(), packs.end(), [](const json* a, const json* b) {
        return keyLess(records::idText(records::at(*a, "id")), records::idText(records::at(*b, "id")));
    });
    return packs;
}

std::vector<std::string> packNamesByKey(const json& purchase) {
    std::vector<std::string> names;
    // The order here is that of the table's keys, not of the packs' `id` as in `packsInOrder`; a
    // pack without a name is skipped.
    for (const std::string& key : sortedKeys(purchase)) {
        const std::string name = records::idText(records::at(purchase, key, "packName"));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

std::vector<BonusLine> bonusLines(const json& packBonuses) {
    std::vector<BonusLine> lines;
    for (const std::string& category : sortedKeys(packBonuses)) {
        const json& items = records::at(packBonuses, category);
        for (const std::string& itemId : sortedKeys(items))
            lines.push_back({category, itemId, records::number(records::at(items, itemId))});
    }
    return lines;
}

std::string itemPicture(std::string_view category, const json& imageId) {
    const bool known = std::find(kItemCategories.begin(), kItemCategories.end(), category) != kItemCategories.end();
    const std::string picture = records::idText(imageId);
    if (!known || !engine::Files::isPlainName(picture)) return {};
    return "images/items/" + std::string(category) + "/" + picture + ".png";
}

// NaN is handled first because `clamp` would let it through, and the clamp comes before the cast
// because converting a double outside the int64 range is undefined. 12.9 gives 12 and -0.5 gives
// -1.
int64_t shownGold(double gold) {
    if (std::isnan(gold)) return 0;
    constexpr double largest = 9.0e18;  // beyond it the whole number no longer fits
    return static_cast<int64_t>(std::floor(std::clamp(gold, -largest, largest)));
}

}  // namespace client::purchase
