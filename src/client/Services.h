#pragma once
#include <memory>
#include <string_view>

#include "client/Platform.h"
#include "client/ports/AnswerFamilies.h"
#include "client/ports/Header.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/GoldStore.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Session.h"
#include "client/ports/SessionSteps.h"
#include "client/ports/Shell.h"
#include "client/ports/Shop.h"
#include "client/ports/Sound.h"
#include "client/ports/Toasts.h"
#include "client/ports/Town.h"
#include "client/ports/Tutorial.h"
#include "client/ports/WorldMap.h"

namespace client {

// Writes "<what> is missing" to the local log at warning level, once per distinct text for the
// life of the process (a missing handler, stencil, screen or port operation shows while screens are
// being built, without flooding the log every frame). Never reaches the server's error report.
void reportMissing(std::string_view what);
// Forgets what was reported (tests, and a client booted again in one process).
void resetMissingReports();

// One neighbouring subsystem as its callers see it. Until the owning subsystem installs its object,
// the slot answers with the port's own defaults: every operation reports itself missing once and
// does nothing. The slot holds the object weakly, so a torn-down object falls back by itself.
//
//   services().navigation->closeMenu();          // the bottom bar's registry, or a logged no-op
//   services().navigation.install(bottomMenuManager);
template <class Port>
class PortSlot {
public:
    Port* operator->() const { return &get(); }
    Port& operator*() const { return get(); }
    Port& get() const {
        if (auto object = installed_.lock()) return *object;
        return null_;
    }
    bool installed() const { return !installed_.expired(); }

    template <class T>
    void install(const std::shared_ptr<T>& object) {
        installed_ = std::static_pointer_cast<Port>(object);
    }
    // For an object nobody else keeps (the shell's and the player folder's ports): the slot owns it.
    template <class T>
    void adopt(std::shared_ptr<T> object) {
        owned_ = std::static_pointer_cast<Port>(std::move(object));
        installed_ = owned_;
    }
    void uninstall() {
        installed_.reset();
        owned_.reset();
    }

private:
    std::weak_ptr<Port> installed_;
    std::shared_ptr<Port> owned_;
    mutable Port null_;
};

// The one way client code reaches what lies outside its own folder: the engine's services (chosen
// by the application or the test harness) and the ports of the other subsystems. The shared
// records (USER, DATA, CONSTANT, T) are read directly through Globals.h.
struct Services {
    Platform platform;                    // the engine's services

    PortSlot<Shell> shell;                // configuration, texts, start screen, tear-down, game data
    PortSlot<Session> session;            // the player record (player/)
    SessionSteps sessionSteps;            // who makes each object of an accepted login
    AnswerFamilies answers;               // the answers each server link registers, by family
    PortSlot<Navigation> navigation;      // bottomMenuManager: the screen registry
    PortSlot<ProcessPanel> processPanel;  // progressTimersMenu
    PortSlot<Sound> sound;                // musicManager
    PortSlot<Popups> popups;              // the modal popup
    PortSlot<Tutorial> tutorial;          // TM
    PortSlot<Toasts> toasts;              // NManager
    PortSlot<LocalNotifications> localNotifications;  // localNotificationManager
    PortSlot<Header> header;              // headerManager
    PortSlot<GoldStore> goldStore;        // PM
    PortSlot<Shop> shop;                  // the item stores' use functions (shop/)
    PortSlot<WorldMap> worldMap;          // map, while the world map is the current view
    PortSlot<Town> town;                  // farmManager, while the town view is the current view
};

Services& services();
// Back to nothing installed and no platform (tests, after each case).
void resetServices();

}  // namespace client
