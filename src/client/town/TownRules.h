#pragma once
#include <array>
#include <optional>

// The town's rules as plain functions of numbers, so the town only draws what these decide.
namespace client::town {

// The sixteen places, bottom to top: the wall first, the castle last and topmost.
inline constexpr std::array<const char*, 16> placeDrawingOrder = {"10", "14", "3", "4", "2", "5", "8", "9",
                                                                  "13", "15", "16", "12", "7", "11", "6", "1"};

// A drag or glide step is applied only when it lands strictly between -extent and 0; a step that
// would reach or pass a bound is dropped whole, never clamped.
bool stepStaysInside(double position, double delta, double extent);

// How much slower a background layer follows the town: (layer width - screen) / (town width - screen).
double parallaxSpeed(double layerWidth, double townWidth, double screenWidth);

// The drag's velocity tracking and the glide after release, in pixels per millisecond.
struct SlideMotion {
    double velocityX = 0, velocityY = 0;
    std::optional<double> prevX, prevY, prevTime;  // slide position and time at the last tracking frame
    double lastTime = 0;                           // time of the previous glide frame
};
inline constexpr double slideFriction = 0.85;

// One tracking frame while the finger is down: the first one only records; later ones measure the
// last frame's movement over three times its length. A frame that does not advance time is skipped.
void trackVelocity(SlideMotion& motion, double slideX, double slideY, double frameTime);

struct GlideStep {
    double dx = 0, dy = 0;
    bool finished = false;  // both speeds fell below 0.01: the glide ends after this frame
};
// One glide frame: speeds below 0.01 become 0, the rest decay by the friction once per frame and
// move by speed x frame length. A frame whose time step is zero or negative moves nothing and keeps
// the speeds, so no infinite or undefined speed can arise.
GlideStep glideFrame(SlideMotion& motion, double frameTime);

}  // namespace client::town
