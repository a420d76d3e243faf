/*
 * Drives the push connection from login to polling and checks when it makes the client fetch its
 * update queue. A test logs in, puts raw bytes in the scripted connection's arriving list, moves
 * the clock on, then counts queue requests or reads. Polls are 100 ms apart, so the length of an
 * advance fixes how many of them run. The counts run on from the login, so tests compare with a
 * value taken just before.
 */
#include <gmock/gmock.h>

#include "SessionHarness.h"
#include "client/link/PushFrame.h"

namespace client::testing {
namespace {

class PushSocketTest : public SessionHarness {
protected:
    // The queue fetches sent so far; each is answered, so the next signal may fetch again.
    size_t fetches() {
        answerQueueFetches();
        return sent("checkUpdatesQueueOnServer").size();
    }
    // Past the clock's first tick, which fetches the queue by itself.
    void logInAndSettle() {
        bootAndLogIn();
        loop.advance(clock, 1000);
        answerQueueFetches();
    }
};

TEST_F(PushSocketTest, ALoginConnectsAndSendsItsFirstFrame) {
    logInAndSettle();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(push().host, "127.0.0.1");
    EXPECT_EQ(push().port, 20051);
    // The six leading digits are the length of the body in decimal: this login record has 42
    // characters, hence 000042.
    EXPECT_THAT(push().sent, ::testing::ElementsAre(R"(000042{"userId":"57","verifyHash":"hash-5f3a9c"})"));
}

TEST_F(PushSocketTest, OnlyAFrameWhosePIsTheNumberZeroFetchesTheQueue) {
    struct Case {
        std::string body;
        size_t fetches;
    };
    // Both the type and the value of p count: 0 and 0.0 fetch, while the text "0", false and 1 do
    // not. A body that is empty, not JSON or not an object is passed over.
    const Case cases[] = {{R"({"p":0})", 1}, {R"({"p":0.0,"x":[1]})", 1}, {R"({"p":"0"})", 0},
                          {R"({"p":1})", 0}, {R"({"p":false})", 0},      {"not json", 0},
                          {"[0]", 0},        {"", 0}};
    logInAndSettle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const size_t before = fetches();
        push().arriving.push_back(encodePushFrame(c.body));
        loop.advance(clock, 100);
        EXPECT_EQ(fetches() - before, c.fetches);
    }
    push().arriving.push_back(encodePushFrame(R"({"p":0})"));
    loop.advance(clock, 100);
    EXPECT_EQ(last("checkUpdatesQueueOnServer").body, (json{{"userId", "57"}, {"verifyHash", "hash-5f3a9c"}}))
        << "the poll goes on after bodies it ignores";
}

TEST_F(PushSocketTest, AFloodingPeerIsNotReadWhileAWholeLargestFrameWaits) {
    logInAndSettle();
    std::string flood;
    while (flood.size() < 2 * kLargestPushFrame) flood += encodePushFrame("");
    // Three chunks, each at least two largest frames long. The first poll reads one of them; later
    // polls take out one empty frame at a time, so enough stays buffered to hold back another
    // read, and two chunks remain.
    push().arriving = {flood, flood, flood};
    loop.advance(clock, 100);
    const int readsAfterFirst = push().reads;
    loop.advance(clock, 1000);
    EXPECT_EQ(push().reads, readsAfterFirst) << "one frame leaves per poll, so nothing more is read";
    EXPECT_EQ(push().arriving.size(), 2u);
}

TEST_F(PushSocketTest, FramesSplitOrJoinedAreHandledOnceEachOnePerPoll) {
    logInAndSettle();
    const std::string frame = encodePushFrame(R"({"p":0})");
    // The frame is 000007{"p":0}, 13 characters. The first cut falls inside the prefix and the
    // second inside the body. A poll reads one piece, so the frame is whole at the third poll, 300
    // ms in.
    push().arriving = {frame.substr(0, 3), frame.substr(3, 6), frame.substr(9)};
    const size_t before = fetches();
    loop.advance(clock, 200);
    EXPECT_EQ(fetches(), before);
    loop.advance(clock, 100);
    EXPECT_EQ(fetches(), before + 1);
    loop.advance(clock, 300);
    EXPECT_EQ(fetches(), before + 1);

    push().arriving.push_back(frame + frame);
    loop.advance(clock, 100);
    EXPECT_EQ(fetches(), before + 2);
    loop.advance(clock, 100);
    EXPECT_EQ(fetches(), before + 3);
}

TEST_F(PushSocketTest, ABadPrefixEndsThePollAfterOneReport) {
    logInAndSettle();
    // Letters where the length digits belong leave no way to tell where the next frame starts, so
    // even the valid frame queued below stays unread.
    push().arriving.push_back("abcdef{}");
    loop.advance(clock, 100);
    ASSERT_EQ(sent("makeClientsErrorLogs").size(), 1u);
    EXPECT_EQ(last("makeClientsErrorLogs").body["functionName"], "NetworkClass.sockget");
    const int reads = push().reads;
    push().arriving.push_back(encodePushFrame(R"({"p":0})"));
    loop.advance(clock, 1000);
    EXPECT_EQ(push().reads, reads);
    EXPECT_EQ(sent("makeClientsErrorLogs").size(), 1u);
    EXPECT_FALSE(push().closed) << "the connection stays open, unread, until the next login";
}

TEST_F(PushSocketTest, AnUnreachablePushHostChangesNothingElse) {
    // Must be set before the login, because the harness passes the flag to a connection as it
    // makes it.
    pushReachable = false;
    logInAndSettle();
    EXPECT_EQ(built.back(), "TM:start");
    EXPECT_TRUE(push().sent.empty());
    loop.advance(clock, 1000);
    EXPECT_EQ(push().reads, 0);
    EXPECT_TRUE(sent("makeClientsErrorLogs").empty());
}

TEST_F(PushSocketTest, EachLoginHasOneConnectionAndTheOldOneIsClosed) {
    logInAndSettle();
    network->relogin();
    EXPECT_TRUE(pushes[0]->closed) << "closed at the tear-down";
    // The new auth request leaves some time after the relogin; without this wait last("auth")
    // would still be the first login's request.
    loop.advance(clock, 1000);
    answer(last("auth"), json{{"f", "authorization"}, {"p", loginReply()}});
    loop.advance(clock, 1);
    ASSERT_EQ(pushes.size(), 2u);

    network->socketConnection();
    EXPECT_TRUE(pushes[1]->closed) << "closed when a new login opens one";
    loop.advance(clock, 1);
    const int oldReads = pushes[1]->reads;
    loop.advance(clock, 500);
    EXPECT_EQ(pushes[1]->reads, oldReads);
    EXPECT_EQ(pushes[2]->reads, 5) << "one poll every 100 ms on the current connection";
}

}  // namespace
}  // namespace client::testing
