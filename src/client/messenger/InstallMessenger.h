#pragma once

namespace client {

// The chat ("chatMenu") and the mail with its report viewer ("mailMenu"), their answers and the
// messenger's port.
void installMessenger();

}  // namespace client
