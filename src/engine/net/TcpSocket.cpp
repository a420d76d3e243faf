/*
 * Names connection states as fixed text for display.
 */
#include "engine/net/TcpSocket.h"

namespace engine {

const char* toString(TcpState state) {
    switch (state) {
        case TcpState::idle: return "idle";
        case TcpState::connecting: return "connecting";
        case TcpState::connected: return "connected";
        case TcpState::closed: return "closed";
        case TcpState::failed: return "failed";
    }
    // Covers a value outside the enumerators, so the result is never null.
    return "unknown";
}

}  // namespace engine
