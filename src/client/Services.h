#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "client/Platform.h"
#include "client/ports/AnswerFamilies.h"
#include "client/ports/SessionSteps.h"

namespace client {

// Writes "<what> is missing" to the local log at warning level, once per distinct text for the
// life of the process (a missing handler, stencil, screen or port operation shows while screens are
// being built, without flooding the log every frame). Never reaches the server's error report.
void reportMissing(std::string_view what);
// Forgets what was reported (tests, and a client booted again in one process).
void resetMissingReports();

namespace detail {
// Each port type gets its number the first time it is asked for; the numbers hold for the life of
// the process, across a reset of services().
size_t nextPortIndex();
template <class Port>
size_t portIndex() {
    static const size_t index = nextPortIndex();
    return index;
}
}  // namespace detail

// The one way client code reaches what lies outside its own folder: the engine's services (chosen
// by the application or the test harness) and the ports of the other subsystems, found by their
// type. The shared records (USER, DATA, CONSTANT, T) are read directly through Globals.h.
//
// A port is a class in ports/ whose virtual operations have bodies in its own ports/<Port>.cpp: the
// null defaults. Until the owning subsystem installs its object, port<Port>() answers with them:
// every operation reports itself missing once and does nothing. A slot holds an installed object
// weakly, so a torn-down object falls back by itself; an adopted one the slot keeps.
//
//   services().port<Navigation>().closeMenu();        // the bottom bar's registry, or a logged no-op
//   services().install<Navigation>(bottomMenuManager);
//   services().adopt<Shop>(std::make_shared<ShopPort>());
struct Services {
    Platform platform;                    // the engine's services

    SessionSteps sessionSteps;            // who makes each object of an accepted login
    AnswerFamilies answers;               // the answers each server link registers, by family

    // The installed object of that port, else its null defaults (the caller includes the port's
    // header, which makes the defaults complete).
    template <class Port>
    Port& port() {
        Slot& found = slot<Port>();
        if (auto object = found.installed.lock()) return *static_cast<Port*>(object.get());
        if (!found.defaults) found.defaults = std::make_shared<Port>();
        return *static_cast<Port*>(found.defaults.get());
    }
    template <class Port>
    bool installed() {
        return !slot<Port>().installed.expired();
    }
    // An object some owner keeps (the bottom bar, the process panel): the slot follows its life.
    template <class Port, class Object>
    void install(const std::shared_ptr<Object>& object) {
        Slot& found = slot<Port>();
        found.owned.reset();
        found.installed = asPort<Port>(object);
    }
    // An object nobody else keeps (the shell's, the player folder's, a folder's small port): the slot
    // owns it until uninstall or a reset.
    template <class Port, class Object>
    void adopt(std::shared_ptr<Object> object) {
        Slot& found = slot<Port>();
        found.owned = asPort<Port>(std::move(object));
        found.installed = found.owned;
    }
    template <class Port>
    void uninstall() {
        Slot& found = slot<Port>();
        found.installed.reset();
        found.owned.reset();
    }

private:
    // Type-erased: `installed` and `owned` point at the Port part of the object (converted to Port
    // first, so an object serving several ports is found at the right base for each).
    struct Slot {
        std::weak_ptr<void> installed;
        std::shared_ptr<void> owned;
        std::shared_ptr<void> defaults;
    };
    static constexpr size_t kMostPorts = 64;

    template <class Port, class Object>
    static std::shared_ptr<void> asPort(std::shared_ptr<Object> object) {
        std::shared_ptr<Port> port = std::move(object);
        return std::static_pointer_cast<void>(std::move(port));
    }
    template <class Port>
    Slot& slot() {
        const size_t index = detail::portIndex<Port>();
        if (index >= kMostPorts) throw std::length_error("more port types than services() holds");
        return slots_[index];
    }

    std::array<Slot, kMostPorts> slots_;
};

Services& services();

// Back to nothing installed and no platform (tests, after each case).
void resetServices();

}  // namespace client
