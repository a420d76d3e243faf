/*
 * Checks the shop's rules as plain functions over JSON: what a listing holds, how many of an item
 * are owned, which tabs may be chosen, whether gold suffices and what a speed-up request contains.
 * No screen, network or fixture takes part; each test builds its records as literals and compares
 * the result. Many inputs mix numbers with numeric text, or leave a record out, because the rules
 * have to read both forms and take a gap as zero or as a refusal.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "client/shop/ShopRules.h"

namespace client::shop {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using nlohmann::json;

// Five items: "b" only for the inventory, "d" for the shop only, "e" for the alliance as well; the
// numbers run against the keys' order.
json catalog() {
    // "c" has its number as text and "e" its shop flag as text, so listing and sorting must read
    // both forms. "d" has no alliance flag at all, which has to count as not available there.
    return {{"a", {{"number", 3}, {"shopAvailableFlag", 1}, {"allianceShopAvailableFlag", 1}, {"type", 1}}},
            {"b", {{"number", 1}, {"shopAvailableFlag", 0}, {"allianceShopAvailableFlag", 1}, {"type", 1}}},
            {"c", {{"number", "2"}, {"shopAvailableFlag", 1}, {"allianceShopAvailableFlag", 1}, {"type", 2}}},
            {"d", {{"number", 10}, {"shopAvailableFlag", 1}, {"type", 1}}},
            {"e", {{"number", 0}, {"shopAvailableFlag", "1"}, {"allianceShopAvailableFlag", 1}, {"type", 1}}}};
}

TEST(ShopRules, EachListingKeepsItsItemsInAscendingNumber) {
    // "c" is held with a count of 0 and "z" is missing from the catalog: the two ways a stored
    // item can still drop out of the inventory.
    const json store = {{"b", {{"count", 2}}}, {"c", {{"count", 0}}}, {"d", {{"count", 1}}}, {"z", {{"count", 4}}}};
    // The numbers are 0, 2, 3, 10 for e, c, a, d. Compared as text, 10 would come before 2 and put
    // "d" second; "b" falls out by its shop flag of 0.
    EXPECT_THAT(listedItems(catalog(), Listing::offered, store), ElementsAre("e", "c", "a", "d"));
    // Held and not 0, offered or not; an item the catalog lost is not listed.
    EXPECT_THAT(listedItems(catalog(), Listing::inventory, store), ElementsAre("b", "d"));
    // "b" has the alliance flag but a shop flag of 0 and stays out, so the alliance listing asks
    // for both flags.
    EXPECT_THAT(listedItems(catalog(), Listing::alliance, store), ElementsAre("e", "c", "a"));
    // The optional filter narrows a listing further; "c" is the one item of type 2.
    const auto speedUps = [](const json& item) { return item.value("type", 0) == 2; };
    EXPECT_THAT(listedItems(catalog(), Listing::offered, store, speedUps), ElementsAre("c"));
    EXPECT_THAT(listedItems(json::array(), Listing::offered, store), IsEmpty());
}

TEST(ShopRules, CountsReadZeroWithoutARecord) {
    // Three gaps that all read as zero: a record without a count, a null store and, further down,
    // a category or shop without the item.
    EXPECT_EQ(ownedCount({{"1", {{"count", 3}}}}, "1"), 3);
    EXPECT_EQ(ownedCount({{"1", {{"id", 4}}}}, "1"), 0);
    EXPECT_EQ(ownedCount(json(), "1"), 0);
    const json alliance = {{"shop", {{"chests", {{"1", {{"count", 5}}}}}}}};
    EXPECT_EQ(allianceCount(alliance, Category::chests, "1"), 5);
    EXPECT_EQ(allianceCount(alliance, Category::accelerators, "1"), 0);
    // The shop record is an array here instead of an object, which must read as empty and not
    // throw.
    EXPECT_EQ(allianceCount({{"shop", json::array()}}, Category::chests, "1"), 0);
}

TEST(ShopRules, OnlyTheFourCategoryNamesAreCategories) {
    // Name and category convert back and forth without loss, for each entry of kCategories.
    for (Category category : kCategories) EXPECT_EQ(categoryNamed(categoryName(category)), category);
    // The match is exact: a capital letter or a trailing space is enough to be refused, as is the
    // empty name.
    for (const char* name : {"materials", "farm", "resources", "", "Chests", "chests "})
        EXPECT_FALSE(categoryNamed(name)) << name;
}

TEST(ShopRules, AnItemPictureStaysInsideItsCategoryFolder) {
    EXPECT_EQ(itemPicture(Category::chests, 3), "images/items/chests/3.png");
    EXPECT_EQ(itemPicture(Category::accelerators, "a1"), "images/items/accelerators/a1.png");
    // An id becomes part of a file path, so separators of both kinds, "..", an empty text and null
    // yield no path at all. The number 3 and the text "a1" above are accepted.
    for (const json& id : {json("../../secret"), json("a/b"), json("..\\x"), json(""), json(nullptr), json("..")})
        EXPECT_FALSE(itemPicture(Category::chests, id)) << id.dump();
}

TEST(ShopRules, TheAllianceTabsNeedMembershipAndTheCatalogRankThree) {
    struct Case {
        const char* name;
        json alliance;
        bool alianceShop, alianceCatalog;
    };
    // Rank and membership come as numbers, text or booleans. Ranks 2 and 3 stand on either side of
    // the catalog's limit, and rank 4 shows that the limit is a minimum rather than an exact
    // match.
    const std::vector<Case> cases = {
        {"outside any alliance", {{"inAllianceFlag", 0}}, false, false},
        {"no alliance record", json(), false, false},
        {"rank 2", {{"inAllianceFlag", 1}, {"userInfo", {{"rang", 2}}}}, true, false},
        {"rank 3", {{"inAllianceFlag", true}, {"userInfo", {{"rang", "3"}}}}, true, true},
        {"the leader", {{"inAllianceFlag", 1}, {"userInfo", {{"rang", 4}}}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(canChooseTab(Tab::shop, c.alliance));
        EXPECT_TRUE(canChooseTab(Tab::inventory, c.alliance));
        EXPECT_EQ(canChooseTab(Tab::alianceShop, c.alliance), c.alianceShop);
        EXPECT_EQ(canChooseTab(Tab::alianceCatalog, c.alliance), c.alianceCatalog);
        // A kept tab that can no longer be chosen gives way to the shop.
        EXPECT_EQ(openingTab(Tab::alianceCatalog, c.alliance), c.alianceCatalog ? Tab::alianceCatalog : Tab::shop);
        // The inventory asks for no membership, so a kept inventory tab survives in every case,
        // also without an alliance record.
        EXPECT_EQ(openingTab(Tab::inventory, c.alliance), Tab::inventory);
    }
}

TEST(ShopRules, GoldIsShortOnlyBelowThePrice) {
    // The gold is stored as text and the prices come in both forms. 40 against 40 is enough, 40
    // against "41" is short, and a missing gold record counts as 0, so even a price of 1 is short.
    const json resources = {{"6", {{"value", "40"}}}};
    EXPECT_FALSE(goldIsShort(resources, 40));
    EXPECT_TRUE(goldIsShort(resources, "41"));
    EXPECT_TRUE(goldIsShort(json::object(), 1));
}

TEST(ShopRules, TheSpeedUpRequestNamesEachProcessByItsOwnReference) {
    // The two researches share userTypeId 30, once as a number and once as text, to show that both
    // match and which one wins. Each march has a different flag, or none, because the flag picks
    // the request's func.
    const json user = {
        {"farm", {{"buildings", {{"4", {{"userBuildingId", "4"}}}}}, {"units", {{"12", {{"userUnitId", 12}}}}}}},
        {"marches", {{"5", {{"marchId", 5}, {"marchGatherResourceFlag", 1}}},
                     {"6", {{"marchId", 6}}},
                     {"7", {{"marchId", 7}, {"retrieveMarchFlag", 1}}}}},
        {"researches", {{"10", {{"typeId", "10"}, {"userTypeId", 30}}}, {"2", {{"typeId", "2"}, {"userTypeId", "30"}}}}},
        {"clothes", {{"41", {{"id", 41}}}}}};
    struct Case {
        const char* type;
        const char* id;
        json fields;  // beside acceleratorId and typeOfProgress
    };
    // Types 2 and 6 both look among the units. For type 3 the march decides: the gather flag gives
    // checkMarchResourceResult, the retrieve flag checkMarchEnd, neither checkMarchResult. Type 4
    // searches by userTypeId and sends an empty typeId when nothing matches, as for 31. Types 5,
    // 12 and 13 have no record in `user` and send the given id back as text.
    const std::vector<Case> cases = {
        {"1", "4", {{"userBuildingId", "4"}}},
        {"2", "12", {{"userUnitId", 12}}},
        {"6", "12", {{"userUnitId", 12}}},
        {"3", "5", {{"func", "checkMarchResourceResult"}, {"marchId", 5}}},
        {"3", "6", {{"func", "checkMarchResult"}, {"marchId", 6}}},
        {"3", "7", {{"func", "checkMarchEnd"}, {"marchId", 7}}},
        {"4", "30", {{"typeId", "10"}}},  // the first by key as text: "10" before "2"
        {"4", "31", {{"typeId", ""}}},
        {"5", "9", {{"treatId", "9"}}},
        {"7", "41", {{"clothId", 41}}},
        {"12", "8", {{"questId", "8"}}},
        {"13", "8", {{"questId", "8"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.id);
        // The whole request is compared, so an extra field fails as well as a missing one. The
        // type goes in as text and must come out as a number, while acceleratorId stays the text
        // "0".
        json expected = c.fields;
        expected["acceleratorId"] = "0";
        expected["typeOfProgress"] = std::stoi(c.type);
        EXPECT_EQ(accelerateRequest("0", c.type, c.id, user), expected);
    }
}

TEST(ShopRules, TheSpeedUpListsOwnTitlesItemsAndFreeCard) {
    // Type 3, the marches, takes speed-ups of item type 2; the other types listed here take item
    // type 1.
    EXPECT_EQ(acceleratorsType("3"), 2);
    for (const char* type : {"1", "2", "4", "5", "6", "7", "12", "13"}) {
        EXPECT_EQ(acceleratorsType(type), 1) << type;
        EXPECT_TRUE(speedUpTitleKey(type)) << type;
    }
    for (const char* type : {"8", "10", "15", "0", "x"}) EXPECT_FALSE(speedUpTitleKey(type)) << type;
    std::vector<std::string> free;
    // Runs through every number from 1 to 15, so a type that gained a free card by mistake would
    // show up too.
    for (int type = 1; type <= 15; ++type)
        if (hasFreeSpeedUp(std::to_string(type))) free.push_back(std::to_string(type));
    EXPECT_THAT(free, ElementsAre("1", "4", "5", "7"));
}

}  // namespace
}  // namespace client::shop
