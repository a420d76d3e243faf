#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class DisplayObject;

using TouchId = int64_t;

// Phases, exactly as listeners compare them.
namespace touchPhase {
inline const std::string began = "began";
inline const std::string moved = "moved";
inline const std::string ended = "ended";
inline const std::string cancelled = "cancelled";
}  // namespace touchPhase

// One phase of one finger, in stage coordinates. `target` is the object whose listener is called.
struct TouchEvent {
    std::string phase;
    double x = 0, y = 0;
    double xStart = 0, yStart = 0;
    int64_t time = 0;  // loop time in ms
    TouchId id = 0;
    DisplayObject* target = nullptr;
};

// A finger that went down and up on the same object without travelling far.
struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
    int64_t time = 0;
    DisplayObject* target = nullptr;
};

// A listener returns true when it took the event; dispatch then stops.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;

}  // namespace engine
