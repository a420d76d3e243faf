#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class DisplayObject;

using TouchId = int64_t;

// The phases of one finger: down, travelling, up, or taken away (by the system or a focus change).
enum class TouchPhase { began, moved, ended, cancelled };

// "began", "moved", "ended", "cancelled": for logs and the tests' inject helpers.
const std::string& toString(TouchPhase phase);
// The phase of that name; throws std::invalid_argument for any other text.
TouchPhase touchPhaseNamed(std::string_view name);

// One phase of one finger, in stage coordinates. `target` is the object whose listener is called.
struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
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
