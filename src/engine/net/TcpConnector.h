#pragma once
#include <memory>

#include "engine/net/TcpSocket.h"

namespace engine {

// Makes new sockets; the application picks the real one, tests a scripted one.
class TcpConnector {
public:
    virtual ~TcpConnector() = default;
    virtual std::unique_ptr<TcpSocket> open() = 0;
};

}  // namespace engine
