#include "client/shell/StartUp.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/link/NetworkClass.h"
#include "client/Registries.h"
#include "client/Services.h"
#include "client/alliance/InstallAlliance.h"
#include "client/hud/InstallHud.h"
#include "client/king/InstallKing.h"
#include "client/map/InstallMap.h"
#include "client/messenger/InstallMessenger.h"
#include "client/ports/MailBadge.h"
#include "client/ports/Messenger.h"
#include "client/ports/TutorialMap.h"
#include "client/player/InstallPlayer.h"
#include "client/popups/InstallPopups.h"
#include "client/shop/InstallShop.h"
#include "client/quests/InstallQuests.h"
#include "client/town/InstallTown.h"
#include "client/troops/InstallTroops.h"
#include "client/tutorial/InstallTutorial.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/ports/Session.h"
#include "client/ports/Shell.h"
#include "client/ports/Town.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/DownloadClass.h"
#include "client/shell/Guard.h"
#include "client/shell/Lifecycle.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/PerformanceMeter.h"
#include "client/shell/RootClass.h"
#include "client/shell/ShellSession.h"
#include "client/shell/StartScreenClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Notifications.h"

namespace client {

namespace {

void connected(const char* className) { engine::Log::debug("CLASS {} IS CONNECTED", className); }

void loadGameClasses() {
    // The game classes are compiled in; what remains of loading them is their log line.
    for (const char* name : {"UserClass", "PopupClass"}) connected(name);
    markGameClassesLoaded(true);
    DATA = nlohmann::json::object();
    makePlayerRecord(0);
}

}  // namespace

void installSubsystems() {
    // Each folder adds its screens, answers, stencils, session steps and ports; a new subsystem is one
    // line here. Installing only registers: nothing is made until the login runs the session steps,
    // in SessionStep's order whatever the order here. The list must run before the server link is
    // made, which fills its answer table from the families added here. It goes by layer, lowest
    // first, so it reads as the login builds: the player record, the frame (hud, popups), the views.
    installPlayer();
    installHud();
    installPopups();
    installTown();
    installMap();
    installTroops();
    installKing();
    installShop();
    installAlliance();
    installMessenger();
    installQuests();
    installTutorial();
}

void startUp() {
    const Platform& engineServices = platform();

    // 1. The screen never dims by itself while the game runs.
    guard("main.statusBar", [&] {
        if (!engineServices.notifications) return;
        engineServices.notifications->setStatusBarVisible(false);
        engineServices.notifications->setIdleTimerEnabled(false);
    });
    // 2. Analytics, with the application key of the settings.
    guard("main.analytics", [&] {
        if (engineServices.analytics && !config_data.analyticsApplicationKey.empty())
            engineServices.analytics->start(config_data.analyticsApplicationKey);
    });
    // 3. Layout globals.
    guard("main.layout", [&] {
        config_data._W = stage().width();
        config_data._H = stage().height();
        if (engineServices.device) {
            config_data._ENVIRONMENT = engineServices.device->environment();
            config_data._DEVICE = deviceFamily(engineServices.device->platformName());
        }
        config_data._IMAGES_DERICTORY = files().resourceDirectory().string();
    });
    // 7. The developer's meter.
    if (config_data._DEBUG) makePerformanceMeter();

    // 9 and 10. The base object and the lifecycle listeners.
    guard("RootClass:__construct", [&] {
        connected("RootClass");
        Root = std::make_shared<RootClass>();
        lifecycle::removeLocalNotifications();
        engine::Input& input = stage().input();
        input.addKeyListener([](const engine::KeyEvent& event) { return lifecycle::onKeyEvent(event); });
        input.addSystemListener([](const engine::SystemEvent& event) {
            lifecycle::onSystemEvent(event);
            return false;
        });
        if (engineServices.notifications) {
            engine::Notifications::Listener listener;
            listener.onRegistration = [](const std::string& token) {
                lifecycle::onNotification({NotificationEvent::Type::remoteRegistration, token, ""});
            };
            listener.onRemote = [](const engine::Notifications::RemoteNotification& remote) {
                lifecycle::onNotification({NotificationEvent::Type::remote, "", remote.alert});
            };
            engineServices.notifications->setListener(std::move(listener));
        }
    });

    // 11. The server link, which from now on receives every error report.
    guard("NetworkClass:__construct", [&] {
        connected("NetworkClass");
        services().adopt<Shell>(makeShellPort());
        services().sessionSteps.set(SessionStep::makeLayers, makeDisplayLayers);
        installSubsystems();
        networkManager = std::make_shared<NetworkClass>(loop());
    });
    // 12. The constants: reads or creates the settings file before the UI kit exists.
    guard("ConstantClass:__construct", [&] {
        connected("ConstantClass");
        CONSTANT = std::make_shared<ConstantClass>(config_data._W, config_data._H);
    });
    // 13 to 17. The UI kit, the busy overlay, the translator, the start screen and the downloads.
    connected("GameDesignClass");
    connected("LoadingClass");
    L = LoadingClass::create();
    guard("TranslateClass:__construct", [&] {
        connected("TranslateClass");
        T = TranslateClass::create();
    });
    connected("StartScreenClass");
    connected("ProgressBarClass");
    startScreen = StartScreenClass::create();
    connected("DownloadClass");
    DM = DownloadClass::create();

    // 18. Only because nothing needs a download does the start go on: the rest one second later.
    if (DM && !DM->needDownloadFlag) loop().after(1000, [] { guard("main.loadGameClasses", loadGameClasses); });
}

void shutDown() {
    markGameClassesLoaded(false);
    if (USER && USER->isPresent()) USER->remove();
    USER.reset();
    DATA = nlohmann::json::object();
    bottomMenuManager.reset();
    map.reset();
    services().port<TutorialMap>().remove();
    globalGroup = {};
    farmManager.reset();
    musicManager.reset();
    progressTimersMenu.reset();
    localNotificationManager.reset();
    NManager.reset();
    DM.reset();
    if (startScreen) startScreen->remove();
    startScreen.reset();
    T.reset();
    if (L) L->remove();
    L.reset();
    CONSTANT.reset();
    if (networkManager) networkManager->closeSocket();
    networkManager.reset();
    Root.reset();
    lifecycle::deviceToken().clear();
    setErrorReporter({});
    Services& installed = services();
    installed.uninstall<Shell>();
    installed.uninstall<Session>();
    installed.uninstall<Popups>();
    installed.uninstall<Town>();
    installed.uninstall<Messenger>();
    installed.uninstall<MailBadge>();
    installed.uninstall<TutorialMap>();
    clearRegistries();
}

}  // namespace client
