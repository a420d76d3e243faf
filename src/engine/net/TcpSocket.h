#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class TcpState { idle, connecting, connected, closed, failed };

const char* toString(TcpState state);

// A non-blocking TCP connection. Nothing here waits: connect() starts the connection, send() queues
// bytes that go out as the connection allows, receiveAvailable() returns what has already arrived.
class TcpSocket {
public:
    virtual ~TcpSocket() = default;
    // Starts connecting. False when the connection failed at once (state() is then failed and
    // lastError() says why); true while connecting or connected. A refused, unreachable or silent
    // peer ends in failed later, after the connect timeout at the latest.
    virtual bool connect(const std::string& host, int port) = 0;
    // Queues the bytes (also while connecting). False, and nothing queued, once closed or failed.
    virtual bool send(std::string_view bytes) = 0;
    // The bytes that arrived since the last call (at most about 1 MiB at a time); empty when none.
    // A peer that closed the connection turns the state to closed once its last bytes were taken.
    virtual std::string receiveAvailable() = 0;
    virtual void close() = 0;
    virtual TcpState state() const = 0;
    virtual const std::string& lastError() const = 0;
};

}  // namespace engine
