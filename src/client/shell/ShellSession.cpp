#include "client/shell/ShellSession.h"

#include "client/Globals.h"
#include "client/Platform.h"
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
bool classesLoaded = false;

void removeIfPresent(std::shared_ptr<RootClass>& object) {
    if (presentAndNotEmpty(object)) object->remove();
    object.reset();
}
}  // namespace

bool gameClassesLoaded() { return classesLoaded; }
void markGameClassesLoaded(bool loaded) { classesLoaded = loaded; }

void removeSessionViews() {
    removeIfPresent(musicManager);
    removeIfPresent(farmManager);
    removeIfPresent(map);
}

void removeBottomMenu() { removeIfPresent(bottomMenuManager); }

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

void releaseKeyboardFocus() {
    if (platform().keyboard != nullptr) platform().keyboard->clear();
}

void showNativeAlert(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
    if (platform().alerts == nullptr) throw std::runtime_error("no alerts on this platform");
    platform().alerts->show(title, text, buttons, [](int) {});
}

void cancelLocalNotificationsAndBadge() {
    engine::Notifications* notifications = platform().notifications;
    if (notifications == nullptr) throw std::runtime_error("no notifications on this platform");
    notifications->cancelAll();
    notifications->setBadge(0);
}

}  // namespace client
