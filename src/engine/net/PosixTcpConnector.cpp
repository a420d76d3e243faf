/*
 * Hands the caller an idle socket bound to the connector's loop and timeout.
 */
#include "engine/net/PosixTcpConnector.h"

#include "engine/net/PosixTcpSocket.h"

namespace engine {

std::unique_ptr<TcpSocket> PosixTcpConnector::open() {
    return std::make_unique<PosixTcpSocket>(loop_, connectTimeoutMs_);
}

}  // namespace engine
