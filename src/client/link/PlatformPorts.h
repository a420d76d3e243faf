#pragma once
#include "client/link/SessionPorts.h"

namespace client {

// The platform half of the session's ports, wired to the engine services of platform() and the
// configuration values: HTTP, the push connection, credentials, device facts, log, the server's
// address and the store page (through the browser). The shell fills in its own half (popups, start
// screen, tear-down, game data, translation) before making the server link.
SessionPorts platformSessionPorts();

}  // namespace client
