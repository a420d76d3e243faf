/*
 * Simulates TCP connections without a network. Each open() makes one ScriptedConnection record,
 * shared by the client's socket and the test: the socket writes what the client sends and reads
 * what the test pushed, while the test moves the state along. Nothing here calls the client back,
 * so pushed bytes and a peer's close are noticed only when the client next calls
 * receiveAvailable().
 */
#include "ScriptedTcp.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace support {

using engine::TcpState;

namespace {

// The client's end of a scripted connection; the record it shares with the test outlives it.
class ScriptedTcpSocket final : public engine::TcpSocket {
public:
    // The outcome is shared, not copied, and read in connect(), so a change made to that value
    // after open() still counts.
    ScriptedTcpSocket(std::shared_ptr<ScriptedConnection> connection,
                      std::shared_ptr<const ScriptedTcp::ConnectOutcome> outcome)
        : connection_(std::move(connection)), outcome_(std::move(outcome)) {}
    // Closing here lets the test see from the record that the client let go of its socket.
    ~ScriptedTcpSocket() override { close(); }

    bool connect(const std::string& host, int port) override {
        ScriptedConnection& c = *connection_;
        c.host = host;
        c.port = port;
        c.lastError.clear();
        switch (*outcome_) {
            case ScriptedTcp::ConnectOutcome::accept: c.state = TcpState::connected; break;
            case ScriptedTcp::ConnectOutcome::hold: c.state = TcpState::connecting; break;
            case ScriptedTcp::ConnectOutcome::refuse:
                c.state = TcpState::failed;
                c.lastError = fmt::format("{}:{}: Connection refused", host, port);
                break;
        }
        // A held connection returns true as well; the client learns how it ended from state().
        return c.state != TcpState::failed;
    }

    bool send(std::string_view bytes) override {
        ScriptedConnection& c = *connection_;
        if (c.state == TcpState::connected) {
            c.sent.append(bytes);
        } else if (c.state == TcpState::connecting) {
            // Kept apart from `sent` until completeConnect() moves it over, so `sent` holds only
            // what went out on an established connection.
            c.queued.append(bytes);
        } else {
            return false;
        }
        return true;
    }

    std::string receiveAvailable() override {
        ScriptedConnection& c = *connection_;
        // Bytes pushed before the connection stands stay in `incoming` for a later call.
        if (c.state != TcpState::connected) return {};
        std::string bytes = std::exchange(c.incoming, {});
        // The last bytes are returned by the same call that turns the state to closed, so a caller
        // must use the result before acting on the state.
        if (c.peerClosed) {
            c.state = TcpState::closed;
            c.lastError = "closed by the peer";
        }
        return bytes;
    }

    void close() override {
        ScriptedConnection& c = *connection_;
        c.queued.clear();
        // A failed connection stays failed, and closing twice changes nothing.
        if (c.state == TcpState::connecting || c.state == TcpState::connected) c.state = TcpState::closed;
    }

    TcpState state() const override { return connection_->state; }
    const std::string& lastError() const override { return connection_->lastError; }

private:
    std::shared_ptr<ScriptedConnection> connection_;
    std::shared_ptr<const ScriptedTcp::ConnectOutcome> outcome_;
};

}  // namespace

void ScriptedConnection::completeConnect() {
    if (state != TcpState::connecting) throw std::logic_error("completeConnect: the connection is not connecting");
    state = TcpState::connected;
    // Appended in the order the client sent it, ahead of anything it sends from now on.
    sent += std::exchange(queued, {});
}

void ScriptedConnection::failConnect(const std::string& why) {
    if (state != TcpState::connecting) throw std::logic_error("failConnect: the connection is not connecting");
    state = TcpState::failed;
    lastError = fmt::format("{}:{}: {}", host, port, why);
    queued.clear();
}

std::unique_ptr<engine::TcpSocket> ScriptedTcp::open() {
    auto connection = std::make_shared<ScriptedConnection>();
    connections_.push_back(connection);
    return std::make_unique<ScriptedTcpSocket>(connection, outcome_);
}

// The newest connection opened, whatever its state, even if connect() was not called on it yet.
ScriptedConnection& ScriptedTcp::lastConnection() const {
    if (connections_.empty()) throw std::logic_error("the client opened no connection");
    return *connections_.back();
}

void ScriptedTcp::push(std::string_view bytes) { lastConnection().incoming.append(bytes); }

void ScriptedTcp::pushFrame(const nlohmann::json& body) { push(frame(body.dump())); }

// Only raises a flag: the state stays connected until the client reads, so bytes pushed earlier
// are not lost.
void ScriptedTcp::closeByPeer() { lastConnection().peerClosed = true; }

std::string ScriptedTcp::frame(std::string_view body) {
    // The length prefix has six digits; a longer body would need a seventh and shift where the
    // body starts. The size counts bytes, not characters: a body of "{}" becomes "000002{}".
    if (body.size() > 999'999) throw std::length_error("a push frame holds at most 999999 bytes");
    return fmt::format("{:06d}{}", body.size(), body);
}

}  // namespace support
