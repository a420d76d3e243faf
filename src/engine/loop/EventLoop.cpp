/*
 * Keeps timers in a map sorted by due time and sequence, with a second map from id to that key so
 * they can be found by id. A turn runs the pollers, then the due timers, then at most one frame:
 * transitions, steppers, frame listeners and the render hook. Listeners, pollers and steppers that
 * leave are first only marked and swept out after a pass, so callbacks may change the lists while
 * they are walked. run() sleeps between turns as idleWaitMs() allows; advance() and stall() drive
 * the same turns from a manual clock.
 */
#include "engine/loop/EventLoop.h"
#include "engine/loop/IdleWait.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {
constexpr int64_t kFrameMs = 1000 / EventLoop::kFramesPerSecond;  // 33 ms
}  // namespace

EventLoop::EventLoop(Clock& clock) : clock_(clock), nextFrameMs_(clock.monotonicMs() + kFrameMs) {
    stepping_.reserve(256);  // the map's pool of cells playing its monsters, without growing in play
}

EventLoop::~EventLoop() = default;

TimerId EventLoop::after(int64_t delayMs, std::function<void()> fn, LifeToken::Watch owner) {
    Timer timer{nextId_++, now() + std::max<int64_t>(delayMs, 0), 0, 1, 0, std::move(fn), {}, owner,
                isBound(owner)};
    const TimerId id = timer.id;
    schedule(std::move(timer));
    return id;
}

TimerId EventLoop::every(int64_t periodMs, std::function<void(int)> fn, int iterations, LifeToken::Watch owner) {
    // At least 1, because runDueTimers() takes a period of 0 as the sign of a one-shot timer.
    const int64_t period = std::max<int64_t>(periodMs, 1);
    Timer timer{nextId_++, now() + period, period, iterations, 0, {},
                std::make_shared<std::function<void(int)>>(std::move(fn)), owner, isBound(owner)};
    const TimerId id = timer.id;
    schedule(std::move(timer));
    return id;
}

void EventLoop::schedule(Timer timer) {
    // The sequence makes keys unique and keeps timers with equal due times in the order they were
    // added. Both maps must always change together, or cancel() would look up a stale key.
    const auto key = std::make_pair(timer.due, nextSeq_++);
    spareKeys_.at(timerKeys_, timer.id) = key;
    spareTimers_.at(timers_, key) = std::move(timer);
}

bool EventLoop::cancel(TimerId id) {
    auto found = timerKeys_.find(id);
    if (found == timerKeys_.end()) return false;
    spareTimers_.erase(timers_, found->second);
    spareKeys_.erase(timerKeys_, found);
    return true;
}

bool EventLoop::isPending(TimerId id) const { return timerKeys_.count(id) != 0; }

ListenerId EventLoop::onFrame(std::function<void(int64_t)> fn, LifeToken::Watch owner) {
    const bool owned = isBound(owner);
    frameListeners_.push_back(
        Listener{nextId_++, std::make_shared<std::function<void(int64_t)>>(std::move(fn)), owner, owned, false});
    return frameListeners_.back().id;
}

void EventLoop::removeFrameListener(ListenerId id) {
    // Only marked: erasing here would shift the entries under runFrameIfDue() when a listener
    // calls this. The sweep after the listeners drops it.
    for (auto& listener : frameListeners_)
        if (listener.id == id) listener.removed = true;
}

void EventLoop::startStepping(FrameStepper& stepper, LifeToken::Watch owner) {
    if (stepper.steppingAt_ != FrameStepper::kNotStepping) return;
    stepper.steppingAt_ = uint32_t(stepping_.size());
    stepping_.push_back({&stepper, std::move(owner)});
}

void EventLoop::stopStepping(FrameStepper& stepper) {
    if (stepper.steppingAt_ == FrameStepper::kNotStepping) return;
    // The slot stays, emptied, so the places the other steppers remember remain valid until the
    // next frame closes the gaps.
    stepping_[stepper.steppingAt_].stepper = nullptr;
    stepper.steppingAt_ = FrameStepper::kNotStepping;
}

size_t EventLoop::steppingCount() const {
    return std::count_if(stepping_.begin(), stepping_.end(),
                         [](const Stepping& s) { return s.stepper && !s.owner.expired(); });
}

size_t EventLoop::frameListenerCount() const {
    return std::count_if(frameListeners_.begin(), frameListeners_.end(), [](const Listener& l) {
        return !l.removed && !(l.owned && l.owner.expired());
    });
}

ListenerId EventLoop::addPoller(std::function<void()> fn) {
    pollers_.push_back(Poller{nextId_++, std::make_shared<std::function<void()>>(std::move(fn)), false});
    return pollers_.back().id;
}

void EventLoop::removePoller(ListenerId id) {
    for (auto& poller : pollers_)
        if (poller.id == id) poller.removed = true;
}

void EventLoop::runDueTimers() {
    // Only timers that were already scheduled when this pass began run in it, so a callback that
    // adds a zero-delay timer cannot keep the pass going forever.
    const uint64_t seqLimit = nextSeq_;
    const int64_t current = now();
    while (!timers_.empty()) {
        auto first = timers_.begin();
        // The first entry may be due but added during this pass, for example with a zero delay,
        // and would hide older due timers behind it.
        if (first->first.first > current || first->first.second >= seqLimit) {
            // A later-added timer may still be due: look for the first eligible one.
            auto eligible = std::find_if(timers_.begin(), timers_.end(), [&](const auto& entry) {
                return entry.first.first <= current && entry.first.second < seqLimit;
            });
            if (eligible == timers_.end()) break;
            first = eligible;
        }
        // A repeating timer goes back in the same map node, so a firing allocates nothing.
        auto node = timers_.extract(first);
        Timer& timer = node.mapped();
        if ((timer.owned && timer.owner.expired()) || timer.period == 0) {
            // The id goes before the callback runs, so inside it isPending() is already false and
            // cancel() returns false.
            spareKeys_.erase(timerKeys_, timer.id);
            const bool ended = timer.owned && timer.owner.expired();
            const auto once = ended ? std::function<void()>() : std::move(timer.once);
            spareTimers_.keep(std::move(node));  // before the callback, which may schedule the next timer
            if (!ended) once();
            continue;
        }
        ++timer.count;
        const int count = timer.count;
        const auto repeating = timer.repeating;  // the callback may cancel its own timer
        // The last firing: with 3 iterations the timer is gone from both maps before its callback
        // gets count 3.
        if (timer.iterations > 0 && count >= timer.iterations) {
            spareKeys_.erase(timerKeys_, timer.id);
            spareTimers_.keep(std::move(node));
        } else {
            timer.due += timer.period;
            // With period 100, a timer due at 1000 but run at 1350 would next be due at 1100,
            // already past, so it moves to 1450.
            if (timer.due <= current) timer.due = current + timer.period;  // skip what a stall missed
            // The fresh sequence lies beyond seqLimit, so this timer cannot fire twice in one
            // pass.
            node.key() = std::make_pair(timer.due, nextSeq_++);
            timerKeys_[timer.id] = node.key();
            // The callback may cancel its own timer: it finds it scheduled under its id.
            timers_.insert(std::move(node));
        }
        (*repeating)(count);
    }
}

void EventLoop::runFrameIfDue() {
    const int64_t current = now();
    if (current < nextFrameMs_) return;
    // Adding the period to the planned time, not the actual one, keeps small delays from piling
    // up. A frame due at 33 and run at 40 is followed by one at 66; run at 100, it is followed by
    // one at 133, and the missed frames are dropped.
    nextFrameMs_ += kFrameMs;
    if (nextFrameMs_ <= current) nextFrameMs_ = current + kFrameMs;

    transitions_.update(current);
    // Steppers started during this pass wait for the next frame. The walk uses indices because a
    // start can reallocate the vector.
    const size_t stepped = stepping_.size();
    for (size_t i = 0; i < stepped; ++i)
        if (FrameStepper* stepper = stepping_[i].stepper; stepper && !stepping_[i].owner.expired())
            stepper->stepFrame(current);
    // Those stopped or whose owner ended leave; the others learn their new places.
    size_t kept = 0;
    for (Stepping& entry : stepping_) {
        // An entry whose owner ended is skipped before its stepper is touched, as that object may
        // be gone too.
        if (!entry.stepper || entry.owner.expired()) continue;
        entry.stepper->steppingAt_ = uint32_t(kept);
        if (&stepping_[kept] != &entry) stepping_[kept] = std::move(entry);
        ++kept;
    }
    stepping_.resize(kept);
    const size_t existing = frameListeners_.size();
    for (size_t i = 0; i < existing && i < frameListeners_.size(); ++i) {
        if (frameListeners_[i].removed) continue;
        if (frameListeners_[i].owned && frameListeners_[i].owner.expired()) {
            frameListeners_[i].removed = true;
            continue;
        }
        const auto fn = frameListeners_[i].fn;  // the listener may remove itself (and others) while running
        (*fn)(current);
    }
    frameListeners_.erase(std::remove_if(frameListeners_.begin(), frameListeners_.end(),
                                         [](const Listener& l) { return l.removed; }),
                          frameListeners_.end());
    if (renderHook_) renderHook_();
}

void EventLoop::runPollers() {
    const size_t existing = pollers_.size();
    for (size_t i = 0; i < existing && i < pollers_.size(); ++i) {
        if (pollers_[i].removed) continue;
        // Holding the shared callback keeps it alive even if it adds a poller and the vector
        // reallocates.
        const auto fn = pollers_[i].fn;
        (*fn)();
    }
    pollers_.erase(std::remove_if(pollers_.begin(), pollers_.end(), [](const Poller& p) { return p.removed; }),
                   pollers_.end());
}

void EventLoop::runOnce() {
    runPollers();
    runDueTimers();
    runFrameIfDue();
}

int64_t EventLoop::nextDueMs() const {
    int64_t next = nextFrameMs_;
    if (!timers_.empty()) next = std::min(next, timers_.begin()->first.first);
    return next;
}

int64_t idleWaitMs(const EventLoop& loop) {
    const int64_t current = loop.now();
    // A timer falling between two frames is run at the next one: what it changes shows no sooner,
    // and the turn's pollers (the window system's events) then run once for both.
    const std::optional<int64_t> timer = loop.nextTimerDueMs();
    // At time 100 with a frame due at 120, a timer due at 110 still gives a wait of 20, while one
    // due at 95 gives 0.
    const int64_t wait = timer && *timer <= current ? 0 : std::max<int64_t>(loop.nextFrameDueMs() - current, 0);
    const int64_t active = loop.lastActivityMs();
    // Shortly after activity the wait is capped, so pollers run more often; -1 means no activity
    // yet and leaves the wait alone.
    return active >= 0 && current - active <= kLivelyPollMs ? std::min(wait, kLivelyPollCapMs) : wait;
}

std::optional<int64_t> EventLoop::nextTimerDueMs() const {
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first.first;
}

void EventLoop::run() {
    // Clears an earlier quit(), so only one called while the loop runs ends it; the flag is tested
    // between turns.
    quitRequested_ = false;
    while (!quitRequested_) {
        runOnce();
        const int64_t wait = idleWaitMs(*this);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
}

void EventLoop::advance(ManualClock& clock, int64_t ms) {
    // `clock` must be the one this loop was built on, since now() reads that one. Advancing 50 ms
    // from 0 with frames due at 33 and 66 runs turns at 0, 33 and 50.
    const int64_t target = clock.monotonicMs() + std::max<int64_t>(ms, 0);
    runOnce();
    while (true) {
        const int64_t next = nextDueMs();
        if (next > target) break;
        if (next > clock.monotonicMs()) clock.advance(next - clock.monotonicMs());
        runOnce();
    }
    if (target > clock.monotonicMs()) clock.advance(target - clock.monotonicMs());
    runOnce();
}

void EventLoop::stall(ManualClock& clock, int64_t ms) {
    // Time jumps before anything runs, so the turn sees every timer that fell due meanwhile as
    // late, and at most one frame runs.
    clock.advance(std::max<int64_t>(ms, 0));
    runOnce();
}

}  // namespace engine
