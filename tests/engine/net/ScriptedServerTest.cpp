/*
 * Plays the part of the code under test against the scripted server: it posts requests or opens
 * sockets, scripts what comes back, and checks what the caller sees. On the HTTP side the fixture
 * ties a hand-driven clock, a loop and the server together, and callbacks append to one shared
 * event list. An answer or a route rule only takes effect when the loop is advanced, so a test
 * posts, scripts, advances and then reads the events. The TCP side needs no advance: pushed bytes
 * can be read at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedServer.h"
#include "engine/loop/EventLoop.h"

using namespace engine;
using support::ScriptedReply;
using support::ScriptedRequest;
using support::ScriptedTcp;

namespace {

// The scripted server must behave like the real client towards the code under test: same event
// order, delivery on the loop only, nothing after a cancel.
struct ScriptedServerTest : ::testing::Test {
    // Declaration order matters: the loop is built on the clock and the server on the loop, so
    // each must exist before the next.
    ManualClock clock;
    EventLoop loop{clock};
    support::ScriptedServer server{loop};
    std::vector<HttpEvent> events;

    // The route becomes the URL path, the name that lastRequest and onRoute look up. Events of
    // requests posted this way land in the same list, in delivery order.
    HttpRequestId post(const std::string& route, const std::string& body, bool wantProgress = false) {
        HttpRequest request;
        request.url = "http://127.0.0.1:20058/" + route;
        request.body = body;
        request.wantProgress = wantProgress;
        return server.request(request, [this](const HttpEvent& e) { events.push_back(e); });
    }
};

TEST_F(ScriptedServerTest, RecordsRequestsAndDeliversAnswersOnTheLoopInTheRealOrder) {
    post("auth", R"({"login":"ann"})", true);
    post("getUser", "not json");
    ASSERT_EQ(server.requests().size(), 2u);
    const ScriptedRequest& auth = *server.lastRequest("auth");
    EXPECT_EQ(auth.method, "POST");
    EXPECT_EQ(auth.route, "auth");
    EXPECT_EQ(auth.json.at("login"), "ann");
    // A body that does not parse is still recorded; its json is the discarded value, so looking at
    // it does not throw.
    EXPECT_TRUE(server.lastRequest("getUser")->json.is_discarded());
    EXPECT_EQ(server.lastRequest("nothing"), nullptr);

    server.answer(auth, ScriptedReply::envelope("authorization", {{"userId", 7}}).header("Len", "40").chunks(2));
    EXPECT_TRUE(events.empty()) << "answers arrive on the loop, not inside answer()";
    // A request takes one answer. The second call throws although the first has not been delivered
    // yet.
    EXPECT_THROW(server.answer(auth, nlohmann::json::object()), std::logic_error);
    loop.advance(clock, 1);

    std::vector<std::string> phases;
    for (const auto& e : events) phases.push_back(std::string(httpPhaseName(e.phase)) + " " + std::to_string(e.bytesTransferred));
    const std::string body = R"({"f":"authorization","p":{"userId":7}})";
    const std::string size = std::to_string(body.size());
    // The body is 38 bytes, so two chunks report 19 and then 38, between a start at 0 and an end
    // that repeats the full size.
    EXPECT_EQ(phases, (std::vector<std::string>{"began 0", "progress " + std::to_string(body.size() / 2),
                                                "progress " + size, "ended " + size}));
    // The header was scripted as "Len" and is found as "len": names reach the caller in lower
    // case.
    EXPECT_EQ(events.front().responseHeaders.at("len"), "40");
    EXPECT_EQ(events.back().response, body);
    // The request left over is getUser, which was never answered.
    EXPECT_EQ(server.pendingRequests().size(), 1u);
    EXPECT_EQ(server.inFlight(), 1u);
}

TEST_F(ScriptedServerTest, RouteRulesAnswerLaterRequestsAndMayLeaveThemPending) {
    int calls = 0;
    server.onRoute("checkUpdatesQueueOnServer", [&](const ScriptedRequest& r) {
        ++calls;
        return nlohmann::json{{"f", "updatesQueue"}, {"p", {{"seen", r.json.at("userId")}}}};
    });
    // Returning nullopt means no answer, which differs from answering with a failure: no event is
    // delivered and the request stays pending.
    server.onRoute("auth", [](const ScriptedRequest&) -> std::optional<ScriptedReply> { return std::nullopt; });
    server.onRoute("fails", ScriptedReply::failure("connection reset"));

    post("checkUpdatesQueueOnServer", R"({"userId":"7"})");
    post("auth", "{}");
    post("fails", "{}");
    EXPECT_EQ(calls, 0) << "rules run on the loop";
    loop.advance(clock, 1);

    // Three posts give two events, since the auth rule declined. They follow the order of posting,
    // so index 0 is the queue check and index 1 the failure.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(events[0].response).at("p").at("seen"), "7");
    EXPECT_TRUE(events[1].isError);
    EXPECT_EQ(events[1].errorMessage, "connection reset");
    EXPECT_TRUE(server.lastRequest("auth")->pending());
}

TEST_F(ScriptedServerTest, CancelledRequestsAndOversizedAnswersBehaveAsOverTheWire) {
    const HttpRequestId cancelled = post("a", "{}");
    HttpRequest small;
    small.url = "http://127.0.0.1:20058/big";
    small.maxBodyBytes = 10;
    server.request(small, [this](const HttpEvent& e) { events.push_back(e); });

    // The answer is given before the cancel and the loop has not run in between, so this checks
    // that a cancel also drops an answer already on its way.
    server.answer(*server.lastRequest("a"), nlohmann::json{{"f", "x"}});
    server.cancel(cancelled);
    // Eleven bytes against a limit of ten, the smallest body that is too big. It must arrive as an
    // error with no partial response.
    server.answer(*server.lastRequest("big"), ScriptedReply::withText(std::string(11, 'x')));
    loop.advance(clock, 1);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isError);
    EXPECT_TRUE(events[0].response.empty());
    EXPECT_EQ(server.inFlight(), 0u);
}

TEST_F(ScriptedServerTest, TcpSideRecordsSendsAndHandsOverPushedPieces) {
    auto socket = server.tcp.open();
    ASSERT_TRUE(socket->connect("push.example", 20051));
    EXPECT_TRUE(socket->send("000002{}"));
    EXPECT_EQ(server.tcp.lastConnection().sent, "000002{}");
    EXPECT_EQ(server.tcp.lastConnection().host, "push.example");

    EXPECT_EQ(socket->receiveAvailable(), "");
    const std::string frame = ScriptedTcp::frame(R"({"p":0})");
    // The payload is 7 bytes, written as six digits padded with zeros in front of it.
    EXPECT_EQ(frame, R"(000007{"p":0})");
    // The cut falls inside the length digits. The socket hands over the bytes as they came and
    // leaves putting frames together to its reader.
    server.tcp.push(frame.substr(0, 4));
    EXPECT_EQ(socket->receiveAvailable(), "0000");
    server.tcp.push(frame.substr(4));
    // Closing right after a push must not lose the bytes: the rest of the frame is still read, and
    // only sending fails.
    server.tcp.closeByPeer();
    EXPECT_EQ(socket->receiveAvailable(), frame.substr(4));
    EXPECT_EQ(socket->state(), TcpState::closed);
    EXPECT_FALSE(socket->send("x"));

    server.tcp.setConnectOutcome(ScriptedTcp::ConnectOutcome::refuse);
    auto refused = server.tcp.open();
    EXPECT_FALSE(refused->connect("push.example", 20051));
    EXPECT_EQ(refused->state(), TcpState::failed);

    server.tcp.setConnectOutcome(ScriptedTcp::ConnectOutcome::hold);
    auto held = server.tcp.open();
    ASSERT_TRUE(held->connect("push.example", 20051));
    // While the connect is held, sent bytes wait: nothing counts as sent until completeConnect,
    // which then passes "early" on.
    held->send("early");
    EXPECT_EQ(server.tcp.lastConnection().sent, "");
    server.tcp.lastConnection().completeConnect();
    EXPECT_EQ(held->state(), TcpState::connected);
    EXPECT_EQ(server.tcp.lastConnection().sent, "early");
    // The refused attempt counts as a connection too, next to the first and the held one.
    EXPECT_EQ(server.tcp.connections().size(), 3u);
}

}  // namespace
