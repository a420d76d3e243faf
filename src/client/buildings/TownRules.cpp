/*
 * Computes the town's dragging, layer and gliding motion, and the build window's buttons, price
 * and time. During a drag trackVelocity stores a speed in SlideMotion; afterwards glideFrame uses
 * it up frame by frame until it reports finished. The remaining functions hold no state.
 */
#include "client/player/GameIds.h"
#include "client/buildings/TownRules.h"

#include <cmath>

#include "engine/records/Records.h"

namespace client::town {

namespace records = engine::records;

bool stepStaysInside(double position, double delta, double extent) {
    const double next = position + delta;
    // Both ends are excluded: with an extent of 500, landing exactly on 0 or -500 is refused.
    return next > -extent && next < 0;
}

double parallaxSpeed(double layerWidth, double townWidth, double screenWidth) {
    const double travel = townWidth - screenWidth;
    if (travel <= 0) return 0;  // a town no wider than the screen does not move, nor do its layers
    // A 1500 wide layer in a 2000 wide town on a 1000 wide screen moves at 0.5, so both reach
    // their far edge together.
    return (layerWidth - screenWidth) / travel;
}

bool beyondHandOff(double startX, double startY, double x, double y) {
    return std::abs(x - startX) > dragHandOffDistance || std::abs(y - startY) > dragHandOffDistance;
}

void trackVelocity(SlideMotion& motion, double slideX, double slideY, double frameTime) {
    if (motion.prevTime) {
        const double dt = frameTime - *motion.prevTime;
        // Keeps the older sample when no time has passed, which also avoids dividing by zero.
        if (dt <= 0) return;
        // Stores a third of the measured speed: 30 units in 10 time units give 1.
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
    // Friction alone would only bring the speed closer to 0; this cut-off is what lets the glide
    // finish.
    if (std::abs(motion.velocityX) < 0.01) motion.velocityX = 0;
    if (std::abs(motion.velocityY) < 0.01) motion.velocityY = 0;
    if (motion.velocityX == 0 && motion.velocityY == 0) {
        step.finished = true;
        return step;
    }
    if (dt <= 0) return step;
    // Friction is applied once per moving frame, whatever the length of `dt`.
    motion.velocityX *= slideFriction;
    motion.velocityY *= slideFriction;
    step.dx = motion.velocityX * dt;
    step.dy = motion.velocityY * dt;
    return step;
}

BuildButtons buildButtonsEnabled(const NextLevelNeeds& needs) {
    const bool open = needs.nextLevelExists && needs.buildingsMet && needs.researchesMet && needs.itemsMet &&
                      needs.freeConstructionSlots >= 1;
    return {open, open && needs.resourcesMet};
}

GoldPrice goldPrice(const nlohmann::json& needResources, const nlohmann::json& userResources,
                    const nlohmann::json& dataResources) {
    GoldPrice price;
    for (const auto& [id, amount] : records::asMap(needResources).items()) {
        const double needed = records::number(amount);
        if (id == ids::resource::gold) {
            price.exact += needed;
            continue;
        }
        const double held = records::number(records::at(userResources, id, "value"));
        if (needed > held) price.exact += (needed - held) * records::number(records::at(dataResources, id, "goldEquivalent"));
    }
    price.shown = static_cast<long>(std::ceil(price.exact));
    return price;
}

long buildSeconds(double createTime, double buildingBuildSpeed) {
    return static_cast<long>(std::ceil(createTime * (100 - buildingBuildSpeed) / 100));
}

}  // namespace client::town
