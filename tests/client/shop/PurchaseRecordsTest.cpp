/*
 * Checks the functions that turn store purchase data into text records, ordered pack lists and
 * picture paths, with literal inputs and no fixture. The record test sends one transaction through
 * both record functions, the order test uses keys whose text order differs from their numeric
 * order, and the picture test sets accepted ids against ones that must yield an empty path.
 */
#include <gmock/gmock.h>

#include "client/shop/PurchaseRecords.h"

namespace client::purchase {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

TEST(PurchaseRecordsTest, EveryFieldGoesAsTextAndAMissingOneAsNil) {
    const json transaction = {{"state", "purchased"}, {"identifier", 12345}, {"date", 1.5}, {"errorType", false},
                              {"receipt", "line \"one\"\n"}, {"productIdentifier", "brenvale_gold5"}};
    const json record = purchaseRecord(transaction);
    // The transaction has six fields and the record eleven, so a field without a value still has
    // to be there, as the text "nil".
    EXPECT_EQ(record.size(), 11u);
    EXPECT_EQ(record["identifier"], "12345");
    EXPECT_EQ(record["date"], "1.5");
    EXPECT_EQ(record["errorType"], "false");
    EXPECT_EQ(record["signature"], "nil");
    EXPECT_EQ(record["receipt"], "\"line \\\"one\\\"\\n\"") << "a text receipt arrives in quotes, escaped";
    EXPECT_EQ(purchaseRecord({{"receipt", {{"orderId", "A"}}}})["receipt"], "{\"orderId\":\"A\"}");

    const json consumption = consumptionRecord(transaction);
    // Three fields more than the purchase record; the transaction has none of the three named
    // below, so they read "nil".
    EXPECT_EQ(consumption.size(), 14u);
    for (const char* field : {"packageName", "originalJson", "token"}) EXPECT_EQ(consumption[field], "nil");
    EXPECT_FALSE(record.contains("token"));
}

TEST(PurchaseRecordsTest, PacksAndBonusLinesComeInNumericKeyOrder) {
    const json purchase = {{"10", {{"id", 3}, {"packName", "c"}}},
                           {"2", {{"id", "10"}, {"packName", "b"}}},
                           {"1", {{"id", 2}, {"packName", "a"}}}};
    std::vector<std::string> byId;
    for (const json* pack : packsInOrder(purchase)) byId.push_back((*pack)["packName"]);
    // Sorted by each pack's id, not its key: ids 2, 3, "10" give a, c, b. Compared as text, "10"
    // would come first.
    EXPECT_THAT(byId, ElementsAre("a", "c", "b"));
    EXPECT_THAT(packNamesByKey(purchase), ElementsAre("a", "b", "c"));

    std::vector<std::string> lines;
    for (const BonusLine& line : bonusLines({{"resourcesPacks", {{"3", 1}}}, {"accelerators", {{"12", 2}, {"3", 5}}}}))
        lines.push_back(line.category + "/" + line.itemId + "x" + std::to_string(static_cast<int>(line.count)));
    // Item 3 comes before item 12 inside its category, which a text comparison would turn round.
    EXPECT_THAT(lines, ElementsAre("accelerators/3x5", "accelerators/12x2", "resourcesPacks/3x1"));
    EXPECT_TRUE(bonusLines(json::array()).empty());
}

TEST(PurchaseRecordsTest, ItemPicturesStayInsideTheItemFolders) {
    EXPECT_EQ(itemPicture("chests", 7), "images/items/chests/7.png");
    EXPECT_EQ(itemPicture("accelerators", "speed"), "images/items/accelerators/speed.png");
    for (const json& bad : {json("../x"), json("a/b"), json(""), json(nullptr)}) EXPECT_EQ(itemPicture("chests", bad), "");
    EXPECT_EQ(itemPicture("materials", 1), "") << "only the four item categories";
    EXPECT_EQ(itemPicture("../chests", 1), "");
}

}  // namespace
}  // namespace client::purchase
