#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/buildings/BuildingMenuRules.h"
#include "client/town/TownRules.h"
#include "client/uikit/Tap.h"

namespace client::testing {
namespace {

using namespace client::town;

using nlohmann::json;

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
    EXPECT_FALSE(kit::beyondHandOff(100, 100, 110, 90));
    EXPECT_TRUE(kit::beyondHandOff(100, 100, 111, 100));
    EXPECT_TRUE(kit::beyondHandOff(100, 100, 100, 89));
}

TEST(TownRules, LayersFollowByTheirShareOfTheTownsTravel) {
    EXPECT_DOUBLE_EQ(parallaxSpeed(1280, 1920, 640), 0.5);
    EXPECT_DOUBLE_EQ(parallaxSpeed(640, 640, 640), 0);  // a town that cannot move
}

TEST(TownRules, ReleaseVelocityIsTheLastFramesMovementOverThreeTimesItsLength) {
    SlideMotion motion;
    trackVelocity(motion, 0, 0, 1000);  // the first frame only records
    EXPECT_EQ(motion.velocityX, 0);
    trackVelocity(motion, -60, 30, 1033);
    trackVelocity(motion, -90, 30, 1066);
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
    EXPECT_EQ(motion.velocityY, 0);  // fell below 0.01

    for (int frame = 0; frame < 100 && !step.finished; ++frame) step = glideFrame(motion, 99 + 33.0 * (frame + 1));
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(step.dx, 0);
}

TEST(TownRules, AGlideFrameWithoutTimeMovesNothingAndStaysFinite) {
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

TEST(BuildWindowRules, BothButtonsNeedTheLevelItsNeedsAndASlotAndOnlyOneNeedsTheResources) {
    struct Case {
        const char* name;
        NextLevelNeeds needs;
        bool gold, resources;
    };
    const NextLevelNeeds open{true, true, true, true, true, 1};
    auto with = [&](auto change) {
        NextLevelNeeds needs = open;
        change(needs);
        return needs;
    };
    const Case cases[] = {
        {"everything met", open, true, true},
        {"resources short", with([](auto& n) { n.resourcesMet = false; }), true, false},
        {"top level", with([](auto& n) { n.nextLevelExists = false; }), false, false},
        {"building missing", with([](auto& n) { n.buildingsMet = false; }), false, false},
        {"research missing", with([](auto& n) { n.researchesMet = false; }), false, false},
        {"item missing", with([](auto& n) { n.itemsMet = false; }), false, false},
        {"queue full", with([](auto& n) { n.freeConstructionSlots = 0; }), false, false},
        {"queue full and resources short", with([](auto& n) { n.freeConstructionSlots = 0.5; n.resourcesMet = false; }),
         false, false},
    };
    for (const Case& c : cases) {
        const auto buttons = buildButtonsEnabled(c.needs);
        EXPECT_EQ(buttons.gold, c.gold) << c.name;
        EXPECT_EQ(buttons.resources, c.resources) << c.name;
    }
}

TEST(BuildWindowRules, GoldPriceAndTime) {
    const json data = {{"1", {{"goldEquivalent", 0.2}}}, {"2", {{"goldEquivalent", 0.5}}}};
    struct Case {
        const char* name;
        json need, held;
        double exact;
        long shown;
    };
    const Case cases[] = {
        {"249.5 short at 0.2 costs 50", {{"1", 349.5}}, {{"1", {{"value", 100}}}}, 49.9, 50},
        {"own gold plus the shortfall", {{"1", 100}, {"2", 30}, {"6", 7}}, {{"1", {{"value", 120}}}, {"2", {{"value", 29.5}}}},
         7.25, 8},
        {"nothing short costs only the gold", {{"1", 10}, {"6", 3}}, {{"1", {{"value", 10}}}}, 3, 3},
        {"growing values count with their fractions", {{"2", 10}}, {{"2", {{"value", 9.99}}}}, 0.005, 1},
    };
    for (const Case& c : cases) {
        const auto price = goldPrice(c.need, c.held, data);
        EXPECT_NEAR(price.exact, c.exact, 1e-9) << c.name;
        EXPECT_EQ(price.shown, c.shown) << c.name;
    }
    EXPECT_EQ(buildSeconds(100, 25), 75);
    EXPECT_EQ(buildSeconds(100, 0), 100);
    EXPECT_EQ(buildSeconds(61, 50), 31);  // rounded up
}

}  // namespace
}  // namespace client::testing
