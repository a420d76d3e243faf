#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/loop/EventLoop.h"

namespace engine {

class Stage;

using AlertId = uint64_t;

// The phone's native alert, drawn by the engine's own tree: a dimmed backdrop that takes every
// touch, a panel with the title, the message and a row of buttons. A button closes its alert and
// then calls back with its index, counted from 1 as the phone's alerts do. Nothing waits: show()
// returns at once and the answer comes later on the loop. The alerts live in an overlay group
// that is kept the top-most child of the stage's root (checked on show and on every frame).
class Alerts {
public:
    using Listener = std::function<void(int buttonIndex)>;
    static constexpr const char* kButtonNamePrefix = "alertButton";  // + the index: "alertButton1"

    explicit Alerts(Stage& stage);
    ~Alerts();
    Alerts(const Alerts&) = delete;
    Alerts& operator=(const Alerts&) = delete;

    // No buttons gives one "OK".
    AlertId show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                 Listener onComplete = {});
    // Closes the alert without calling back.
    void cancel(AlertId id);
    size_t count() const { return shown_.size(); }
    bool isShown(AlertId id) const;
    // Presses a button of the top-most alert, as a tap on it would; false when there is none.
    bool press(int buttonIndex);
    Group& overlay() const { return *overlay_; }

private:
    struct Shown {
        AlertId id;
        Handle<Group> group;
        Listener onComplete;
    };
    void keepOnTop();
    void close(AlertId id, int buttonIndex);

    Stage& stage_;
    Handle<Group> overlay_;
    std::vector<Shown> shown_;
    AlertId nextId_ = 1;
    ListenerId frameListener_ = 0;
};

}  // namespace engine
