/*
 * Turns the loop once per pass with a 1 ms sleep, testing `done` before the deadline so an expired
 * limit still succeeds if it holds.
 */
#include "RunUntil.h"

#include <thread>

namespace support {

bool runUntil(engine::EventLoop& loop, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        loop.runOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace support
