#pragma once
#include "ScriptedHttpClient.h"
#include "ScriptedTcp.h"

namespace support {

// The whole scripted game server for scenario tests: the HTTP side is this object itself (hand it to
// the client as its HttpClient), the push side is `tcp` (hand it over as the TcpConnector).
struct ScriptedServer : ScriptedHttpClient {
    explicit ScriptedServer(engine::EventLoop& loop) : ScriptedHttpClient(loop) {}
    ScriptedTcp tcp;
};

}  // namespace support
