/*
 * Ties callbacks and animations to the life of the object that starts them. The timer, frame and
 * transition helpers pass the life token's watch to the loop and return 0 without starting
 * anything once that life has ended. Ending it also cancels the transitions recorded here, and
 * remove then takes the display group down as well.
 */
#include "client/shell/RootClass.h"

#include "client/Platform.h"
#include "client/shell/Guard.h"

namespace client {

// Stops the callbacks only; taking the group off the display is left to remove and clear.
RootClass::~RootClass() { endLife(); }

void RootClass::destroyInterface() {
    if (!interface) return;
    if (auto group = interface->group.get()) group->removeSelf();
    interface.reset();
}

void RootClass::endLife() {
    life_.end();
    // Timers and frame listeners check the token themselves; a transition would still move its
    // target, so it is stopped.
    if (platform().loop)
        for (const engine::TransitionId id : transitions_) platform().loop->transitions().cancel(id);
    transitions_.clear();
}

void RootClass::remove() {
    guard("RootClass:remove", [&] {
        // Set only after the clean-up below, the flag makes a second remove do nothing.
        if (removed_) return;
        endLife();
        destroyInterface();
        removed_ = true;
    });
}

engine::TimerId RootClass::after(int64_t delayMs, std::function<void()> fn) {
    if (!life_.alive()) return 0;
    return loop().after(delayMs, std::move(fn), life_.watch());
}

engine::TimerId RootClass::every(int64_t periodMs, std::function<void(int)> fn, int iterations) {
    if (!life_.alive()) return 0;
    return loop().every(periodMs, std::move(fn), iterations, life_.watch());
}

engine::ListenerId RootClass::everyFrame(std::function<void(int64_t)> fn) {
    if (!life_.alive()) return 0;
    return loop().onFrame(std::move(fn), life_.watch());
}

engine::TransitionId RootClass::transition(const std::shared_ptr<engine::Tweenable>& target,
                                           const engine::TweenGoals& goals, engine::TransitionOptions options) {
    if (!life_.alive()) return 0;
    auto& transitions = loop().transitions();
    // Ids that are no longer running are dropped at each new start, so the list does not grow with
    // every animation the object has played.
    std::erase_if(transitions_, [&](engine::TransitionId id) { return !transitions.isRunning(id); });
    const engine::TransitionId id = transitions.to(target, goals, std::move(options), life_.watch());
    if (id) transitions_.push_back(id);
    return id;
}

void RootClass::clear() {
    // The life token is left alone, so timers and frame listeners go on after a clear, unlike
    // after remove.
    guard("RootClass:clear", [&] { destroyInterface(); });
}

bool RootClass::checkObject(const engine::Handle<engine::DisplayObject>& object) {
    return guard("RootClass:checkObject", [&] { return object.alive(); });
}

void RootClass::clearGroup(const engine::Handle<engine::Group>& group) {
    guard("RootClass:clearGroup", [&] {
        auto node = group.lock();
        if (!node) return;
        // From the topmost child down, so each removal leaves the lower indices in place.
        while (node->numChildren() > 0) node->child(node->numChildren() - 1)->removeSelf();
    });
}

}  // namespace client
