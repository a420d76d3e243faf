#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/loop/EventLoop.h"
#include "engine/net/TcpSocket.h"

namespace engine {

// A TcpSocket on a non-blocking POSIX socket. While it is connecting or has bytes waiting to go out
// it keeps a poller on the loop that finishes the connect (or fails it after the timeout) and flushes
// the queue; reading happens in receiveAvailable(). Host names resolve off the loop thread.
class PosixTcpSocket final : public TcpSocket {
public:
    PosixTcpSocket(EventLoop& loop, int64_t connectTimeoutMs);
    ~PosixTcpSocket() override;
    PosixTcpSocket(const PosixTcpSocket&) = delete;
    PosixTcpSocket& operator=(const PosixTcpSocket&) = delete;

    bool connect(const std::string& host, int port) override;
    bool send(std::string_view bytes) override;
    std::string receiveAvailable() override;
    void close() override;
    TcpState state() const override { return state_; }
    const std::string& lastError() const override { return lastError_; }

private:
    struct Resolution;

    void progress();
    void startConnect();
    void checkConnect();
    void flush();
    void fail(const std::string& why);
    void closeDescriptor();
    void updatePoller();

    EventLoop& loop_;
    int64_t connectTimeoutMs_;
    int64_t deadlineMs_ = 0;
    TcpState state_ = TcpState::idle;
    std::string lastError_;
    std::string host_;
    int port_ = 0;
    int fd_ = -1;
    std::shared_ptr<Resolution> resolution_;
    struct AddressList;
    std::unique_ptr<AddressList> addresses_;
    std::string outgoing_;
    ListenerId poller_ = 0;
};

}  // namespace engine
