#pragma once

namespace client {

// Adds what the player folder brings: the Session port, which makes and removes the player record.
void installPlayer();

}  // namespace client
