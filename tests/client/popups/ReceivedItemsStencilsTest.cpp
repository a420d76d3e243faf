/*
 * Opens the popups that show received goods and checks their texts, picture paths and row
 * positions. The fixture fills the catalogs in DATA and the player's own records in USER, and each
 * test opens a stencil by its code with a JSON record that refers to them by id. What a popup
 * shows is then looked up by object name, with numbered names such as itemName2 or rowText3 for
 * repeated rows. Errors gathered on the way must be empty, except where a bad entry is given on
 * purpose.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StencilFixture.h"
#include "engine/display/Image.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

class ReceivedItemsStencilsTest : public StencilFixture {
protected:
    ReceivedItemsStencilsTest() {
        DATA["bonusesItems"]["41"] = {{"ru_name", "Кинжал"}, {"ru_desc", "Казнит короля"}, {"imageId", "41"}};
        DATA["clothesInfo"]["materials"]["4"] = {{"ru_name", "Шёлк"}, {"image", "silk"}};
        DATA["crystals"]["9"] = {{"ru_name", "Рубин"}, {"image", "ruby"}};
        DATA["chests"]["3"]["filling"]["2"] = {
            {"1", {{"data", {{"itemType", "bonusesItems"}}}, {"objectId", "41"}, {"count", 5}}}};
        // Two owned records point at the same catalog material: ids 12 and 13 both lead to
        // materialId 4 and so to the same name, told apart only by level.
        USER->fields["clothesMaterials"] = {{"12", {{"materialId", "4"}}}, {"13", {{"materialId", "4"}}}};
        USER->fields["crystals"]["5"] = {{"crystalId", "9"}};
    }
    // Gives "(none)" when no such picture exists, so a missing image fails the comparison with a
    // readable value and no null pointer is followed.
    std::string picturePath(const std::string& name) {
        auto* image = named<engine::Image>(name);
        return image ? image->source().path : std::string("(none)");
    }
};

TEST_F(ReceivedItemsStencilsTest, APrizeOfSeveralItemsStacksThemInOnePopupAndMaterialsComeFromTheClothCatalog) {
    // One itemId is a string and the other a number, so both forms must find their catalog entry.
    auto popup = openStencil("tcp", {{"items", {{{"itemType", "bonusesItems"}, {"itemId", "41"}, {"count", 2}},
                                                {{"itemType", "materials"}, {"itemId", 4}, {"count", 3}}}}});
    ASSERT_TRUE(popup);
    // The two kinds name their files differently: a bonus item by its imageId, a material by the
    // image field of its catalog entry.
    EXPECT_EQ(picturePath("itemPicture1"), "images/items/bonusesItems/41.png");
    EXPECT_EQ(picturePath("itemPicture2"), "images/items/materials/silk.png");
    // Checked first because the lines below dereference the labels of both rows.
    ASSERT_TRUE(named("itemName2"));
    EXPECT_EQ(named("itemName1")->text(), "Кинжал");
    EXPECT_EQ(named("itemDescription1")->text(), "Казнит короля");
    EXPECT_EQ(named("itemName2")->text(), "Шёлк");
    EXPECT_EQ(named("itemCount2")->text(), "quantity: 3");
    // The second row starts below everything of the first.
    const double firstBottom = std::max(named<engine::Image>("itemPicture1")->contentBounds().yMax,
                                        named("itemCount1")->contentBounds().yMax);
    EXPECT_GE(named<engine::Image>("itemPicture2")->contentBounds().yMin, firstBottom);
    EXPECT_GE(named("itemName2")->contentBounds().yMin, firstBottom);
    // y grows downwards, so this keeps the last line of the second row inside the popup.
    EXPECT_LE(named("itemCount2")->contentBounds().yMax, popup->poupGroup()->contentBounds().yMax);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ReceivedItemsStencilsTest, AnOpenedChestListsMaterialsThenTheChestContentsThenCrystalsOneRowApart) {
    struct Case {
        nlohmann::json items;
        std::vector<std::string> rows;
    };
    // An empty items list leaves the chest's contents out: two materials and a crystal give 3
    // rows. With one record in it, chest 3's filling adds a fourth row, objectId 41 with count 5,
    // read as "Кинжал x 5".
    for (const auto& [items, rows] : std::vector<Case>{
             {nlohmann::json::array(), {"Шёлк (2 lv)", "Шёлк (6 lv)", "Рубин (1 lv)"}},
             // The use result's own item records do not matter, only that it has some.
             {{{{"id", "777"}}}, {"Шёлк (2 lv)", "Шёлк (6 lv)", "Кинжал x 5", "Рубин (1 lv)"}}}) {
        SCOPED_TRACE(items.dump());
        // Material and crystal ids are those of the player's records, not of the catalog: "12"
        // leads to materialId 4, crystal "5" to crystalId 9. Ids come as strings and as numbers.
        auto popup = openStencil("oc", {{"chestId", 3},
                                        {"material", {{{"id", "12"}, {"materialLevel", 2}}, {{"id", 13}, {"materialLevel", 6}}}},
                                        {"items", items},
                                        {"crystals", {{{"id", "5"}, {"levelId", 1}}}}});
        ASSERT_TRUE(popup);
        // Starts below zero so that a first row at y = 0 still passes the strict comparison.
        double above = -1;
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* row = named("rowText" + std::to_string(i + 1));
            ASSERT_TRUE(row) << i;
            EXPECT_EQ(row->text(), rows[i]);
            EXPECT_GT(row->contentBounds().yMin, above);
            above = row->contentBounds().yMax;
        }
        // No row may follow the expected ones, which also catches chest contents shown for an
        // empty items list.
        EXPECT_FALSE(named("rowText" + std::to_string(rows.size() + 1)));
        EXPECT_EQ(picturePath("rowIcon" + std::to_string(rows.size())), "images/items/crystals/ruby.png");
        // Closed before the next case, whose rows carry the same names.
        popup->close();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ReceivedItemsStencilsTest, AMaterialIsDrawnOverTheFrameOfItsQuality) {
    auto popup = openStencil("gm", {{"id", "12"}, {"materialId", "4"}, {"materialLevel", 6}});
    ASSERT_TRUE(popup);
    EXPECT_EQ(picturePath("qualityFrame"), "images/items/levels/6.png");
    EXPECT_EQ(picturePath("materialPicture"), "images/items/materials/silk.png");
    // Only the vertical centres are compared; the horizontal placing is left unchecked.
    EXPECT_EQ(named<engine::Image>("qualityFrame")->contentBounds().centre().y,
              named<engine::Image>("materialPicture")->contentBounds().centre().y);
    EXPECT_EQ(named("materialName")->text(), "Шёлк (6 lv)");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ReceivedItemsStencilsTest, AnUnknownCatalogEntryOrARefusedPictureIsReportedAndThePopupStillOpens) {
    // The name and entry are valid but the picture's path climbs out of the materials folder, so
    // it is the picture that has to be refused. The other case fails earlier, as id 999 is not in
    // the catalog.
    DATA["clothesInfo"]["materials"]["8"] = {{"ru_name", "Злой"}, {"image", "../../secret"}};
    for (const auto& [code, data] : std::vector<std::pair<std::string, nlohmann::json>>{
             {"tcp", {{"items", {{{"itemType", "bonusesItems"}, {"itemId", "999"}, {"count", 1}}}}}},
             {"gm", {{"materialId", "8"}, {"materialLevel", 1}}}}) {
        // Cleared for each case, so that the second one has to report an error of its own.
        errors.clear();
        auto popup = openStencil(code, data);
        ASSERT_TRUE(popup) << code;
        EXPECT_FALSE(errors.empty()) << code;
        EXPECT_TRUE(popup->ui.closeButton) << code;
        popup->close();
    }
}

}  // namespace
}  // namespace client::testing
