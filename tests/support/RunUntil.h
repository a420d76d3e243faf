#pragma once
#include <chrono>
#include <functional>

#include "engine/loop/EventLoop.h"

namespace support {

// For tests over real sockets: turns the loop (on a system clock) until `done` holds or the time is
// up, and tells which it was.
bool runUntil(engine::EventLoop& loop, const std::function<bool()>& done,
              std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

}  // namespace support
