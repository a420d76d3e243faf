#pragma once

namespace client {

// Sets the session steps this folder owns: the sound manager (then its background music), the
// toasts, the local notifications, the process panel and the screen registry, each installed as its port.
void installHudSessionSteps();

}  // namespace client
