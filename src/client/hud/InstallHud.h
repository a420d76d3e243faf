#pragma once

namespace client {

// Adds what the hud brings: the session steps of its objects (sound, toasts, local notifications,
// the process panel, the header and the screen registry), the registry's planned screens, and the
// free chest's and the header's answers.
void installHud();

}  // namespace client
