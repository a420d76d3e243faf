#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Handle.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/SystemEvent.h"
#include "engine/input/TouchEvent.h"
#include "engine/loop/LifeToken.h"

namespace engine {

class DisplayObject;
class Stage;

using InputListenerId = uint64_t;

// Routes touches, keys and system events. A touch goes to the objects under the finger topmost
// first (reverse paint order; a group is under the finger where one of its children is) until a
// listener takes it; a touch with focus goes only to its focus object. The inject* functions are
// what the desktop poller and the tests call.
class Input {
public:
    // How far (content units) a finger may travel and still tap.
    static constexpr double kTapSlop = 20;

    explicit Input(Stage& stage);

    // --- touch ----------------------------------------------------------------------------------
    // Later phases of touch `id` go to `node` alone; nullptr releases. The focus dies with the node,
    // and the rest of that touch is then dropped.
    void setFocus(DisplayObject* node, TouchId id);
    void releaseFocus(TouchId id) { setFocus(nullptr, id); }
    // Releases the focus of every touch (the stage's focus set to nothing).
    void releaseAllFocus();
    Handle<DisplayObject> focus(TouchId id) const;

    // Returns whether a listener took the event.
    bool injectTouch(TouchPhase phase, double x, double y, TouchId id = 0);
    // "began" and "ended" at one point; returns whether either was taken or a tap listener took the tap.
    bool tap(double x, double y, TouchId id = 0);
    // Taps the centre of the first object of that name that is shown; false when there is none.
    bool tapNamed(const std::string& name, TouchId id = 0);

    // The objects a touch at (x, y) would reach, topmost first.
    std::vector<std::shared_ptr<DisplayObject>> objectsAt(double x, double y) const;
    // The same into `out` (emptied first), keeping its storage for the next ask.
    void objectsAt(double x, double y, std::vector<std::shared_ptr<DisplayObject>>& out) const;

    // --- keys and system events: the latest listener first, until one takes the event -------------
    InputListenerId addKeyListener(KeyListener listener, LifeToken::Watch owner = {});
    InputListenerId addSystemListener(SystemListener listener, LifeToken::Watch owner = {});
    void removeListener(InputListenerId id);
    bool injectKey(const std::string& keyName, KeyPhase phase = KeyPhase::down);
    bool injectSystem(SystemEventType type);

    // Called by the stage while an object is removed.
    void forget(const DisplayObject& node);

private:
    struct TouchState {
        double xStart = 0, yStart = 0;
        Handle<DisplayObject> focus;
        bool focusLost = false;  // its focus object was removed: the rest of the touch is dropped
        std::vector<Handle<DisplayObject>> tapCandidates;  // tap listeners under the finger at "began"
        bool tapSpoiled = false;
    };
    template <class L>
    struct Entry {
        InputListenerId id;
        L fn;
        LifeToken::Watch owner;
        bool owned;
    };
    template <class L, class E>
    bool dispatchGlobal(std::vector<Entry<L>>& listeners, const E& event);
    bool deliverTap(TouchState& state, double x, double y);

    Stage& stage_;
    std::map<TouchId, TouchState> touches_;
    std::vector<Entry<KeyListener>> keyListeners_;
    std::vector<Entry<SystemListener>> systemListeners_;
    InputListenerId nextId_ = 1;
    bool lastTapTaken_ = false;
    // Emptied hit-test results kept for their storage: a moving touch asks for one every frame, and a
    // listener that injects a touch of its own takes a second one.
    std::vector<std::vector<std::shared_ptr<DisplayObject>>> spareHits_;
};

}  // namespace engine
