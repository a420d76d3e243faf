#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/loop/Clock.h"
#include "engine/loop/LifeToken.h"
#include "engine/loop/SpareNodes.h"
#include "engine/loop/Transitions.h"

namespace engine {

class ManualClock;

using TimerId = uint64_t;
using ListenerId = uint64_t;

// What the loop steps at each frame while it asks to be (a playing sprite): it costs the loop
// nothing while it is still, and stepping it allocates nothing.
class FrameStepper {
public:
    virtual void stepFrame(int64_t frameMs) = 0;

protected:
    ~FrameStepper() = default;

private:
    friend class EventLoop;
    static constexpr uint32_t kNotStepping = UINT32_MAX;
    uint32_t steppingAt_ = kNotStepping;  // its place in the loop's list
};

// The single-threaded loop every callback runs on: timers, transitions, steppers, per-frame listeners and
// I/O pollers. Nothing blocks; everything is called from run()/runOnce() or from the test stepping.
class EventLoop {
public:
    static constexpr int kFramesPerSecond = 30;

    explicit EventLoop(Clock& clock);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    Clock& clock() const { return clock_; }
    int64_t now() const { return clock_.monotonicMs(); }

    // --- timers ---------------------------------------------------------------------------------
    // A one-shot timer. Timers with the same due time run in the order they were added.
    TimerId after(int64_t delayMs, std::function<void()> fn, LifeToken::Watch owner = {});
    // A repeating timer; `iterations` 0 repeats until cancelled. The callback gets the count, from 1.
    // After a stall a repeating timer fires once and then keeps its period from then on.
    TimerId every(int64_t periodMs, std::function<void(int count)> fn, int iterations = 0,
                  LifeToken::Watch owner = {});
    // Cancel is safe at any time, also from inside the timer's own callback; unknown ids are ignored.
    bool cancel(TimerId id);
    bool isPending(TimerId id) const;

    // --- per-frame listeners ----------------------------------------------------------------------
    // Called once a frame (30 per second) with the frame's time in ms; may remove itself.
    ListenerId onFrame(std::function<void(int64_t frameMs)> fn, LifeToken::Watch owner = {});
    void removeFrameListener(ListenerId id);
    // The listeners that will still run at the next frame (those removed or whose owner ended do not).
    size_t frameListenerCount() const;

    // Steps `stepper` at each frame, before the listeners, until stopStepping() or until `owner` ends
    // (then it is never called again, so an owner may end without a word to the loop). Starting one
    // that is stepped already changes nothing; it may stop itself (or others) while it steps.
    void startStepping(FrameStepper& stepper, LifeToken::Watch owner);
    void stopStepping(FrameStepper& stepper);
    size_t steppingCount() const;

    // Called after the frame's listeners: the renderer draws here.
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

    // --- I/O pollers --------------------------------------------------------------------------------
    // Called on every turn of the loop; must not block.
    ListenerId addPoller(std::function<void()> fn);
    void removePoller(ListenerId id);

    // --- transitions ----------------------------------------------------------------------------
    Transitions& transitions() { return transitions_; }

    // --- activity -------------------------------------------------------------------------------
    // A touch, a key, an answer or motion that follows a touch: the window shows it at the full
    // frame rate at once. Ambient motion alone may be shown less often.
    void noteActivity() { lastActivityMs_ = now(); }
    // The latest of those and of a non-ambient transition's update (-1: none yet).
    int64_t lastActivityMs() const { return std::max(lastActivityMs_, transitions_.lastLivelyMs()); }

    // --- record changes -----------------------------------------------------------------------
    // Moves whenever the records the screens show may have changed: an answer applied, a touch or a
    // key handled, a second of the game clock. What a frame derives from the records alone is
    // worked out again only when it moved; motion (a glide, a transition) does not move it.
    void noteChange() { ++changeSerial_; }
    uint64_t changeSerial() const { return changeSerial_; }

    // --- running --------------------------------------------------------------------------------
    // One turn: pollers, the due timers, and the frame when one is due.
    void runOnce();
    // Runs turns until quit(), sleeping between them without busy-waiting.
    void run();
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The earliest time something is due (timer or frame).
    int64_t nextDueMs() const;
    // When the next frame is due.
    int64_t nextFrameDueMs() const { return nextFrameMs_; }
    // The earliest due time of a timer; none when no timer is pending.
    std::optional<int64_t> nextTimerDueMs() const;

    // Test stepping: moves a manual clock forward by `ms`, running everything that becomes due on
    // the way, in time order (each timer at its own due time, each frame at its frame time).
    void advance(ManualClock& clock, int64_t ms);
    // Test stepping: the application stalls for `ms` (nothing runs meanwhile), then one turn runs.
    void stall(ManualClock& clock, int64_t ms);

private:
    struct Timer {
        TimerId id;
        int64_t due;
        int64_t period;
        int iterations;
        int count;
        std::function<void()> once;
        // Shared, so a firing runs its callback without copying it (the callback may cancel itself).
        std::shared_ptr<std::function<void(int)>> repeating;
        LifeToken::Watch owner;
        bool owned;
    };
    // Listeners and pollers keep their callback shared: each run holds it without copying it, as the
    // callback may remove itself (or add others) while it runs.
    struct Listener {
        ListenerId id;
        std::shared_ptr<std::function<void(int64_t)>> fn;
        LifeToken::Watch owner;
        bool owned;
        bool removed;
    };
    struct Stepping {
        FrameStepper* stepper;  // none once stopped: dropped after the frame
        LifeToken::Watch owner;
    };
    struct Poller {
        ListenerId id;
        std::shared_ptr<std::function<void()>> fn;
        bool removed;
    };

    void schedule(Timer timer);
    void runDueTimers();
    void runFrameIfDue();
    void runPollers();

    Clock& clock_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    std::map<std::pair<int64_t, uint64_t>, Timer> timers_;  // (due, sequence) -> timer
    std::map<TimerId, std::pair<int64_t, uint64_t>> timerKeys_;
    // A timer that ended (fired once, ran out or was cancelled) leaves its two map nodes to the next
    // one scheduled: a timer re-armed from its own callback allocates nothing.
    SpareNodes<decltype(timers_), 16> spareTimers_;
    SpareNodes<decltype(timerKeys_), 16> spareKeys_;
    std::vector<Stepping> stepping_;
    std::vector<Listener> frameListeners_;
    std::vector<Poller> pollers_;
    std::function<void()> renderHook_;
    Transitions transitions_;
    int64_t nextFrameMs_;
    int64_t lastActivityMs_ = -1;
    uint64_t changeSerial_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
