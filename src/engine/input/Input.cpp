/*
 * Routes touches, taps, keys and system events to listeners. A touch keeps its state by id from
 * began to ended or cancelled: where it started, which object has focus, and which objects may
 * still get a tap. injectTouch() sends each phase to the focused object or else down the hit list
 * until a listener takes it, and a finished touch goes on to deliverTap(). Listeners may change
 * the tree, the focus or the listener lists during a dispatch, so the code works on copies and
 * looks state up again afterwards.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"
#include "engine/input/HitTest.h"

namespace engine {

Input::Input(Stage& stage) : stage_(stage) {}

void Input::setFocus(DisplayObject* node, TouchId id) {
    // Creates the state if the id is unknown. A null or removed node clears the focus, and with
    // focusLost reset the touch goes by hit testing again.
    TouchState& state = touches_[id];
    state.focus = node && !node->isRemoved() ? node->handle() : Handle<DisplayObject>();
    state.focusLost = false;
}

void Input::releaseAllFocus() {
    for (auto& [id, state] : touches_) {
        state.focus = Handle<DisplayObject>();
        state.focusLost = false;
    }
}

Handle<DisplayObject> Input::focus(TouchId id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? Handle<DisplayObject>() : it->second.focus;
}

std::vector<std::shared_ptr<DisplayObject>> Input::objectsAt(double x, double y) const {
    return hitTest(stage_.root(), x, y);
}

void Input::objectsAt(double x, double y, std::vector<std::shared_ptr<DisplayObject>>& out) const {
    hitTest(stage_.root(), x, y, out);
}

namespace {
// Borrows a spare result buffer and gives it back emptied, so no removed object is kept alive by it.
class HitLease {
public:
    // A listener that injects another touch takes a second buffer, so the outer list is not
    // overwritten while it is being walked. With no spare left, the lease starts with an empty
    // vector and adds it to the pool at the end.
    explicit HitLease(std::vector<std::vector<std::shared_ptr<DisplayObject>>>& spare) : spare_(spare) {
        if (spare_.empty()) return;
        hits = std::move(spare_.back());
        spare_.pop_back();
    }
    ~HitLease() {
        hits.clear();
        spare_.push_back(std::move(hits));
    }
    HitLease(const HitLease&) = delete;
    HitLease& operator=(const HitLease&) = delete;

    std::vector<std::shared_ptr<DisplayObject>> hits;

private:
    std::vector<std::vector<std::shared_ptr<DisplayObject>>>& spare_;
};
}  // namespace

void Input::forget(const DisplayObject& node) {
    for (auto& [id, state] : touches_)
        if (state.focus.is(&node)) {
            state.focus = {};
            // Tells a focus whose object was removed from one that was released: the first
            // silences the rest of the touch, the second returns it to hit testing.
            state.focusLost = true;
        }
}

bool Input::injectTouch(TouchPhase phase, double x, double y, TouchId id) {
    stage_.loop().noteActivity();
    stage_.loop().noteChange();
    const bool began = phase == TouchPhase::began;
    const bool last = phase == TouchPhase::ended || phase == TouchPhase::cancelled;
    // Walking the tree is skipped while a focused touch moves (a drag over a big map).
    const auto known = touches_.find(id);
    // A began always searches the tree, since it has to collect new tap candidates. A lost focus
    // also skips the search, because nothing will be dispatched.
    const bool focused =
        !began && known != touches_.end() && (known->second.focusLost || known->second.focus.alive());
    HitLease lease(spareHits_);
    if (!focused) objectsAt(x, y, lease.hits);
    const std::vector<std::shared_ptr<DisplayObject>>& under = lease.hits;
    if (began) {
        TouchState fresh;
        fresh.xStart = x;
        fresh.yStart = y;
        // Candidates keep the topmost-first order of the hit list, which deliverTap() relies on.
        for (const auto& node : under)
            if (node->hasTapListeners()) fresh.tapCandidates.emplace_back(node);
        touches_[id] = std::move(fresh);
    } else if (!touches_.count(id)) {
        // A finger we never saw go down (it went down before we started): its own start is here.
        touches_[id].xStart = x;
        touches_[id].yStart = y;
    }

    TouchEvent event;
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.id = id;
    event.time = stage_.loop().now();
    {
        TouchState& state = touches_[id];
        event.xStart = state.xStart;
        event.yStart = state.yStart;
        // Measured from the start point: (10, 10) to (13, 14) is 5 units. Once set, the flag
        // stays, so a finger that wanders off and comes back makes no tap.
        if (std::hypot(x - state.xStart, y - state.yStart) > kTapSlop) state.tapSpoiled = true;
    }

    bool taken = false;
    const TouchState& state = touches_[id];
    if (state.focusLost) {
        // Its focus object is gone: nothing under the finger may take over the rest of the touch.
    } else if (auto focused = state.focus.lock()) {
        event.target = focused.get();
        taken = focused->dispatchTouch(event);
    } else {
        for (const auto& node : under) {
            // A listener called earlier in this loop may have removed the node; the hit list still
            // keeps it alive. A focus set by a listener here takes effect from the next event.
            if (node->isRemoved() || !node->hasTouchListeners()) continue;
            event.target = node.get();
            if (node->dispatchTouch(event)) {
                taken = true;
                break;
            }
        }
    }

    // Reset after the dispatch, so that a tap() made inside a touch listener does not leave its
    // result for this touch.
    lastTapTaken_ = false;
    if (last) {
        // Listeners may have started another touch; look the state up again.
        auto it = touches_.find(id);
        if (it != touches_.end()) {
            // Moved out and erased before the tap is delivered, so a tap listener can start a new
            // touch with the same id.
            TouchState finished = std::move(it->second);
            touches_.erase(it);
            if (phase == TouchPhase::ended) lastTapTaken_ = deliverTap(finished, x, y);
        }
    }
    return taken;
}

// Offers the tap to the objects that were under the finger at the start, topmost first, until one
// takes it.
bool Input::deliverTap(TouchState& state, double x, double y) {
    if (state.tapSpoiled || state.tapCandidates.empty()) return false;
    HitLease lease(spareHits_);
    // Searched afresh: the list in injectTouch() is empty for a focused touch, and touch listeners
    // may have changed the tree since.
    objectsAt(x, y, lease.hits);
    const auto& under = lease.hits;
    TapEvent event{x, y, 1, stage_.loop().now(), nullptr};
    for (const auto& candidate : state.tapCandidates) {
        auto node = candidate.lock();
        if (!node) continue;
        // Still under the finger: it went down and up on the same object.
        if (std::find(under.begin(), under.end(), node) == under.end()) continue;
        event.target = node.get();
        if (node->dispatchTap(event)) return true;
    }
    return false;
}

bool Input::tap(double x, double y, TouchId id) {
    const bool down = injectTouch(TouchPhase::began, x, y, id);
    const bool up = injectTouch(TouchPhase::ended, x, y, id);
    // The tap's result is kept apart from the touch's, so all three are needed to tell whether
    // anything responded.
    return down || up || lastTapTaken_;
}

// True means that a shown object of that name was found and its centre tapped, not that it took
// the tap; an object lying over it may receive it instead.
bool Input::tapNamed(const std::string& name, TouchId id) {
    for (const auto& found : stage_.root().findAllByName(name)) {
        DisplayObject* node = found.get();
        if (!node || !node->isShownInTree()) continue;
        const Point centre = node->contentBounds().centre();
        tap(centre.x, centre.y, id);
        return true;
    }
    return false;
}

template <class L, class E>
bool Input::dispatchGlobal(std::vector<Entry<L>>& listeners, const E& event) {
    std::erase_if(listeners, [](const Entry<L>& e) { return e.owned && e.owner.expired(); });
    // Walks a copy, newest listener first, so callbacks may add or remove listeners. With 1, 2 and
    // 3 registered the order is 3, 2, 1; if 3 removes 2, the check below skips it, and one that 3
    // adds waits for the next event.
    const auto snapshot = listeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const bool stillThere = std::any_of(listeners.begin(), listeners.end(), [&](const Entry<L>& e) {
            return e.id == it->id && !(e.owned && e.owner.expired());
        });
        if (stillThere && it->fn(event)) return true;
    }
    return false;
}

InputListenerId Input::addKeyListener(KeyListener listener, LifeToken::Watch owner) {
    // Read before owner is moved from. The flag separates a listener that never had an owner,
    // which stays until removed, from one whose owner has gone.
    const bool owned = isBound(owner);
    keyListeners_.push_back({nextId_, std::move(listener), std::move(owner), owned});
    return nextId_++;
}

InputListenerId Input::addSystemListener(SystemListener listener, LifeToken::Watch owner) {
    const bool owned = isBound(owner);
    systemListeners_.push_back({nextId_, std::move(listener), std::move(owner), owned});
    return nextId_++;
}

// Both lists draw ids from one counter, so an id can match in only one of them.
void Input::removeListener(InputListenerId id) {
    std::erase_if(keyListeners_, [id](const auto& e) { return e.id == id; });
    std::erase_if(systemListeners_, [id](const auto& e) { return e.id == id; });
}

bool Input::injectKey(const std::string& keyName, KeyPhase phase) {
    stage_.loop().noteActivity();
    stage_.loop().noteChange();
    return dispatchGlobal(keyListeners_, KeyEvent{keyName, phase});
}

bool Input::injectSystem(SystemEventType type) { return dispatchGlobal(systemListeners_, SystemEvent{type}); }

}  // namespace engine
