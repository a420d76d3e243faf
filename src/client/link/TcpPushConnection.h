#pragma once
#include <memory>
#include <optional>

#include "client/link/PushConnection.h"
#include "engine/loop/EventLoop.h"
#include "engine/loop/LifeToken.h"
#include "engine/net/TcpSocket.h"

namespace client {

// The push connection over the engine's non-blocking socket. The socket has no event for the end of
// connecting, so its state is looked at on the loop until it is connected or has failed.
class TcpPushConnection final : public PushConnection {
public:
    static constexpr int64_t kConnectCheckMs = 20;

    TcpPushConnection(engine::EventLoop& loop, std::unique_ptr<engine::TcpSocket> socket)
        : loop_(loop), socket_(std::move(socket)) {}

    void connect(const std::string& host, int port, std::function<void(bool connected)> done) override;
    bool send(std::string_view bytes) override { return socket_->send(bytes); }
    std::string receive() override { return socket_->receiveAvailable(); }
    void close() override { socket_->close(); }
    bool isOpen() const override { return socket_->state() == engine::TcpState::connected; }

private:
    void awaitConnected(std::function<void(bool)> done);

    engine::EventLoop& loop_;
    std::unique_ptr<engine::TcpSocket> socket_;
    engine::LifeToken life_;
};

}  // namespace client
