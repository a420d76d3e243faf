/*
 * Checks the square item tiles for clothes, materials and crystals. A tile is created from its
 * options, its group is put on the stage, and one of the draw methods then adds frame, picture and
 * hidden halo; marks, tints, the lock and the halo switches work on what was drawn before. Picture
 * names and needed levels come from the global DATA and the default side from CONSTANT, so tests
 * change DATA to set up their cases. Names or ids that can't be used end up in errors, while the
 * rest of the tile remains.
 */
#include <gmock/gmock.h>

#include "../town/TownFixture.h"
#include "client/shell/ItemsClass.h"
#include "client/shell/ItemPictures.h"
#include "client/shell/TranslateClass.h"

namespace client::testing {
namespace {

// A handle whose image was never made or is already gone gives "(none)", so a failed check shows a
// readable difference instead of following a null pointer.
std::string pathOf(const engine::Handle<engine::Image>& image) {
    auto node = image.lock();
    return node ? node->source().path : std::string("(none)");
}

// Measured from the bounds on the stage, so the scale given to an image is included.
double shownWidth(const engine::DisplayObject& node) { return node.contentBounds().xMax - node.contentBounds().xMin; }
double shownHeight(const engine::DisplayObject& node) { return node.contentBounds().yMax - node.contentBounds().yMin; }

class ItemsClassTest : public TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        // Cloth 1 needs hero level 10, the number the level mark tests compare with. Cloth 2 has a
        // picture name that would climb out of the clothes folder.
        DATA["clothesInfo"]["clothes"] = {{"1", {{"image", "helm"}, {"heroLevel", 10}}},
                                          {"2", {{"image", "../../secret"}, {"heroLevel", 1}}}};
        DATA["clothesInfo"]["materials"] = {{"4", {{"image", "iron"}}}};
        DATA["crystals"] = {{"7", {{"image", "ruby"}}}};
    }
    // A tile placed on the stage at (100, 100).
    std::shared_ptr<ItemsClass> placed(ItemsClass::Options options) {
        // The group has to be inserted by the caller: without a place on the stage the tile could
        // be neither measured there nor touched.
        auto tile = ItemsClass::create(std::move(options));
        stage->root().insert(tile->interface->group);
        tile->interface->group->x = tile->interface->group->y = 100;
        return tile;
    }
};

TEST_F(ItemsClassTest, EachKindDrawsFrameThenPictureThenHiddenHaloAtTheDefaultSide) {
    struct Case {
        // A pointer to the draw method lets one loop hold the three kinds to the same layout, with
        // only the id and the picture differing.
        void (ItemsClass::*draw)();
        std::string clothId, picture;
    } cases[] = {{&ItemsClass::createCloth, "1", "images/items/clothes/helm.png"},
                 {&ItemsClass::createMaterial, "4", "images/items/materials/iron.png"},
                 {&ItemsClass::createCrystal, "7", "images/items/crystals/ruby.png"}};
    for (const auto& c : cases) {
        // Neither level nor side is given, so the frame of level 1 and CONSTANT->clothScale are
        // used.
        auto tile = placed({.clothId = c.clothId});
        ((*tile).*c.draw)();
        EXPECT_EQ(pathOf(tile->backGroundImage), "images/items/levels/1.png") << c.picture;
        EXPECT_EQ(pathOf(tile->clothImage), c.picture);
        EXPECT_EQ(pathOf(tile->oreolImage), "images/items/levels/oreol.png");
        EXPECT_EQ(tile->oreolImage->alpha, 0);
        // Children are drawn in order, so the first lies at the bottom and the last on top.
        const auto& children = tile->interface->group->children();
        ASSERT_EQ(children.size(), 3u);
        EXPECT_EQ(children[0].get(), tile->backGroundImage.get());
        EXPECT_EQ(children[2].get(), tile->oreolImage.get()) << "the halo lies on top";
        EXPECT_DOUBLE_EQ(tile->scale, CONSTANT->clothScale);
        EXPECT_NEAR(shownWidth(*tile->backGroundImage), CONSTANT->clothScale, 1e-6);
        // The frame is placed by its centre, half a side from the group's origin, so the tile
        // extends from the origin to the right.
        EXPECT_NEAR(tile->backGroundImage->x, CONSTANT->clothScale / 2, 1e-6);
        tile->remove();
    }
}

TEST_F(ItemsClassTest, RecipeTileDrawsTheFrameOfLevelZeroAndFitsThePictureByHeight) {
    // Level "0" is a real level with a frame of its own and must not be taken for a missing one.
    // With scaleType "y" the 160 is the height of the picture, and its width follows from that.
    auto tile = placed({.clothId = "1", .level = "0", .scale = 160, .scaleType = "y"});
    tile->createCloth();
    EXPECT_EQ(pathOf(tile->backGroundImage), "images/items/levels/0.png");
    EXPECT_NEAR(shownHeight(*tile->clothImage), 160, 1e-6);
    EXPECT_THAT(errors, ::testing::IsEmpty());
}

TEST_F(ItemsClassTest, PictureNamesThatLeaveTheirFolderDrawPlaceholdersAndAreReported) {
    // Both the level and the picture name are unusable. Each is replaced by the placeholder of its
    // own folder and reported once, which makes the two errors.
    auto cloth = placed({.clothId = "2", .level = "../1"});
    cloth->createCloth();
    EXPECT_EQ(pathOf(cloth->backGroundImage), "images/items/levels/placeholder.png");
    EXPECT_EQ(pathOf(cloth->clothImage), "images/items/clothes/placeholder.png");
    EXPECT_TRUE(cloth->oreolImage) << "the tile is still drawn whole";
    EXPECT_EQ(errors.size(), 2u);
    errors.clear();

    struct Case {
        std::string path;
        bool kept;
    } cases[] = {{"images/heroes/heroes/3.png", true}, {"images/items/a_b-c.png", true},
                 {"images/../x.png", false},          {"/etc/passwd", false},
                 {"images/a//b.png", false},           {"images/a\\b.png", false},
                 {"sounds/a.png", false},              {"images/a.txt", false}};
    // wholePath accepts a .png path below images/ and gives nothing for a step up with two dots, a
    // leading or doubled slash, a backslash, another top folder or another file type.
    for (const auto& c : cases) EXPECT_EQ(pictures::wholePath(c.path).has_value(), c.kept) << c.path;
}

TEST_F(ItemsClassTest, AClothWithoutARecordIsReportedAndLeavesWhatWasDrawn) {
    // No cloth has the id 99. The frame is there already when the record turns out to be missing,
    // so it stays, and only the picture is absent.
    auto tile = placed({.clothId = "99"});
    tile->createCloth();
    EXPECT_TRUE(tile->backGroundImage);
    EXPECT_FALSE(tile->clothImage);
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::StartsWith("ItemsClass:createCloth")));
    errors.clear();
}

TEST_F(ItemsClassTest, MarksReadTheirNumbersWithFallbacksAndTheKingsLevelColoursTheNeededLevel) {
    struct Case {
        nlohmann::json kingLevel;
        std::string text;
        bool red;
    } cases[] = {{10, "10", false}, {"10", "10", false}, {9, "10", true}, {"abc", "10", true}, {nullptr, "10", true}};
    for (const auto& c : cases) {
        auto tile = placed({.clothId = "1"});
        tile->createCloth();
        // The mark shows the level the cloth needs, 10 in each case, not the king's. It turns red
        // when the king is below it, compared as numbers: 9 is less than 10, though as text it
        // would sort after it. A level that can't be read, or null, counts as too low.
        tile->createHeroLevelMark(c.kingLevel);
        ASSERT_TRUE(tile->HeroLevelMarkTitle);
        EXPECT_EQ(tile->HeroLevelMarkTitle->text(), c.text + translate("lv")) << c.kingLevel.dump();
        EXPECT_EQ(tile->HeroLevelMarkTitle->fill.r == 1 && tile->HeroLevelMarkTitle->fill.g == 0, c.red) << c.kingLevel.dump();
        tile->remove();
    }
    // A cloth needing 11 against a king of 10.
    DATA["clothesInfo"]["clothes"]["1"]["heroLevel"] = 11;
    auto tile = placed({.clothId = "1"});
    tile->createCloth();
    tile->createHeroLevelMark(10);
    EXPECT_EQ(tile->HeroLevelMarkTitle->fill.r, 1);
    EXPECT_EQ(tile->HeroLevelMarkTitle->fill.g, 0);

    // A count that is no whole number falls back to 0, both in the stored field and in the text.
    tile->createCountMark("x5");
    EXPECT_EQ(tile->count, 0);
    EXPECT_EQ(tile->CountMarkBackgroundTitle->text(), "0");
    tile->createCountMark("5");
    EXPECT_EQ(tile->count, 5) << "callers read the count back";
    EXPECT_EQ(tile->CountMarkBackgroundTitle->text(), "5");
    EXPECT_NEAR(tile->CountMarkBackground->x, tile->scale * 0.8, 1e-6);
    EXPECT_NEAR(tile->CountMarkBackground->alpha, 0.5, 1e-6);
    // Three images of the tile, two parts of the level mark and two of the count mark. Without the
    // replacement, the second call would leave nine.
    EXPECT_EQ(tile->interface->group->children().size(), 3u + 2 + 2) << "a new count replaces the old box";

    // Both level marks share the same title field, so this one takes the place of the hero level
    // mark. An unreadable level is shown as 1.
    tile->createLevelMark("lv?");
    EXPECT_EQ(tile->HeroLevelMarkTitle->text(), "1" + translate("lv"));
    EXPECT_EQ(tile->HeroLevelMarkTitle->fill.r, 0) << "the level mark is black";
    EXPECT_THAT(errors, ::testing::IsEmpty());
}

TEST_F(ItemsClassTest, TintsReachTheFrameThePictureAndTheTickButNeverTheLockHaloOrBoxes) {
    auto tile = placed({.clothId = "1"});
    tile->createCloth();
    tile->setFillColor(0.2, 0.3, 0.4);
    // The colour is stored as a float, and 0.3 has no exact binary form, so the expected value
    // needs the f suffix; 0.5 and 1 are exact and don't.
    EXPECT_EQ(tile->backGroundImage->fill.g, 0.3f);
    EXPECT_EQ(tile->clothImage->fill.b, 0.4f);
    EXPECT_EQ(tile->oreolImage->fill.r, 1);

    tile->createWearMark();
    tile->createLevelMark(3);
    // Darkens frame, picture and tick to half, while the box behind the level mark keeps its
    // colour.
    tile->isVisibleHeroCapturedBlock(true);
    EXPECT_EQ(tile->wearMarkImage->fill.r, 0.5);
    EXPECT_EQ(tile->HeroLevelMarkBackground->fill.r, 1);
    // Switching the block off sets the tint back to full white, not to the 0.2, 0.3, 0.4 set
    // earlier.
    tile->isVisibleHeroCapturedBlock(false);
    for (auto* part : {&tile->backGroundImage, &tile->clothImage, &tile->wearMarkImage})
        EXPECT_EQ((*part)->fill.r, 1) << "own colours back";
    const double W = config_data._W;
    EXPECT_NEAR(tile->wearMarkImage->x, tile->scale - W * 0.05, 1e-6);
    EXPECT_NEAR(shownWidth(*tile->wearMarkImage), W * 0.1, 1e-6);

    // The lock darkens what lies beneath it by itself, and its own image stays at full colour.
    tile->createLock();
    EXPECT_EQ(pathOf(tile->lockImage), "images/buildingMenu/lock.png");
    EXPECT_EQ(tile->backGroundImage->fill.r, 0.5);
    EXPECT_EQ(tile->clothImage->fill.r, 0.5);
    EXPECT_EQ(tile->lockImage->fill.r, 1);

    // Switching the halo on isn't counted: after two calls a single offOreol hides it again.
    tile->onOreol();
    tile->onOreol();
    EXPECT_EQ(tile->oreolImage->alpha, 1);
    tile->offOreol();
    EXPECT_EQ(tile->oreolImage->alpha, 0);
}

TEST_F(ItemsClassTest, TheDefaultListenerTakesEveryPhaseAndClicksOnEnd) {
    bool below = false;
    // A rect over the whole screen, inserted before the tile and so beneath it; its listener would
    // notice a touch that the tile lets through.
    auto under = stage->newRect(&stage->root(), 640, 1136);
    under->x = 320;
    under->y = 568;
    under->addTouchListener([&](const engine::TouchEvent&) { return below = true; });
    auto tile = placed({.clothId = "1"});
    tile->createCloth();
    // The group stands at 100, so half a side further is the centre of the tile.
    const double middle = 100 + tile->scale / 2;
    touch("began", middle, middle);
    touch("moved", middle + 50, middle);
    // The finger is lifted 50 to the side of where it went down, and the gesture still gives
    // exactly one click.
    touch("ended", middle + 50, middle);
    EXPECT_FALSE(below) << "no touch on the tile reaches what lies below";
    EXPECT_THAT(doubles.sound->played, ::testing::ElementsAre("buttonClick"));
}

}  // namespace
}  // namespace client::testing
