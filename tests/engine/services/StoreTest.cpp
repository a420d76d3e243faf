#include <gtest/gtest.h>

#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/services/DesktopStore.h"

namespace engine {
namespace {

class DesktopStoreTest : public ::testing::Test {
protected:
    ManualClock clock;
    EventLoop loop{clock};
    std::vector<Store::Transaction> reports;
    Store::TransactionListener listener = [this](const Store::Transaction& t) { reports.push_back(t); };
};

TEST_F(DesktopStoreTest, WithoutTheSettingPurchasesFailClearly) {
    DesktopStore store(loop, false);
    EXPECT_THROW(store.purchase("brenvale_gold5"), std::logic_error);
    store.init(listener);
    store.purchase("brenvale_gold5");
    EXPECT_TRUE(reports.empty()) << "reports come on a later turn";
    loop.runOnce();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["state"], "failed");
    EXPECT_EQ(reports[0]["errorType"], "storeUnavailable");
    EXPECT_EQ(reports[0]["productIdentifier"], "brenvale_gold5");

    std::vector<std::string> invalid;
    store.loadProducts({"brenvale_gold5"}, [&](const auto& products, const auto& bad) { invalid = bad; });
    loop.runOnce();
    EXPECT_EQ(invalid, std::vector<std::string>{"brenvale_gold5"});
}

TEST_F(DesktopStoreTest, SimulatedPurchasesAreReportedFinishedAndConsumed) {
    DesktopStore store(loop, true);
    store.init(listener);
    store.purchase("brenvale_gold10");
    store.purchase("brenvale_gold10");
    loop.runOnce();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["state"], "purchased");
    EXPECT_NE(reports[0]["identifier"], reports[1]["identifier"]);
    EXPECT_EQ(store.unfinishedCount(), 2u);
    store.finishTransaction(reports[0]);
    EXPECT_EQ(store.unfinishedCount(), 1u);

    store.consumePurchase({"brenvale_gold5", "brenvale_gold10"});
    loop.runOnce();
    ASSERT_EQ(reports.size(), 3u) << "one owned pack was consumed, the other was never bought";
    EXPECT_EQ(reports[2]["state"], "consumed");
    EXPECT_EQ(reports[2]["productIdentifier"], "brenvale_gold10");
}

TEST_F(DesktopStoreTest, ReportsDieWithTheStore) {
    {
        DesktopStore store(loop, true);
        store.init(listener);
        store.purchase("brenvale_gold5");
    }
    loop.runOnce();
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace engine
