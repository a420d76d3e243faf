#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"

namespace engine {
struct KeyEvent;
struct SystemEvent;
}  // namespace engine

namespace client {

// The display objects an object owns: its root group, which every other one hangs under, and the
// named ones its code reaches again.
struct Interface {
    engine::Handle<engine::Group> group;
    std::map<std::string, engine::Handle<engine::DisplayObject>> objects;
};

// A notification the platform delivers while the client runs.
struct NotificationEvent {
    std::string type;   // "remoteRegistration", "remote", "local"
    std::string token;  // with "remoteRegistration"
    std::string alert;  // the text of a remote notification
};

// The base object of every screen, widget and manager: removal, clearing, liveness, group clearing
// and the unit-type relation. The one object `Root` also handles the application's lifecycle.
class RootClass {
public:
    RootClass() = default;
    virtual ~RootClass() = default;
    RootClass(const RootClass&) = delete;
    RootClass& operator=(const RootClass&) = delete;

    // Destroys the object's display objects and empties it. Classes that own timers, transitions,
    // listeners or sound stop them first and then call this.
    virtual void remove();
    // Destroys the display objects of `interface` and drops it; the other state stays.
    void clear();
    // An object that `remove` emptied counts as absent.
    bool isRemoved() const { return removed_; }

    static bool checkObject(const engine::Handle<engine::DisplayObject>& object);
    static void clearGroup(const engine::Handle<engine::Group>& group);
    // {unitId, rule}: the unit types the unit is stronger (">") or weaker ("<") against.
    std::vector<std::string> getUnitsTypesRelation(const nlohmann::json& options) const;

    std::optional<Interface> interface;

    // --- the lifecycle, used on `Root` only ------------------------------------------------------
    std::string deviceToken;  // the push registration token, once delivered

    static void onSystemEvent(const engine::SystemEvent& event);
    // The tear-down: every session view and `USER` go, a fresh busy overlay and start screen come.
    static void onSuspend();
    static bool onKeyEvent(const engine::KeyEvent& event);
    static void onNotification(const NotificationEvent& event);
    static void removeLocalNotifications();

private:
    void destroyInterface();
    bool removed_ = false;
};

// True when the object exists and has not been removed.
template <class T>
bool presentAndNotEmpty(const std::shared_ptr<T>& object) {
    return object != nullptr && !object->isRemoved();
}

}  // namespace client
