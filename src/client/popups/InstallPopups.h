#pragma once

namespace client {

// Adds what the popups bring: the popup service (the Popups port), the popup stencils, and the
// answers that open a popup or a statistics window.
void installPopups();

}  // namespace client
