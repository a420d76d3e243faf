#pragma once

namespace client {

// The quest menu, the rituals, the gods' help, the ratings and the game menu: their screens, their
// answers and their stencils.
void installQuests();

}  // namespace client
