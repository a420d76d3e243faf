/*
 * Reads std::chrono clocks, dropping fractions of a unit; monotonicMs() has an arbitrary origin,
 * so only differences between readings mean anything.
 */
#include "engine/loop/Clock.h"

#include <chrono>

namespace engine {

int64_t SystemClock::monotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::wallSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
