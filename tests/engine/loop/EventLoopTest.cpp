/*
 * Drives the event loop on a clock moved by hand, so due times are exact and waiting costs no real
 * time. advance() passes through the timers and frames falling due on the way, while stall() moves
 * the clock in one jump and then takes a turn. Callbacks run inside those two calls, so they can
 * use ids that are assigned after the closure is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/EventLoop.h"
#include "engine/loop/IdleWait.h"

using namespace engine;

namespace {
struct LoopFixture : ::testing::Test {
    ManualClock clock;
    EventLoop loop{clock};
    std::vector<std::string> log;
};
}  // namespace

TEST_F(LoopFixture, TimersRunInDueOrderAndFifoForEqualTimes) {
    loop.after(20, [&] { log.push_back("b20"); });
    loop.after(10, [&] { log.push_back("a10"); });
    loop.after(20, [&] { log.push_back("c20"); });
    // Added last but due at once, so it runs first: due time decides the order, and insertion
    // order settles the tie of b20 and c20.
    loop.after(0, [&] { log.push_back("now"); });
    loop.advance(clock, 25);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "a10", "b20", "c20"}));
}

TEST_F(LoopFixture, TimerFiresAtItsOwnDueTimeWhenSteppedPast) {
    int64_t firedAt = -1;
    loop.after(70, [&] { firedAt = clock.monotonicMs(); });
    loop.advance(clock, 500);
    EXPECT_EQ(firedAt, 70);
}

TEST_F(LoopFixture, RepeatingTimerCountsAndStopsAfterIterations) {
    std::vector<int> counts;
    // The last argument caps the runs: 1000 ms would hold ten of them, but the count, which starts
    // at 1, ends at 3.
    loop.every(100, [&](int count) { counts.push_back(count); }, 3);
    loop.advance(clock, 1000);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

TEST_F(LoopFixture, CancelFromInsideCallbacksAndAddingDuringAPass) {
    TimerId second = 0;
    TimerId repeating = 0;
    int repeats = 0;
    loop.after(10, [&] {
        log.push_back("first");
        // Both timers are due at 10, so the second is already due when it is cancelled and must
        // still be skipped.
        loop.cancel(second);
        loop.after(0, [&] { log.push_back("added"); });
    });
    second = loop.after(10, [&] { log.push_back("second"); });
    repeating = loop.every(5, [&](int count) {
        ++repeats;
        // Cancels itself from its own callback at 10 ms; left alone it would run some 20 times in
        // the 100 ms.
        if (count == 2) loop.cancel(repeating);
    });
    loop.advance(clock, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(repeats, 2);
    EXPECT_FALSE(loop.isPending(repeating));
}

TEST_F(LoopFixture, OwnedWorkIsDroppedOnceItsOwnerEnded) {
    auto owner = std::make_unique<LifeToken>();
    int timerRuns = 0;
    int frameRuns = 0;
    loop.after(50, [&] { ++timerRuns; }, owner->watch());
    loop.onFrame([&](int64_t) { ++frameRuns; }, owner->watch());
    // At 40 ms one frame has passed, at about 33, but the timer due at 50 still waits, so both
    // kinds of work are live when the owner ends.
    loop.advance(clock, 40);
    const int framesWhileAlive = frameRuns;
    owner->end();
    loop.advance(clock, 200);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_EQ(frameRuns, framesWhileAlive);
    EXPECT_GT(framesWhileAlive, 0);

    // Work bound after the end is dropped as well, and the token stays ended.
    loop.after(10, [&] { ++timerRuns; }, owner->watch());
    loop.advance(clock, 20);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_FALSE(owner->alive());
}

TEST_F(LoopFixture, FramesAtThirtyPerSecondAndListenersRemoveThemselves) {
    int frames = 0;
    ListenerId self = 0;
    int selfRuns = 0;
    loop.onFrame([&](int64_t) { ++frames; });
    self = loop.onFrame([&](int64_t) {
        ++selfRuns;
        loop.removeFrameListener(self);
    });
    loop.advance(clock, 1000);
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(selfRuns, 1);
}

TEST_F(LoopFixture, StallFiresARepeatingTimerOnceThenKeepsItsPeriod) {
    std::vector<int64_t> times;
    loop.every(1000, [&](int) { times.push_back(clock.monotonicMs()); });
    // Ten periods pass in one jump and collapse into a single run at 10500. The next due time
    // counts from there, giving 11500 and 12500 rather than 11000 and 12000.
    loop.stall(clock, 10'500);
    loop.advance(clock, 2'000);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0], 10'500);
    EXPECT_EQ(times[1], 11'500);
    EXPECT_EQ(times[2], 12'500);
}

namespace {
struct Box : Tweenable {
    double x = 0, alpha = 1;
    bool alive = true;
    double tweenValue(TweenProperty p) const override { return p == TweenProperty::X ? x : alpha; }
    void setTweenValue(TweenProperty p, double v) override { (p == TweenProperty::X ? x : alpha) = v; }
    bool tweenAlive() const override { return alive; }
};
}  // namespace

TEST_F(LoopFixture, TransitionTweensFromCurrentValueAfterDelayAndCompletes) {
    auto box = std::make_shared<Box>();
    int completed = 0;
    TransitionOptions options;
    options.timeMs = 300;
    options.delayMs = 100;
    options.easing = easing::inOutQuad;
    options.onComplete = [&] { ++completed; };
    loop.transitions().to(box, {{TweenProperty::X, 100}}, options);
    box->x = 20;  // the start value is read when the transition starts, not when it is made
    loop.advance(clock, 120);
    // 20 ms into the 300 the ease has covered under 1% of the way. At 270 ms in all, 170 of the
    // 300 have run and x is near 70; by 470 the end at 400 has passed.
    EXPECT_NEAR(box->x, 20, 5);
    loop.advance(clock, 150);
    EXPECT_GT(box->x, 30);
    EXPECT_LT(box->x, 100);
    loop.advance(clock, 200);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_EQ(completed, 1);
}

TEST_F(LoopFixture, TransitionCancelByHandleByObjectAndOnRemovedTarget) {
    auto a = std::make_shared<Box>();
    auto b = std::make_shared<Box>();
    auto c = std::make_shared<Box>();
    int completed = 0;
    TransitionOptions options;
    options.timeMs = 200;
    options.onComplete = [&] { ++completed; };
    const auto id = loop.transitions().to(a, {{TweenProperty::X, 50}}, options);
    loop.transitions().to(b, {{TweenProperty::X, 50}, {TweenProperty::Alpha, 0}}, options);
    loop.transitions().to(c, {{TweenProperty::X, 50}}, options);
    loop.advance(clock, 50);
    // Three ways to stop a running tween: by id, by target, which takes both of b's properties,
    // and by a target that reports itself no longer alive. None may call onComplete.
    loop.transitions().cancel(id);
    loop.transitions().cancelFor(b.get());
    c->alive = false;
    const double ax = a->x, bx = b->x, cx = c->x;
    loop.advance(clock, 500);
    EXPECT_EQ(a->x, ax);
    EXPECT_EQ(b->x, bx);
    EXPECT_EQ(c->x, cx);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(loop.transitions().count(), 0u);
}

// Away from activity the loop sleeps until the next frame, a timer falling before it waiting for
// that frame's turn, and not at all while a timer is due; within the lively stretch after a touch
// or an answer it wakes every few milliseconds to take the next answer of a chain at once.
TEST_F(LoopFixture, IdleTurnsSleepUntilTheFrameAndLivelyOnesPollOften) {
    loop.advance(clock, 1000);
    const int64_t toFrame = loop.nextFrameDueMs() - clock.monotonicMs();
    // Keeps the two answers apart: with the frame nearer than the lively cap, the checks below
    // could not tell which rule set the sleep.
    ASSERT_GT(toFrame, kLivelyPollCapMs + 2);
    EXPECT_EQ(idleWaitMs(loop), toFrame);
    loop.noteActivity();
    EXPECT_EQ(idleWaitMs(loop), kLivelyPollCapMs);
    loop.advance(clock, kLivelyPollMs + 40);
    const int64_t later = loop.nextFrameDueMs() - clock.monotonicMs();
    ASSERT_GT(later, 3);
    int ran = 0;
    loop.after(2, [&] { ++ran; });
    EXPECT_EQ(idleWaitMs(loop), later);  // taken with the frame, one wake for both
    loop.stall(clock, 2);
    EXPECT_EQ(ran, 1);  // a turn after the wake runs it
    loop.after(0, [&] { ++ran; });
    EXPECT_EQ(idleWaitMs(loop), 0);  // due now: no sleep
    loop.stall(clock, 0);
    EXPECT_EQ(ran, 2);
    loop.after(60, [&] { ++ran; });  // past the frame: the frame's wake comes first
    EXPECT_EQ(idleWaitMs(loop), loop.nextFrameDueMs() - clock.monotonicMs());
}
