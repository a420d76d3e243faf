#pragma once
#include <cstdint>
#include <memory>

#include "engine/loop/EventLoop.h"
#include "engine/net/TcpConnector.h"

namespace engine {

// Opens PosixTcpSocket connections that make progress on the given loop.
class PosixTcpConnector final : public TcpConnector {
public:
    explicit PosixTcpConnector(EventLoop& loop, int64_t connectTimeoutMs = 10'000)
        : loop_(loop), connectTimeoutMs_(connectTimeoutMs) {}
    std::unique_ptr<TcpSocket> open() override;

private:
    EventLoop& loop_;
    int64_t connectTimeoutMs_;
};

}  // namespace engine
