#pragma once

namespace client {

// Sets the session steps this folder owns: the sound manager (then its background music), the
// toasts, the local notifications and the process panel, each installed as its port.
void installHudSessionSteps();

}  // namespace client
