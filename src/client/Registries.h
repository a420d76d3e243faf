#pragma once

namespace client {

// Empties what the installs added: the session steps, the answer families, the screen makers and the
// popup stencils. `shutDown()` calls it (and `resetServices()`, after each test), so the next start-up
// adds every name once more, and a name added twice in one start-up fails: no install checks first.
void clearRegistries();

}  // namespace client
