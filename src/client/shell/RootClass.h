#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"
#include "engine/loop/EventLoop.h"
#include "engine/loop/LifeToken.h"
#include "engine/loop/Transitions.h"

namespace client {

// The display objects an object owns: its root group, which every other one hangs under. Objects
// that code, tests or the tutorial reach again are typed members of the class, not looked up.
struct Interface {
    engine::Handle<engine::Group> group;
};

// The base object of every screen, widget and manager: removal, clearing, liveness, group clearing
// and one lifetime. An object's deferred work is bound to its life token, which `remove()` (or
// destruction) ends; from then on none of it runs:
//
//   after(1000, [this] { refresh(); });                 // a timer
//   everyFrame([this](int64_t) { tick(); });           // a frame listener
//   transition(icon, {{Alpha, 0}}, {.timeMs = 300});    // cancelled, its onComplete dropped
//   request(route, bound([this](const Answer& a) { show(a); }));   // an answer callback
class RootClass {
public:
    RootClass() = default;
    virtual ~RootClass();
    RootClass(const RootClass&) = delete;
    RootClass& operator=(const RootClass&) = delete;

    // Ends the object's life (its timers, frame listeners, transitions and bound callbacks stop)
    // and destroys its display objects. Classes that own sound or listeners elsewhere stop them
    // first and then call this.
    virtual void remove();
    // Destroys the display objects of `interface` and drops it; the other state stays.
    void clear();
    // An object that `remove` emptied counts as absent.
    bool isRemoved() const { return removed_; }

    static bool checkObject(const engine::Handle<engine::DisplayObject>& object);
    static void clearGroup(const engine::Handle<engine::Group>& group);

    std::optional<Interface> interface;

    // --- deferred work bound to this object's life ------------------------------------------------
    engine::TimerId after(int64_t delayMs, std::function<void()> fn);
    // Repeats every `periodMs`; `iterations` 0 until the object ends. The callback gets the count.
    engine::TimerId every(int64_t periodMs, std::function<void(int count)> fn, int iterations = 0);
    engine::ListenerId everyFrame(std::function<void(int64_t frameMs)> fn);
    engine::TransitionId transition(const std::shared_ptr<engine::Tweenable>& target,
                                    const engine::TweenGoals& goals, engine::TransitionOptions options);
    // A callback that does nothing once the object ended (a network answer, a widget's listener).
    template <class Fn>
    auto bound(Fn fn) const {
        return [alive = life_.watch(), fn = std::move(fn)](auto&&... args) {
            if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }
    // The token's watch, for engine calls that take one.
    engine::LifeToken::Watch watch() const { return life_.watch(); }
    bool alive() const { return life_.alive(); }

private:
    void destroyInterface();
    void endLife();

    engine::LifeToken life_;
    std::vector<engine::TransitionId> transitions_;  // cancelled when the object ends
    bool removed_ = false;
};

// True when the object exists and has not been removed.
template <class T>
bool presentAndNotEmpty(const std::shared_ptr<T>& object) {
    return object != nullptr && !object->isRemoved();
}

}  // namespace client
