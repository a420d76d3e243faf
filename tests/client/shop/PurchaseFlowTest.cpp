/*
 * Follows gold purchases from the buy button to the server and back: the platform's report is
 * forwarded as makePurchase and finished with the platform only after the acknowledgement. The
 * scripted store delivers reports by hand; a DesktopStore keeps its purchases in the fixture's
 * files, so a second instance can play the next start. The platform's store is set before
 * makeStore(), and removeSessionViews() comes before the store is made again.
 */
#include <gmock/gmock.h>

#include "PurchaseFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class PurchaseFlowTest : public PurchaseFixture {};

TEST_F(PurchaseFlowTest, APurchaseIsForwardedLoggedAndFinishedOnlyOnceTheServerAcknowledgedIt) {
    auto store = makeStore();
    ASSERT_TRUE(store);
    // Making the store is enough to send this: one request naming all five packs, before the
    // window is opened.
    EXPECT_THAT(scripted.consumeRequests,
                ElementsAre(ElementsAre("brenvale_gold5", "brenvale_gold10", "brenvale_gold25", "brenvale_gold50",
                                        "brenvale_gold100")));
    store->show();
    ASSERT_EQ(store->packs.size(), 5u);
    auto button = store->packs.at("pack3")->findByName("buyButton");
    ASSERT_TRUE(button);
    press(*button.lock());
    EXPECT_THAT(scripted.purchases, ElementsAre("brenvale_gold25"));
    EXPECT_TRUE(L->flag) << "the busy overlay covers the store's dialog";

    scripted.deliver(purchased("t-1", "brenvale_gold25"));
    EXPECT_FALSE(L->flag);
    ASSERT_EQ(forwarded().size(), 1u);
    const json sentRecord = forwarded()[0]["transaction"];
    EXPECT_EQ(forwarded()[0]["market"], "g");
    // The report supplies six of these fields. Others are added before sending, and one with
    // nothing to tell, such as originalReceipt, goes as the text "nil".
    EXPECT_EQ(sentRecord.size(), 11u);
    EXPECT_EQ(sentRecord["identifier"], "t-1");
    EXPECT_EQ(sentRecord["receipt"], "\"receipt-of-t-1\"") << "the receipt goes as JSON text";
    EXPECT_EQ(sentRecord["originalReceipt"], "nil");
    EXPECT_THAT(transactionLogLines(), ElementsAre(sentRecord.dump()));
    EXPECT_TRUE(scripted.finished.empty()) << "nothing is finished before the server has the purchase";

    scripted.deliver(purchased("t-1", "brenvale_gold25"));
    EXPECT_EQ(forwarded().size(), 1u) << "a repeated report is dropped";
    EXPECT_EQ(transactionLogLines().size(), 1u);

    // acknowledge() also advances the loop by one step, after which the purchase must be finished.
    acknowledge(last("makePurchase"));
    ASSERT_EQ(scripted.finished.size(), 1u);
    EXPECT_EQ(scripted.finished[0]["identifier"], "t-1");
    EXPECT_EQ(store->awaitingAcknowledgement(), 0u);
    EXPECT_TRUE(store->openFlag) << "a purchase leaves the window open";

    // Only the last identifier is remembered: A, B, A are all forwarded.
    scripted.deliver(purchased("t-2"));
    // t-1 passes although it was forwarded before, because t-2 has taken its place as the
    // remembered identifier: 1 + 2 = 3.
    scripted.deliver(purchased("t-1"));
    EXPECT_EQ(forwarded().size(), 3u);
    EXPECT_EQ(transactionLogLines().size(), 3u);
}

// However the forwarding is lost, the purchase stays with the store, which reports it at the next
// start; forwarded then and acknowledged, it is finished for good.
TEST_F(PurchaseFlowTest, ALostForwardingLeavesThePurchaseUnfinishedUntilTheNextStartForwardsIt) {
    // The request goes out and stays unanswered, goes out and fails, or never leaves because there
    // is no network object.
    enum class Loss { noAnswer, transportError, notSent };
    for (Loss loss : {Loss::noAnswer, Loss::transportError, Loss::notSent}) {
        SCOPED_TRACE(static_cast<int>(loss));
        // Drops the purchases kept by the round before, which the new store would otherwise report
        // again.
        files.documents.clear();
        user().erase("transactionIdentifier");
        const size_t before = forwarded().size();
        std::string identifier;
        {
            // The store is held by a plain pointer and ends with this scope. The session views are
            // therefore removed before the closing brace, and the pointer is set to the next
            // instance before makeStore() runs again.
            engine::DesktopStore desktop(loop, &files, true);
            services().platform.store = &desktop;
            auto store = makeStore();
            store->show();
            if (loss == Loss::notSent) networkManager.reset();
            press(*store->packs.at("pack1")->findByName("buyButton").lock());
            loop.advance(clock, 1);
            // Shares ownership with an empty pointer, so this points at the fixture's network
            // without owning it, and releasing it deletes nothing.
            networkManager = std::shared_ptr<NetworkClass>(std::shared_ptr<void>(), network.get());
            if (loss == Loss::notSent) {
                EXPECT_EQ(forwarded().size(), before);
            } else {
                ASSERT_EQ(forwarded().size(), before + 1) << ::testing::PrintToString(errors);
                identifier = forwarded().back()["transaction"]["identifier"];
                if (loss == Loss::transportError) {
                    failTransport(last("makePurchase"), "connection refused");
                }
            }
            EXPECT_EQ(desktop.unfinishedCount(), 1u);
            removeSessionViews();  // the tear-down; the application then stops
        }

        // The remembered identifier lives in this field. Left in place, it would make the
        // restarted store's report look like a repeat, and the purchase would be dropped.
        user().erase("transactionIdentifier");  // the next login's record
        engine::DesktopStore restarted(loop, &files, true);
        services().platform.store = &restarted;
        makeStore();
        loop.advance(clock, 1);
        // When nothing was sent, the restart makes the first forwarding; otherwise it makes the
        // second, with the same identifier. A purchase never sent has no identifier to compare.
        ASSERT_EQ(forwarded().size(), before + (loss == Loss::notSent ? 1 : 2));
        if (!identifier.empty()) {
            EXPECT_EQ(forwarded().back()["transaction"]["identifier"], identifier);
        }
        EXPECT_EQ(restarted.unfinishedCount(), 1u);
        acknowledge(last("makePurchase"));
        EXPECT_EQ(restarted.unfinishedCount(), 0u);
        removeSessionViews();

        engine::DesktopStore third(loop, &files, true);
        services().platform.store = &third;
        makeStore();
        loop.advance(clock, 1);
        // Finished, the purchase is never reported again: the pack it bought is consumed instead.
        ASSERT_EQ(forwarded().size(), before + (loss == Loss::notSent ? 2 : 3));
        EXPECT_EQ(forwarded().back()["transaction"]["state"], "consumed");
        EXPECT_EQ(forwarded().back()["transaction"]["productIdentifier"], "brenvale_gold5");
        removeSessionViews();
        // `third` ends with this round, so the pointer goes back to the store that lives as long
        // as the fixture.
        services().platform.store = &scripted;
    }
}

TEST_F(PurchaseFlowTest, EachStoreAndStateIsForwardedOrFinishedByItsOwnRule) {
    struct Case {
        const char* store;
        json transaction;
        size_t fields;  // 0: nothing forwarded, finished at once
        const char* market;
        size_t logLines;
    };
    json consumed = purchased("t-9");
    consumed["state"] = "consumed";
    consumed["token"] = "tok";
    json unsigned_ = purchased("t-8");
    unsigned_.erase("signature");
    json cancelled = {{"state", "cancelled"}, {"productIdentifier", "brenvale_gold5"}, {"identifier", "t-7"}};
    json failed = {{"state", "failed"}, {"productIdentifier", "brenvale_gold5"}};
    // Only a google purchase writes a log line, signed or not; a consumption and an apple purchase
    // write none. Cancelled and failed reports are finished without waiting for the server, even
    // the failed one that has no identifier.
    const Case cases[] = {
        {"google", consumed, 14, "g", 0},
        {"google", unsigned_, 11, "g", 1},
        {"apple", purchased("t-6"), 11, "a", 0},
        {"google", cancelled, 0, "", 0},
        {"apple", failed, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.store) + " " + c.transaction.dump());
        // Assigning a new value empties the recorded calls but keeps the object's address, so the
        // platform's pointer still holds.
        scripted = engine::ScriptedStore{};
        scripted.storeName = c.store;
        files.documents.clear();
        user()["transactionIdentifier"] = "t-9";  // a consumption is forwarded even so
        const size_t before = forwarded().size();
        makeStore();
        // Raised by hand, as a buy press would do, so that the check after the delivery proves
        // each outcome lowers it.
        L->loading(true);
        scripted.deliver(c.transaction);
        EXPECT_FALSE(L->flag);
        EXPECT_EQ(transactionLogLines().size(), c.logLines);
        if (c.fields == 0) {
            EXPECT_EQ(forwarded().size(), before);
            EXPECT_EQ(scripted.finished.size(), 1u);
        } else {
            ASSERT_EQ(forwarded().size(), before + 1);
            EXPECT_EQ(forwarded().back()["transaction"].size(), c.fields);
            EXPECT_EQ(forwarded().back()["market"], c.market);
            EXPECT_TRUE(scripted.finished.empty());
            if (!c.transaction.contains("signature")) {
                EXPECT_EQ(forwarded().back()["transaction"]["signature"], "nil");
            }
            acknowledge(last("makePurchase"));
            EXPECT_EQ(scripted.finished.size(), 1u);
        }
        removeSessionViews();
    }
    // The store is not emptied here. It comes from the last row, also apple, so the check covers
    // both makeStore() calls.
    scripted.storeName = "apple";
    makeStore();
    EXPECT_TRUE(scripted.consumeRequests.empty()) << "a purchase-only store consumes nothing";
}

TEST_F(PurchaseFlowTest, WithoutAStoreToBuyFromABuyButtonShowsTheStoreError) {
    engine::DesktopStore unsimulated(loop, &files, false);
    // The casts give both list entries the one type that the loop's initializer list needs.
    for (engine::Store* platformStore : {static_cast<engine::Store*>(nullptr), static_cast<engine::Store*>(&unsimulated)}) {
        SCOPED_TRACE(platformStore ? "desktop without simulated purchases" : "no store service");
        services().platform.store = platformStore;
        doubles.popups->shown.clear();
        auto store = makeStore();
        store->show();
        press(*store->packs.at("pack2")->findByName("buyButton").lock());
        EXPECT_THAT(doubles.popups->shown, ElementsAre("error storeError"));
        EXPECT_FALSE(L->flag);
        // Gives a late report the chance to arrive before the check that nothing was forwarded.
        loop.advance(clock, 1);
        EXPECT_TRUE(forwarded().empty());
        removeSessionViews();
    }
}

// The receipt reaches the server and nothing else: no log line, no error report.
TEST_F(PurchaseFlowTest, AReceiptReachesNoLogLineAndNoErrorReport) {
    auto store = makeStore();
    files.failWrites = true;  // the transaction log cannot be written: a reported failure
    json transaction = purchased("t-5");
    transaction["receipt"] = "RCPT-9f3a-private";
    scripted.deliver(transaction);
    ASSERT_EQ(forwarded().size(), 1u) << "a log that cannot be written does not hold the purchase back";
    EXPECT_THAT(forwarded()[0]["transaction"]["receipt"].get<std::string>(), HasSubstr("RCPT-9f3a-private"));
    failTransport(last("makePurchase"), "timed out");
    // Without a report to search, the loops below would pass on nothing. They look for the start
    // of the receipt, so a shortened copy is found too.
    EXPECT_FALSE(errors.empty());
    for (const std::string& line : logLines) EXPECT_THAT(line, Not(HasSubstr("RCPT-9f3a")));
    for (const std::string& report : errors) EXPECT_THAT(report, Not(HasSubstr("RCPT-9f3a")));
    for (const std::string& report : reportedErrors()) EXPECT_THAT(report, Not(HasSubstr("RCPT-9f3a")));
    EXPECT_TRUE(scripted.finished.empty());
}

TEST_F(PurchaseFlowTest, TheWindowListsPacksByIdWithTheirBonusLinesInKeyOrder) {
    // As text, "10" sorts before "9". The window is expected to list 9 first, so the bonus keys
    // are ordered as numbers.
    DATA["accelerators"]["9"] = {{"ru_name", "Ускорение 9"}, {"imageId", 9}};
    DATA["accelerators"]["10"] = {{"ru_name", "Ускорение 10"}, {"imageId", 10}};
    DATA["chests"]["2"] = {{"ru_name", "Сундук"}, {"imageId", "../../secret"}};
    // Keys and ids are crossed here: key "1" holds id 2 and key "2" holds id 1. The names pack1
    // and pack2 and their places follow the id. The empty packName still yields a text, an empty
    // one.
    DATA["purchase"] = {
        {"1", {{"id", 2}, {"packName", "brenvale_gold10"}, {"gold", 1000}, {"money", 9.99},
               {"packBonuses", {{"chests", {{"2", 1}}}, {"accelerators", {{"10", 2}, {"9", 1}}}}}}},
        {"2", {{"id", 1}, {"packName", ""}, {"gold", 5}, {"money", 0.99}, {"packBonuses", json::object()}}}};
    auto store = makeStore();
    store->show();
    ASSERT_EQ(store->packs.size(), 2u);
    EXPECT_LT(store->packs.at("pack1")->y, store->packs.at("pack2")->y);
    EXPECT_THAT(textsUnder(*store->packs.at("pack1").lock()), ElementsAre("", "5", "buy", "$0.99"));
    EXPECT_THAT(textsUnder(*store->packs.at("pack2").lock()),
                ElementsAre("brenvale_gold10", "1000", "Ускорение 9 x1", "Ускорение 10 x2", "Сундук x1", "buy", "$9.99"));
    EXPECT_EQ(store->contentHeight, store->packs.at("pack1")->height() + store->packs.at("pack2")->height());
    EXPECT_EQ(errors.size(), 1u) << "the chest's picture would leave its folder: reported, drawn without it";

    // A drag that starts on a buy button scrolls the list and buys nothing.
    auto button = store->packs.at("pack2")->findByName("buyButton").lock();
    const auto box = button->contentBounds();
    const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
    touch("began", x, y);
    // The finger lifts 15 away from where it went down, enough to count as a scroll rather than a
    // press.
    touch("moved", x, y - 15);
    touch("ended", x, y - 15);
    EXPECT_TRUE(scripted.purchases.empty());

    // show() builds the list from DATA each time, so after closing, the emptied catalog leads to
    // the title instead of packs.
    store->close();
    DATA["purchase"] = json::object();
    store->show();
    EXPECT_TRUE(store->packs.empty());
    ASSERT_TRUE(store->noPacksTitle);
    EXPECT_EQ(store->noPacksTitle->text(), "noPacksTitle");
}

}  // namespace
}  // namespace client::testing
