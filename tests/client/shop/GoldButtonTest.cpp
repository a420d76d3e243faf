/*
 * Checks the gold button against the player's record and the gold store's window: the figure it
 * shows, its place in front of the open window, and the end of its refresh at tear-down. Each test
 * calls makeStore() before goldButton(), which only casts the global buyGoldButton that the
 * session steps fill.
 */
#include <gmock/gmock.h>

#include "PurchaseFixture.h"
#include "engine/display/Text.h"
#include "client/ports/GoldStore.h"

namespace client::testing {
namespace {

class GoldButtonTest : public PurchaseFixture {};

TEST_F(GoldButtonTest, ShowsTheGoldHeldRoundedDownAndFollowsItOnTheNextFrame) {
    makeStore();
    auto button = goldButton();
    ASSERT_TRUE(button);
    struct Case {
        json gold;
        const char* shown;
    };
    // Fractions are cut, not rounded: 1234.9 shows "1234" and 0.99 shows "0". A number held as
    // text is read too, and null shows "0".
    const Case cases[] = {{1234.9, "1234"}, {0, "0"}, {0.99, "0"}, {1000000.5, "1000000"}, {"77.5", "77"}, {nullptr, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold.dump());
        user()["resources"]["6"]["value"] = c.gold;
        frames(1);
        EXPECT_EQ(button->resourceValue6->text(), c.shown);
    }
    // White reads on the gold art; a tinted figure does not.
    EXPECT_EQ(button->resourceValue6->fill, (engine::Color{1, 1, 1, 1}));
}

TEST_F(GoldButtonTest, OpensTheStoreInFrontOfWhichItStaysAndOnlyClicksWhileItIsOpen) {
    auto store = makeStore();
    auto button = goldButton();
    press(*button->button.lock());
    ASSERT_TRUE(store->openFlag);
    // This const copy does not keep the window alive: it tests true while the window stands and
    // false once the back control has removed it.
    const auto window = store->interface->group;
    const engine::Group& layer = *globalGroup[3];
    EXPECT_LT(layer.indexOf(window.get()), layer.indexOf(button->group.get())) << "the store lies behind the button";

    // Forgets the first press's sounds, so the second press has to add the click and nothing more.
    doubles.sound->played.clear();
    press(*button->button.lock());
    EXPECT_THAT(doubles.sound->played, ::testing::ElementsAre("buttonClick"));
    EXPECT_TRUE(window) << "the open window is not built again";
    EXPECT_EQ(store->interface->group.get(), window.get());

    press(*store->mainWindow->backButton.lock());
    EXPECT_FALSE(store->openFlag);
    EXPECT_FALSE(window) << "the back control takes the window away";
    press(*button->button.lock());
    EXPECT_TRUE(store->openFlag);
    press(*store->mainWindow->closeButton.lock());
    EXPECT_FALSE(store->openFlag);
    services().port<GoldStore>().show();  // the out-of-gold offer's "yes"
    EXPECT_TRUE(store->openFlag);
    EXPECT_THAT(doubles.navigation->calls, ::testing::IsSupersetOf({"closeMenu", "closeUniqueMenu"}));
}

TEST_F(GoldButtonTest, TheRefreshStopsWithoutAnErrorOnceThePlayerRecordOrTheButtonIsGone) {
    makeStore();
    auto button = goldButton();
    frames(1);
    EXPECT_TRUE(button->refreshing());
    USER->remove();
    // The frames after the record's removal let the refresh run without a player and stop by
    // itself.
    frames(2);
    EXPECT_FALSE(button->refreshing());
    EXPECT_TRUE(errors.empty());

    removeSessionViews();
    EXPECT_FALSE(buyGoldButton);
    EXPECT_FALSE(PM);
    EXPECT_FALSE(button->group) << "the tear-down takes the button off the screen";
}

}  // namespace
}  // namespace client::testing
