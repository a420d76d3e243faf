/*
 * Drives the link through the session harness, which records requests, popups and log lines and
 * lets each test answer or fail a request by hand on a manual clock. The tests follow a request
 * from the session fields added on sending, through the delayed dispatch of its answer by handler
 * name, to the reports, popups and log lines that failures cause. Much of this depends on state
 * the link keeps between calls, such as the failure texts already reported and whether a popup is
 * open, so the order of steps within a test matters.
 */
#include <gmock/gmock.h>

#include "SessionHarness.h"
#include "client/link/Redaction.h"
#include "engine/records/Records.h"
#include "client/shell/Guard.h"

namespace client::testing {

using engine::records::requireField;
using engine::records::requireNumber;
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;

class NetworkClassTest : public SessionHarness {};

TEST_F(NetworkClassTest, OnlyRequestsAfterThePlayerRecordExistsCarryTheSession) {
    boot();
    const json& firstLogin = last("auth").body;
    EXPECT_FALSE(firstLogin.contains("userId"));
    EXPECT_FALSE(firstLogin.contains("verifyHash"));
    EXPECT_EQ(firstLogin["autoConfigData"], json::object());
    EXPECT_EQ(storedCredentials.at("auto_config"), "") << "missing credentials are created empty";
    EXPECT_TRUE(last("auth").request.progress);

    answer(last("auth"), json{{"f", "authorization"}, {"p", loginReply()}});
    loop.advance(clock, 1);
    // The body brings a userId of its own to show that the link overwrites it. The envelope is
    // changed in place, so the caller sees the real id afterwards.
    json envelope = {{"route", "getRatings"}, {"p", {{"userId", "forged"}}}};
    network->send(envelope);
    EXPECT_EQ(envelope["p"]["userId"], "57") << "the caller's body gets the session";
    EXPECT_EQ(last("getRatings").body["verifyHash"], "hash-5f3a9c");
    EXPECT_EQ(last("getRatings").request.url, "http://127.0.0.1:20058/getRatings");
    EXPECT_EQ(last("getRatings").request.method, "POST");
    EXPECT_FALSE(last("getRatings").request.progress);

    network->send_client_error_to_server("RootClass:clear", "boom");
    EXPECT_EQ(last("makeClientsErrorLogs").body,
              (json{{"error", "boom"}, {"functionName", "RootClass:clear"}, {"clientVersion", "1.2.2"},
                    {"userId", "57"}, {"verifyHash", "hash-5f3a9c"}}));

    // Once the player record is removed, requests go out without the session again, as they did
    // before the login.
    USER->remove();
    network->send({{"route", "afterRemove"}, {"p", json::object()}});
    EXPECT_FALSE(last("afterRemove").body.contains("userId"));
}

TEST_F(NetworkClassTest, AnswersReachTheirHandlerOneMillisecondLaterAndOnlyByTheDispatchRules) {
    boot();
    std::vector<json> handled;
    network->responses.add("probe", [&](json& p) { handled.push_back(p); });
    // A second handler under the same name is refused with an exception, so one handler cannot
    // silently replace another.
    EXPECT_THROW(network->responses.add("probe", [](json&) {}), std::logic_error);

    struct Case {
        const char* body;
        bool dispatched;
        bool reported;
    };
    // A handler runs when its name is known and p is an object or array with something in it. An
    // empty or scalar p, an unknown or missing name, text that is not JSON, a JSON string and the
    // number 404 are dropped without a report; true and 7 are reported.
    const Case cases[] = {
        {R"({"f":"probe","p":{"a":1}})", true, false},  {R"({"f":"probe","p":[{"a":1}]})", true, false},
        {R"({"f":"probe","p":{}})", false, false},      {R"({"f":"probe","p":[]})", false, false},
        {R"({"f":"nobody","p":{"a":1}})", false, false}, {R"({"p":{"a":1}})", false, false},
        {R"({"f":"probe","p":5})", false, false},       {"404", false, false},
        {"not json at all", false, false},              {R"("probe")", false, false},
        {"true", false, true},                          {"7", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        handled.clear();
        network->lastClientError.clear();
        const size_t reportsBefore = sent("makeClientsErrorLogs").size();
        network->send({{"route", "probe"}, {"p", json::object()}});
        answer(last("probe"), std::string(c.body));
        // The handler must not run inside the call that delivers the answer; it runs when the
        // clock moves on by a millisecond.
        EXPECT_THAT(handled, IsEmpty()) << "never in the turn it arrived";
        loop.advance(clock, 1);
        EXPECT_EQ(handled.size(), c.dispatched ? 1u : 0u);
        EXPECT_EQ(sent("makeClientsErrorLogs").size() - reportsBefore, c.reported ? 1u : 0u);
    }
}

TEST_F(NetworkClassTest, AnAnswerOrQueueEntryWithoutHandlerIsDroppedWithADebugLineOnly) {
    bootAndLogIn();
    // The entry in the middle has a different name from its neighbours, so its debug line shows
    // that the queue goes on after a skipped entry.
    const json queue = json::array({{{"functionName", "elsewhere"}, {"data", {{"n", 1}}}},
                                    {{"functionName", "nobody"}, {"data", {{"n", 2}}}},
                                    {{"functionName", "elsewhere"}, {"data", {{"n", 3}}}}});
    const std::string answers[] = {R"({"f":"nobody","p":{"a":1}})", R"({"f":"nobody","p":{"a":2}})",
                                   json{{"f", "checkUpdatesQueueOnServerResponse"}, {"p", queue}}.dump()};
    for (const std::string& body : answers) {
        network->send({{"route", "probe"}, {"p", json::object()}});
        answer(last("probe"), body);
        loop.advance(clock, 1);
    }
    EXPECT_THAT(doubles.lines(engine::Log::Level::warning), IsEmpty());
    // Both names occur twice but are listed once, and the match allows further lines, so the test
    // leaves open whether a repeat is logged again.
    EXPECT_THAT(doubles.lines(engine::Log::Level::debug),
                IsSupersetOf({"dropped an answer with no handler: \"nobody\"",
                              "skipped an update queue entry with no handler: \"elsewhere\"",
                              "skipped an update queue entry with no handler: \"nobody\""}));
    EXPECT_THAT(reportedErrors(), IsEmpty());
}

TEST_F(NetworkClassTest, EachDistinctFailureTextIsReportedOnceEvenWhenSeveralTakeTurns) {
    boot();
    // The empty text is not reported, and a repeat is dropped even when another text came in
    // between, so a link that remembered just the latest text would fail here.
    for (const char* text : {"", "a", "a", "b", "a", "b", "b"}) network->send_client_error_to_server("X:y", text);
    EXPECT_THAT(reportedErrors(), ElementsAre("a", "b"));

    // Six resources failing in turn every tick: six reports, not one per tick.
    for (int tick = 0; tick < 20; ++tick)
        for (int resource = 1; resource <= 6; ++resource)
            network->send_client_error_to_server("UserClass:addResource", "bad resource " + std::to_string(resource));
    // The two texts from before plus six resources make 8, although the loops made 20 * 6 = 120
    // calls.
    EXPECT_EQ(reportedErrors().size(), 8u);

    // The set is bounded: a text forgotten after enough others is reported again.
    for (size_t other = 0; other < NetworkClass::kReportedTextsKept; ++other)
        network->send_client_error_to_server("X:y", "other " + std::to_string(other));
    // Counted after the filling loop, because the texts that push "a" out of the set are reported
    // themselves.
    const size_t before = reportedErrors().size();
    network->send_client_error_to_server("X:y", "a");
    EXPECT_EQ(reportedErrors().size(), before + 1);

    // The guard of every client method reports through the link.
    guard("HeaderClass:update", [] { throw std::runtime_error("header failed"); });
    EXPECT_EQ(last("makeClientsErrorLogs").body["functionName"], "HeaderClass:update");
}

// A hostile server's megabyte id, named by a missing-field failure or quoted by a handler, once made
// a megabyte error report and a megabyte warning line.
TEST_F(NetworkClassTest, AHugeServerValueInAFailureLeavesReportsAndLogLinesBounded) {
    bootAndLogIn();
    const std::string huge(1'000'000, 'x');
    json retime = {{"typeOfProgress", "1"}, {"params", {{"id", huge}, {"value", 30}}}};
    // Calls the handler directly, without a request or its answer, so the reports counted below
    // come from these three failures and not from a transport.
    network->responses.call("restartProgress", retime);
    guard("X:field", [&] { requireField(json::object(), huge); });
    guard("X:whole", [&] { throw std::runtime_error(huge + "-end"); });

    const auto reports = sent("makeClientsErrorLogs");
    ASSERT_EQ(reports.size(), 3u);
    // The limit applies to the whole request body, so the cut text has to leave room for the
    // session fields and the function name.
    for (const SentRequest* report : reports) EXPECT_LT(report->request.body.size(), 2500u);
    EXPECT_THAT(reportedErrors()[0], HasSubstr("(1000000 bytes) to re-time"));
    EXPECT_THAT(reportedErrors()[1], HasSubstr("required field missing: xxx"));
    // The length given is that of the uncut text: 1000000 for the repeated letter and 4 for
    // "-end".
    EXPECT_THAT(reportedErrors()[2], HasSubstr("(1000004 bytes)")) << "a cut text says how long it was";
    for (const std::string& line : logLines) EXPECT_LT(line.size(), 2500u);
}

TEST_F(NetworkClassTest, AFailureRepeatedEveryFrameIsLoggedOnceAndAgainAtEachTenfoldCount) {
    boot();
    // Of the 120 failures the 1st, 10th and 100th are logged; the next line would come at the
    // 1000th.
    for (int frame = 0; frame < 120; ++frame)
        guard("ProgressBarClass:enterFrame", [] { throw std::runtime_error("bad time"); });
    guard("HeaderClass:enterFrame", [] { throw std::runtime_error("bad time"); });
    guard("ProgressBarClass:enterFrame", [] { throw std::runtime_error("other time"); });
    // Place and text are counted together: the same text from another method, or another text from
    // the same method, starts again at one.
    EXPECT_THAT(doubles.lines(engine::Log::Level::warning),
                ElementsAre("error in ProgressBarClass:enterFrame: bad time",
                            "error in ProgressBarClass:enterFrame (10 times): bad time",
                            "error in ProgressBarClass:enterFrame (100 times): bad time",
                            "error in HeaderClass:enterFrame: bad time", "error in ProgressBarClass:enterFrame: other time"));
}

TEST_F(NetworkClassTest, AFailureOfTheReportItselfIsReportedOnceMore) {
    boot();
    // The report's own request cannot be made once, as when the process has run out of descriptors.
    struct FailingOnce final : engine::HttpClient {
        engine::HttpClient* inner = nullptr;
        int failures = 1;
        engine::HttpRequestId request(engine::HttpRequest request, engine::HttpListener listener) override {
            // The counter goes down on each call, whether it throws or not. Starting at 1, the
            // first request throws and leaves 0, so the next one, the report of that failure,
            // passes through.
            if (failures-- > 0) throw std::runtime_error("no descriptor left");
            return inner->request(std::move(request), std::move(listener));
        }
        void cancel(engine::HttpRequestId id) override { inner->cancel(id); }
        size_t inFlight() const override { return inner->inFlight(); }
    } failingOnce;
    // The real client must be kept before the pointer is replaced, since the wrapper hands
    // requests on to it.
    failingOnce.inner = services().platform.http;
    services().platform.http = &failingOnce;
    network->send_client_error_to_server("X:y", "first failure");
    // The first text never left, because its own request threw; what arrives is the report about
    // that failed sending.
    EXPECT_THAT(reportedErrors(), ElementsAre("no descriptor left"));
    EXPECT_EQ(last("makeClientsErrorLogs").body["functionName"], "NetworkClass:send");

    failingOnce.failures = 100;  // the same failure again: its text was reported, so the chain ends
    network->send_client_error_to_server("X:y", "second failure");
    // From 100 to 99 means a single attempt. Its failure text is already in the set of reported
    // ones, so no further report follows and the chain cannot run on without end.
    EXPECT_EQ(failingOnce.failures, 99);
    EXPECT_EQ(reportedErrors().size(), 1u);
    // The wrapper is a local object, so the shared pointer has to be put back before it goes out
    // of scope.
    services().platform.http = failingOnce.inner;
}

TEST_F(NetworkClassTest, AnErrorReportWhoseRequestFailsIsReportedOnceMoreUntilOneGetsThrough) {
    boot();
    network->send({{"route", "getRatings"}, {"p", json::object()}});
    failTransport(last("getRatings"), "Failed to connect after 3 ms");
    // The first attempt fails the report of getRatings and causes a second report; the second
    // attempt fails that one and causes none. The texts differ each time, so it is not the set of
    // reported texts that ends the chain.
    for (int attempt = 1; attempt <= 5; ++attempt)  // each failure's text differs from the one before
        failTransport(last("makeClientsErrorLogs"), "Failed to connect after " + std::to_string(attempt) + " ms");
    EXPECT_EQ(sent("makeClientsErrorLogs").size(), 2u) << "the first failure and the failure of its report";

    // Any answer counts as getting through, even 404, and allows a failed report to be reported
    // once more. The next failure then adds two requests again, which makes 2 + 2 = 4.
    answer(last("makeClientsErrorLogs"), std::string("404"));
    network->send({{"route", "getRatings"}, {"p", json::object()}});
    failTransport(last("getRatings"), "Failed to connect after 9 ms");
    failTransport(last("makeClientsErrorLogs"), "Failed to connect after 10 ms");
    EXPECT_EQ(sent("makeClientsErrorLogs").size(), 4u) << "a report got through in between";
}

TEST_F(NetworkClassTest, ErrorReportsAndTheLogNeverCarryCredentialsOrTheSessionToken) {
    bootAndLogIn();
    network->send({{"route", "getProfile"}, {"p", {{"secretNote", "body-only"}}}});
    failTransport(last("getProfile"), "Couldn't connect to server");
    const json transportReport = json::parse(last("makeClientsErrorLogs").body["error"].get<std::string>());
    // The report holds the route and the transport's message but not the body of the failed
    // request, which may carry private fields.
    EXPECT_EQ(transportReport, (json{{"route", "getProfile"}, {"error", "Couldn't connect to server"}}));
    EXPECT_EQ(last("makeClientsErrorLogs").body["functionName"], "NetworkClass:networkListener.NetworkError");

    const size_t reportsBefore = reportedErrors().size();
    // A text that contains the current password or session token is replaced as a whole by a fixed
    // message. Both calls therefore end in the same text, and the second is dropped as a repeat.
    network->send_client_error_to_server("UserClass:x", "decode failed near 'pw-71c2e8'");
    network->send_client_error_to_server("UserClass:x", "token hash-5f3a9c rejected");
    for (const std::string& text : reportedErrors()) {
        EXPECT_THAT(text, Not(HasSubstr("pw-71c2e8")));
        EXPECT_THAT(text, Not(HasSubstr("hash-5f3a9c")));
    }
    EXPECT_EQ(reportedErrors().size(), reportsBefore + 1) << "both become the same fixed message, reported once";

    // The dump masks the password even inside a nested object, and leaves the email and other
    // values readable.
    EXPECT_EQ(debugDump({{"autoConfigData", {{"email", "e"}, {"password", "pw"}}}, {"verifyHash", "h"}, {"n", 1}}),
              R"({"autoConfigData":{"email":"e","password":"***"},"n":1,"verifyHash":"***"})");
    for (const std::string& line : logLines) {
        EXPECT_THAT(line, Not(HasSubstr("pw-71c2e8")));
        EXPECT_THAT(line, Not(HasSubstr("hash-5f3a9c")));
    }
}

TEST_F(NetworkClassTest, TransportErrorsShowOneReconnectPopupAtATime) {
    bootAndLogIn();
    network->send({{"route", "a"}, {"p", json::object()}});
    network->send({{"route", "b"}, {"p", json::object()}});
    // Both requests fail while the first popup is open, so the second failure adds none.
    failTransport(*sent("a").back(), "timeout");
    failTransport(*sent("b").back(), "timeout");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].options,
              (json{{"mainTitle", "T:networkError"}, {"buttons", {{"1", {{"title", "T:reconnect"}}}}}}));

    popups[0].actions.closeFunc();
    failTransport(*sent("a").back(), "timeout");
    ASSERT_EQ(popups.size(), 2u) << "closing the popup lets the next error show it again";

    const size_t loginsBefore = sent("auth").size();
    press(1, "1");
    EXPECT_EQ(tearDowns, 1);
    EXPECT_EQ(notificationRemovals, 1);
    EXPECT_TRUE(push().closed) << "the old session's push connection goes with it";
    // The new login goes out exactly 1000 ms after the press: nothing at 999, one request a
    // millisecond later.
    loop.advance(clock, 999);
    EXPECT_EQ(sent("auth").size(), loginsBefore);
    loop.advance(clock, 1);
    ASSERT_EQ(sent("auth").size(), loginsBefore + 1);
    // The login starts with an empty session instead of the old id and token, while the account
    // comes from the credentials stored at the first login.
    EXPECT_EQ(last("auth").body["userId"], 0);
    EXPECT_EQ(last("auth").body["verifyHash"], "");
    EXPECT_EQ(last("auth").body["autoConfigData"]["email"], "guest57@brenvale");

    // The second popup was not closed through its closeFunc, so a third one can appear just
    // because reconnecting cleared the flag.
    failTransport(last("auth"), "timeout");
    EXPECT_EQ(popups.size(), 3u) << "reconnect cleared the flag";
}

TEST_F(NetworkClassTest, EveryAnswerMovesTheStartScreenBarForwardOnly) {
    boot();
    struct Case {
        double bar;
        std::map<std::string, std::string> headers;
        int step;
    };
    // The fixed parts take 24 bytes, so 76 letters bring the body to exactly 100 and make the
    // shares below easy to check.
    const std::string body = std::string(R"({"f":"x","p":{"pad":")") + std::string(76, 'x') + "\"}}";  // 100 bytes
    ASSERT_EQ(body.size(), 100u);
    // The expected step is the distance between the bar and the percentage of len that the body
    // fills. With 100 of 400 bytes that is 25, so a bar at 0 moves by 25 and one at 60 by 35, not
    // by -35. Without the header the share is 100, and with len 100 a bar at 30 moves by 100 - 30
    // = 70.
    const Case cases[] = {
        {0, {{"len", "400"}}, 25}, {60, {{"len", "400"}}, 35}, {0, {}, 100}, {30, {{"len", "100"}}, 70}};
    for (const Case& c : cases) {
        startScreenBar = c.bar;
        startScreenSteps.clear();
        network->send({{"route", "any"}, {"p", json::object()}});
        answer(last("any"), body, c.headers);
        EXPECT_THAT(startScreenSteps, ElementsAre(c.step));
    }
    // With no start screen there is no bar to move, and an answer must then cause no step at all.
    startScreenBar.reset();
    startScreenSteps.clear();
    answer(last("any"), body);
    EXPECT_THAT(startScreenSteps, IsEmpty());
}

}  // namespace
}  // namespace client::testing
