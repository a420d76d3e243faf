/*
 * Decides how the town slides: trackVelocity measures the drag, and glideFrame then slows that
 * speed frame by frame until it ends. Both work on one SlideMotion; the first glide step is
 * measured from its lastTime, so that has to hold the time the glide starts from.
 */
#include "client/town/TownRules.h"

#include <cmath>

namespace client::town {

bool stepStaysInside(double position, double delta, double extent) {
    const double next = position + delta;
    return next > -extent && next < 0;
}

double parallaxSpeed(double layerWidth, double townWidth, double screenWidth) {
    const double travel = townWidth - screenWidth;
    if (travel <= 0) return 0;  // a town no wider than the screen does not move, nor do its layers
    return (layerWidth - screenWidth) / travel;
}

void trackVelocity(SlideMotion& motion, double slideX, double slideY, double frameTime) {
    if (motion.prevTime) {
        const double dt = frameTime - *motion.prevTime;
        // The earlier sample stays in place, so the next frame measures across both.
        if (dt <= 0) return;
        // A slide of 30 pixels in 10 ms gives 30 / 30 = 1 pixel per ms.
        motion.velocityX = (slideX - *motion.prevX) / (3 * dt);
        motion.velocityY = (slideY - *motion.prevY) / (3 * dt);
    }
    motion.prevTime = frameTime;
    motion.prevX = slideX;
    motion.prevY = slideY;
}

GlideStep glideFrame(SlideMotion& motion, double frameTime) {
    GlideStep step;
    const double dt = frameTime - motion.lastTime;
    motion.lastTime = frameTime;
    if (std::abs(motion.velocityX) < 0.01) motion.velocityX = 0;
    if (std::abs(motion.velocityY) < 0.01) motion.velocityY = 0;
    if (motion.velocityX == 0 && motion.velocityY == 0) {
        step.finished = true;
        return step;
    }
    if (dt <= 0) return step;
    motion.velocityX *= slideFriction;
    motion.velocityY *= slideFriction;
    step.dx = motion.velocityX * dt;
    step.dy = motion.velocityY * dt;
    return step;
}

}  // namespace client::town
