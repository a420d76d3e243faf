/*
 * Drives the shop menu, the speed-up list and the bonus, chest and resource-pack lists as a player
 * would, and checks their cards, the requests they send and what the server's answers change. A
 * test writes the player's records into user(), shows a screen, taps its buttons and reads the
 * outgoing requests through payloads(); answers are played in by name through network->responses.
 * The doubles in `shop` supply the running processes, the popups and the screen in view. Screens
 * live on the test's stack, and records changed while one is open need a tap, an answer or a new
 * show() to appear.
 */
#include <gmock/gmock.h>

#include "ShopFixture.h"
#include "client/hud/ProgressTimersMenuClass.h"
#include "client/ports/ProcessPanel.h"
#include "client/shop/AcceleratorsListMenuClass.h"
#include "client/shop/ItemListMenus.h"
#include "client/shell/LoadingClass.h"
#include "client/shop/ShopMenuClass.h"
#include "engine/display/Image.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Small catalogs: two bonus items (one usable from the shop), two speed-ups of each type, two chests
// of two types and two resource packs.
class ShopScreensTest : public ShopFixture {
protected:
    // The base goes first: it empties the player's stores, sets the gold to 100 and registers the
    // answers. The small catalogs then take the place of the shipped ones, which makes the
    // expected ids and prices below certain.
    void SetUp() override {
        ShopFixture::SetUp();
        // Builds an entry that passes every listing rule: offered in both shops, usable from the
        // shop, at 20 gold, 200 loyalty or 400 talants. `extra` holds what sets the item apart.
        const auto item = [](const char* id, int number, json extra) {
            json entry = {{"id", id}, {"number", number}, {"imageId", id}, {"ru_name", std::string("Предмет ") + id},
                          {"ru_desc", "Описание"}, {"goldPrice", 20}, {"loyaltyPrice", 200}, {"talantsPrice", 400},
                          {"shopAvailableFlag", 1}, {"allianceShopAvailableFlag", 1}, {"canUseFromShop", 1}};
            // update() overwrites keys of the same name, so an extra canUseFromShop or
            // shopAvailableFlag of 0 wins over the default 1.
            entry.update(extra);
            return entry;
        };
        DATA["bonusesItems"] = {{"1", item("1", 1, {{"bonusType", 1}})},
                                {"2", item("2", 2, {{"bonusType", 3}, {"canUseFromShop", 0}})},
                                {"3", item("3", 3, {{"bonusType", 13}})}};
        // Numbers run against the ids: item 2 has number 1 and item 1 number 2, so a right listing
        // reads "2", "1". Item 4 is not offered in the shop, even when the player owns some.
        DATA["accelerators"] = {{"1", item("1", 2, {{"type", 1}})}, {"2", item("2", 1, {{"type", 1}})},
                                {"3", item("3", 3, {{"type", 2}})}, {"4", item("4", 4, {{"type", 1}, {"shopAvailableFlag", 0}})}};
        DATA["chests"] = {{"1", item("1", 1, {{"chestType", 1}})}, {"2", item("2", 2, {{"chestType", 3}})}};
        DATA["resourcesPacks"] = {{"1", item("1", 1, {{"resourceId", "1"}})}, {"2", item("2", 2, {{"resourceId", "2"}})}};
    }
};

// --- the shop ---

TEST_F(ShopScreensTest, TheKeptTabFallsBackToTheShopOnceItCanNoLongerBeChosen) {
    // One menu object serves all three shows, because the chosen tab is kept in it between hide()
    // and the next show().
    ShopMenuClass shopMenu;
    user()["alliance"] = {{"inAllianceFlag", 1}, {"userInfo", {{"rang", 3}}}, {"talants", 50}, {"shop", json::object()}};
    shopMenu.show({{"insetsFlag", "alianceCatalog"}});
    EXPECT_EQ(shopMenu.insetsFlag, shop::Tab::alianceCatalog);
    shopMenu.hide();

    user()["alliance"]["userInfo"]["rang"] = 2;  // demoted: the catalog is no longer his
    // No tab is asked for, so the kept catalog tab is tried again and refused at rank 2, where
    // rank 3 is needed.
    shopMenu.show({});
    EXPECT_EQ(shopMenu.insetsFlag, shop::Tab::shop);
    EXPECT_EQ(shopMenu.listed, (std::vector<std::string>{"1", "2", "3"}));
    shopMenu.hide();

    // A name the server or another screen made up is not taken.
    shopMenu.show({{"insetsFlag", "../admin"}, {"insetsCategoriesFlag", "farm"}});
    EXPECT_EQ(shopMenu.insetsFlag, shop::Tab::shop);
    // "farm" is no shop category, so the menu stays with the bonus items.
    EXPECT_EQ(shopMenu.insetsCategoriesFlag, shop::Category::bonusesItems);
}

TEST_F(ShopScreensTest, BothCurrenciesShowWhatTheRecordsHoldAndAMissingOneReportsNothing) {
    ShopMenuClass shopMenu;
    user()["counters"]["loyalty"]["count"] = 1234;
    user()["alliance"] = {{"inAllianceFlag", 1}, {"userInfo", {{"rang", 1}}}};  // no talants field: none held
    shopMenu.show({});
    ASSERT_TRUE(shopMenu.talantsTitle && shopMenu.loyaltyTitle);
    // 1234 is shown shortened to three digits and K, while the smaller talants counts are written
    // out.
    EXPECT_EQ(shopMenu.loyaltyTitle->text(), "1.23K");
    EXPECT_EQ(shopMenu.talantsTitle->text(), "0");
    // A missing talants field is a normal state, so it must read as 0 without an entry in the
    // error list.
    EXPECT_THAT(errors, IsEmpty());
    shopMenu.hide();
    user()["alliance"] = {{"inAllianceFlag", 1}, {"talants", 900}};
    shopMenu.show({});
    EXPECT_EQ(shopMenu.talantsTitle->text(), "900");
    json spent = {{"talants", 870}};  // an alliance purchase answers with what is left
    // The answer has no item fields, just the new balance; the title has to follow without another
    // show().
    shopMenu.allianceUpdateItemCount(spent);
    EXPECT_EQ(shopMenu.talantsTitle->text(), "870");
    shopMenu.hide();
}

TEST_F(ShopScreensTest, ATouchedTabOrCategorySwitchesBehindTheOverlayAndAGreyTabIgnoresTouches) {
    user()["alliance"] = {{"inAllianceFlag", 1}, {"userInfo", {{"rang", 2}}}, {"shop", json::object()}};
    // A single chest is held, number 2, so the shop's full list and the inventory's short one can
    // be told apart at the end.
    user()["chests"] = {{"2", {{"count", 1}}}};
    ShopMenuClass shopMenu;
    shopMenu.show({});
    // The touch just schedules the switch; the category changes when the loop has run 500 ms. An
    // expectation placed right after a press would still see the old list.
    press(*shopMenu.categories[shop::Category::chests]);
    EXPECT_EQ(shopMenu.insetsCategoriesFlag, shop::Category::bonusesItems) << "not before 500 ms";
    loop.advance(clock, 500);
    EXPECT_EQ(shopMenu.insetsCategoriesFlag, shop::Category::chests);
    EXPECT_EQ(shopMenu.listed, (std::vector<std::string>{"1", "2"}));
    press(*shopMenu.tabs[shop::Tab::alianceCatalog]);  // rank 2: grey
    // The full delay runs here too, so an unchanged tab means the touch was ignored and not merely
    // pending.
    loop.advance(clock, 500);
    EXPECT_EQ(shopMenu.insetsFlag, shop::Tab::shop);
    press(*shopMenu.tabs[shop::Tab::inventory]);
    loop.advance(clock, 500);
    EXPECT_EQ(shopMenu.insetsFlag, shop::Tab::inventory);
    // The category stays on chests across the tab change; the inventory then lists just the one
    // that is held.
    EXPECT_EQ(shopMenu.listed, (std::vector<std::string>{"2"}));
}

TEST_F(ShopScreensTest, EachTabFinishesItsCardsByItsOwnRule) {
    // Rank 4 opens every tab, and the alliance holds item 1 but not item 3, which decides whether
    // its buy button is live.
    user()["alliance"] = {{"inAllianceFlag", 1}, {"userInfo", {{"rang", 4}}}, {"talants", 50},
                          {"shop", {{"bonusesItems", {{"1", {{"count", 2}}}}}}}};
    user()["bonusesItems"] = {{"1", {{"count", 1}}}, {"2", {{"count", 3}}}};
    // `button` is the name of the action button in view, empty when the card has none; the three
    // flags say whether the count button and alliance count exist and whether buying is enabled.
    struct Case {
        shop::Tab tab;
        const char* id;
        std::string button;
        bool countButton, allianceCount, buyEnabled;
    };
    // Item 2, with canUseFromShop 0, loses its count button in the shop and its apply button in
    // the inventory. In the alliance shop a card can be bought while the alliance holds some: item
    // 1 with 2 is live, item 3 with none is not. The catalog tab sells item 3 all the same.
    const std::vector<Case> cases = {
        {shop::Tab::shop, "1", "buy", true, false, true},
        {shop::Tab::shop, "2", "buy", false, false, true},
        {shop::Tab::inventory, "1", "apply", false, false, true},
        {shop::Tab::inventory, "2", "", false, false, true},
        {shop::Tab::alianceShop, "1", "buy", true, true, true},
        {shop::Tab::alianceShop, "3", "buy", true, true, false},  // the alliance holds none
        {shop::Tab::alianceCatalog, "3", "buy", false, true, true},
    };
    ShopMenuClass shopMenu;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(shop::tabName(c.tab)) + " " + c.id);
        // Set directly as the kept tab; show({}) then opens on it, since nothing in the options
        // overrides it.
        shopMenu.insetsFlag = c.tab;
        shopMenu.show({});
        ASSERT_TRUE(shopMenu.divs.count(c.id));
        const ItemDivClass& card = *shopMenu.divs[c.id];
        EXPECT_EQ(card.shownButton(), c.button);
        EXPECT_EQ(bool(card.countButton), c.countButton);
        EXPECT_EQ(bool(card.allianceCountTitle), c.allianceCount);
        // Inventory cards have no buy button, and for them this check is passed over.
        if (card.buyButton) {
            EXPECT_EQ(card.buyButton->_isEnabled, c.buyEnabled);
        }
        shopMenu.hide();
    }
}

TEST_F(ShopScreensTest, BuyingForGoldAsksForThePriceAndSendsOneRequest) {
    ShopMenuClass shopMenu;
    shopMenu.show({});
    // Changed after the show on purpose: the gold is compared with the price of 20 at the tap, not
    // when the card is built.
    user()["resources"]["6"]["value"] = 19;  // one short of the price
    tap(shopMenu.divs["1"]->buyButton);
    EXPECT_THAT(shop.popups->shown, ElementsAre("noGold opm"));
    EXPECT_THAT(payloads("buyItem"), IsEmpty());

    user()["resources"]["6"]["value"] = 20;
    // With this setting on, a purchase that can be paid first asks for a confirmation; ShopFixture
    // switches it off for the other tests.
    CONSTANT->settings["saveBuyByGoldPopup"] = 1;
    tap(shopMenu.divs["1"]->buyButton);
    ASSERT_EQ(shop.popups->shown.size(), 2u);
    EXPECT_EQ(shop.popups->shown[1], "saveBuyByGoldPopup abbg");
    EXPECT_THAT(payloads("buyItem"), IsEmpty());
    // Index 1, because the no-gold popup before it took index 0. The request goes out from this
    // yes, not from the tap.
    shop.popups->yes[1]();
    EXPECT_THAT(payloads("buyItem"), ElementsAre(json{{"itemId", "1"}, {"itemType", "bonusesItems"}, {"count", 1}}));
}

TEST_F(ShopScreensTest, AnswersChangeSingleCardsInPlaceAndAUseRefillsTheList) {
    user()["alliance"] = {{"inAllianceFlag", 1}, {"userInfo", {{"rang", 2}}}, {"talants", 50}, {"shop", json::object()}};
    ShopMenuClass shopMenu;
    // The alliance shop is the tab whose cards show both counts, the player's own and the
    // alliance's.
    shopMenu.insetsFlag = shop::Tab::alianceShop;
    shopMenu.show({});
    // Puts the menu in view for the answers, which find the open screen through the navigation
    // port.
    shop.navigation->menu = &shopMenu;
    // A shared_ptr copy keeps the old card alive, so the comparisons below can't be fooled by a
    // new card at the same address.
    std::shared_ptr<ItemDivClass> card = shopMenu.divs["1"];
    // The alliance shop record is empty, so there is nothing to buy yet.
    EXPECT_FALSE(card->buyButton->_isEnabled);

    json bought = {{"itemType", "bonusesItems"}, {"itemId", "1"}, {"item", {{"count", 4}}},
                   {"updateAlianceItem", {{"categoryName", "bonusesItems"}, {"itemId", "1"}, {"count", 1}}}};
    network->responses.call("buyItemByLoyalty", bought);
    EXPECT_EQ(shopMenu.divs["1"], card);  // the same card
    // Each part of the answer feeds its own count: item.count becomes the player's 4,
    // updateAlianceItem.count the alliance's 1. The latter also wakes the buy button.
    EXPECT_EQ(card->count, 4);
    EXPECT_EQ(card->allianceCount, 1);
    EXPECT_TRUE(card->buyButton->_isEnabled);
    EXPECT_TRUE(card->countButton->_isEnabled);

    json use = {{"itemData", {{"itemId", "1"}, {"itemType", "bonusesItems"}}}, {"result", {{"itemId", "1"}}}};
    user()["clothesSlotsCount"] = 1;
    network->responses.call("useItem", use);
    EXPECT_NE(shopMenu.divs["1"], card);  // rebuilt
    // One item was used up, 4 to 3. The answer names no new count, so the stored one is lowered by
    // one.
    EXPECT_EQ(shopMenu.divs["1"]->count, 3);
}

// --- the speed-up list ---

TEST_F(ShopScreensTest, TheSpeedUpListOffersTheFreeCardAndTheItemsThatFitTheProcess) {
    // Item 4 is held five times but not offered in the shop; it must stay out of every list below,
    // as the list goes by the catalog.
    user()["accelerators"] = {{"1", {{"count", 2}}}, {"4", {{"count", 5}}}};
    struct Case {
        const char* type;
        bool free;
        std::vector<std::string> listed;
    };
    // Process type 3 gets item 3, the one of item type 2; the others get items 2 and 1 in the
    // order of their numbers. The free card appears for types 1 and 4 of those tried.
    const std::vector<Case> cases = {{"1", true, {"2", "1"}}, {"2", false, {"2", "1"}}, {"3", false, {"3"}},
                                     {"4", true, {"2", "1"}}, {"12", false, {"2", "1"}}};
    AcceleratorsListMenuClass list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The panel needs a running row for the process before the list is shown; its key is the
        // type, a slash and the id.
        shop.panel->rows[std::string(c.type) + "/9"] = ProcessRow{10, 1000};
        list.show({{"typeOfProgress", c.type}, {"id", "9"}, {"currentValue", 10}, {"maxValue", 1000}});
        EXPECT_EQ(bool(list.accelerator0Group), c.free);
        EXPECT_EQ(list.listed, c.listed);
        list.hide();
    }
    // Owned: the apply button; none owned: the price and buy-and-apply.
    list.show({{"typeOfProgress", "1"}, {"id", "9"}, {"currentValue", 10}, {"maxValue", 1000}});
    EXPECT_EQ(list.accelerators["1"]->shownButton(), "apply");
    EXPECT_EQ(list.accelerators["2"]->shownButton(), "buyAndApply");
    ASSERT_TRUE(list.accelerators["2"]->buyAndApplyButton && list.accelerators["2"]->buyAndApplyButton->priceTitle);
    EXPECT_EQ(list.accelerators["2"]->buyAndApplyButton->priceTitle->text(), "20");  // its goldPrice
    EXPECT_EQ(list.accelerator0Group->shownButton(), "free");
    // 990 seconds are still left in the row, so the free button is there but dead until it is
    // switched on.
    EXPECT_FALSE(list.accelerator0Group->freeButton->_isEnabled);  // far from its end
    list.enableFreeAccelerator();
    EXPECT_TRUE(list.accelerator0Group->freeButton->_isEnabled);

    // The last owned one spent: the card sells it without a new list.
    list.updateAcceleratorCard("1", 0, 20.0);
    EXPECT_EQ(list.accelerators["1"]->shownButton(), "buyAndApply");
    // The card takes the count it was given; the same card now shows the buying button in place of
    // the apply button.
    EXPECT_EQ(list.accelerators["1"]->count, 0);
}

// The free card counts down to the moment the row's time left fits the free window (the server's
// freeAcceleratorTime and the king's bonus), and its button is live only from then.
TEST_F(ShopScreensTest, TheFreeSpeedUpCountsDownToItsDueTimeAndOnlyThenOffersItself) {
    // The free window is the sum of two sources: 300 seconds from the server's constants and 60
    // from the player's bonus, together 360.
    DATA["constants"]["freeAcceleratorTime"] = 300;
    // The constants are read over from DATA by this call, so it has to follow the change above and
    // come before the show.
    CONSTANT->updateFromServer();
    user()["bonuses"]["freeAccelerator"]["value"] = 60;
    AcceleratorsListMenuClass list;
    shop.panel->rows["1/9"] = ProcessRow{10, 1000};
    list.show({{"typeOfProgress", "1"}, {"id", "9"}, {"currentValue", 10}, {"maxValue", 1000}});
    ASSERT_TRUE(list.accelerator0Group);
    auto& card = *list.accelerator0Group;
    ASSERT_TRUE(card.auxiliaryTimerTitle && card.freeButton);
    // 1000 - 10 leaves 990 seconds; less the 360 free ones that is 630, shown as 10:30.
    EXPECT_EQ(card.auxiliaryTimerTitle->text(), "10:30") << "990 s left, 360 of them free";
    EXPECT_FALSE(card.freeButton->_isEnabled);
    advance(3000);
    EXPECT_EQ(card.auxiliaryTimerTitle->text(), "10:27");
    list.hide();

    // 1000 - 640 leaves exactly 360 seconds, the edge of the window, which already counts as due.
    shop.panel->rows["1/9"] = ProcessRow{640, 1000};
    list.show({{"typeOfProgress", "1"}, {"id", "9"}, {"currentValue", 640}, {"maxValue", 1000}});
    ASSERT_TRUE(list.accelerator0Group && list.accelerator0Group->freeButton);
    EXPECT_TRUE(list.accelerator0Group->freeButton->_isEnabled) << "360 s left: due";
    list.hide();
}

// The list answers only for the process it shows, and only while shown: another row's end must not
// close it. Its cards stand inside the screen.
TEST_F(ShopScreensTest, TheSpeedUpListClaimsOnlyTheProcessItShowsAndItsCardsFitTheScreen) {
    AcceleratorsListMenuClass list;
    shop.panel->rows["1/9"] = ProcessRow{10, 1000};
    list.show({{"typeOfProgress", "1"}, {"id", "9"}, {"currentValue", 10}, {"maxValue", 1000}});
    struct Case {
        double type, id;
        bool shows;
    };
    // The first case matches in type and id; the other two each miss in one of them, so neither
    // alone is enough.
    for (const Case& c : {Case{1, 9, true}, Case{1, 8, false}, Case{4, 9, false}})
        EXPECT_EQ(list.showsProcess(c.type, c.id), c.shows) << c.type << "/" << c.id;
    ASSERT_FALSE(list.accelerators.empty());
    // The bounds are those of the whole card group, so a button or title sticking out at the side
    // would fail here as well.
    for (const auto& [id, card] : list.accelerators) {
        const auto box = card->group()->contentBounds();
        EXPECT_GE(box.xMin, 0) << id;
        EXPECT_LE(box.xMax, config_data._W) << id;
    }
    list.hide();
    // The same process as above, now refused because the list is hidden, although its type and id
    // were shown last.
    EXPECT_FALSE(list.showsProcess(1, 9));
}

TEST_F(ShopScreensTest, OneSpeedUpIsInFlightAtATimeAndOnlyForARunningProcess) {
    // A speed-up of type 1 sends the building's userBuildingId, so the farm needs the building
    // that the row "1/4" stands for.
    user()["farm"]["buildings"]["4"] = {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "4"}};
    user()["accelerators"] = {{"1", {{"count", 2}}}};
    shop.panel->rows["1/4"] = ProcessRow{10, 1000};
    AcceleratorsListMenuClass list;
    list.show({{"typeOfProgress", "1"}, {"id", "4"}, {"currentValue", 10}, {"maxValue", 1000}});
    tap(list.accelerators["1"]->applyButton);
    // The first tap put a hold on the row; this one and the free speed-up after it find it held
    // and send nothing.
    tap(list.accelerators["1"]->applyButton);
    list.accelerate("0");
    EXPECT_THAT(payloads("accelerate"),
                ElementsAre(json{{"acceleratorId", "1"}, {"typeOfProgress", 1}, {"userBuildingId", "4"}}));
    // The list passes its own waiting time on to the panel, which is what lets a process go when
    // no answer comes.
    EXPECT_EQ(shop.panel->held["1/4"], AcceleratorsListMenuClass::kAnswerWaitMs);

    shop.panel->held.clear();  // the answer came, or its wait ran out
    list.accelerate("0");
    EXPECT_EQ(payloads("accelerate").size(), 2u);
    EXPECT_EQ(payloads("accelerate")[1]["acceleratorId"], "0");

    shop.panel->held.clear();
    // The hold is gone, but a row that is no longer in progress can't be held again, and without a
    // hold no request is sent.
    shop.panel->rows["1/4"].inProgress = false;  // over and reported: nothing more to speed up
    list.accelerate("1");
    EXPECT_EQ(payloads("accelerate").size(), 2u);
}

// With the real process panel: a speed-up whose answer never comes holds the construction only for the
// answer's wait, while its time keeps running; an answer lets go at once.
TEST_F(ShopScreensTest, ALostSpeedUpHoldsTheProcessOnlyForItsWaitAndAnAnswerLetsGoAtOnce) {
    user()["farm"]["buildings"]["4"] = {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "4"}};
    user()["accelerators"] = {{"1", {{"count", 2}}}};
    auto panel = std::make_shared<ProgressTimersMenuClass>(*network, DATA);
    // Takes the place of the recording panel from ShopFixture, and must do so before the list is
    // shown and asks for the port.
    services().install<ProcessPanel>(panel);
    panel->createProgress({{"typeOfProgress", "1"}, {"id", "4"}, {"maxValue", 1000}, {"currentValue", 10}});
    // Moves time on for both sides: the clock in milliseconds, by which the hold runs out, and the
    // player's step in seconds, which updateValues() adds to the rows.
    const auto tick = [&](int seconds) {
        clock.advance(seconds * 1000);
        USER->globalTimerCorrectiveValue = seconds;
        panel->updateValues();
    };
    AcceleratorsListMenuClass list;
    list.show({{"typeOfProgress", "1"}, {"id", "4"}, {"currentValue", 10}, {"maxValue", 1000}});
    tap(list.accelerators["1"]->applyButton);
    // A different item on the same process; the hold belongs to the process, so this tap is
    // refused too.
    tap(list.accelerators["2"]->buyAndApplyButton);
    EXPECT_EQ(payloads("accelerate").size(), 1u) << "one request in flight";

    // Stops one second short of the wait, so the hold must still stand at the next tap.
    tick(AcceleratorsListMenuClass::kAnswerWaitMs / 1000 - 1);
    tap(list.accelerators["1"]->applyButton);
    EXPECT_EQ(payloads("accelerate").size(), 1u) << "still waiting for the answer";
    // The row began at 10 and four seconds have gone by, giving 14: a hold blocks new requests but
    // does not stop the progress.
    EXPECT_NEAR(panel->progressRow("1", "4")->currentValue, 14, 1e-6) << "the time kept running";
    // The last second brings the total to the full wait, and the hold ends at that point, not a
    // second later.
    tick(1);
    tap(list.accelerators["1"]->applyButton);
    EXPECT_EQ(payloads("accelerate").size(), 2u) << "the lost request let go of the process";

    json retimed = {{"typeOfProgress", "1"}, {"params", {{"id", "4"}, {"value", 500}}}, {"acceleratorId", "1"},
                    {"doAccelerate", 1}};
    network->responses.call("restartProgress", retimed);
    // No time has passed since the second request, so its hold can have ended just through the
    // answer.
    tap(list.accelerators["1"]->applyButton);
    EXPECT_EQ(payloads("accelerate").size(), 3u) << "the answer let go at once";
    list.hide();
}

// --- the bonus-item, chest and resource-pack lists ---

TEST_F(ShopScreensTest, EachListsButtonsSendTheirCountAndAdditionalData) {
    user()["bonusesItems"] = {{"1", {{"count", 1}}}};
    user()["chests"] = {{"1", {{"count", 1}}}};
    user()["resourcesPacks"] = {{"1", {{"count", 1}}}};
    CONSTANT->settings["saveBuyByGoldPopup"] = 0;

    L = LoadingClass::create();
    ASSERT_TRUE(L);
    L->loading(true);  // the opener veils the screen until the list stands
    BonusesItemsMenuClass bonuses;
    // Types 1 and 13 pick items 1 and 3 and leave out item 2 of type 3. The additional data
    // belongs to this opening and has to travel with each use sent from it.
    bonuses.show({{"bonusesItemsTypesArray", {1, 13}}, {"additionalData", {{"marchId", "5"}}}});
    // The list lifts the veil itself when it stands; without that the screen would stay covered
    // after opening.
    EXPECT_FALSE(L->flag);
    L.reset();
    EXPECT_EQ(bonuses.listed, (std::vector<std::string>{"1", "3"}));
    tap(bonuses.divs["1"]->applyButton);
    tap(bonuses.divs["3"]->buyAndApplyButton);
    bonuses.hide();
    // Shown again without options, the same object must fall back to its defaults and not keep the
    // former types or the marchId.
    bonuses.show({});  // the default: bonus type 1, no additional data
    EXPECT_EQ(bonuses.listed, (std::vector<std::string>{"1"}));
    tap(bonuses.divs["1"]->applyButton);
    bonuses.hide();

    ChestsMenuClass chests;
    chests.show({});
    // Without a type the chest list shows chest type 1, so chest 2 needs the type 3 asked for
    // below.
    EXPECT_EQ(chests.listed, (std::vector<std::string>{"1"}));
    tap(chests.divs["1"]->applyButton);
    chests.hide();
    chests.show({{"type", 3}});
    tap(chests.divs["2"]->buyAndApplyButton);
    chests.hide();

    ResourcesPacksMenuClass packs;
    // The resource id is a number here and text in the catalog; both must meet for pack 2 to be
    // listed.
    packs.show({{"resourceId", 2}});
    EXPECT_EQ(packs.listed, (std::vector<std::string>{"2"}));
    EXPECT_FALSE(packs.insets.count("6"));  // no gold tab
    tap(packs.divs["2"]->buyAndApplyButton);
    // Switches the open list to another resource and rebuilds its cards, so divs["1"] exists from
    // here on.
    packs.selectResource("1");
    tap(packs.divs["1"]->applyButton);
    packs.hide();

    // Whole payloads are compared in the order of the taps, so an unexpected field fails too.
    // Bonus items send additionalData each time, as an empty object when there is none, and a
    // count on either button. Chests and packs send a count with apply but leave it out with
    // buyAndApply.
    EXPECT_THAT(payloads("useItem"),
                ElementsAre(json{{"itemId", "1"}, {"itemType", "bonusesItems"}, {"count", 1}, {"additionalData", {{"marchId", "5"}}}},
                            json{{"itemId", "3"}, {"itemType", "bonusesItems"}, {"count", 1}, {"additionalData", {{"marchId", "5"}}}},
                            json{{"itemId", "1"}, {"itemType", "bonusesItems"}, {"count", 1}, {"additionalData", json::object()}},
                            json{{"itemId", "1"}, {"itemType", "chests"}, {"count", 1}},
                            json{{"itemId", "2"}, {"itemType", "chests"}},
                            json{{"itemId", "2"}, {"itemType", "resourcesPacks"}},
                            json{{"itemId", "1"}, {"itemType", "resourcesPacks"}, {"count", 1}}));
}

TEST_F(ShopScreensTest, AShopChestCardListsItsItemsAndOpeningAChestShowsWhatCameOut) {
    // A content entry without an itemType in its data, so the card must not list it as an item.
    const json otherKind = {{"5", {{"objectId", "1"}, {"count", 100}}}};
    // Written before the show, as the cards are built from the catalog then. Chest 1 mixes one
    // entry of the other kind with two items; chest 2 has no items at all.
    DATA["chests"]["1"]["filling"] = {
        {"1", otherKind},
        {"2", {{"2", {{"objectId", "1"}, {"count", 2}, {"data", {{"itemType", "accelerators"}}}}},
               {"10", {{"objectId", "3"}, {"count", 1}, {"data", {{"itemType", "bonusesItems"}}}}}}}};
    DATA["chests"]["2"]["filling"] = {{"1", otherKind}};
    ShopMenuClass shopMenu;
    shopMenu.insetsCategoriesFlag = shop::Category::chests;
    shopMenu.show({});
    // The list group is made just for a chest with items, so its presence is checked before it is
    // read.
    ASSERT_TRUE(shopMenu.divs.count("1") && shopMenu.divs["1"]->itemsListGroup);
    EXPECT_THAT(textsUnder(*shopMenu.divs["1"]->itemsListGroup), ElementsAre("Предмет 3 x1", "Предмет 1 x2"))
        << "by key as text: 10 before 2";
    EXPECT_FALSE(shopMenu.divs["2"]->itemsListGroup) << "no items in it";
    shopMenu.hide();

    user()["chests"] = {{"1", {{"count", 1}}}};
    ChestsMenuClass chests;
    // updateSrcollFlag asks the list to refill after a use; without it the answer would close the
    // list instead.
    chests.show({{"updateSrcollFlag", true}});
    shop.navigation->uniqueMenu = &chests;
    tap(chests.divs["1"]->applyButton);
    ASSERT_EQ(payloads("useItem").size(), 1u);
    // The answer names the used chest and, under items, each item that came out with its resulting
    // count.
    json opened = {{"itemData", {{"itemId", "1"}, {"itemType", "chests"}}},
                   {"result", {{"itemId", "1"}, {"chestId", "1"},
                               {"items", json::array({{{"itemType", "accelerators"}, {"itemId", "1"}, {"item", {{"count", 2}}}},
                                                      {{"itemType", "bonusesItems"}, {"itemId", "3"}, {"item", {{"count", 1}}}}})}}}};
    network->responses.call("useItem", opened);
    EXPECT_THAT(shop.popups->shown, ElementsAre("openChest oc"));
    // The player held neither item before, so the answer has to create both records and not merely
    // change them.
    EXPECT_EQ(user()["accelerators"]["1"]["count"], 2);
    EXPECT_EQ(user()["bonusesItems"]["3"]["count"], 1);
    EXPECT_EQ(chests.divs["1"]->shownButton(), "buyAndApply") << "refilled: none left";
    chests.hide();
}

TEST_F(ShopScreensTest, AfterAUseAListRefillsInPlaceOrClosesAsItsOpenerAsked) {
    user()["resourcesPacks"] = {{"1", {{"count", 1}}}};
    ResourcesPacksMenuClass packs;
    // The two lists in this test differ in this flag, and it decides between refilling and
    // closing.
    packs.show({{"resourceId", 1}, {"updateSrcollFlag", true}});
    shop.navigation->uniqueMenu = &packs;
    std::shared_ptr<ItemDivClass> before = packs.divs["1"];
    EXPECT_EQ(before->shownButton(), "apply");
    json use = {{"itemData", {{"itemId", "1"}, {"itemType", "resourcesPacks"}}}, {"result", {{"itemId", "1"}}}};
    network->responses.call("useItem", use);
    ASSERT_TRUE(packs.divs.count("1"));
    // A refill builds new cards; the copy in `before` keeps the old one alive for a sound
    // comparison.
    EXPECT_NE(packs.divs["1"], before);
    EXPECT_EQ(packs.divs["1"]->shownButton(), "buyAndApply");  // the last one went
    // The refilled list stays open, so the navigation has not been asked to close anything.
    EXPECT_THAT(shop.navigation->calls, IsEmpty());
    packs.hide();

    ChestsMenuClass chests;
    chests.show({});
    shop.navigation->uniqueMenu = &chests;
    use = {{"itemData", {{"itemId", "1"}, {"itemType", "chests"}}}, {"result", {{"itemId", "1"}}}};
    network->responses.call("useItem", use);
    // This list was shown without the flag, so the same kind of answer has the navigation close
    // it.
    EXPECT_THAT(shop.navigation->calls, ElementsAre("closeUniqueMenu"));
}

// A one-line description ends above the picture's foot: the count and action buttons still go
// under the picture, and the panel, as high as the card, under them.
TEST_F(ShopScreensTest, ACardsButtonsStandUnderItsPictureAndOnItsPanel) {
    ShopMenuClass shopMenu;
    shopMenu.show({});
    ASSERT_TRUE(shopMenu.divs.count("1"));
    const ItemDivClass& card = *shopMenu.divs["1"];
    const engine::Image* picture = nullptr;
    // Looks through the card's direct children for images and keeps the last one found, which is
    // taken as the item's picture.
    for (const auto& child : card.group()->children())
        if (auto* image = dynamic_cast<const engine::Image*>(child.get())) picture = image;
    ASSERT_TRUE(picture && card.countButton && card.buyButton);
    const double pictureFoot = picture->contentBounds().yMax;
    // The panel's foot is worked out from the card's top and its own height(), the figure that the
    // buttons have to stay within.
    const double cardFoot = card.group()->contentBounds().yMin + card.height();
    for (const KitButton* button : {card.countButton.get(), card.buyButton.get()}) {
        // Vertical positions grow downwards, so standing under the picture means a yMin no smaller
        // than the picture's yMax.
        EXPECT_GE(button->contentBounds().yMin, pictureFoot) << button->getLabel();
        EXPECT_LE(button->contentBounds().yMax, cardFoot) << button->getLabel();
    }
    shopMenu.hide();
}

TEST_F(ShopScreensTest, ACardKeptPastItsListIgnoresChangesAndItsCountdownEnds) {
    // The card is made without any list or menu, with a countdown of three seconds; the shared_ptr
    // here is what keeps it alive later on.
    auto card = ItemDivClass::create({.itemName = "x", .auxiliaryTimerData = ItemDivClass::TimerData{"left", 3}});
    ASSERT_TRUE(card && card->auxiliaryTimerTitle);
    stage->root().insert(card->group());
    loop.advance(clock, 1000);
    EXPECT_EQ(card->auxiliaryTimerTitle->text(), "00:02");
    // Two seconds were left, and the late tick takes off more than that. The countdown has to stop
    // at its end and hide the title, not run below zero.
    clock.setWallSeconds(clock.wallSeconds() + 3);  // a tick three seconds late takes the three at once
    loop.advance(clock, 1000);
    EXPECT_FALSE(card->auxiliaryTimerTitle->isVisible);

    // Off the stage but still referenced, as when an answer arrives after its list has closed. The
    // calls below have to return without reporting an error.
    card->group()->removeSelf();
    card->changeCountTitle(4);
    card->changeAllianceCountTitle(2);
    card->showButton("buy");
    // The count is still stored although nothing is on the stage to show it.
    EXPECT_EQ(card->count, 4);
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
