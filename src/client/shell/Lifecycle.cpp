/*
 * Reacts to the system's events for the running client. A suspend takes down the session and
 * already puts up the start screen, so a resume only clears notifications and makes a new player
 * record. Each handler is guarded, so a failure is reported and does not reach the caller.
 */
#include "client/shell/Lifecycle.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "client/shell/RootClass.h"
#include "client/shell/ShellSession.h"
#include "engine/display/Stage.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/SystemEvent.h"

namespace client::lifecycle {

void onSystemEvent(const engine::SystemEvent& event) {
    guard("RootClass.onSystemEvent", [&] {
        if (event.type == engine::SystemEventType::applicationSuspend) {
            onSuspend();
        } else if (event.type == engine::SystemEventType::applicationResume) {
            // Has its own guard, so a failure here does not stop the record from being made.
            removeLocalNotifications();
            if (!gameClassesLoaded()) throw std::runtime_error("no player record class is loaded yet");
            makePlayerRecord(1000);
        }
    });
}

void onSuspend() {
    guard("RootClass.onSuspend", [&] {
        removeSessionViews();
        // The old screen is emptied before the overlay and start screen are made, so the clearing
        // cannot take them too. Without a stage this step is skipped.
        if (platform().stage != nullptr) RootClass::clearGroup(stage().rootHandle());
        if (config_data._DEBUG) makePerformanceMeter();
        removePlayerRecord();
        removeBottomMenu();
        makeOverlayAndStartScreen();
    });
}

bool onKeyEvent(const engine::KeyEvent& event) {
    return guard("ROOT.onKeyEvent", [&] {
        if (event.keyName != "back") return false;
        // Acts on release only, so one press does it once; both phases return true.
        if (event.phase == engine::KeyPhase::up) releaseKeyboardFocus();
        return true;
    });
}

void onNotification(const NotificationEvent& event) {
    guard("RootClass.onNotification", [&] {
        if (event.type == NotificationEvent::Type::remoteRegistration) {
            deviceToken() = event.token;
        } else if (event.type == NotificationEvent::Type::remote) {
            showNativeAlert("Brenvale", event.alert, {"OK"});
        }
    });
}

void removeLocalNotifications() {
    guard("RootClass:removeLocalNotifications", [&] { cancelLocalNotificationsAndBadge(); });
}

// Empty until a registration event stores a token; a later registration overwrites it, and holders
// of the reference see the new one.
std::string& deviceToken() {
    static std::string token;
    return token;
}

}  // namespace client::lifecycle
