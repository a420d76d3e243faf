/*
 * Keeps a list of running transitions and, on each update, moves every started one's target
 * between its start values and its goals. Starting only appends a record, and cancelling only
 * marks one; records leave the list in update(), after the walk. Completions are set aside during
 * that walk and run last, once the list is settled, so they may start or cancel transitions
 * freely.
 */
#include "engine/loop/Transitions.h"

#include <algorithm>

namespace engine {

TransitionId Transitions::to(const std::shared_ptr<Tweenable>& target, const TweenGoals& goals,
                             TransitionOptions options, LifeToken::Watch owner) {
    Running& running = running_.emplace_back();
    running.id = nextId_++;
    running.target = target;
    // The target is held weakly, so a transition does not keep it alive; this raw pointer is only
    // compared in cancelFor, never followed.
    running.identity = target.get();
    running.goals = goals;
    running.options = std::move(options);
    if (!running.options.easing) running.options.easing = easing::linear;
    running.owned = isBound(owner);
    running.owner = std::move(owner);
    return running.id;
}

void Transitions::cancel(TransitionId id) {
    // Marking instead of erasing keeps the indexes of a walk in update() valid. The next walk
    // skips the record, so its completion does not run.
    for (auto& running : running_)
        if (running.id == id) running.cancelled = true;
}

void Transitions::cancelFor(const Tweenable* target) {
    for (auto& running : running_)
        if (running.identity == target) running.cancelled = true;
}

bool Transitions::isRunning(TransitionId id) const {
    return std::any_of(running_.begin(), running_.end(),
                       [id](const Running& r) { return r.id == id && !r.cancelled; });
}

size_t Transitions::count() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](const Running& r) { return !r.cancelled; }));
}

void Transitions::begin(Running& running, Tweenable& target, int64_t startMs) {
    running.startMs = startMs;
    for (size_t g = 0; g < running.goals.size(); ++g) running.from[g] = target.tweenValue(running.goals[g].property);
}

void Transitions::update(int64_t nowMs) {
    lastNowMs_ = nowMs;
    // Completion callbacks may start or cancel transitions: walk by index over what existed at the
    // start of the update, and collect the callbacks to run after the values are set.
    std::vector<Due> completions = std::move(spareCompletions_);  // its room is reused
    completions.clear();
    const size_t existing = running_.size();
    for (size_t i = 0; i < existing; ++i) {
        Running& running = running_[i];
        if (running.cancelled) continue;
        auto target = running.target.lock();
        if (!target || !target->tweenAlive()) {
            running.cancelled = true;
            continue;
        }
        // The delay counts from the first update that sees the record, not from the call to to().
        // A negative time means not set yet, so nowMs must not be negative.
        if (running.createdMs < 0) running.createdMs = nowMs;
        if (running.startMs < 0) {
            if (nowMs - running.createdMs < running.options.delayMs) continue;
            // The start is the moment the delay ran out, not this update: created at 1000 with a
            // delay of 100 and seen next at 1112, it starts at 1100 and is already 12 ms in.
            begin(running, *target, running.createdMs + running.options.delayMs);
        }
        if (!running.options.ambient) lastLivelyMs_ = nowMs;
        const int64_t duration = std::max<int64_t>(running.options.timeMs, 0);
        const int64_t elapsed = nowMs - running.startMs;
        const double share = duration == 0 ? 1.0 : std::min(1.0, static_cast<double>(elapsed) / static_cast<double>(duration));
        const double eased = running.options.easing(share);
        for (size_t g = 0; g < running.goals.size(); ++g) {
            const double from = running.from[g];
            target->setTweenValue(running.goals[g].property, from + (running.goals[g].value - from) * eased);
        }
        if (share < 1.0) continue;
        const bool forever = running.options.iterations == 0;
        // iteration starts at 1, so with iterations = 3 the passes ending at 1 and 2 begin again
        // and the one ending at 3 completes.
        if (forever || running.iteration < running.options.iterations) {
            ++running.iteration;
            for (size_t g = 0; g < running.goals.size(); ++g)
                target->setTweenValue(running.goals[g].property, running.from[g]);
            // The next pass starts at this update, so time past the end is dropped, and the delay
            // is not waited for again.
            running.startMs = nowMs;
            continue;
        }
        running.cancelled = true;
        if (running.options.onComplete)
            completions.push_back({std::move(running.options.onComplete), std::move(running.owner), running.owned});
    }
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return r.cancelled; }),
                   running_.end());
    // An owner that ended meanwhile (also by an earlier completion of this update) drops its own.
    for (auto& due : completions)
        if (!(due.owned && due.owner.expired())) due.completion();
    // Destroys the callables now, so what they captured is not held until the next update; only
    // the vector's room is kept.
    completions.clear();
    spareCompletions_ = std::move(completions);
}

}  // namespace engine
