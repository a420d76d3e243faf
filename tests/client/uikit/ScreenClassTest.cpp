#include "client/uikit/ScreenClass.h"

#include <gtest/gtest.h>

#include "KitFixture.h"

namespace client::test {
namespace {

// A screen that offers one open-menu callback.
class ShopScreen : public ScreenClass {
public:
    ShopScreen() { madeHidden(createGroup()); }
    bool updateItemCount(nlohmann::json& p) override {
        counted = p.value("count", 0);
        return true;
    }
    int counted = 0;
};

class ScreenClassTest : public KitFixture {};

TEST_F(ScreenClassTest, AScreenIsMadeHiddenShowsAndHidesItsGroupAndOffersOnlyItsOwnHooks) {
    ShopScreen shop;
    const auto group = shop.interface->group;
    EXPECT_FALSE(group->isVisible);
    EXPECT_FALSE(shop.showFlag);
    shop.show(nlohmann::json::object());
    EXPECT_TRUE(group->isVisible);
    EXPECT_TRUE(shop.showFlag);
    shop.hide();
    EXPECT_FALSE(group->isVisible);
    EXPECT_FALSE(shop.showFlag);

    ScreenClass& open = shop;
    nlohmann::json answer = {{"itemType", "1"}, {"itemId", "3"}, {"count", 4}};
    EXPECT_TRUE(open.updateItemCount(answer));
    EXPECT_EQ(shop.counted, 4);
    EXPECT_FALSE(open.useItemListner(answer));
    EXPECT_FALSE(open.updateHeroInPrison());

    shop.remove();
    shop.show(nlohmann::json::object());  // a removed screen stays gone
    EXPECT_FALSE(shop.showFlag);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace client::test
