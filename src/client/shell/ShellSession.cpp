/*
 * Carries out the shell's work on the process-wide objects. Calls arriving through the `Shell`
 * interface land in `ShellPort`, which holds no data and forwards them to `CONSTANT`,
 * `startScreen`, the lifecycle functions or the platform's services. The free functions below it
 * make and remove the session's objects for start-up and tear-down. The globals can be empty at
 * many moments, so most calls test them first and fall back to a neutral answer.
 */
#include "client/shell/ShellSession.h"

#include <algorithm>
#include <limits>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/TcpPushConnection.h"
#include "client/ports/Session.h"
#include "client/ports/Shell.h"
#include "client/ports/TutorialMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Lifecycle.h"
#include "client/shell/TranslateClass.h"
#include "engine/net/TcpConnector.h"
#include "engine/records/Records.h"
#include "engine/services/Device.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/PerformanceMeter.h"
#include "client/shell/RootClass.h"
#include "client/shell/StartScreenClass.h"
#include "engine/display/Stage.h"
#include "engine/services/Notifications.h"
#include "engine/widgets/Alerts.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {
// Set just before start-up makes the player record, and cleared as the first step of `shutDown`.
bool classesLoaded = false;

// Takes the global by reference, so the reset empties the global itself. An object that was
// already removed is not removed a second time, but its pointer is still dropped.
void removeIfPresent(std::shared_ptr<RootClass>& object) {
    if (presentAndNotEmpty(object)) object->remove();
    object.reset();
}

class ShellPort final : public Shell {
public:
    int settingsGlobalDataVersion() override {
        if (!CONSTANT) return 0;
        // The version is the server's number; one beyond the range of int must not wrap around.
        const double version = engine::records::number(engine::records::at(CONSTANT->settings, "globalDataVersion"));
        // The clamp works on the double, before the cast, because casting an out-of-range double
        // to int is undefined: 3000000000 becomes 2147483647 and -5 becomes 0.
        return static_cast<int>(std::clamp(version, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
    }
    std::string translate(const std::string& key) override { return client::translate(key); }
    void tearDown() override { lifecycle::onSuspend(); }
    void removeLocalNotifications() override { lifecycle::removeLocalNotifications(); }
    std::optional<double> startScreenBar() override {
        // No value means there is no screen, which a caller can tell apart from a bar standing at
        // 0.
        if (!presentAndNotEmpty(startScreen)) return std::nullopt;
        return startScreen->currentValue();
    }
    void startScreenProgress(int step) override {
        if (presentAndNotEmpty(startScreen)) startScreen->progress(step);
    }
    void removeStartScreen() override {
        if (startScreen) startScreen->remove();
        startScreen.reset();
    }
    bool getGlobalData(nlohmann::json& reply) override { return getGlobalDataFromAnswer(reply, nullptr); }
    bool getGlobalDataFromAnswer(nlohmann::json& reply, const std::shared_ptr<const std::string>& answerText) override {
        if (!CONSTANT) return false;
        std::optional<nlohmann::json> data = CONSTANT->getGlobalData(reply, answerText);
        if (!data) return false;
        // `DATA` is replaced only when `CONSTANT` yields a record; before this point a failure
        // leaves the old one in place. An empty record does replace it, and the call then still
        // returns false.
        DATA = std::move(*data);
        return DATA.is_object() && !DATA.empty();
    }
    void updateFromServer(const nlohmann::json&) override {
        // The reply is not handed on; `CONSTANT` gets only the signal.
        if (CONSTANT) CONSTANT->updateFromServer();
    }
    void goToWebStore(const std::string& url) override {
        if (CONSTANT) CONSTANT->goToWebStore(url);
    }
    std::unique_ptr<PushConnection> makePushConnection() override {
        const Platform& engineServices = platform();
        // Without a connector or an event loop the caller gets a null pointer and has to test for
        // it; otherwise it owns the new connection.
        if (!engineServices.tcp || !engineServices.loop) return nullptr;
        return std::make_unique<TcpPushConnection>(*engineServices.loop, engineServices.tcp->open());
    }
    RegistrationInfo registration() override {
        RegistrationInfo info;
        // On a platform without a device service these five fields keep their defaults, while the
        // family and the display size below are filled in either way.
        if (const engine::Device* device = platform().device) {
            info.uid = device->deviceId();
            info.langLocale = device->locale();
            info.deviceSystemVersion = device->systemVersion();
            info.deviceModel = device->model();
            info.processorInfo = device->architecture();
        }
        info.device = config_data._DEVICE;
        info.width = config_data._W;
        info.height = config_data._H;
        return info;
    }
    std::string deviceToken() override { return lifecycle::deviceToken(); }
};
}  // namespace

bool gameClassesLoaded() { return classesLoaded; }
void markGameClassesLoaded(bool loaded) { classesLoaded = loaded; }

std::shared_ptr<Shell> makeShellPort() { return std::make_shared<ShellPort>(); }

void makePlayerRecord(int delayMs) { services().port<Session>().makePlayerRecord(delayMs); }
void removePlayerRecord() { services().port<Session>().removePlayerRecord(); }

// Each global is emptied as well as removed, so a second call passes over it. The tutorial's map
// is reached through its port instead, which must be installed by then.
void removeSessionViews() {
    removeIfPresent(musicManager);
    removeIfPresent(farmManager);
    removeIfPresent(map);
    services().port<TutorialMap>().remove();
    removeIfPresent(buyGoldButton);
    removeIfPresent(PM);
}

void removeBottomMenu() { removeIfPresent(bottomMenuManager); }

// Each old object is removed before its successor is created, so the two never cover the display
// together. A start screen that could not be made leaves `startScreen` null, which the port's
// methods allow for.
void makeOverlayAndStartScreen() {
    if (L) L->remove();
    L = LoadingClass::create();
    if (startScreen) startScreen->remove();
    startScreen = StartScreenClass::create();
}

void makeDisplayLayers() {
    for (size_t layer = 0; layer < globalGroup.size(); ++layer) {
        globalGroup[layer] = stage().newGroup();
        globalGroup[layer]->name = "globalGroup" + std::to_string(layer);
    }
}

void makePerformanceMeter() { PerformanceMeter::show(); }

// A platform without a keyboard is passed over silently, unlike the two functions below, which
// throw when their service is absent.
void releaseKeyboardFocus() {
    if (platform().keyboard != nullptr) platform().keyboard->clear();
}

void showNativeAlert(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
    if (platform().alerts == nullptr) throw std::runtime_error("no alerts on this platform");
    // The empty callback means the pressed button has no effect, so this suits only alerts that
    // inform.
    platform().alerts->show(title, text, buttons, [](int) {});
}

void cancelLocalNotificationsAndBadge() {
    engine::Notifications* notifications = platform().notifications;
    // Checked before either step, so a missing service cannot leave the notifications cancelled
    // but the badge still showing.
    if (notifications == nullptr) throw std::runtime_error("no notifications on this platform");
    notifications->cancelAll();
    notifications->setBadge(0);
}

}  // namespace client
