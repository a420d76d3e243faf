#pragma once
#include <string>

namespace engine {
struct KeyEvent;
struct SystemEvent;
}  // namespace engine

namespace client {

// A notification the platform delivers while the client runs.
struct NotificationEvent {
    enum class Type { remoteRegistration, remote, local };
    Type type = Type::local;
    std::string token;  // with remoteRegistration
    std::string alert;  // the text of a remote notification
};

// The application's lifecycle: what start-up listens to on the stage and the platform.
namespace lifecycle {

void onSystemEvent(const engine::SystemEvent& event);
// The tear-down: every session view and `USER` go, a fresh busy overlay and start screen come.
void onSuspend();
bool onKeyEvent(const engine::KeyEvent& event);
void onNotification(const NotificationEvent& event);
void removeLocalNotifications();

// The push registration token, once delivered ("" before; cleared at shut-down).
std::string& deviceToken();

}  // namespace lifecycle
}  // namespace client
