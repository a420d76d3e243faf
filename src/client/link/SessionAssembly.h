#pragma once

#include <nlohmann/json.hpp>

namespace client {

class NetworkClass;

// The accepted login answer, step by step: game data, server constants, the player record, then the
// session objects in `SessionStep` order (`services().sessionSteps`), the push socket, the start
// screen's removal and the tutorial's start. A record that cannot be filled or an object that cannot
// be made is reported and the login goes on; a later step that fails throws and the rest do not run.
void assembleSession(NetworkClass& link, nlohmann::json& reply);

}  // namespace client
