#pragma once

namespace client {

// The guided tutorial: `TM`, made at every login and started as the login's last step, installed as
// the Tutorial port; its answer.
void installTutorial();

}  // namespace client
