/*
 * Follows purchases through a DesktopStore: a purchase queues a report, a loop turn delivers it to
 * the listener, finishing makes the product owned, and consuming uses that ownership up with a
 * report of its own. The last constructor argument turns simulated buying on or off. Given a Files
 * object, the store keeps its record there, which lets a later store on the same files carry on;
 * with null, nothing passes from one store to the next.
 */
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/services/DesktopFiles.h"
#include "engine/services/DesktopStore.h"
#include "engine/services/testing/MemoryFiles.h"

namespace engine {
namespace {

class DesktopStoreTest : public ::testing::Test {
protected:
    // Declared before the loop, which is constructed from it; members are initialised in this
    // order.
    ManualClock clock;
    EventLoop loop{clock};
    std::vector<Store::Transaction> reports;
    Store::TransactionListener listener = [this](const Store::Transaction& t) { reports.push_back(t); };
};

TEST_F(DesktopStoreTest, WithoutTheSettingPurchasesFailClearly) {
    DesktopStore store(loop, nullptr, false);
    // Buying before init has supplied a listener is a programming error and throws, unlike the
    // refused purchase below, which is reported as a failed transaction.
    EXPECT_THROW(store.purchase("brenvale_gold5"), std::logic_error);
    store.init(listener);
    EXPECT_FALSE(store.canPurchase()) << "the gold store shows its store error instead of buying";
    store.purchase("brenvale_gold5");
    EXPECT_TRUE(reports.empty()) << "reports come on a later turn";
    loop.runOnce();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["state"], "failed");
    EXPECT_EQ(reports[0]["errorType"], "storeUnavailable");
    EXPECT_EQ(reports[0]["productIdentifier"], "brenvale_gold5");

    std::vector<std::string> invalid;
    // With simulation off the product comes back in the list of bad identifiers, again on a later
    // turn.
    store.loadProducts({"brenvale_gold5"}, [&](const auto& products, const auto& bad) { invalid = bad; });
    loop.runOnce();
    EXPECT_EQ(invalid, std::vector<std::string>{"brenvale_gold5"});
}

TEST_F(DesktopStoreTest, SimulatedPurchasesAreReportedFinishedAndConsumed) {
    DesktopStore store(loop, nullptr, true);
    store.init(listener);
    store.purchase("brenvale_gold10");
    // The same product bought twice makes two transactions with identifiers of their own, so
    // finishing one leaves the other open.
    store.purchase("brenvale_gold10");
    loop.runOnce();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["state"], "purchased");
    EXPECT_NE(reports[0]["identifier"], reports[1]["identifier"]);
    EXPECT_EQ(store.unfinishedCount(), 2u);
    store.finishTransaction(reports[0]);
    EXPECT_EQ(store.unfinishedCount(), 1u);

    EXPECT_EQ(records::Json::parse(reports[0]["receipt"].get<std::string>())["productId"], "brenvale_gold10")
        << "the receipt is the order as JSON text";
    EXPECT_TRUE(reports[0].contains("signature"));

    // Three names give one report: gold5 was never bought, the first gold10 uses up the finished
    // purchase, and the second finds just the unfinished one, which is not yet owned.
    store.consumePurchase({"brenvale_gold5", "brenvale_gold10", "brenvale_gold10"});
    loop.runOnce();
    ASSERT_EQ(reports.size(), 3u) << "only the finished purchase is owned; the other one waits for its finish";
    EXPECT_EQ(reports[2]["state"], "consumed");
    EXPECT_EQ(reports[2]["productIdentifier"], "brenvale_gold10");
}

TEST_F(DesktopStoreTest, ReportsDieWithTheStore) {
    {
        DesktopStore store(loop, nullptr, true);
        store.init(listener);
        store.purchase("brenvale_gold5");
    }
    // The report was still queued when the store went; this turn must not deliver it.
    loop.runOnce();
    EXPECT_TRUE(reports.empty());
}

// A purchase the client never finished (its forwarding failed or went unanswered) survives the
// application: the next start's store reports it again, and only a finish lets it go.
TEST_F(DesktopStoreTest, UnfinishedTransactionsAreReportedAgainAtTheNextStartUntilFinished) {
    // Outlives the three stores below and stands for the disk they share.
    MemoryFiles files;
    {
        DesktopStore store(loop, &files, true);
        store.init(listener);
        store.purchase("brenvale_gold5");
        loop.runOnce();
    }
    ASSERT_EQ(reports.size(), 1u);
    // A copy, because reports is cleared before the comparison.
    const Store::Transaction bought = reports[0];
    reports.clear();

    DesktopStore restarted(loop, &files, true);
    restarted.init(listener);
    loop.runOnce();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], bought) << "the same transaction, fields and all";
    restarted.finishTransaction(reports[0]);
    reports.clear();

    // Simulation is off here, yet the ownership kept in the record can still be consumed.
    DesktopStore third(loop, &files, false);
    third.init(listener);
    loop.runOnce();
    EXPECT_TRUE(reports.empty()) << "a finished transaction is not reported again";
    third.consumePurchase({"brenvale_gold5"});
    loop.runOnce();
    ASSERT_EQ(reports.size(), 1u) << "the finished pack stays owned across starts until consumed";
    EXPECT_EQ(reports[0]["state"], "consumed");
    EXPECT_NE(reports[0]["identifier"], bought["identifier"]) << "identifiers go on counting across starts";
    // The finished purchase no longer counts; the open one is the consumed report itself, which
    // nobody has finished.
    EXPECT_EQ(third.unfinishedCount(), 1u);
}

TEST_F(DesktopStoreTest, TheKeptNextIdentifierIsTakenOnlyWithinItsRange) {
    struct Case {
        const char* next;
        const char* identifier;
    };
    // 4 is used as it stands; a negative number or a text falls back to 1; 1e300 is held at 2^53 =
    // 9007199254740992, the limit up to which a double represents each whole number exactly.
    for (const Case& c : {Case{"4", "desktop-4"}, Case{"-7", "desktop-1"}, Case{"\"x\"", "desktop-1"},
                          Case{"1e300", "desktop-9007199254740992"}, Case{"-1e300", "desktop-1"}}) {
        SCOPED_TRACE(c.next);
        MemoryFiles files;
        // Written before the store is built, so that the store starts from this record.
        files.writeFileAtomic(DesktopStore::kRecordFile, std::string("{\"next\": ") + c.next + "}");
        reports.clear();
        DesktopStore store(loop, &files, true);
        store.init(listener);
        store.purchase("brenvale_gold5");
        loop.runOnce();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]["identifier"], c.identifier);
    }
}

TEST_F(DesktopStoreTest, TheTransactionsFileIsOwnerOnly) {
    // The process id keeps test processes running side by side out of each other's directory;
    // leftovers under the same name are removed first.
    const auto documents = std::filesystem::temp_directory_path() / ("brenvale-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(documents);
    {
        DesktopFiles files(documents, documents);
        DesktopStore store(loop, &files, true);
        store.init(listener);
        // No loop turn follows: the record must be on disk even though the report was never
        // delivered.
        store.purchase("brenvale_gold5");
    }
    const auto file = documents / DesktopStore::kRecordFile;
    ASSERT_TRUE(std::filesystem::exists(file));
    // The mask leaves the nine read, write and execute bits, which must be exactly 0600.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove_all(documents);
}

}  // namespace
}  // namespace engine
