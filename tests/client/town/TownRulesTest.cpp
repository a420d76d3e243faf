/*
 * Pins down the arithmetic of dragging and gliding the town: which steps are allowed, when a drag
 * is handed off, how fast layers follow and how a released slide slows down. The rules are called
 * with plain numbers and explicit times, so no stage or clock is needed. SlideMotion carries
 * velocity and last time from one frame to the next, which makes the order of calls part of each
 * result.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/town/TownRules.h"
#include "client/uikit/Tap.h"

namespace client::testing {
namespace {

using namespace client::town;

using nlohmann::json;

// The position must stay strictly between -extent and 0. For instance -50 - 49.5 = -99.5 is
// accepted within 100, while -99 - 1 = -100 is not.
TEST(TownRules, AStepIsAppliedOnlyStrictlyInsideTheBounds) {
    struct Case {
        double position, delta, extent;
        bool applied;
    };
    const Case cases[] = {
        {-0.5, 0.4, 100, true},     // stays just below 0
        {-0.5, 0.5, 100, false},    // would reach 0
        {-0.5, 3, 100, false},      // would pass 0: dropped whole, not clamped
        {-99, -1, 100, false},      // would reach the far bound
        {-50, -49.5, 100, true},
        {-10, 0, 100, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepStaysInside(c.position, c.delta, c.extent), c.applied)
            << c.position << " + " << c.delta << " within " << c.extent;
}

TEST(TownRules, TheHandOffComesPastTenPixelsOnEitherAxis) {
    // Exactly 10 pixels on both axes is still no hand-off; 11 on one axis is enough.
    EXPECT_FALSE(kit::beyondHandOff(100, 100, 110, 90));
    EXPECT_TRUE(kit::beyondHandOff(100, 100, 111, 100));
    EXPECT_TRUE(kit::beyondHandOff(100, 100, 100, 89));
}

TEST(TownRules, LayersFollowByTheirShareOfTheTownsTravel) {
    // The layer can travel 1280 - 640 = 640 while the town travels 1920 - 640 = 1280, hence 0.5.
    // With no travel at all that quotient would be 0 / 0, so the rule must answer 0.
    EXPECT_DOUBLE_EQ(parallaxSpeed(1280, 1920, 640), 0.5);
    EXPECT_DOUBLE_EQ(parallaxSpeed(640, 640, 640), 0);  // a town that cannot move
}

TEST(TownRules, ReleaseVelocityIsTheLastFramesMovementOverThreeTimesItsLength) {
    SlideMotion motion;
    trackVelocity(motion, 0, 0, 1000);  // the first frame only records
    EXPECT_EQ(motion.velocityX, 0);
    trackVelocity(motion, -60, 30, 1033);
    trackVelocity(motion, -90, 30, 1066);
    // Movement from -60 to -90 over 33 ms, divided by 3 * 33 = 99. The earlier, faster frame has
    // no part in it.
    EXPECT_DOUBLE_EQ(motion.velocityX, -30.0 / 99);
    EXPECT_DOUBLE_EQ(motion.velocityY, 0);
    trackVelocity(motion, -120, 30, 1066);  // a frame without time changes nothing
    EXPECT_DOUBLE_EQ(motion.velocityX, -30.0 / 99);
}

TEST(TownRules, TheGlideDecaysOncePerFrameAndEndsBelowAHundredth) {
    SlideMotion motion;
    motion.velocityX = 1;
    motion.velocityY = -0.011;
    motion.lastTime = 0;
    auto step = glideFrame(motion, 33);
    EXPECT_DOUBLE_EQ(step.dx, 0.85 * 33);
    EXPECT_NEAR(step.dy, -0.011 * 0.85 * 33, 1e-12);
    step = glideFrame(motion, 99);  // a long frame decays once as well
    EXPECT_DOUBLE_EQ(step.dx, 0.85 * 0.85 * 66);
    // The first frame still moved by 0.011 * 0.85 = 0.00935; the next one finds the speed under
    // the limit and clears it.
    EXPECT_EQ(motion.velocityY, 0);  // fell below 0.01

    // The x speed drops below 0.01 after 29 decays of 0.85, so 100 frames are ample and the bound
    // merely keeps a failure from looping forever.
    for (int frame = 0; frame < 100 && !step.finished; ++frame) step = glideFrame(motion, 99 + 33.0 * (frame + 1));
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(step.dx, 0);
}

TEST(TownRules, AGlideFrameWithoutTimeMovesNothingAndStaysFinite) {
    // 50 equals lastTime and 20 lies before it; neither may move, decay or finish the glide.
    for (double now : {50.0, 20.0}) {
        SlideMotion motion;
        motion.velocityX = 2;
        motion.lastTime = 50;
        const auto step = glideFrame(motion, now);
        EXPECT_EQ(step.dx, 0) << now;
        EXPECT_FALSE(step.finished);
        EXPECT_TRUE(std::isfinite(motion.velocityX));
        EXPECT_DOUBLE_EQ(motion.velocityX, 2);
    }
}

}  // namespace
}  // namespace client::testing
