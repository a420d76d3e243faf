#pragma once
#include "client/link/SessionPorts.h"

namespace client {

// The platform half of the session's ports, wired to the engine services of platform() and the
// configuration values: HTTP, the push connection, credentials, device facts, the push token, the
// log and the server's address. addShellPorts adds the shell's half.
SessionPorts platformSessionPorts();

}  // namespace client
