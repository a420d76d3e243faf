/*
 * Checks that a screen starts hidden, that show and hide switch its group and its flag together,
 * and that a topic is found on a screen just when its class inherits that topic.
 */
#include "client/uikit/ScreenClass.h"

#include "client/ports/KingTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Topics.h"

#include <gtest/gtest.h>

#include "KitFixture.h"

namespace client::testing {
namespace {

// A screen that offers one open-menu callback.
class ShopScreen : public ScreenClass, public ItemCountTopic {
public:
    ShopScreen() { madeHidden(createGroup()); }
    // An answer without a count is read as 0.
    void updateItemCount(nlohmann::json& p) override { counted = p.value("count", 0); }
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
    // The lookup starts from the ScreenClass base and still finds ItemCountTopic, a separate base
    // of the same object. Topics the class doesn't inherit give null, as does a null screen.
    auto* counts = offered<ItemCountTopic>(&open);
    ASSERT_TRUE(counts);
    counts->updateItemCount(answer);
    EXPECT_EQ(shop.counted, 4);
    EXPECT_FALSE(offered<UseItemTopic>(&open));
    EXPECT_FALSE(offered<HeroTopic>(&open));
    EXPECT_FALSE(offered<ItemCountTopic>(nullptr));

    shop.remove();
    shop.show(nlohmann::json::object());  // a removed screen stays gone
    EXPECT_FALSE(shop.showFlag);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace client::testing
