#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/RunUntil.h"
#include "engine/loop/EventLoop.h"
#include "engine/net/CurlHttpClient.h"

using namespace engine;

namespace {

// A raw HTTP/1.1 server on loopback that behaves like a proxy in front of a busy server: it answers
// the first request of a connection and keeps the connection open, but a further request arriving on
// that connection is read in full (so it did reach the server) and the connection is closed without
// an answer. With "/drop" even the first request of a connection is read and left unanswered.
class KeepAliveThenCloseServer {
public:
    KeepAliveThenCloseServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~KeepAliveThenCloseServer() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        for (const auto& connection : connections_) ::close(connection.socket);
        ::close(listener_);
    }
    int port() const { return port_; }
    std::string url(const std::string& route) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + route;
    }
    // Every request body that reached the server, in order, answered or not.
    std::vector<std::string> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    struct Connection {
        int socket = -1;
        std::string pending;
        int answered = 0;
    };

    void serve() {
        while (!stopping_) {
            std::vector<pollfd> watched{{listener_, POLLIN, 0}};
            for (const auto& connection : connections_) watched.push_back({connection.socket, POLLIN, 0});
            if (::poll(watched.data(), watched.size(), 20) <= 0) continue;
            if (watched[0].revents & POLLIN) {
                const int accepted = ::accept(listener_, nullptr, nullptr);
                if (accepted >= 0) connections_.push_back({accepted, {}, 0});
            }
            for (size_t i = 1; i < watched.size(); ++i)
                if (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) readFrom(connections_[i - 1]);
            std::erase_if(connections_, [](const Connection& c) { return c.socket < 0; });
        }
    }

    void readFrom(Connection& connection) {
        char buffer[4096];
        const ssize_t got = ::recv(connection.socket, buffer, sizeof buffer, 0);
        if (got <= 0) return closeConnection(connection);
        connection.pending.append(buffer, static_cast<size_t>(got));
        const auto headerEnd = connection.pending.find("\r\n\r\n");
        if (headerEnd == std::string::npos) return;
        const auto lengthAt = connection.pending.find("Content-Length: ");
        const size_t bodyLength =
            lengthAt == std::string::npos || lengthAt > headerEnd ? 0 : std::stoul(connection.pending.substr(lengthAt + 16));
        if (connection.pending.size() < headerEnd + 4 + bodyLength) return;
        const std::string head = connection.pending.substr(0, headerEnd);
        const std::string body = connection.pending.substr(headerEnd + 4, bodyLength);
        connection.pending.erase(0, headerEnd + 4 + bodyLength);
        {
            std::lock_guard lock(mutex_);
            received_.push_back(body);
        }
        if (connection.answered > 0 || head.rfind("POST /drop ", 0) == 0) return closeConnection(connection);
        const std::string answer = R"({"f":"ok","p":{"seen":")" + body + R"("}})";
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(answer.size()) +
                                  "\r\nConnection: keep-alive\r\n\r\n" + answer;
        ::send(connection.socket, reply.data(), reply.size(), MSG_NOSIGNAL);
        ++connection.answered;
    }

    void closeConnection(Connection& connection) {
        ::close(connection.socket);
        connection.socket = -1;
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<Connection> connections_;  // the server thread's own
    std::mutex mutex_;
    std::vector<std::string> received_;
};

struct CurlConnectionReuseTest : ::testing::Test {
    KeepAliveThenCloseServer server;
    SystemClock clock;
    EventLoop loop{clock};
    CurlHttpClient http{loop};

    HttpEvent post(const std::string& route, const std::string& body) {
        HttpEvent last;
        bool done = false;
        HttpRequest request;
        request.url = server.url(route);
        request.body = body;
        http.request(request, [&](const HttpEvent& e) {
            if (!e.isFinal()) return;
            last = e;
            done = true;
        });
        EXPECT_TRUE(support::runUntil(loop, [&] { return done; }));
        return last;
    }
};

TEST_F(CurlConnectionReuseTest, AStateChangingRequestReachesTheServerOnceWhenAKeptAliveConnectionIsClosed) {
    ASSERT_GT(server.port(), 0);
    const HttpEvent first = post("upgrade", "tap-1");
    ASSERT_FALSE(first.isError) << first.errorMessage;

    // The next request must not go out twice: were it sent on the kept-alive connection, the server
    // would see it there, close, and see it again on the fresh connection the transport retried on.
    const HttpEvent second = post("upgrade", "tap-2");
    EXPECT_EQ(server.received(), (std::vector<std::string>{"tap-1", "tap-2"}));
    if (!second.isError) {
        EXPECT_EQ(second.response, R"({"f":"ok","p":{"seen":"tap-2"}})");
    }
}

TEST_F(CurlConnectionReuseTest, AConnectionThatDiesBeforeTheAnswerIsATransportErrorOfThatRequestAlone) {
    ASSERT_GT(server.port(), 0);
    ASSERT_FALSE(post("upgrade", "tap-1").isError);
    const HttpEvent dropped = post("drop", "tap-2");
    EXPECT_TRUE(dropped.isError);
    EXPECT_FALSE(dropped.errorMessage.empty());
    EXPECT_EQ(dropped.status, 0);
    const HttpEvent after = post("upgrade", "tap-3");
    EXPECT_FALSE(after.isError) << after.errorMessage;
    EXPECT_EQ(server.received(), (std::vector<std::string>{"tap-1", "tap-2", "tap-3"}));
}

}  // namespace
