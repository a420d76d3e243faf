#pragma once

#include <nlohmann/json.hpp>

namespace client {

class NetworkClass;

// The accepted login answer, step by step: game data, server constants, the player record, then the
// session objects in `SessionStep` order (`services().sessionSteps`), the push socket, the start
// screen's removal and the tutorial's start. A step that fails throws and the later steps do not run.
void assembleSession(NetworkClass& link, nlohmann::json& reply);

}  // namespace client
