/*
 * Checks how the client runs the list of entries that the server returns for a queue fetch. Each
 * test adds its own handlers to the live response table, sends a fetch, answers it with a crafted
 * queue and advances the loop by one millisecond. What ran, and in which order, is read from a
 * local list; what was refused is read from the error reports sent.
 */
#include <gmock/gmock.h>

#include "SessionHarness.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

class UpdateQueueTest : public SessionHarness {};

TEST_F(UpdateQueueTest, EntriesRunInOrderInOneTurnAndABadEntryCostsOnlyItself) {
    bootAndLogIn();
    std::vector<std::string> ran;
    auto& responses = network->responses;
    responses.add("first", [&](json& data) {
        ran.push_back("first " + data.dump());
        json chained = {{"from", "first"}};
        // Runs the other handler inside this one, so its line comes directly after "first" and
        // before any later entry of the queue.
        responses.call("chained", chained);
    });
    responses.add("chained", [&](json& data) { ran.push_back("chained " + data.dump()); });
    responses.add("failing", [&](json&) {
        ran.emplace_back("failing");
        throw std::runtime_error("failing handler");
    });
    responses.add("last", [&](json& data) { ran.push_back("last " + std::to_string(loop.now())); });

    // Nine entries of which four run. The number and the text are not records and are reported. A
    // name without a handler, an entry without data and one without a name are passed over without
    // a report.
    const json entries = json::array({
        {{"functionName", "first"}, {"data", {{"n", 1}}}},
        7,
        {{"functionName", "nobody"}, {"data", {{"n", 2}}}},
        {{"functionName", "chained"}},
        {{"data", {{"n", 3}}}},
        {{"functionName", "chained"}, {"data", json::object()}},
        "text entry",
        {{"functionName", "failing"}, {"data", json::array()}},
        {{"functionName", "last"}, {"data", {{"n", 4}}}},
    });
    network->send({{"route", "checkUpdatesQueueOnServer"}, {"p", json::object()}});
    answer(last("checkUpdatesQueueOnServer"), json{{"f", "checkUpdatesQueueOnServerResponse"}, {"p", entries}});
    const int64_t arrived = loop.now();
    loop.advance(clock, 1);

    // The last handler noted the loop's time as arrived + 1, the same single millisecond: the
    // queue was not spread over several turns, and the throwing entry before it did not stop it.
    EXPECT_THAT(ran, ElementsAre(R"(first {"n":1})", R"(chained {"from":"first"})", "chained {}", "failing",
                                 "last " + std::to_string(arrived + 1)));
    const auto reports = sent("makeClientsErrorLogs");
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0]->body["functionName"], "NetworkClass.responses[\"checkUpdatesQueueOnServerResponse\"]");
    EXPECT_EQ(reports[0]->body["error"], "an update queue entry is not a record but number");
    EXPECT_EQ(reports[1]->body["error"], "an update queue entry is not a record but string");
    EXPECT_EQ(reports[2]->body["functionName"], "NetworkClass.responses[\"failing\"]");
}

TEST_F(UpdateQueueTest, AQueueSentAsARecordKeyedByNumbersRunsInTheirOrderAndOtherShapesAreReportedOnce) {
    bootAndLogIn();
    std::vector<int> ran;
    network->responses.add("probe", [&](json& data) { ran.push_back(data["n"].get<int>()); });
    const auto entry = [](int n) { return json{{"functionName", "probe"}, {"data", {{"n", n}}}}; };
    struct Case {
        json queue;
        std::vector<int> ran;
        bool reported;
    };
    const Case cases[] = {
        {{{"0", entry(0)}, {"2", entry(2)}, {"10", entry(10)}, {"3", entry(3)}}, {0, 2, 3, 10}, false},
        {{{"1", entry(1)}, {"x", entry(9)}}, {}, true},
        {{{"1", entry(1)}, {"x", entry(9)}}, {}, false},  // the same shape again: reported already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue.dump());
        ran.clear();
        // Taken anew in each round, because the report from the second case stays in the list
        // during the third.
        const size_t reports = sent("makeClientsErrorLogs").size();
        network->send({{"route", "checkUpdatesQueueOnServer"}, {"p", json::object()}});
        answer(last("checkUpdatesQueueOnServer"), json{{"f", "checkUpdatesQueueOnServerResponse"}, {"p", c.queue}});
        loop.advance(clock, 1);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(sent("makeClientsErrorLogs").size() - reports, c.reported ? 1u : 0u);
    }
}

}  // namespace
}  // namespace client::testing
