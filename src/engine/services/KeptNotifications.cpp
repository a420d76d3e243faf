/*
 * Keeps notification state in memory and turns changes to it into texts for note(). Scheduling
 * puts an entry in scheduled_ and a timer on the loop; the entry leaves when its timer fires or
 * when a cancel call removes both. The loop must outlive this object, because the destructor still
 * cancels timers on it.
 */
#include "engine/services/KeptNotifications.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

KeptNotifications::~KeptNotifications() {
    // The timer callbacks capture `this`, so none may stay on the loop once the object is gone.
    for (auto& [id, entry] : scheduled_) loop_.cancel(entry.timer);
}

Notifications::NotificationId KeptNotifications::scheduleLocal(const LocalNotification& notification) {
    NotificationId id = nextId_++;
    // A negative delay counts as due now: -5 gives 0 ms, 3 gives 3000 ms.
    int64_t delayMs = std::max<int64_t>(notification.afterSeconds, 0) * 1000;
    TimerId timer = loop_.after(delayMs, [this, id] {
        auto found = scheduled_.find(id);
        if (found == scheduled_.end()) return;
        // The alert is read from the entry, so this must come before the erase.
        note(fmt::format("local notification {} due: \"{}\"", id, found->second.notification.alert));
        scheduled_.erase(found);
    });
    scheduled_[id] = Scheduled{notification, loop_.now() + delayMs, timer};
    note(fmt::format("local notification {} in {} s, badge {}, sound \"{}\": \"{}\"", id, notification.afterSeconds,
                     notification.badge, notification.sound, notification.alert));
    return id;
}

void KeptNotifications::cancel(NotificationId id) {
    auto found = scheduled_.find(id);
    if (found == scheduled_.end()) return;
    loop_.cancel(found->second.timer);
    scheduled_.erase(found);
    note(fmt::format("local notification {} cancelled", id));
}

void KeptNotifications::cancelAll() {
    for (auto& [id, entry] : scheduled_) loop_.cancel(entry.timer);
    scheduled_.clear();
    note("every local notification cancelled");
}

void KeptNotifications::setBadge(int number) {
    badge_ = number;
    note(fmt::format("badge {}", number));
}

// Only sets a flag and notes it; the listener is not called from here.
void KeptNotifications::registerForRemote() {
    registrationRequested_ = true;
    note("push registration asked; no push service here delivers a token");
}

void KeptNotifications::setStatusBarVisible(bool visible) {
    statusBarVisible_ = visible;
    note(visible ? "status bar shown" : "status bar hidden");
}

void KeptNotifications::setIdleTimerEnabled(bool enabled) {
    idleTimerEnabled_ = enabled;
    note(enabled ? "idle timer on" : "idle timer off");
}

}  // namespace engine
