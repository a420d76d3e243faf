#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace client {

// The push host's TCP connection as the server link needs it: a non-blocking connect, a send, and a
// read that takes whatever bytes have arrived without waiting.
class PushConnection {
public:
    virtual ~PushConnection() = default;
    // `done` runs later on the loop with whether the connection was made.
    virtual void connect(const std::string& host, int port, std::function<void(bool connected)> done) = 0;
    // False when the connection is closed.
    virtual bool send(std::string_view bytes) = 0;
    virtual std::string receive() = 0;
    virtual void close() = 0;
    // Still connected: false once the peer closed it or it failed.
    virtual bool isOpen() const { return true; }
};

}  // namespace client
