#pragma once

namespace client {

// Everything the world map brings: the ground noise `perlinNoise`, the WorldMap port, the answers of
// the map and of marches, and the send-march window, the scouting report and the map notes.
void installMap();

}  // namespace client
