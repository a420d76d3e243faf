#pragma once
#include "client/link/SessionPorts.h"

namespace client {

// Fills the shell's half of the session's ports from the process-wide objects that exist so far:
// `CONSTANT` (settings version, game data by the version rule, server constants, store page), `T`,
// `Root` (tear-down, local notifications). Ports already set are kept; the popup and the start
// screen's bar are wired by their owners.
void addShellPorts(SessionPorts& ports);

}  // namespace client
