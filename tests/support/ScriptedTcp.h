#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/TcpConnector.h"

namespace support {

// One connection the client opened, seen from the scripted server's end.
struct ScriptedConnection {
    std::string host;
    int port = 0;
    engine::TcpState state = engine::TcpState::idle;
    std::string lastError;
    std::string sent;      // every byte the client's sends delivered, in order
    std::string incoming;  // pushed by the test, not yet taken by the client
    std::string queued;    // sent by the client while a held connect was still pending
    bool peerClosed = false;

    // For a connection held by ConnectOutcome::hold: let it through, or fail it as unreachable.
    void completeConnect();
    void failConnect(const std::string& why = "connection refused");
};

// An in-process TcpConnector standing in for the push server: records what the client sends and
// lets the test push bytes, in whatever pieces it likes, refuse connections, or hang up.
class ScriptedTcp : public engine::TcpConnector {
public:
    enum class ConnectOutcome {
        accept,  // connected at once
        refuse,  // connect() fails at once
        hold,    // stays connecting until the test decides (completeConnect / failConnect)
    };

    std::unique_ptr<engine::TcpSocket> open() override;

    // For the connects from now on, also of sockets opened earlier.
    void setConnectOutcome(ConnectOutcome outcome) { *outcome_ = outcome; }

    // Every socket the client opened, oldest first.
    const std::vector<std::shared_ptr<ScriptedConnection>>& connections() const { return connections_; }
    // The newest connection; throws when the client opened none.
    ScriptedConnection& lastConnection() const;

    // Bytes for the newest connection; the client takes them with its next receiveAvailable().
    void push(std::string_view bytes);
    // A whole push frame with this JSON body.
    void pushFrame(const nlohmann::json& body);
    // The server hangs up the newest connection (after the bytes already pushed).
    void closeByPeer();

    // The frame text: 6 decimal digits of the body's length in bytes, then the body.
    static std::string frame(std::string_view body);

private:
    // Shared with the sockets, which may outlive this object in a test's tear-down.
    std::shared_ptr<ConnectOutcome> outcome_ = std::make_shared<ConnectOutcome>(ConnectOutcome::accept);
    std::vector<std::shared_ptr<ScriptedConnection>> connections_;
};

}  // namespace support
