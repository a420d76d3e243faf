#pragma once

namespace support {

// A port on 127.0.0.1 where nothing listens (it was free a moment ago), for refused connections.
int closedLoopbackPort();

}  // namespace support
