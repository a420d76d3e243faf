/*
 * Checks what a second of a logged-in player's clock does and how the record applies resource and
 * building changes. The clock tests move a fake clock and the event loop together, so ticks run
 * inside the advance call and their effect can be read straight from USER->fields. The other tests
 * call the record's methods directly, but still log in first because the record and the game data
 * come from the login reply.
 */
#include <gmock/gmock.h>

#include "client/link/SessionHarness.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

class GameClockTest : public SessionHarness {
protected:
    double amount(const char* resource) { return USER->fields["resources"][resource]["value"].get<double>(); }
};

// Comparing the log size around each tick finds the exact tick that fetched, which a bare total of
// three would not show. Sixty-one ticks cover two full periods of 30 after the first fetch.
TEST_F(GameClockTest, TicksOneThirtyOneAndSixtyOneFetchTheUpdateQueue) {
    bootAndLogIn();
    std::vector<int> fetchingTicks;
    for (int tick = 1; tick <= 61; ++tick) {
        const size_t before = sent("checkUpdatesQueueOnServer").size();
        loop.advance(clock, 1000);
        if (sent("checkUpdatesQueueOnServer").size() > before) fetchingTicks.push_back(tick);
        answerQueueFetches();
    }
    EXPECT_THAT(fetchingTicks, ElementsAre(1, 31, 61));
}

TEST_F(GameClockTest, TheClockCatchesUpAfterAStallAndCountsASetBackClockAsNoTime) {
    bootAndLogIn();
    std::vector<int64_t> advanced;
    // The hook notes how many seconds each tick accounts for. The stall arrives as one update of
    // 5, not five updates of 1. Going back 10 s and forward 1 s gives a negative difference, which
    // counts as 0 so that resources don't shrink; the tick after that measures from the new time.
    doubles.processPanel->onUpdate = [&] { advanced.push_back(USER->globalTimerCorrectiveValue); };
    loop.advance(clock, 1000);
    EXPECT_DOUBLE_EQ(amount("1"), 101);
    loop.stall(clock, 5000);
    EXPECT_DOUBLE_EQ(amount("1"), 106);
    clock.setWallSeconds(clock.wallSeconds() - 10);
    loop.advance(clock, 1000);
    EXPECT_DOUBLE_EQ(amount("1"), 106);
    loop.advance(clock, 1000);
    EXPECT_DOUBLE_EQ(amount("1"), 107);
    EXPECT_THAT(advanced, ElementsAre(1, 5, 0, 1));

    USER->remove();
    loop.advance(clock, 3000);
    EXPECT_EQ(advanced.size(), 4u) << "a removed record's clock is stopped";
    EXPECT_TRUE(USER->fields.empty());
}

TEST_F(GameClockTest, FoodGrowsByItsBonusLessWhatTheArmyEatsAtLevelOne) {
    json reply = loginReply();
    reply["data"]["resourcesGrowth"]["4"]["value"] = 2;
    reply["data"]["bonuses"] = {
        {"foodGrowth", {{"value", 50}}}, {"savingFood", {{"value", 20}}}, {"woodGrowth", json::array()}};
    // Unit 2's empty entry must count as no units, just as the empty woodGrowth array counts as no
    // bonus.
    reply["data"]["farm"]["expendFoodUnits"] = {{"1", {{"count", 100}}}, {"2", json::object()}};
    bootAndLogIn(reply);
    loop.advance(clock, 10'000);
    EXPECT_NEAR(amount("4"), 100 + 22, 1e-9);  // 2 + 1 − 100 × 0.01 × 0.8 = 2.2 per second
    EXPECT_DOUBLE_EQ(amount("1"), 110) << "an empty bonus gives nothing";
}

TEST_F(GameClockTest, ResourceChangesKeepToTheirCaps) {
    struct Case {
        const char* resource;
        double value;
        double amount;
        double after;
    };
    // The cap of 1000 on resource 1 only stops growth: 1500 already held stays 1500 and can be
    // spent down to 900. Resource 6 passes 1000 freely, and spending more than is held ends at 0
    // for both.
    const Case cases[] = {
        {"1", 990, 20, 1000}, {"1", 1500, 20, 1500}, {"1", 1500, -600, 900}, {"1", 30, -50, 0},
        {"6", 990, 20, 1010}, {"6", 5000, 1, 5001},  {"6", 10, -20, 0},      {"2", 1000, 0, 1000},
    };
    bootAndLogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resource) + " " + std::to_string(c.value) + " " + std::to_string(c.amount));
        USER->fields["resources"][c.resource]["value"] = c.value;
        USER->addResource(c.resource, c.amount);
        EXPECT_DOUBLE_EQ(amount(c.resource), c.after);
    }
    // The last case for resource 6 left it at 0, so 15 is the added amount alone.
    USER->addResource(6, "15");
    EXPECT_DOUBLE_EQ(amount("6"), 15) << "ids and amounts may come as numbers or text";
}

TEST_F(GameClockTest, AFinishedBuildingLevelRaisesProductionCapsAndSlots) {
    bootAndLogIn();
    auto& fields = USER->fields;
    // The level tables hold totals, so a level adds only its difference from the one before: 1 + 5
    // = 6, then 6 + (8 − 5) = 9.
    USER->checkGiveResource({{"buildingId", 7}, {"level", 1}});
    EXPECT_EQ(fields["resourcesGrowth"]["1"]["value"], 6) << "level 1 adds its whole amount";
    USER->checkGiveResource({{"buildingId", "7"}, {"level", "2"}});
    EXPECT_EQ(fields["resourcesGrowth"]["1"]["value"], 9) << "5 to 8 adds 3";

    USER->checkBuildingFunction({{"buildingId", 7}, {"level", 1}});
    EXPECT_EQ(fields["resources"]["1"]["maxValue"], 2000);
    EXPECT_EQ(fields["resources"]["2"]["maxValue"], 1000);

    USER->checkBuildingFunction({{"buildingId", 7}, {"level", 2}});
    EXPECT_EQ(fields["resources"]["4"]["secureValue"], 300);
    EXPECT_EQ(fields["resources"]["5"]["secureValue"], 0) << "silver only at the last level";
    USER->checkBuildingFunction({{"buildingId", 7}, {"level", 3}});
    EXPECT_EQ(fields["resources"]["5"]["secureValue"], 500);
    EXPECT_EQ(fields["resources"]["6"]["secureValue"], 0) << "gold is never protected";
    EXPECT_EQ(fields["queuesRange"]["marchesQueue"], 3);
}

TEST_F(GameClockTest, ALevelBeyondEveryTableIsAFailureOfItsOwn) {
    bootAndLogIn();
    const json growth = USER->fields["resourcesGrowth"];
    // None of these fits a 64-bit integer, so converting them unclamped would be undefined. They
    // are held to ±1000000000, which gives 1e19 and 1e300 the same error text and leaves two
    // reports for three calls.
    for (const double level : {1e19, -1e19, 1e300}) USER->checkGiveResource({{"buildingId", 7}, {"level", level}});
    EXPECT_EQ(USER->fields["resourcesGrowth"], growth);
    EXPECT_EQ(reportedErrors(), (std::vector<std::string>{"building 7 has no level 1000000000",
                                                          "building 7 has no level -1000000000"}))
        << "the two levels above every table fail alike, and a failure is reported once";
}

}  // namespace
}  // namespace client::testing
