/*
 * Draws the shop's menus headless at 640x1136 and 480x800, writes a PNG of each and fails when a
 * visible card button sticks out past the left or right edge. Both tests run the same shoot(): it
 * seeds the user's data, then opens each menu, takes its picture, checks its buttons and hides it
 * before the next one opens. The pictures are compared with nothing, so only the horizontal bounds
 * and the failed assertions decide the result.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "ShopFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/AcceleratorsListMenuClass.h"
#include "client/shop/ItemListMenus.h"
#include "client/shop/ShopMenuClass.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/LanguageFiles.h"

namespace client::testing {
namespace {

// The shop's four tabs, the speed-up list of a construction with its free card and the chest list,
// drawn headless from the shipped game data without art. The PNGs land in the test directory for a
// look; the checks keep every action button inside the screen.
template <int W, int H>
class ShopScreenshot : public ShopFixture {
protected:
    ShopScreenshot() : ShopFixture(W, H) {}
    void TearDown() override {
        // T is shared by the client code and set in shoot(), so it is dropped here, before the
        // fixture it was created under comes down.
        T.reset();
        ShopFixture::TearDown();
    }
    void shot(const std::string& name) {
        engine::SurfaceRenderer renderer{W, H};
        renderer.renderFrame(*stage);
        std::string error;
        const std::string path = ::testing::TempDir() + name + "-" + std::to_string(W) + "x" + std::to_string(H) + ".png";
        // A failed write leaves only shot(): the test is marked failed, but shoot() goes on to the
        // remaining menus.
        ASSERT_TRUE(renderer.writeScreenshot(path, &error)) << error;
        std::cout << "screenshot: " << path << "\n";
    }
    static void inside(const engine::DisplayObject& control, const std::string& name) {
        SCOPED_TRACE(name);
        const auto box = control.contentBounds();
        // One unit of slack on each side: at W = 640 a box from -1 to 641 still passes. The
        // vertical extent is not looked at.
        EXPECT_GE(box.xMin, -1);
        EXPECT_LE(box.xMax, W + 1);
    }
    static void cardsInside(const std::map<std::string, std::shared_ptr<ItemDivClass>>& cards) {
        // A card need not have all four buttons, so null and hidden ones are skipped.
        for (const auto& [id, card] : cards)
            for (const auto* button : {&card->applyButton, &card->buyButton, &card->buyAndApplyButton, &card->freeButton})
                if (*button && (*button)->isVisible) inside(**button, "card " + id);
    }

    void shoot() {
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        ASSERT_TRUE(T);
        user()["alliance"] = {{"inAllianceFlag", 1}, {"userInfo", {{"rang", 4}}}, {"talants", 1200},
                              {"shop", {{"chests", {{"1", {{"count", 2}}}}}}}};
        user()["counters"]["loyalty"]["count"] = 640;
        user()["chests"] = {{"1", {{"count", 1}}}};
        user()["accelerators"] = {{"1", {{"count", 2}}}};
        ShopMenuClass shopMenu;
        shopMenu.insetsCategoriesFlag = shop::Category::chests;
        for (shop::Tab tab : shop::kTabs) {
            shopMenu.insetsFlag = tab;
            shopMenu.show({});
            shot(std::string("shop-") + std::string(shop::tabName(tab)));
            cardsInside(shopMenu.divs);
            shopMenu.hide();
        }
        user()["farm"]["buildings"]["4"] = {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "4"}};
        // The row's key is the progress type and the user building's id, "1/4", the same pair and
        // the same times the list is opened with below.
        shop.panel->rows["1/4"] = ProcessRow{100, 3600};
        AcceleratorsListMenuClass list;
        list.show({{"typeOfProgress", "1"}, {"id", "4"}, {"currentValue", 100}, {"maxValue", 3600}});
        // The group is dereferenced further down, so a missing free card has to stop the test
        // here.
        ASSERT_TRUE(list.accelerator0Group);
        shot("speed-up-list");
        cardsInside(list.accelerators);
        inside(*list.accelerator0Group->freeButton, "free");
        list.hide();
        ChestsMenuClass chests;
        chests.show({});
        shot("chest-list");
        cardsInside(chests.divs);
        chests.hide();
    }
};

using ShopScreenshot640 = ShopScreenshot<640, 1136>;
using ShopScreenshot480 = ShopScreenshot<480, 800>;
TEST_F(ShopScreenshot640, TheShopItsTabsAndTheItemListsFitTheTallScreen) { shoot(); }
TEST_F(ShopScreenshot480, TheShopItsTabsAndTheItemListsFitTheSmallScreen) { shoot(); }

}  // namespace
}  // namespace client::testing
