/*
 * Registers the builders of the hud's session objects; nothing is built until a step runs. Most
 * builders keep the new object in a global and install it as a port, while the header is held by
 * its port slot alone. The last two steps reach the header and the process panel through those
 * ports, so they must run after the steps that make them.
 */
#include "client/hud/HudSession.h"

#include "client/ports/MailBadge.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/AllianceNavigation.h"
#include "client/hud/BottomMenuClass.h"
#include "client/hud/HeaderClass.h"
#include "client/hud/LocalNotificationManagerClass.h"
#include "client/hud/MusicManagerClass.h"
#include "client/hud/NotificationClass.h"
#include "client/hud/ProgressTimersMenuClass.h"
#include "client/player/GameIds.h"
#include "client/ports/Header.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/ports/Toasts.h"

namespace client {

void installHudSessionSteps() {
    SessionSteps& steps = services().sessionSteps;
    steps.set(SessionStep::makeMusic, [] {
        auto music = MusicManagerClass::create();
        musicManager = music;
        services().install<Sound>(music);
        // The manager can come back null, so the music starts only when there is one.
        if (music) music->playBackGround();
    });
    steps.set(SessionStep::makeToasts, [] {
        NManager = NotificationClass::create();
        services().install<Toasts>(NManager);
    });
    steps.set(SessionStep::makeLocalNotifications, [] {
        localNotificationManager = LocalNotificationManagerClass::create();
        services().install<LocalNotifications>(localNotificationManager);
    });
    steps.set(SessionStep::makeProcessPanel, [] {
        // The previous login's panel goes first, so its description swap ends with it.
        progressTimersMenu.reset();
        // The reset has to stay a separate statement: a bare assignment would run create() before
        // letting go of the old panel.
        progressTimersMenu = ProgressTimersMenuClass::create();
        services().install<ProcessPanel>(progressTimersMenu);
    });
    steps.set(SessionStep::makeHeader, [] {
        // Kept by the slot: the header lives until its group goes with the stage at tear-down.
        if (auto header = HeaderClass::create()) services().adopt<Header>(header);
    });
    // One registry object serves three ports, so navigation, the mail badge and alliance
    // navigation share its state.
    steps.set(SessionStep::makeBottomMenu, [] {
        auto registry = BottomMenuClass::create();
        bottomMenuManager = registry;
        services().install<Navigation>(registry);
        services().install<MailBadge>(registry);
        services().install<AllianceNavigation>(registry);
    });
    steps.set(SessionStep::createAllianceHelpProcessButton,
              [] { services().port<Header>().createAllianceHelpProcessButton(); });
    // The count is read from the process panel when the step runs, not when it is set here.
    steps.set(SessionStep::setBonusItemsCounter,
              [] { services().port<Header>().setBonusesItemsCounter(services().port<ProcessPanel>().runningProcesses(ids::process::bonusItem)); });
}

}  // namespace client
