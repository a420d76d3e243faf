/*
 * Turns polling of the socket's state into one call of done, made from a loop task and never from
 * inside connect, even when the connection fails at once.
 */
#include "client/link/TcpPushConnection.h"

namespace client {

void TcpPushConnection::connect(const std::string& host, int port, std::function<void(bool connected)> done) {
    if (!socket_->connect(host, port)) {
        loop_.after(0, [done = std::move(done)] { done(false); }, life_.watch());
        return;
    }
    loop_.after(0, [this, done = std::move(done)]() mutable { awaitConnected(std::move(done)); }, life_.watch());
}

void TcpPushConnection::awaitConnected(std::function<void(bool)> done) {
    switch (socket_->state()) {
        case engine::TcpState::connected:
            done(true);
            return;
        case engine::TcpState::connecting:
            // Moving done into the next check keeps a single owner, so it is called at most once.
            loop_.after(kConnectCheckMs, [this, done = std::move(done)]() mutable { awaitConnected(std::move(done)); },
                        life_.watch());
            return;
        default:
            done(false);
    }
}

}  // namespace client
