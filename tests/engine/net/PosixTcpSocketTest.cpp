/*
 * Checks a non-blocking TCP socket against plain blocking ones on loopback. The peer runs on a
 * std::async thread or, in the silent case, accepts nothing, while the client side makes progress
 * as support::runUntil turns the loop. connect() and send() must return at once, and the outcome
 * is read from state(), lastError() and receiveAvailable(). Listeners are declared before the
 * peer's future, whose destructor waits for its thread, so the descriptor stays open while that
 * thread uses it.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "support/LoopbackPort.h"
#include "support/RunUntil.h"
#include "engine/loop/EventLoop.h"
#include "engine/net/PosixTcpConnector.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A listening socket on 127.0.0.1 and an ephemeral port.
struct LoopbackListener {
    int fd = -1;
    int port = 0;

    // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
    // reads it back.
    explicit LoopbackListener(int backlog = 4) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on loopback");
        port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { ::close(fd); }
};

// Blocks until the count is reached and never takes more. If the peer closes or the read fails
// first, it returns what it has, and the caller's comparison shows the gap.
std::string readExactly(int fd, size_t count) {
    std::string out;
    char buffer[256];
    while (out.size() < count) {
        const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, count - out.size()), 0);
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

// One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
// an error return instead of a SIGPIPE that would end the process.
void sendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

struct PosixTcpSocketTest : ::testing::Test {
    SystemClock clock;
    EventLoop loop{clock};
    PosixTcpConnector connector{loop, 2000};
};

TEST_F(PosixTcpSocketTest, FrameArrivingInPiecesIsReadWholeAndTheFirstFrameGoesOut) {
    const std::string clientFrame = R"(000040{"userId":"7","verifyHash":"0123456789abc"})";
    const std::string body = R"({"p":0,"q":1})";
    ASSERT_EQ(body.size(), 13u);
    const std::string serverFrame = "000013" + body;

    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        LoopbackListener listener;
        // The server reads the client's frame, then sends its own in four pieces with pauses between.
        auto server = std::async(std::launch::async, [&] {
            const int peer = ::accept(listener.fd, nullptr, nullptr);
            const std::string got = readExactly(peer, clientFrame.size());
            // Pieces of 3, 5, 6 and 5 bytes, 19 in all: the first ends inside the six-digit length
            // and the second runs over into the body. The pauses let them arrive as separate
            // reads.
            for (const auto& piece : {serverFrame.substr(0, 3), serverFrame.substr(3, 5), serverFrame.substr(8, 6),
                                      serverFrame.substr(14)}) {
                std::this_thread::sleep_for(20ms);
                sendAll(peer, piece);
            }
            std::this_thread::sleep_for(20ms);
            ::close(peer);
            return got;
        });

        auto socket = connector.open();
        ASSERT_TRUE(socket->connect(host, listener.port)) << socket->lastError();
        // Sent at once, while still connecting: the socket keeps it until the connection is up.
        ASSERT_TRUE(socket->send(clientFrame));

        std::string received;
        int reads = 0;
        ASSERT_TRUE(support::runUntil(loop, [&] {
            // Reads before looking at the state, so bytes that arrive together with the close are
            // still collected.
            const std::string piece = socket->receiveAvailable();
            if (!piece.empty()) ++reads;
            received += piece;
            return socket->state() == TcpState::closed;
        })) << toString(socket->state()) << " " << socket->lastError();

        EXPECT_EQ(server.get(), clientFrame);
        EXPECT_EQ(received, serverFrame);
        EXPECT_GT(reads, 1) << "the pieces should have arrived apart";
        EXPECT_FALSE(socket->send("more")) << "a closed connection takes nothing";
        EXPECT_EQ(socket->receiveAvailable(), "");
    }
}

TEST_F(PosixTcpSocketTest, RefusedOrSilentPeerEndsInFailedWithoutHangingTheLoop) {
    // A listener with a full backlog drops further SYNs, so that connect can only time out.
    LoopbackListener full(0);
    auto filler = connector.open();
    ASSERT_TRUE(filler->connect("127.0.0.1", full.port));
    ASSERT_TRUE(support::runUntil(loop, [&] { return filler->state() != TcpState::connecting; }));
    auto filler2 = connector.open();
    // Whether this one still fits in the queue depends on how the system counts a backlog of 0, so
    // its result goes unchecked and the wait is capped.
    filler2->connect("127.0.0.1", full.port);
    support::runUntil(loop, [&] { return filler2->state() != TcpState::connecting; }, 300ms);

    struct Case {
        const char* name;
        std::string host;
        int port;
        std::string error;
    };
    const Case cases[] = {
        {"refused", "127.0.0.1", support::closedLoopbackPort(), "refused"},
        {"silent", "127.0.0.1", full.port, "no connection within 300 ms"},
        {"no such host", "no-such-host.invalid", 20051, "no-such-host.invalid:20051: "},
    };
    // The limit of 300 ms is the figure the silent case expects in its error text.
    PosixTcpConnector impatient{loop, 300};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto socket = impatient.open();
        const auto started = std::chrono::steady_clock::now();
        // An attempt may be turned down here or fail later on the loop; either way the state must
        // end as failed.
        const bool accepted = socket->connect(c.host, c.port);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 100ms) << "connect() must not wait";
        if (accepted) socket->send("000002{}");
        ASSERT_TRUE(support::runUntil(loop, [&] {
            socket->receiveAvailable();
            return socket->state() != TcpState::connecting;
        }));
        EXPECT_EQ(socket->state(), TcpState::failed);
        EXPECT_NE(socket->lastError().find(c.error), std::string::npos) << socket->lastError();
        EXPECT_FALSE(socket->send("x"));
        EXPECT_EQ(socket->receiveAvailable(), "");
    }
}

TEST_F(PosixTcpSocketTest, LargeSendIsFlushedByTheLoopWithoutBlocking) {
    LoopbackListener listener;
    // 8 MiB is more than socket buffers usually hold, so part of it has to wait in the client and
    // go out as the loop turns.
    const std::string big(8 * 1024 * 1024, 'z');
    // The explicit policy matters: a deferred task would not start before get(), and the wait_for
    // below would never report it ready.
    auto server = std::async(std::launch::async, [&] {
        const int peer = ::accept(listener.fd, nullptr, nullptr);
        std::this_thread::sleep_for(400ms);  // the client's send must not wait for this reader
        const std::string got = readExactly(peer, big.size());
        ::close(peer);
        return got.size();
    });

    auto socket = connector.open();
    ASSERT_TRUE(socket->connect("127.0.0.1", listener.port));
    ASSERT_TRUE(support::runUntil(loop, [&] { return socket->state() == TcpState::connected; }));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(socket->send(big));
    // Well under the reader's pause, with room for a busy machine: the send did not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 250ms);
    // Polls with a zero wait because the reader needs the loop to keep turning for the remaining
    // bytes; calling get() first would leave both sides waiting.
    ASSERT_TRUE(support::runUntil(loop, [&] { return server.wait_for(0s) == std::future_status::ready; }))
        << "the loop's poller never flushed the rest";
    EXPECT_EQ(server.get(), big.size());
}

}  // namespace
